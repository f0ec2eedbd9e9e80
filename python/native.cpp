// morielcommuns14._native: the library's objects for Python, through late binding only. Every member is
// found by name in the type description at run time (case does not matter), read, set or called through
// Object::Invoke; no class has a binding of its own. The package's __init__.py builds the Python face
// (classes with their help, IntEnum enumerations, the exception class) from what this module describes.
//
// The object type is written on the C API rather than as a pybind11 class: a member read is one dictionary
// probe and one Invoke, so that it costs about what a Python attribute costs.
#define PY_SSIZE_T_CLEAN
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <morielcommuns14/lookup.h>
#include <morielcommuns14/morielcommuns14.h>

namespace py = pybind11;
using namespace MorielCommuns14;

namespace {

// ---- what __init__.py hands over ---------------------------------------------------------------------
PyObject* gErrorClass = nullptr;     // AutomationError
PyObject* gMissingClass = nullptr;   // MemberNotFound (an AutomationError and an AttributeError)
PyObject* gEnumFactory = nullptr;    // (enumeration name, value) -> IntEnum member
std::unordered_map<const ClassInfo*, PyObject*> gClassTypes;  // Python class of each catalogue class

// ---- the Python types (created in the module's init) -----------------------------------------------------
PyTypeObject* gDispatchType = nullptr;
PyTypeObject* gMemberType = nullptr;

// ---- errors ------------------------------------------------------------------------------------------
void raiseAutomation(int32_t number, const std::string& description, const std::string& source,
                     PyObject* cls = nullptr) {
  if (cls == nullptr) cls = gErrorClass != nullptr ? gErrorClass : PyExc_RuntimeError;
  py::object args = py::make_tuple(number, description, source);
  PyErr_SetObject(cls, args.ptr());
}

// Runs f, turning a C++ failure into the Python exception; returns nullptr then. The source is the
// programmatic identifier of the class at fault (worked out only on failure: reads are the hot path).
template <class F>
PyObject* guarded(const ClassInfo* source, F&& f) noexcept {
  try {
    return f();
  } catch (py::error_already_set& e) {
    e.restore();
  } catch (const AutomationError& e) {
    raiseAutomation(e.number(), e.description(), source != nullptr ? source->progid() : "MorielCommuns14");
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& e) {
    PyErr_SetString(PyExc_RuntimeError, e.what());
  }
  return nullptr;
}

// ---- the member table of a class: names (as given, then as met) to entries -------------------------------
struct Entry {
  std::string name;       // as the type description writes it
  int32_t dispid = 0;
  const FuncDesc* get = nullptr;
  const FuncDesc* let = nullptr;
  const FuncDesc* method = nullptr;
  // A Get without required parameters reads as an attribute; anything else is called.
  bool isProperty() const {
    if (get == nullptr) return false;
    for (const auto& p : get->params)
      if (!p.optional) return false;
    return true;
  }
  const FuncDesc* callable() const { return method != nullptr ? method : get; }
};

struct ClassTable {
  const ClassInfo* info = nullptr;
  std::vector<Entry> entries;
  std::unordered_map<int32_t, size_t> byDispid;  // the entry of each member
  PyObject* names = nullptr;  // str -> int index into entries: each spelling as met, the runtime's answer kept
};

ClassTable& tableOf(const ClassInfo& info) {
  static std::unordered_map<const ClassInfo*, std::unique_ptr<ClassTable>> tables;
  auto& slot = tables[&info];
  if (slot) return *slot;
  slot = std::make_unique<ClassTable>();
  slot->info = &info;
  slot->names = PyDict_New();
  for (const FuncDesc& f : *info.members) {
    auto [it, fresh] = slot->byDispid.try_emplace(f.dispid, slot->entries.size());
    if (fresh) slot->entries.push_back(Entry{std::string(f.name), f.dispid});
    Entry& e = slot->entries[it->second];
    (f.kind == InvokeKind::Get ? e.get : f.kind == InvokeKind::Let ? e.let : e.method) = &f;
  }
  return *slot;
}

// ---- values ------------------------------------------------------------------------------------------
struct DispatchObject {
  PyObject_HEAD
  ObjectRef object;
  ClassTable* table;
};

struct MemberObject {
  PyObject_HEAD
  PyObject* self;  // the DispatchObject
  size_t entry;
};

const ClassInfo* sourceOf(const DispatchObject* o) { return o->table->info; }

PyObject* wrap(const ObjectRef& obj) {
  if (!obj) Py_RETURN_NONE;
  const ClassInfo& info = obj->classInfo();
  auto found = gClassTypes.find(&info);
  auto* type = found != gClassTypes.end() ? reinterpret_cast<PyTypeObject*>(found->second) : gDispatchType;
  PyObject* self = type->tp_alloc(type, 0);
  if (self == nullptr) return nullptr;
  auto* o = reinterpret_cast<DispatchObject*>(self);
  new (&o->object) ObjectRef(obj);
  o->table = &tableOf(info);
  return self;
}

// Kept for the interpreter's life: a static py::object would be released after the interpreter is gone.
py::object datetimeModule() {
  static auto* m = new py::object(py::module_::import("datetime"));
  return *m;
}
py::object decimalClass() {
  static auto* c = new py::object(py::module_::import("decimal").attr("Decimal"));
  return *c;
}

// Texts of Latin-1 or of the basic plane without surrogates are copied as they are (the common case, and
// a member read's hot path); others go through the codec, lone surrogates kept.
PyObject* fromString(std::u16string_view s) {
  char16_t widest = 0;
  bool surrogate = false;
  for (char16_t c : s) {
    widest = std::max(widest, c);
    surrogate |= (c & 0xF800) == 0xD800;
  }
  const auto n = static_cast<Py_ssize_t>(s.size());
  if (widest < 0x100) {
    PyObject* out = PyUnicode_New(n, widest < 0x80 ? 0x7F : 0xFF);
    if (out == nullptr) return nullptr;
    auto* data = PyUnicode_1BYTE_DATA(out);
    for (Py_ssize_t i = 0; i < n; ++i) data[i] = static_cast<Py_UCS1>(s[static_cast<size_t>(i)]);
    return out;
  }
  if (!surrogate) {
    PyObject* out = PyUnicode_New(n, widest);
    if (out == nullptr) return nullptr;
    std::memcpy(PyUnicode_2BYTE_DATA(out), s.data(), s.size() * 2);
    return out;
  }
  int order = -1;  // little endian, as char16_t is here
  return PyUnicode_DecodeUTF16(reinterpret_cast<const char*>(s.data()), static_cast<Py_ssize_t>(s.size() * 2),
                               "surrogatepass", &order);
}

String toString16(PyObject* str) {
  py::object bytes = py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(str, "utf-16-le", "surrogatepass"));
  if (!bytes) throw py::error_already_set();
  char* data = nullptr;
  Py_ssize_t size = 0;
  PyBytes_AsStringAndSize(bytes.ptr(), &data, &size);
  String out(static_cast<size_t>(size) / 2, u'\0');
  std::memcpy(out.data(), data, static_cast<size_t>(size));
  return out;
}

