/*
 * Implements the string and variant holders that sit inside packed record structs, and a generic
 * Record that reads and writes such a struct by a textual path. One static description per struct,
 * built on first use from its field list, gives the field offsets and the functions that load,
 * store, create, clone and destroy. A get or set has locate walk the path to one field's address,
 * then passes that address to the field's own load or store. A Record owns one heap struct and
 * needs the matching description to copy or free it.
 */
#include <morielcommuns14/error.h>
#include <morielcommuns14/records.h>
#include <morielcommuns14/typelib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace MorielCommuns14 {

// ---- field holders ---------------------------------------------------------
// The holders live inside 4-byte packed records: they never bind a reference to their own pointer
// (no std::swap), they only read and write it by value.

RecString::RecString(const String& s) : p_(s.empty() ? nullptr : new String(s)) {}
RecString::RecString(String&& s) : p_(s.empty() ? nullptr : new String(std::move(s))) {}
RecString::RecString(std::u16string_view s) : p_(s.empty() ? nullptr : new String(s)) {}
// A null pointer becomes an empty view, so it ends as a null p_ just as an empty string does.
RecString::RecString(const char16_t* s) : RecString(s ? std::u16string_view(s) : std::u16string_view()) {}
RecString::RecString(const RecString& o) : p_(o.p_ ? new String(*o.p_) : nullptr) {}
// The source must give up its pointer, or both destructors would delete the same String. It reads
// as empty afterwards.
RecString::RecString(RecString&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }

RecString& RecString::operator=(const RecString& o) {
  // The copy is made before the old text is deleted: self-assignment then still has something to
  // copy, and a failed allocation leaves the holder as it was.
  String* copy = o.p_ ? new String(*o.p_) : nullptr;
  delete p_;
  p_ = copy;
  return *this;
}

RecString& RecString::operator=(RecString&& o) noexcept {
  // The source is cleared before p_ is deleted. When a holder is moved onto itself, p_ is already
  // null at the delete, and the last step puts the text back.
  String* taken = o.p_;
  o.p_ = nullptr;
  delete p_;
  p_ = taken;
  return *this;
}

RecString::~RecString() { delete p_; }

// A null p_ stands for the empty string, so callers get a reference to one shared empty String.
// Otherwise the reference is to the holder's own text and ends when the holder is assigned or
// destroyed.
const String& RecString::str() const {
  static const String empty;
  return p_ ? *p_ : empty;
}

// An Empty variant is held as a null pointer and costs no allocation; value() turns it back into
// Empty.
RecVariant::RecVariant(const Variant& v) : p_(v.isEmpty() ? nullptr : new Variant(v)) {}
RecVariant::RecVariant(Variant&& v) : p_(v.isEmpty() ? nullptr : new Variant(std::move(v))) {}
RecVariant::RecVariant(const RecVariant& o) : p_(o.p_ ? new Variant(*o.p_) : nullptr) {}
RecVariant::RecVariant(RecVariant&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }

RecVariant& RecVariant::operator=(const RecVariant& o) {
  // Same order as for RecString: copy first, then delete, so self-assignment and a throwing copy
  // both keep the old value.
  Variant* copy = o.p_ ? new Variant(*o.p_) : nullptr;
  delete p_;
  p_ = copy;
  return *this;
}

RecVariant& RecVariant::operator=(RecVariant&& o) noexcept {
  Variant* taken = o.p_;
  o.p_ = nullptr;
  delete p_;
  p_ = taken;
  return *this;
}

RecVariant::~RecVariant() { delete p_; }

const Variant& RecVariant::value() const {
  static const Variant empty;
  return p_ ? *p_ : empty;
}

// ---- record descriptions ---------------------------------------------------

