// The generic COM object over a runtime object: IUnknown, IDispatch through the runtime's late binding,
// ISupportErrorInfo, IProvideClassInfo, and IEnumVARIANT for the runtime's collection.
#include "com/com_face.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include <morielcommuns14/collection.h>
#include <morielcommuns14/error.h>

#include "frame/invoke.h"

namespace MorielCommuns14::com {

namespace {

std::atomic<int64_t> gComObjects{0};
std::atomic<int64_t> gLocks{0};

BSTR bstrOf(std::u16string_view s) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.data()), static_cast<UINT>(s.size()));
}

class Wrapper;

// One wrapper per live runtime object. The lock also covers the count reaching zero, so a lookup never
// hands out a wrapper that is being destroyed.
std::mutex gMapMutex;
std::unordered_map<const Object*, Wrapper*>& wrappers() {
  static auto* map = new std::unordered_map<const Object*, Wrapper*>();
  return *map;
}
// The interface pointers our wrappers hand out (IDispatch and the dual face), under the same lock: an
// object a client passes is ours only if its pointer is one of these. Asking the object itself would
// trust whatever its QueryInterface answers.
std::unordered_map<const void*, Wrapper*>& faces() {
  static auto* map = new std::unordered_map<const void*, Wrapper*>();
  return *map;
}

class Enumerator final : public SingleInterface<Enumerator, IEnumVARIANT, IID_IEnumVARIANT> {
 public:
  explicit Enumerator(std::vector<Variant> items, size_t at = 0) : items_(std::move(items)), at_(at) {}