PyObject* toPython(const Variant& v, const TypeRef* declared = nullptr);

// A one-dimensional array is a tuple; more dimensions nest, the first subscript outermost.
PyObject* arrayToPython(const Array& a, int32_t dim, std::vector<int32_t>& index) {
  const Bound b = a.bounds()[static_cast<size_t>(dim)];
  py::tuple t(static_cast<size_t>(b.count));
  for (int32_t k = 0; k < b.count; ++k) {
    index[static_cast<size_t>(dim)] = b.lbound + k;
    PyObject* item = dim + 1 == a.dims() ? toPython(a.at(std::span<const int32_t>(index))) : arrayToPython(a, dim + 1, index);
    if (item == nullptr) return nullptr;
    PyTuple_SET_ITEM(t.ptr(), k, item);
  }
  return t.release().ptr();
}

// An automation date: whole days since 30 December 1899 (negative before it), the fraction's size the
// time of day whatever the sign. Read to the millisecond.
PyObject* dateToPython(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 2958466.0) throw AutomationError(err::Overflow);
  const double days = std::trunc(value);
  const auto ms = std::llround(std::fabs(value - days) * 86400000.0);
  py::object dt = datetimeModule();
  py::object base = dt.attr("datetime")(1899, 12, 30);
  py::object r = base + dt.attr("timedelta")(py::arg("days") = static_cast<long long>(days),
                                             py::arg("milliseconds") = ms);
  return r.release().ptr();
}