namespace {

// One field of a record type, with the byte-level access the generic Record needs. Fields are read
// and written through their offset with memcpy, since a packed Double may be misaligned.
struct FieldOps {
  std::string_view name;
  TypeRef type;
  int32_t count = 0;   // elements of a fixed array held inside the record, 0 for a plain field
  size_t offset = 0;
  size_t stride = 0;   // element size of an array
  const Record::Type& (*nested)() = nullptr;  // a record field, or an array of records
  // Both stay null for a nested record, which has no single value. locate refuses a path that ends
  // on one, so get and set do not reach a null pointer here.
  Variant (*load)(const std::byte* at) = nullptr;
  void (*store)(std::byte* at, const Variant& v) = nullptr;
};

template <class T>
concept RecordStruct = requires { T::recordName; };

// Enumerations are tested first and travel as Long. The static_assert depends on T, so it fires
// only for a field type that none of the branches accepts, and then at compile time.
template <class T>
constexpr VarType scalarType() {
  if constexpr (std::is_enum_v<T>) return VarType::Long;
  else if constexpr (std::is_same_v<T, int16_t>) return VarType::Integer;
  else if constexpr (std::is_same_v<T, int32_t>) return VarType::Long;
  else if constexpr (std::is_same_v<T, float>) return VarType::Single;
  else if constexpr (std::is_same_v<T, double>) return VarType::Double;
  else if constexpr (std::is_same_v<T, Currency>) return VarType::Currency;
  else if constexpr (std::is_same_v<T, Date>) return VarType::Date;
  else if constexpr (std::is_same_v<T, bool>) return VarType::Boolean;
  else static_assert(sizeof(T) == 0, "not an automation field type");
}

template <class T>
Variant loadScalar(const std::byte* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  if constexpr (std::is_enum_v<T>) return Variant(static_cast<int32_t>(v));
  else return Variant(v);
}

template <class T>
void storeScalar(std::byte* at, const Variant& v) {
  // Coercion comes before the write, so if it raises, the field keeps its old bytes.
  Variant c = coerce(v, scalarType<T>());
  T x;
  if constexpr (std::is_enum_v<T>) x = static_cast<T>(c.get<int32_t>());
  else x = c.get<T>();
  std::memcpy(at, &x, sizeof x);
}

// Unlike the scalars, a holder is reached as the object it is. Copying its bytes would duplicate
// the owning pointer, and the text would then be deleted twice.
Variant loadString(const std::byte* at) { return Variant(std::launder(reinterpret_cast<const RecString*>(at))->str()); }

// Assigning through the holder frees the text it held before. An empty result is stored as a null
// pointer.
void storeString(std::byte* at, const Variant& v) {
  Variant c = coerce(v, VarType::String);
  *std::launder(reinterpret_cast<RecString*>(at)) = RecString(String(c.str()));
}

Variant loadVariant(const std::byte* at) { return std::launder(reinterpret_cast<const RecVariant*>(at))->value(); }

void storeVariant(std::byte* at, const Variant& v) { *std::launder(reinterpret_cast<RecVariant*>(at)) = RecVariant(v); }

template <class R>
const Record::Type& typeOf();

// typeName is the type as the record's list writes it: the automation type, enumeration or record name.
template <class M>
FieldOps fieldOps(std::string_view name, std::string_view typeName, size_t offset) {
  // The Variant type here is provisional: each branch below sets vt. typeName stays as given, so
  // an enumeration field reports Long together with its own type name.
  FieldOps f{name, TypeRef{VarType::Variant, typeName}, 0, offset};
  if constexpr (std::is_same_v<M, RecString>) {
    f.type.vt = VarType::String;
    f.load = loadString;
    f.store = storeString;
  } else if constexpr (std::is_same_v<M, RecVariant>) {
    f.type.vt = VarType::Variant;
    f.load = loadVariant;
    f.store = storeVariant;
  } else if constexpr (RecordStruct<M>) {
    f.type.vt = VarType::Record;
    // Keeps the function and not its result, so the nested description is built only when a path
    // first enters it or the full type list is asked for.
    f.nested = &typeOf<M>;
  } else {
    f.type.vt = scalarType<M>();
    f.load = loadScalar<M>;
    f.store = storeScalar<M>;
  }
  return f;
}

// Left undefined for other types, so listing a field as an array when it is not a std::array fails
// to compile.
template <class A>
struct ArrayTraits;
template <class E, size_t N>
struct ArrayTraits<std::array<E, N>> {
  using Element = E;
  static constexpr size_t count = N;
};

template <class M>
FieldOps arrayOps(std::string_view name, std::string_view typeName, size_t offset) {
  using Traits = ArrayTraits<M>;
  // The element's operations serve the whole array: offset is that of element 0, and locate adds
  // index times stride to reach the others.
  FieldOps f = fieldOps<typename Traits::Element>(name, typeName, offset);
  f.count = static_cast<int32_t>(Traits::count);
  f.stride = sizeof(typename Traits::Element);
  return f;
}

template <class R>
void* createRecord() {
  // The braces value-initialise the record, so an aggregate's plain fields start at zero and not
  // with undetermined contents.
  return new R{};
}
template <class R>
void* cloneRecord(const void* p) {
  // Runs the struct's copy constructor, which gives each string or variant holder its own
  // allocation. A byte copy would leave two records owning the same text.
  return new R(*static_cast<const R*>(p));
}
template <class R>
void destroyRecord(void* p) {
  delete static_cast<R*>(p);
}

}  // namespace