  STDMETHODIMP Next(ULONG count, VARIANT* out, ULONG* fetched) override {
    if (out == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    ULONG n = 0;
    try {
      for (; n < count && at_ < items_.size(); ++n, ++at_) toVariant(items_[at_], &out[n]);
    } catch (...) {
      for (ULONG i = 0; i < n; ++i) VariantClear(&out[i]);
      if (fetched) *fetched = 0;
      return E_OUTOFMEMORY;
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override {
    const size_t left = items_.size() - at_;
    at_ += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    at_ = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnumVARIANT** out) override {
    if (out == nullptr) return E_POINTER;
    *out = new (std::nothrow) Enumerator(items_, at_);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::vector<Variant> items_;  // the items when the enumeration began, as the platform's collection does
  size_t at_;
};

class Wrapper final : public IDispatch, public ISupportErrorInfo, public IProvideClassInfo {
 public:
  explicit Wrapper(ObjectRef o)
      : object_(std::move(o)), info_(object_->classInfo()), dual_{dualVtable(info_), static_cast<IDispatch*>(this), &info_, object_.get()} {
    comObjectCreated();
  }
  ~Wrapper() {
    if (typeInfo_) typeInfo_->Release();
    comObjectDestroyed();
  }
  Wrapper(const Wrapper&) = delete;
  Wrapper& operator=(const Wrapper&) = delete;

  const ObjectRef& object() const { return object_; }
  const void* dualFace() const { return &dual_; }
  // Only under gMapMutex: a wrapper found in the map at count zero is already on its way out.
  bool tryAddRef() {
    ULONG n = refs_.load();
    while (n != 0)
      if (refs_.compare_exchange_weak(n, n + 1)) return true;
    return false;
  }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
      *ppv = static_cast<IDispatch*>(this);
    } else if (riid == IID_ISupportErrorInfo) {
      *ppv = static_cast<ISupportErrorInfo*>(this);
    } else if (riid == IID_IProvideClassInfo) {
      *ppv = static_cast<IProvideClassInfo*>(this);
    } else if (fromGUID(riid) == info_.iid) {
      *ppv = &dual_;
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override {
    {
      const std::lock_guard<std::mutex> lock(gMapMutex);
      const ULONG n = --refs_;
      if (n != 0) return n;
      wrappers().erase(object_.get());
      faces().erase(static_cast<IDispatch*>(this));
      faces().erase(&dual_);
    }
    delete this;
    return 0;
  }

  // ISupportErrorInfo
  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID riid) override {
    return (riid == IID_IDispatch || fromGUID(riid) == info_.iid) ? S_OK : S_FALSE;
  }

  // IProvideClassInfo
  STDMETHODIMP GetClassInfo(ITypeInfo** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    ITypeLib* lib = typeLibrary();
    if (lib == nullptr) return TYPE_E_CANTLOADLIBRARY;
    return lib->GetTypeInfoOfGuid(toGUID(info_.clsid), out);
  }

  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = interfaceInfo() != nullptr ? 1 : 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    ITypeInfo* ti = interfaceInfo();
    if (ti == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    ti->AddRef();
    *out = ti;
    return S_OK;
  }
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (count == 0) return S_OK;
    if (names == nullptr || ids == nullptr) return E_POINTER;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    if (names[0] == nullptr) return DISP_E_UNKNOWNNAME;
    const std::u16string_view name(reinterpret_cast<const char16_t*>(names[0]));
    try {
      ids[0] = object_->GetIDsOfNames(name);
    } catch (const AutomationError&) {
      if (!isCollection() || !equalsNoCase(name, u"_NewEnum")) return DISP_E_UNKNOWNNAME;
      ids[0] = DISPID_NEWENUM;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    // Parameters are only ever passed by position.
    return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
  }
  STDMETHODIMP Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argErr) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (params == nullptr) return E_POINTER;
    if (params->cArgs > 0 && params->rgvarg == nullptr) return E_POINTER;
    if (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr) return E_POINTER;
    // The flags and the named arguments as the platform's own dispatch (ITypeInfo::Invoke) takes them:
    // a member is reached only by a kind among the flags (none reaches none), and a put names its value
    // DISPID_PROPERTYPUT.
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (params->cNamedArgs > params->cArgs) return E_INVALIDARG;
    if (result) VariantInit(result);
    if (dispid == DISPID_NEWENUM && isCollection() && (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) && !put) {
      if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
      return newEnum(params, result);
    }
    const FuncDesc* f = memberFor(dispid, flags);
    if (f == nullptr) return DISP_E_MEMBERNOTFOUND;
    if (put && (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)) return DISP_E_PARAMNOTFOUND;
    // Parameters are only ever passed by position.
    if (!put && params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    SetErrorInfo(0, nullptr);

    // rgvarg holds the arguments last first; a put's value (the named argument) sits at index 0.
    const UINT n = params->cArgs;
    auto slotOf = [&](UINT i) { return put && i + 1 == n ? 0 : n - 1 - i; };
    UINT current = UINT(-1);
    try {
      // The arguments convert, the member reads and writes numbers and dates, and what goes back into the
      // caller's variables converts, in the caller's locale.
      const UserLocale conventions = callerLocale(lcid);
      const ScopedUserLocale locale(conventions);
      // The count and every argument's type before any argument is read.
      if (n > f->params.size()) raise(err::WrongArgumentCount);
      for (UINT i = 0; i < n; ++i) {
        if (FAILED(checkArgument(params->rgvarg[i]))) {
          if (argErr) *argErr = i;
          return DISP_E_BADVARTYPE;
        }
      }
      // The arguments are converted once, into scratch copies the member then works on, with room for
      // those it declares: no heap allocation of the call's own for a handful of them.
      invoke::Variants args(std::max<size_t>(n, f->params.size()));
      for (UINT i = 0; i < n; ++i) {
        current = slotOf(i);
        const VarType declared = i < f->params.size() ? f->params[i].type.vt : VarType::Variant;
        const bool scalar = declared != VarType::Variant && declared != VarType::Object && declared != VarType::Array &&
                            declared != VarType::Record;
        if (scalar) {
          if (std::optional<Variant> value = defaultValueOf(params->rgvarg[current], lcid)) {
            args[i] = std::move(*value);
            continue;
          }
        }
        args[i] = fromVariant(params->rgvarg[current]);
      }
      current = UINT(-1);
      Variant out = invoke::callInPlace(*object_, *f, args.span(), n);
      // What the member left in its by-reference parameters goes back to the caller's variables; an
      // argument passed by value leaves the caller's variable alone even when it came by reference.
      for (UINT i = 0; i < n && i < f->params.size(); ++i) {
        VARIANT& target = params->rgvarg[slotOf(i)];
        if (f->params[i].byref && (V_VT(&target) & VT_BYREF))
          writeBack(args[i], target, conventions, f->params[i].type.vt == VarType::Array);
      }
      if (result && f->kind != InvokeKind::Let) toVariant(out, result, f->type.vt == VarType::Array);
      return S_OK;
    } catch (const BadVarType&) {
      if (argErr && current != UINT(-1)) *argErr = current;
      return DISP_E_BADVARTYPE;
    } catch (const AutomationError& e) {
      if (argErr && current != UINT(-1) && e.number() == err::TypeMismatch) *argErr = current;
      if (e.number() == err::NoSuchMember && !knownDispid(dispid)) return DISP_E_MEMBERNOTFOUND;
      return reportError(e.number(), e.description(), &info_, excep);
    } catch (const std::bad_alloc&) {
      return reportError(7, "Out of memory", &info_, excep);
    } catch (const std::exception& e) {
      return reportError(5, e.what(), &info_, excep);
    }
  }

 private:
  bool isCollection() const { return dynamic_cast<const Collection*>(object_.get()) != nullptr; }
  // The member a call reaches: the runtime's function of the identifier whose kind is among the flags (a
  // put's flag first). Stricter than the runtime's own Invoke, whose Get may reach a method: the platform's
  // dispatch reaches a member only by a kind among the flags.
  const FuncDesc* memberFor(DISPID dispid, WORD flags) const {
    using invoke::functionOfKind;
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) return functionOfKind(info_, dispid, InvokeKind::Let);
    const FuncDesc* f = nullptr;
    if (flags & DISPATCH_METHOD) f = functionOfKind(info_, dispid, InvokeKind::Method);
    if (f == nullptr && (flags & DISPATCH_PROPERTYGET)) f = functionOfKind(info_, dispid, InvokeKind::Get);
    return f;
  }
  bool knownDispid(DISPID id) const {
    for (const auto& f : *info_.members)
      if (f.dispid == id) return true;
    return false;
  }

  ITypeInfo* interfaceInfo() {
    std::call_once(typeInfoOnce_, [this] {
      if (ITypeLib* lib = typeLibrary()) {
        ITypeInfo* ti = nullptr;
        if (SUCCEEDED(lib->GetTypeInfoOfGuid(toGUID(info_.iid), &ti))) typeInfo_ = ti;
      }
    });
    return typeInfo_;
  }

  HRESULT newEnum(DISPPARAMS* params, VARIANT* result) {
    if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    if (result == nullptr) return S_OK;
    Enumerator* e = nullptr;
    try {
      e = new Enumerator(static_cast<const Collection&>(*object_).items());
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    V_VT(result) = VT_UNKNOWN;
    V_UNKNOWN(result) = e;
    return S_OK;
  }

  std::atomic<ULONG> refs_{1};
  ObjectRef object_;
  const ClassInfo& info_;
  DualFace dual_;
  std::once_flag typeInfoOnce_;
  ITypeInfo* typeInfo_ = nullptr;  // kept for the wrapper's life
};

}  // namespace

IDispatch* wrap(const ObjectRef& object) {
  if (!object) return nullptr;
  const std::lock_guard<std::mutex> lock(gMapMutex);
  auto& map = wrappers();
  if (auto it = map.find(object.get()); it != map.end() && it->second->tryAddRef())
    return static_cast<IDispatch*>(it->second);
  auto* w = new Wrapper(object);
  map[object.get()] = w;
  faces()[static_cast<IDispatch*>(w)] = w;
  faces()[w->dualFace()] = w;
  return static_cast<IDispatch*>(w);
}

ObjectRef unwrap(IUnknown* p) {
  if (p == nullptr) return {};
  // A wrapper in the map is alive while the lock is held (its count reaches zero under it).
  const std::lock_guard<std::mutex> lock(gMapMutex);
  const auto it = faces().find(p);
  return it == faces().end() ? ObjectRef() : it->second->object();
}

namespace {
const Members kNoMembers;
const ClassInfo kForeignInfo{"Object", ClassKind::Data, {}, {}, &kNoMembers, nullptr, nullptr};
}  // namespace

ForeignObject::ForeignObject(IUnknown* p, bool dispatch) : p_(p), dispatch_(dispatch), thread_(GetCurrentThreadId()) {
  p_->AddRef();
}

ForeignObject::~ForeignObject() { p_->Release(); }

const ClassInfo& ForeignObject::classInfo() const { return kForeignInfo; }

void ForeignObject::give(VARIANT* out) const {
  // Another apartment would need the pointer marshalled; the server's objects live in one.
  if (GetCurrentThreadId() != thread_)
    throw AutomationError(err::InvalidProcedureCall, "Invalid procedure call or argument: the object belongs to another thread");
  p_->AddRef();
  if (dispatch_) {
    V_VT(out) = VT_DISPATCH;
    V_DISPATCH(out) = static_cast<IDispatch*>(p_);
  } else {
    V_VT(out) = VT_UNKNOWN;
    V_UNKNOWN(out) = p_;
  }
}

HRESULT reportError(int32_t number, const char* description, const ClassInfo* cls, EXCEPINFO* excep) {
  const String text = fromUtf8(description ? description : "");
  const String source = fromUtf8(cls ? cls->progid() : std::string("MorielCommuns14"));
  const HRESULT scode = kErrorBase + (number & 0xFFFF);
  ICreateErrorInfo* create = nullptr;
  if (SUCCEEDED(CreateErrorInfo(&create))) {
    create->SetSource(reinterpret_cast<LPOLESTR>(const_cast<char16_t*>(source.c_str())));
    create->SetDescription(reinterpret_cast<LPOLESTR>(const_cast<char16_t*>(text.c_str())));
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
      SetErrorInfo(0, info);
      info->Release();
    }
    create->Release();
  }
  if (excep == nullptr) return scode;
  *excep = EXCEPINFO{};
  excep->scode = scode;
  excep->bstrSource = bstrOf(source);
  excep->bstrDescription = bstrOf(text);
  return DISP_E_EXCEPTION;
}

void lockServer(bool lock) {
  if (lock) {
    ++gLocks;
    return;
  }
  int64_t n = gLocks.load();
  while (n > 0 && !gLocks.compare_exchange_weak(n, n - 1)) {
  }
}
int64_t serverLocks() { return gLocks.load(); }
int64_t liveComObjects() { return gComObjects.load(); }
void comObjectCreated() { ++gComObjects; }
void comObjectDestroyed() { --gComObjects; }

}  // namespace MorielCommuns14::com