double dateFromPython(py::handle value) {
  py::object dt = datetimeModule();
  const bool isDateTime = py::isinstance(value, dt.attr("datetime"));
  py::object day = isDateTime ? value.attr("date")() : py::reinterpret_borrow<py::object>(value);
  const long long days = (day - dt.attr("date")(1899, 12, 30)).attr("days").cast<long long>();
  double frac = 0;
  if (isDateTime)
    frac = (value.attr("hour").cast<double>() * 3600 + value.attr("minute").cast<double>() * 60 +
            value.attr("second").cast<double>() + value.attr("microsecond").cast<double>() / 1e6) / 86400.0;
  return days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
}

PyObject* toPython(const Variant& v, const TypeRef* declared) {
  switch (v.vt()) {
    case VarType::Empty:
    case VarType::Null:
      Py_RETURN_NONE;
    case VarType::Integer:
      return PyLong_FromLong(v.get<int16_t>());
    case VarType::Long: {
      const int32_t n = v.get<int32_t>();
      // An enumeration's value comes back as its IntEnum member.
      if (declared != nullptr && declared->vt == VarType::Long && declared->name != "Long" && gEnumFactory != nullptr)
        return PyObject_CallFunction(gEnumFactory, "s#l", declared->name.data(),
                                     static_cast<Py_ssize_t>(declared->name.size()), static_cast<long>(n));
      return PyLong_FromLong(n);
    }
    case VarType::Byte:
      return PyLong_FromLong(v.get<uint8_t>());
    case VarType::Single:
      return PyFloat_FromDouble(v.get<float>());
    case VarType::Double:
      return PyFloat_FromDouble(v.get<double>());
    case VarType::Boolean:
      return PyBool_FromLong(v.get<bool>());
    case VarType::String:
      return fromString(v.str());
    case VarType::Currency: {
      py::object d = decimalClass()(py::int_(v.get<Currency>().scaled)).attr("scaleb")(-4);
      return d.release().ptr();
    }
    case VarType::Date:
      return dateToPython(v.get<Date>().value);
    case VarType::Object:
      return wrap(v.object());
    case VarType::Error:
      return PyLong_FromLong(v.get<ErrorValue>().scode);
    case VarType::I1:
      return PyLong_FromLong(v.get<int8_t>());
    case VarType::UI2:
      return PyLong_FromLong(v.get<uint16_t>());
    case VarType::UI4:
      return PyLong_FromUnsignedLong(v.get<uint32_t>());
    case VarType::Int:
      return PyLong_FromLong(v.get<IntValue>().value);
    case VarType::UInt:
      return PyLong_FromUnsignedLong(v.get<UIntValue>().value);
    case VarType::I8:
      return PyLong_FromLongLong(v.get<int64_t>());
    case VarType::UI8:
      return PyLong_FromUnsignedLongLong(v.get<uint64_t>());
    case VarType::Decimal: {
      // The 96-bit integer scaled down by its places: Decimal("2.50") keeps its two places.
      const Decimal& x = v.get<Decimal>();
      py::object m = (py::int_(x.hi).attr("__lshift__")(64)).attr("__or__")(py::int_(x.lo));
      py::object d = decimalClass()(py::make_tuple(x.negative ? 1 : 0, decimalClass()(m).attr("as_tuple")().attr("digits"),
                                                   -static_cast<int>(x.scale)));
      return d.release().ptr();
    }
    default:
      break;
  }
  if (v.isArray()) {
    const Array& a = v.array();
    if (a.dims() == 0) return PyTuple_New(0);
    std::vector<int32_t> index(static_cast<size_t>(a.dims()));
    return arrayToPython(a, 0, index);
  }
  throw AutomationError(err::TypeMismatch, std::string("no Python form for a ") + std::string(typeName(v.vt())));
}

