// The object base: live count and late binding over the type library's member tables.
#include <morielcommuns14/object.h>

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <morielcommuns14/error.h>

#include "frame/utf.h"

namespace MorielCommuns14 {

namespace {
std::atomic<int64_t> gLive{0};

Variant defaultFor(const ParamDesc& p) {
  if (p.defaultValue) return coerce(*p.defaultValue, p.type.vt);
  if (p.type.vt == VarType::Variant) return Variant::missing();
  if (p.type.vt == VarType::Empty || p.type.vt == VarType::Array) return Variant();
  return coerce(Variant(), p.type.vt);
}

const FuncDesc* findFunction(const Members& members, int32_t dispid, InvokeKind kind) {
  // Data members sit as Get/Let pairs in declaration order: try the pair's own slot first.
  const int64_t index = int64_t{dispid} - 0x40030000;
  if (index >= 0 && static_cast<size_t>(index) * 2 + 1 < members.size()) {
    const FuncDesc& g = members[static_cast<size_t>(index) * 2 + (kind == InvokeKind::Let ? 1 : 0)];
    if (g.dispid == dispid && g.kind == kind) return &g;
  }
  for (const auto& f : members)
    if (f.dispid == dispid && f.kind == kind) return &f;
  return nullptr;
}

// Member names are UTF-8 in the tables (a few hold accented letters): read them as UTF-16 code units
// without allocating.
template <class F>
bool forEachUnit(std::string_view utf8, F&& f) {
  return utf::forEachUtf16Unit(utf8, std::forward<F>(f));
}

// ASCII inline: nearly every member name is ASCII, and this runs once a character on every lookup.
inline char16_t fold(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  return foldCase(c);
}

bool sameName(std::string_view utf8, std::u16string_view name) {
  size_t j = 0;
  const bool same = forEachUnit(utf8, [&](char16_t c) { return j < name.size() && fold(c) == fold(name[j++]); });
  return same && j == name.size();
}

// FNV-1a over the case-folded units: equal for names that differ only by case.
struct FoldedHash {
  uint64_t h = 14695981039346656037ull;
  bool operator()(char16_t c) {
    h = (h ^ fold(c)) * 1099511628211ull;
    return true;
  }
};

// Per class of the catalogue, its member names folded to one case and grouped by hash, each with its
// dispid, in slot order. Built once; classes outside the catalogue (a client's own) are searched slot by slot.
struct IndexedName {
  String folded;
  int32_t dispid;
};
using NameIndex = std::unordered_map<uint64_t, std::vector<IndexedName>>;

const NameIndex* nameIndexOf(const Members& members) {
  static const auto all = [] {
    std::unordered_map<const Members*, NameIndex> built;
    for (const auto& c : classes()) {
      if (c.members == nullptr) continue;
      NameIndex& index = built[c.members];
      for (const auto& f : *c.members) {
        FoldedHash hash;
        String folded;
        forEachUnit(f.name, [&](char16_t ch) {
          hash(ch);
          folded += fold(ch);
          return true;
        });
        index[hash.h].push_back({std::move(folded), f.dispid});
      }
    }
    return built;
  }();
  auto it = all.find(&members);
  return it == all.end() ? nullptr : &it->second;
}

}  // namespace

Object::Object() noexcept { ++gLive; }
Object::Object(const Object&) noexcept : std::enable_shared_from_this<Object>() { ++gLive; }
Object::~Object() { --gLive; }

int64_t Object::liveCount() noexcept { return gLive.load(); }

int32_t Object::GetIDsOfNames(std::u16string_view name) const {
  const Members& members = *classInfo().members;
  if (const NameIndex* index = nameIndexOf(members)) {
    FoldedHash hash;
    for (char16_t c : name) hash(c);
    if (auto it = index->find(hash.h); it != index->end())
      for (const IndexedName& entry : it->second)
        if (entry.folded.size() == name.size() &&
            std::equal(name.begin(), name.end(), entry.folded.begin(), [](char16_t a, char16_t b) { return fold(a) == b; }))
          return entry.dispid;
    raise(err::NoSuchMember);
  }
  for (const auto& f : members) {
    if (sameName(f.name, name)) return f.dispid;
  }
  raise(err::NoSuchMember);
}

Variant Object::Invoke(int32_t dispid, InvokeKind kind, std::vector<Variant>& args) {
  const Members& members = *classInfo().members;
  const FuncDesc* f = findFunction(members, dispid, kind);
  // A client may read a method's result as a property, or call a property that takes arguments.
  if (f == nullptr && kind == InvokeKind::Get) f = findFunction(members, dispid, InvokeKind::Method);
  if (f == nullptr && kind == InvokeKind::Method) f = findFunction(members, dispid, InvokeKind::Get);
  if (f == nullptr) raise(err::NoSuchMember);

  const auto& params = f->params;
  if (args.size() > params.size()) raise(err::WrongArgumentCount);
  std::vector<Variant> coerced(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    const ParamDesc& p = params[i];
    const bool given = i < args.size() && !args[i].isMissing();
    if (given) {
      coerced[i] = coerce(args[i], p.type.vt);
    } else if (p.optional) {
      coerced[i] = defaultFor(p);
    } else if (i < args.size()) {
      raise(err::ArgumentNotOptional);
    } else {
      raise(err::WrongArgumentCount);
    }
  }
  Variant result;
  try {
    result = f->handler(*this, coerced);
  } catch (const std::bad_variant_access&) {
    // A handler read an argument as another alternative than the one it holds: the declared type and
    // the code disagree, and the caller sees what a wrong argument type gives.
    raise(err::TypeMismatch);
  }
  for (size_t i = 0; i < params.size() && i < args.size(); ++i)
    if (params[i].byref && !args[i].isMissing()) args[i] = std::move(coerced[i]);
  return result;
}

Variant Object::get(std::u16string_view name, std::vector<Variant> args) {
  return Invoke(GetIDsOfNames(name), InvokeKind::Get, args);
}

void Object::let(std::u16string_view name, Variant value, std::vector<Variant> args) {
  args.push_back(std::move(value));
  Invoke(GetIDsOfNames(name), InvokeKind::Let, args);
}

Variant Object::call(std::u16string_view name, std::vector<Variant> args) {
  return Invoke(GetIDsOfNames(name), InvokeKind::Method, args);
}

// ---- creation ------------------------------------------------------------------------

ObjectRef CreateObject(std::u16string_view progidOrClsid) {
  const ClassInfo* info = nullptr;
  if (auto g = Guid::parse(toUtf8(progidOrClsid))) {
    info = findClass(*g);
  } else {
    static constexpr std::u16string_view kPrefix = u"MorielCommuns14.";
    if (progidOrClsid.size() > kPrefix.size() && equalsNoCase(progidOrClsid.substr(0, kPrefix.size()), kPrefix))
      info = findClass(progidOrClsid.substr(kPrefix.size()));
  }
  if (info == nullptr) raise(err::CannotCreateObject);
  return info->create();
}

ClientContext::ClientContext() = default;
ClientContext::~ClientContext() = default;

ObjectRef ClientContext::global(std::u16string_view className) {
  const ClassInfo* info = findClass(className);
  if (info == nullptr || info->kind != ClassKind::Global) raise(err::CannotCreateObject);
  return globalOf(*info);
}

void ClientContext::forget(const Object* instance) {
  for (auto& o : instances_)
    if (o.get() == instance) o.reset();
}

ObjectRef ClientContext::globalOf(const ClassInfo& info) {
  const auto all = classes();
  const size_t index = static_cast<size_t>(&info - all.data());
  if (index >= all.size() || info.kind != ClassKind::Global) raise(err::CannotCreateObject);
  if (instances_.empty()) instances_.resize(all.size());
  if (!instances_[index]) instances_[index] = info.create();
  return instances_[index];
}

}  // namespace MorielCommuns14