// There is one static instance per record struct, so a type is identified by its address. The
// three functions work on a void pointer and must only be given data created by the same
// description.
struct Record::Type {
  std::string_view name;
  Guid guid;
  std::vector<FieldOps> fields;
  void* (*create)();
  void* (*clone)(const void*);
  void (*destroy)(void*);
};

namespace {

// The records in declaration order with their type-library identifiers.
#define MC14_RECORD_TYPES(X)                                             \
  X(Type_TypeElem, "{DE7D508B-D7B3-4351-9614-069E670C3EAB}")             \
  X(Type_CalcArt, "{E38A607A-7036-4AD2-9F20-E2997C42B766}")              \
  X(Type_CalcOuv, "{CED55218-5813-4DA9-857E-7B6F6B656923}")              \
  X(CEEMenu, "{64EBD8E5-141E-4A88-B25D-657AD674D5EE}")                   \
  X(CmpPc, "{4E642A3B-36F3-400F-A73B-8801A4903B72}")                     \
  X(CmpJou, "{EBE722F1-BF3A-4590-A297-5A4A2A6122E6}")                    \
  X(Typ_RenseignementCompte, "{6E06097D-999B-4AD5-ADA2-8650F3A6A2CE}")   \
  X(Type_Jou1E, "{329D38D4-EE54-4C31-9DBE-F330E0F21D7C}")                \
  X(Structure_EBPV5, "{632DDC19-9C94-4546-A7C2-F59BA16A9F55}")           \
  X(Stucture_CompteEBPV5, "{19FA3256-2341-420F-8ADE-7F3F8EF6E24E}")      \
  X(Date_ModeReg, "{0C8B40F7-92CF-473D-939E-724138CDFBC3}")              \
  X(Structure_TabEcheance, "{A38B8C7C-A689-485B-9D8D-BD3A0E177E26}")     \
  X(TypInfoTiers, "{CEC72FEB-B812-4545-A5B1-9BD8B2692A7C}")              \
  X(IntArticle, "{7CF6F4A1-B98F-4AB6-8BEC-830413F65EFD}")                \
  X(IntFamille, "{36B38F75-8B4B-4659-BA65-B9F25061102F}")                \
  X(IntUnite, "{CD2C32A3-0233-4441-97FC-23AE935B2ADB}")                  \
  X(IntFournisseur, "{9DD4F7FF-0330-4FB5-8754-DE4D04A13B34}")            \
  X(IntRemise, "{509F33C7-1A6E-4294-B26A-C63025E7669D}")                 \
  X(IntLot, "{245E8C0E-CCFD-4167-A3A5-000067547F78}")                    \
  X(IntArtFour, "{E6743008-7B10-4A4B-BEA9-49EB8B92F5F0}")                \
  X(TypeChampMajGlob, "{BDD5553A-2EA5-4CA7-928E-A93EA744AAB8}")          \
  X(TypeChampSupSpec, "{45FF3FEA-5674-4584-B2C0-ADB4D888785F}")          \
  X(TypeSaisChampSupSpec, "{4033C72D-46FD-4AB4-BE87-45D9DB4C7AE1}")      \
  X(TypeTableNomClair, "{3B1EE612-5C1C-4541-9640-B56AEBE34CB6}")         \
  X(Type_VarSysPaye, "{B1BEE9BB-C090-4F1D-962F-D49D1AC0641C}")           \
  X(Type_TableIndex, "{DD5915A4-C6EC-4C7A-9FAE-7FBAAA326ADC}")           \
  X(Type_ImageIndex, "{BC3436E1-B1D4-4F84-99A4-3DC80B0BC8B1}")           \
  X(StructErreurTVA, "{AB18925B-9D82-411D-9B4D-CE210F87E56A}")           \
  X(Type_TVARepart, "{F0B82925-A5E3-4CAF-BBC7-54A1730F97D1}")            \
  X(Type_TabTVARepart, "{720BA92C-3F9C-41F3-97C4-6FCA5578FC93}")         \
  X(PoliceDevFac, "{8EA5835E-0F37-41AA-A020-1C1FD06F415C}")

#define MC14_FIELD_OPS(T, name) fieldOps<decltype(Rec::name)>(#name, #T, offsetof(Rec, name)),
#define MC14_ARRAY_OPS(T, name, count) arrayOps<decltype(Rec::name)>(#name, #T, offsetof(Rec, name)),
// Rec names the struct for the two field macros, which need it for decltype and offsetof. The
// record's list macro picks the plain or the array form for each field. The assertion keeps out
// structs aligned more strictly than the 4-byte packing.
#define MC14_DEFINE_TYPE(R, guidText)                                                           \
  static_assert(alignof(R) <= 4);                                                               \
  template <>                                                                                   \
  const Record::Type& typeOf<R>() {                                                             \
    using Rec = R;                                                                              \
    static const Record::Type type{#R, guid(guidText), {MC14_RECORD_##R(MC14_FIELD_OPS, MC14_ARRAY_OPS)}, \
                                   createRecord<R>, cloneRecord<R>, destroyRecord<R>};          \
    return type;                                                                                \
  }
MC14_RECORD_TYPES(MC14_DEFINE_TYPE)
#undef MC14_DEFINE_TYPE
#undef MC14_ARRAY_OPS
#undef MC14_FIELD_OPS

const std::vector<const Record::Type*>& allTypes() {
// The trailing comma lets the expansions form one initialiser list. Their order here is also the
// order of records(), which Record::info depends on.
#define MC14_TYPE_ADDRESS(R, guidText) &typeOf<R>(),
  static const std::vector<const Record::Type*> all{MC14_RECORD_TYPES(MC14_TYPE_ADDRESS)};
#undef MC14_TYPE_ADDRESS
  return all;
}

// Record names must match exactly, case included, whereas field names in a path ignore ASCII case.
const Record::Type* findType(std::string_view name) {
  for (const Record::Type* t : allTypes())
    if (t->name == name) return t;
  return nullptr;
}

bool sameNameNoCase(std::string_view a, std::string_view b) {
  // Only A to Z are folded; bytes of accented UTF-8 letters must be equal as they stand. The sizes
  // are compared first so that std::equal cannot run past the end of b.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

// The address points into the record's own data, so it is valid only until that record is assigned
// or destroyed.
struct Located {
  const FieldOps* field;
  std::byte* at;
};

// Parses "(digits)" at the start of rest; false for anything else.
bool parseIndex(std::string_view& rest, int64_t& index) {
  size_t close = rest.find(')');
  if (close == std::string_view::npos) return false;
  // The caller has checked that rest starts with the opening parenthesis. For "(12).Name", close
  // is 3, the digits are "12" and rest becomes ".Name"; for "()", the digits are empty and the
  // parse fails.
  std::string_view digits = rest.substr(1, close - 1);
  // A minus sign is accepted so that an index such as -1 reaches the range check in locate and
  // raises SubscriptOutOfRange, not a malformed path error.
  bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  // Twelve digits at most keep n far below the int64_t limit, so the loop cannot overflow.
  if (digits.empty() || digits.size() > 12) return false;
  int64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  index = negative ? -n : n;
  rest.remove_prefix(close + 1);
  return true;
}

// Walks a path down to one field that holds a value (not a whole record or array).
Located locate(const Record::Type& root, std::byte* base, std::string_view path) {
  const Record::Type* type = &root;
  std::string_view rest = path;
  for (;;) {
    // With no separator left, end is npos and substr takes the whole remainder as the name. An
    // empty name, from an empty path or a final dot after a record, is refused below.
    size_t end = rest.find_first_of("(.");
    std::string_view name = rest.substr(0, end);
    rest.remove_prefix(name.size());
    if (name.empty()) raise(err::InvalidProcedureCall);
    auto it = std::find_if(type->fields.begin(), type->fields.end(),
                           [&](const FieldOps& f) { return sameNameNoCase(f.name, name); });
    if (it == type->fields.end()) raise(err::NoSuchMember);
    const FieldOps& field = *it;
    std::byte* at = base + field.offset;
    if (!rest.empty() && rest.front() == '(') {
      int64_t index = 0;
      if (!parseIndex(rest, index)) raise(err::InvalidProcedureCall);
      if (field.count == 0) raise(err::TypeMismatch);
      if (index < 0 || index >= field.count) raise(err::SubscriptOutOfRange);
      // With a field offset of 16, a stride of 8 and index 3, at becomes base + 16 + 24 = base +
      // 40. The index is already known to be from 0 to count - 1.
      at += static_cast<size_t>(index) * field.stride;
    } else if (field.count != 0) {
      raise(err::TypeMismatch);  // a whole array is not one value
    }
    if (rest.empty()) {
      if (field.nested) raise(err::TypeMismatch);  // a whole record is not one value
      return {&field, at};
    }
    // After a closing parenthesis only a dot may follow, so "(1)x" and a second index "(1)(2)" are
    // both refused.
    if (rest.front() != '.') raise(err::InvalidProcedureCall);
    rest.remove_prefix(1);
    if (!field.nested) raise(err::ObjectRequired);
    type = &field.nested();
    // Nested offsets count from the start of the nested record, so base moves there, including to
    // the chosen element of an array.
    base = at;
  }
}

}  // namespace

// ---- the type library's view -----------------------------------------------

std::span<const RecordInfo> records() {
  // Built once and not changed afterwards, so the returned span stays valid for later callers.
  static const std::vector<RecordInfo> all = [] {
    std::vector<RecordInfo> v;
    for (const Record::Type* t : allTypes()) {
      RecordInfo info{t->name, t->guid, {}};
      for (const FieldOps& f : t->fields) info.fields.push_back({f.name, f.type, f.count});
      v.push_back(std::move(info));
    }
    return v;
  }();
  return all;
}

// ---- Record ------------------------------------------------------------------

Record Record::create(std::string_view recordName) {
  const Type* t = findType(recordName);
  if (!t) raise(err::InvalidProcedureCall);
  // The new Record takes ownership of the struct and frees it through the same description.
  return Record(t, t->create());
}

Record::Record(const Record& o) : type_(o.type_), data_(o.data_ ? o.type_->clone(o.data_) : nullptr) {}
// The source keeps its type but loses its data: name() and info() still answer, while get, set and
// typed raise ObjectVariableNotSet.
Record::Record(Record&& o) noexcept : type_(o.type_), data_(o.data_) { o.data_ = nullptr; }

Record& Record::operator=(const Record& o) {
  if (this != &o) {
    // Cloning first means that a throwing copy leaves this record untouched. The old data must
    // then be destroyed before type_ changes, since the two records may be of different types.
    void* copy = o.data_ ? o.type_->clone(o.data_) : nullptr;
    if (data_) type_->destroy(data_);
    type_ = o.type_;
    data_ = copy;
  }
  return *this;
}

Record& Record::operator=(Record&& o) noexcept {
  // Without this test, moving a record onto itself would destroy its data and leave it null.
  if (this != &o) {
    if (data_) type_->destroy(data_);
    type_ = o.type_;
    data_ = o.data_;
    o.data_ = nullptr;
  }
  return *this;
}

Record::~Record() {
  if (data_) type_->destroy(data_);
}

const RecordInfo& Record::info() const {
  const auto& all = allTypes();
  // The position found in allTypes() serves as the index into records(), which is filled by
  // walking the same list in order.
  size_t index = static_cast<size_t>(std::find(all.begin(), all.end(), type_) - all.begin());
  return records()[index];
}

std::string_view Record::name() const { return type_->name; }

Variant Record::get(std::string_view path) const {
  if (!data_) raise(err::ObjectVariableNotSet);
  // The path must end on a single value, so the load function is set by the time it is called.
  Located l = locate(*type_, static_cast<std::byte*>(data_), path);
  return l.field->load(l.at);
}

void Record::set(std::string_view path, const Variant& value) {
  if (!data_) raise(err::ObjectVariableNotSet);
  Located l = locate(*type_, static_cast<std::byte*>(data_), path);
  l.field->store(l.at, value);
}

// Gives the struct itself for direct access, so the name must match exactly before a caller casts
// the pointer. The Record keeps ownership, and the pointer ends with its data.
void* Record::typed(std::string_view recordName) const {
  if (!data_) raise(err::ObjectVariableNotSet);
  if (recordName != type_->name) raise(err::TypeMismatch);
  return data_;
}

}  // namespace MorielCommuns14