// A decimal.Decimal as the automation Decimal: more than 28 places round half to even, a coefficient
// beyond 96 bits overflows.
Decimal decimalFromPython(py::handle h) {
  py::object d = py::reinterpret_borrow<py::object>(h);
  if (!d.attr("is_finite")().cast<bool>()) throw AutomationError(err::TypeMismatch, "a Decimal must be finite");
  py::object dec = decimalClass();
  if (d.attr("as_tuple")().attr("exponent").cast<long long>() < -28)
    // In a context wide enough for every digit: the default one holds 28 and would refuse.
    try {
      d = d.attr("quantize")(dec("1e-28"), py::arg("rounding") = "ROUND_HALF_EVEN",
                             py::arg("context") = py::module_::import("decimal").attr("Context")(py::arg("prec") = 100));
    } catch (const py::error_already_set&) {
      throw AutomationError(err::Overflow);  // a hundred digits and more: far past 96 bits
    }
  const py::tuple t = d.attr("as_tuple")();
  const bool negative = t[0].cast<int>() != 0;
  long long exponent = t[2].cast<long long>();
  // The coefficient's digits, times ten for each place the exponent is above zero.
  py::object m = py::int_(0);
  for (py::handle digit : py::reinterpret_borrow<py::tuple>(t[1])) m = m.attr("__mul__")(10).attr("__add__")(digit);
  if (m.attr("__eq__")(0).cast<bool>()) exponent = std::min(exponent, 0LL);
  if (exponent > 28) throw AutomationError(err::Overflow);  // past 96 bits whatever the digits
  for (; exponent > 0; --exponent) m = m.attr("__mul__")(10);
  if (m.attr("bit_length")().cast<int>() > 96) throw AutomationError(err::Overflow);
  const auto lo = m.attr("__and__")(py::int_(UINT64_MAX)).cast<unsigned long long>();
  const auto hi = m.attr("__rshift__")(64).cast<unsigned long>();
  return Decimal{lo, static_cast<uint32_t>(hi), static_cast<uint8_t>(-exponent), negative};
}

Variant fromPython(py::handle h) {
  PyObject* o = h.ptr();
  if (o == Py_None) return Variant();
  if (PyObject_TypeCheck(o, gDispatchType)) return Variant(reinterpret_cast<DispatchObject*>(o)->object);
  if (PyBool_Check(o)) return Variant(o == Py_True);
  if (PyLong_Check(o)) {
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (overflow == 0 && n >= INT32_MIN && n <= INT32_MAX) return Variant(static_cast<int32_t>(n));
    // Wider whole numbers keep every digit while 64 bits hold them, as a client's I8 or UI8.
    if (overflow == 0) return Variant(static_cast<int64_t>(n));
    if (overflow > 0) {
      const unsigned long long u = PyLong_AsUnsignedLongLong(o);
      if (!PyErr_Occurred()) return Variant(static_cast<uint64_t>(u));
      PyErr_Clear();
    }
    const double d = PyLong_AsDouble(o);
    if (d == -1.0 && PyErr_Occurred()) {
      PyErr_Clear();
      throw AutomationError(err::Overflow);
    }
    return Variant(d);
  }
  if (PyFloat_Check(o)) return Variant(PyFloat_AS_DOUBLE(o));
  if (PyUnicode_Check(o)) return Variant(toString16(o));
  if (py::isinstance(h, decimalClass())) return Variant(decimalFromPython(h));
  py::object dt = datetimeModule();
  if (py::isinstance(h, dt.attr("date"))) return Variant(Date{dateFromPython(h)});
  if (PyTuple_Check(o) || PyList_Check(o)) {
    std::vector<Variant> items;
    for (py::handle item : py::reinterpret_borrow<py::sequence>(h)) items.push_back(fromPython(item));
    return Variant(Array::of(VarType::Variant, 0, std::move(items)));
  }
  throw AutomationError(err::TypeMismatch, std::string("no automation form for a Python ") + Py_TYPE(o)->tp_name);
}

// ---- calls -------------------------------------------------------------------------------------------
// Calls a member with positional and named arguments; by-reference arguments come back after the result,
// in a tuple, as pywin32 returns them.
PyObject* invoke(DispatchObject* self, const Entry& e, PyObject* args, PyObject* kwargs, bool resultOnly = false) {
  const FuncDesc* f = e.callable();
  const InvokeKind kind = e.method != nullptr ? InvokeKind::Method : InvokeKind::Get;
  std::vector<Variant> values;
  const Py_ssize_t n = args != nullptr ? PyTuple_GET_SIZE(args) : 0;
  for (Py_ssize_t i = 0; i < n; ++i) values.push_back(fromPython(PyTuple_GET_ITEM(args, i)));
  if (kwargs != nullptr && PyDict_Size(kwargs) > 0) {
    PyObject *key, *value;
    Py_ssize_t pos = 0;
    while (PyDict_Next(kwargs, &pos, &key, &value)) {
      const std::string name = py::str(key).cast<std::string>();
      const int found = findParameter(*f, fromUtf8(name));
      if (found < 0)
        throw AutomationError(err::InvalidProcedureCall, e.name + " has no parameter named \"" + name + "\"");
      const size_t at = static_cast<size_t>(found);
      if (at < values.size() && !values[at].isMissing())
        throw AutomationError(err::InvalidProcedureCall, e.name + ": \"" + name + "\" is given twice");
      if (values.size() <= at) values.resize(at + 1, Variant::missing());
      values[at] = fromPython(value);
    }
  }
  Variant result = self->object->Invoke(e.dispid, kind, values);
  std::vector<size_t> byref;
  for (size_t i = 0; i < f->params.size() && i < values.size(); ++i)
    if (f->params[i].byref && !values[i].isMissing()) byref.push_back(i);
  if (byref.empty() || resultOnly) return toPython(result, &f->type);
  py::tuple out(byref.size() + 1);
  PyObject* first = toPython(result, &f->type);
  if (first == nullptr) return nullptr;
  PyTuple_SET_ITEM(out.ptr(), 0, first);
  for (size_t k = 0; k < byref.size(); ++k) {
    PyObject* item = toPython(values[byref[k]], &f->params[byref[k]].type);
    if (item == nullptr) return nullptr;
    PyTuple_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(k + 1), item);
  }
  return out.release().ptr();
}

// The entry a name reaches: the runtime's lookup, its answer kept for that spelling (an attribute is read
// again and again under the same name). nullptr, with no Python error set, when the class has no such
// member.
const Entry* findEntry(ClassTable& t, PyObject* name) {
  PyObject* index = PyDict_GetItemWithError(t.names, name);
  if (index != nullptr) return &t.entries[PyLong_AsSize_t(index)];
  if (PyErr_Occurred() || !PyUnicode_Check(name)) return nullptr;
  String wanted;
  try {
    wanted = toString16(name);
  } catch (py::error_already_set& e) {
    e.restore();
    return nullptr;
  }
  const FuncDesc* f = findMember(*t.info, wanted);
  if (f == nullptr) return nullptr;
  const size_t at = t.byDispid.at(f->dispid);
  py::int_ boxed(at);
  PyDict_SetItem(t.names, name, boxed.ptr());
  return &t.entries[at];
}

bool isSpecial(PyObject* name) {
  return PyUnicode_Check(name) && PyUnicode_GET_LENGTH(name) > 1 && PyUnicode_READ_CHAR(name, 0) == '_' &&
         PyUnicode_READ_CHAR(name, 1) == '_';
}

PyObject* memberNotFound(DispatchObject* o, PyObject* name) {
  const std::string text = py::str(name).cast<std::string>();
  raiseAutomation(err::NoSuchMember,
                  std::string(standardDescription(err::NoSuchMember)) + ": " + std::string(o->table->info->name) +
                      " has no member \"" + text + "\"",
                  sourceOf(o)->progid(), gMissingClass);
  return nullptr;
}

// ---- the object type -------------------------------------------------------------------------------------
PyObject* dispatchGetattro(PyObject* self, PyObject* name) {
  auto* o = reinterpret_cast<DispatchObject*>(self);
  if (isSpecial(name)) return PyObject_GenericGetAttr(self, name);
  const Entry* e = findEntry(*o->table, name);
  if (e == nullptr) {
    if (PyErr_Occurred()) return nullptr;
    return memberNotFound(o, name);
  }
  // A property read as an attribute; so is a member that can only be written, whose Get the runtime refuses.
  if (e->isProperty() || e->callable() == nullptr) {
    return guarded(sourceOf(o), [&] {
      std::vector<Variant> none;
      Variant v = o->object->Invoke(e->dispid, InvokeKind::Get, none);
      return toPython(v, &e->get->type);
    });
  }
  auto* m = PyObject_New(MemberObject, gMemberType);
  if (m == nullptr) return nullptr;
  Py_INCREF(self);
  m->self = self;
  m->entry = static_cast<size_t>(e - o->table->entries.data());
  return reinterpret_cast<PyObject*>(m);
}

int dispatchSetattro(PyObject* self, PyObject* name, PyObject* value) {
  auto* o = reinterpret_cast<DispatchObject*>(self);
  if (isSpecial(name)) return PyObject_GenericSetAttr(self, name, value);
  const Entry* e = findEntry(*o->table, name);
  if (e == nullptr) {
    if (!PyErr_Occurred()) memberNotFound(o, name);
    return -1;
  }
  if (value == nullptr) {
    PyErr_SetString(PyExc_AttributeError, "a member cannot be deleted");
    return -1;
  }
  PyObject* done = guarded(sourceOf(o), [&] {
    std::vector<Variant> args{fromPython(value)};
    o->object->Invoke(e->dispid, InvokeKind::Let, args);
    Py_RETURN_NONE;
  });
  if (done == nullptr) return -1;
  Py_DECREF(done);
  return 0;
}

void dispatchDealloc(PyObject* self) {
  auto* o = reinterpret_cast<DispatchObject*>(self);
  PyTypeObject* type = Py_TYPE(self);
  o->object.~ObjectRef();
  type->tp_free(self);
  Py_DECREF(type);
}

PyObject* dispatchRepr(PyObject* self) {
  auto* o = reinterpret_cast<DispatchObject*>(self);
  return PyUnicode_FromFormat("<%s object at %p>", o->table->info->progid().c_str(),
                              static_cast<void*>(o->object.get()));
}

PyObject* dispatchDir(PyObject* self, PyObject*) {
  auto* o = reinterpret_cast<DispatchObject*>(self);
  PyObject* list = PyList_New(0);
  for (const Entry& e : o->table->entries) {
    PyObject* s = PyUnicode_FromStringAndSize(e.name.data(), static_cast<Py_ssize_t>(e.name.size()));
    PyList_Append(list, s);
    Py_DECREF(s);
  }
  return list;
}

// Collections: len() is Count, [i] the i-th item from 0 (Item(i + 1), negative from the end), [key] the
// item of that key, iteration every item in order.
// (Count and Item give their result alone, whatever parameters they take by reference.)
PyObject* callByName(PyObject* self, const char* name, PyObject* args) {
  auto* o = reinterpret_cast<DispatchObject*>(self);
  py::str n(name);
  const Entry* e = findEntry(*o->table, n.ptr());
  if (e == nullptr) return PyErr_Occurred() ? nullptr : memberNotFound(o, n.ptr());
  return guarded(sourceOf(o), [&] { return invoke(o, *e, args, nullptr, true); });
}

Py_ssize_t dispatchLength(PyObject* self) {
  PyObject* r = callByName(self, "Count", nullptr);
  if (r == nullptr) return -1;
  const Py_ssize_t n = PyLong_AsSsize_t(r);
  Py_DECREF(r);
  return n;
}

PyObject* dispatchSubscript(PyObject* self, PyObject* key) {
  if (PyLong_Check(key) && !PyBool_Check(key)) {
    Py_ssize_t i = PyLong_AsSsize_t(key);
    if (i == -1 && PyErr_Occurred()) return nullptr;
    if (i < 0) {
      const Py_ssize_t n = dispatchLength(self);
      if (n < 0) return nullptr;
      i += n;
      if (i < 0) {
        PyErr_SetString(PyExc_IndexError, "collection index out of range");
        return nullptr;
      }
    }
    py::tuple args = py::make_tuple(i + 1);
    PyObject* r = callByName(self, "Item", args.ptr());
    // Past the end is the end of a Python sequence (error 9 from the collection).
    if (r == nullptr && gErrorClass != nullptr && PyErr_ExceptionMatches(gErrorClass)) {
      PyObject *type, *value, *trace;
      PyErr_Fetch(&type, &value, &trace);
      PyErr_NormalizeException(&type, &value, &trace);
      py::object number = py::reinterpret_borrow<py::object>(value).attr("number");
      if (number.cast<int>() == err::SubscriptOutOfRange) {
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(trace);
        PyErr_SetString(PyExc_IndexError, "collection index out of range");
        return nullptr;
      }
      PyErr_Restore(type, value, trace);
    }
    return r;
  }
  py::tuple args = py::make_tuple(py::reinterpret_borrow<py::object>(key));
  return callByName(self, "Item", args.ptr());
}

PyObject* dispatchIter(PyObject* self) {
  const Py_ssize_t n = dispatchLength(self);
  if (n < 0) return nullptr;
  PyObject* list = PyList_New(0);
  for (Py_ssize_t i = 0; i < n; ++i) {
    py::int_ index(i);
    PyObject* item = dispatchSubscript(self, index.ptr());
    if (item == nullptr) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_Append(list, item);
    Py_DECREF(item);
  }
  PyObject* it = PyObject_GetIter(list);
  Py_DECREF(list);
  return it;
}

PyObject* dispatchRichCompare(PyObject* a, PyObject* b, int op) {
  if ((op != Py_EQ && op != Py_NE) || !PyObject_TypeCheck(b, gDispatchType)) Py_RETURN_NOTIMPLEMENTED;
  const bool same = reinterpret_cast<DispatchObject*>(a)->object == reinterpret_cast<DispatchObject*>(b)->object;
  return PyBool_FromLong(op == Py_EQ ? same : !same);
}

Py_hash_t dispatchHash(PyObject* self) {
  return static_cast<Py_hash_t>(reinterpret_cast<uintptr_t>(reinterpret_cast<DispatchObject*>(self)->object.get()) >> 4);
}

PyObject* dispatchNew(PyTypeObject*, PyObject*, PyObject*) {
  PyErr_SetString(PyExc_TypeError, "objects come from CreateObject or the module's global classes");
  return nullptr;
}

PyMethodDef dispatchMethods[] = {
    {"__dir__", dispatchDir, METH_NOARGS, "The members of the object's class, from the type description."},
    {nullptr, nullptr, 0, nullptr}};

PyType_Slot dispatchSlots[] = {
    {Py_tp_getattro, reinterpret_cast<void*>(dispatchGetattro)},
    {Py_tp_setattro, reinterpret_cast<void*>(dispatchSetattro)},
    {Py_tp_dealloc, reinterpret_cast<void*>(dispatchDealloc)},
    {Py_tp_repr, reinterpret_cast<void*>(dispatchRepr)},
    {Py_tp_methods, dispatchMethods},
    {Py_tp_iter, reinterpret_cast<void*>(dispatchIter)},
    {Py_mp_length, reinterpret_cast<void*>(dispatchLength)},
    {Py_mp_subscript, reinterpret_cast<void*>(dispatchSubscript)},
    {Py_tp_richcompare, reinterpret_cast<void*>(dispatchRichCompare)},
    {Py_tp_hash, reinterpret_cast<void*>(dispatchHash)},
    {Py_tp_new, reinterpret_cast<void*>(dispatchNew)},
    {Py_tp_doc, const_cast<char*>("An object of the library, reached through late binding by name.")},
    {0, nullptr}};

PyType_Spec dispatchSpec = {"morielcommuns14.Dispatch", sizeof(DispatchObject), 0,
                            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE, dispatchSlots};

// ---- a member to call ------------------------------------------------------------------------------------
PyObject* memberCall(PyObject* self, PyObject* args, PyObject* kwargs) {
  auto* m = reinterpret_cast<MemberObject*>(self);
  auto* o = reinterpret_cast<DispatchObject*>(m->self);
  return guarded(sourceOf(o), [&] { return invoke(o, o->table->entries[m->entry], args, kwargs); });
}

void memberDealloc(PyObject* self) {
  auto* m = reinterpret_cast<MemberObject*>(self);
  PyTypeObject* type = Py_TYPE(self);
  Py_DECREF(m->self);
  PyObject_Free(self);
  Py_DECREF(type);
}

std::string typeText(const TypeRef& t) { return std::string(t.name); }

std::string signature(const Entry& e) {
  const FuncDesc* f = e.callable();
  std::string s = e.name + "(";
  for (size_t i = 0; f != nullptr && i < f->params.size(); ++i) {
    const ParamDesc& p = f->params[i];
    // Appended piece by piece: one expression of temporaries made GCC's LTO pass warn of an overflow.
    if (i) s += ", ";
    if (p.optional) s += '[';
    s.append(p.name).append(": ").append(typeText(p.type));
    if (p.byref) s += " (by reference)";
    if (p.optional) s += ']';
  }
  return s + ") -> " + (f != nullptr ? typeText(f->type) : "void");
}

PyObject* memberRepr(PyObject* self) {
  auto* m = reinterpret_cast<MemberObject*>(self);
  auto* o = reinterpret_cast<DispatchObject*>(m->self);
  return PyUnicode_FromFormat("<member %s.%s>", std::string(o->table->info->name).c_str(),
                              signature(o->table->entries[m->entry]).c_str());
}

PyType_Slot memberSlots[] = {{Py_tp_call, reinterpret_cast<void*>(memberCall)},
                             {Py_tp_dealloc, reinterpret_cast<void*>(memberDealloc)},
                             {Py_tp_repr, reinterpret_cast<void*>(memberRepr)},
                             {0, nullptr}};

PyType_Spec memberSpec = {"morielcommuns14.Member", sizeof(MemberObject), 0, Py_TPFLAGS_DEFAULT, memberSlots};

// ---- the client --------------------------------------------------------------------------------------
// One client for the interpreter: it owns the predeclared instances of the global classes. It is never
// destroyed, so that objects still held at the interpreter's exit stay valid.
ClientContext& client() {
  static ClientContext* c = new ClientContext;
  return *c;
}

py::object own(PyObject* p) {
  if (p == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(p);
}

std::string kindText(InvokeKind k) { return std::string(invokeKindName(k)); }

}  // namespace

PYBIND11_MODULE(_native, m) {
  m.doc() = "The library's objects through late binding; use the morielcommuns14 package.";
  gDispatchType = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&dispatchSpec));
  gMemberType = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&memberSpec));
  if (gDispatchType == nullptr || gMemberType == nullptr) throw py::error_already_set();
  m.add_object("Dispatch", reinterpret_cast<PyObject*>(gDispatchType));
  m.add_object("Member", reinterpret_cast<PyObject*>(gMemberType));

  m.def("set_error_classes", [](py::object error, py::object missing) {
    gErrorClass = error.release().ptr();
    gMissingClass = missing.release().ptr();
  });
  m.def("set_enum_factory", [](py::object f) { gEnumFactory = f.release().ptr(); });
  m.def("register_class", [](const std::string& name, py::object type) {
    const ClassInfo* info = findClass(fromUtf8(name));
    if (info == nullptr || !PyType_Check(type.ptr()) ||
        !PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(type.ptr()), gDispatchType))
      throw py::value_error("not a catalogue class and a Dispatch subclass");
    gClassTypes[info] = type.release().ptr();
  });

  m.def("create", [](py::object progid) -> py::object {
    return own(guarded(nullptr, [&] { return wrap(CreateObject(toString16(progid.ptr()))); }));
  });
  m.def("global_instance", [](py::object name) -> py::object {
    return own(guarded(nullptr, [&] { return wrap(client().global(toString16(name.ptr()))); }));
  });

  // The type description, for the package to build classes, help texts and enumerations from.
  m.def("classes", [] {
    py::list out;
    for (const ClassInfo& c : classes()) {
      py::list members;
      ClassTable& t = tableOf(c);
      for (const Entry& e : t.entries) {
        py::list kinds;
        for (const FuncDesc* f : {e.get, e.let, e.method})
          if (f != nullptr) kinds.append(kindText(f->kind));
        members.append(py::make_tuple(e.name, kinds, e.isProperty(), signature(e)));
      }
      out.append(py::make_tuple(std::string(c.name), c.kind == ClassKind::Global, c.progid(), members));
    }
    return out;
  });
  m.def("enums", [] {
    py::list out;
    for (const EnumInfo& e : enums()) {
      py::list values;
      for (const auto& v : e.values) values.append(py::make_tuple(std::string(v.name), v.value));
      out.append(py::make_tuple(std::string(e.name), values));
    }
    return out;
  });
  m.attr("version") = std::string(typeLibrary().version);
}
