// The object base: live count and late binding over the type library's member tables.
#include <morielcommuns14/object.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include <morielcommuns14/error.h>
#include <morielcommuns14/lookup.h>

#include "frame/invoke.h"
#include "codec/utf.h"
#include "frame/registration.h"

namespace MorielCommuns14 {

namespace {
std::atomic<int64_t> gLive{0};

Variant defaultFor(const ParamDesc& p) {
  if (p.defaultValue) return coerce(*p.defaultValue, p.type.vt);
  if (p.type.vt == VarType::Variant) return Variant::missing();
  if (p.type.vt == VarType::Empty || p.type.vt == VarType::Array) return Variant();
  return coerce(Variant(), p.type.vt);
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

// Names are folded four UTF-16 units (one 64-bit word) at a time; the last word is padded
// with zero units.
constexpr uint64_t kLanes = 0x0001000100010001ull;

// Out of line, so that the lookup's common all-ASCII path keeps its registers.
[[gnu::noinline, gnu::cold]] uint64_t foldWordUnitByUnit(uint64_t x) {
  uint64_t out = 0;
  for (int i = 0; i < 64; i += 16) out |= uint64_t{fold(static_cast<char16_t>(x >> i))} << i;
  return out;
}

inline uint64_t foldWord(uint64_t x) {
  if ((x & (0xFF80 * kLanes)) != 0) [[unlikely]]
    return foldWordUnitByUnit(x);
  // All four units ASCII: a lane from 'A' to 'Z' gets its 0x20 bit. No lane carries into the next.
  const uint64_t atLeastA = x + (0x80 - u'A') * kLanes;
  const uint64_t pastZ = x + (0x80 - u'Z' - 1) * kLanes;
  return x | ((atLeastA & ~pastZ & (0x80 * kLanes)) >> 2);
}

// A name's key is its length with its first, middle and last folded words, mixed once: the catalogue's
// names share a key at most two by two (a family such as ssce_iso_8859_N_charset differs in the middle),
// and the full comparison settles the rest. Hashing every word cost more than the rest of a Get.
inline uint64_t keyHash(uint64_t first, uint64_t middle, uint64_t last, size_t units) {
  const uint64_t h = (first ^ std::rotl(middle, 21) ^ std::rotl(last, 42) ^ units) * 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 31);
}

inline size_t wordsFor(size_t units) { return (units + 3) / 4; }

// The i-th word of s, its missing units zero. The last, short word of a name of four units or more is
// read with the word before it and shifted, which keeps it in registers.
inline uint64_t wordAt(std::u16string_view s, size_t i) {
  const size_t at = 4 * i;
  uint64_t w = 0;
  if (at + 4 <= s.size()) {
    std::memcpy(&w, s.data() + at, sizeof w);
    return w;
  }
  const size_t rest = s.size() - at;
  if constexpr (std::endian::native == std::endian::little) {
    if (s.size() >= 4) {
      std::memcpy(&w, s.data() + s.size() - 4, sizeof w);
      return w >> (16 * (4 - rest));
    }
    if (rest >= 2) {
      uint32_t pair;
      std::memcpy(&pair, s.data() + at, sizeof pair);
      return rest == 2 ? pair : pair | uint64_t{s[at + 2]} << 32;
    }
    return s[at];
  }
  for (size_t k = 0; k < rest; ++k) w |= uint64_t{s[at + k]} << (16 * k);
  return w;
}

// A catalogue class's member names, folded, in an open-addressed table of twice their count or more;
// a name that several slots share (a property's Get and Let) reaches its first slot.
class NameTable {
 public:
  explicit NameTable(const Members& members) : members_(members.data()) {
    std::vector<std::pair<String, uint32_t>> names;
    for (const auto& f : members) {
      String name;
      forEachUnit(f.name, [&](char16_t c) {
        name += c;
        return true;
      });
      names.emplace_back(std::move(name), static_cast<uint32_t>(&f - members.data()));
    }
    size_t size = 4;
    while (size < 2 * names.size()) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
    for (const auto& [name, index] : names) {
      if (name.empty() || find(name)) continue;
      const size_t at = words_.size();
      for (size_t i = 0; i < wordsFor(name.size()); ++i) words_.push_back(foldWord(wordAt(name, i)));
      const uint64_t h = Key(name).hash;
      size_t i = h & mask_;
      while (slots_[i].units != 0) i = (i + 1) & mask_;
      slots_[i] = Slot{h, static_cast<uint32_t>(at), static_cast<uint32_t>(name.size()), index};
    }
  }

  // The first function of the name, or null if the class has no member of that name.
  const FuncDesc* find(std::u16string_view name) const {
    const size_t units = name.size();
    const size_t n = wordsFor(units);
    if (n == 0) return nullptr;
    const Key key(name);
    for (size_t i = key.hash & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.units == 0) return nullptr;
      if (s.hash != key.hash || s.units != units) continue;
      const uint64_t* const folded = words_.data() + s.word;
      if (folded[0] != key.first || folded[n / 2] != key.middle || folded[n - 1] != key.last) continue;
      if (n <= 3 || sameInside(folded, name)) return members_ + s.member;
    }
  }

 private:
  // A name's first, middle and last folded words (the middle is the word at half the count), and the
  // hash of them with the length. The name is not empty.
  struct Key {
    explicit Key(std::u16string_view name) {
      const size_t n = wordsFor(name.size());
      first = foldWord(wordAt(name, 0));
      middle = n == 1 ? first : foldWord(wordAt(name, n / 2));
      last = n <= 2 ? middle : foldWord(wordAt(name, n - 1));
      hash = keyHash(first, middle, last, name.size());
    }
    uint64_t first, middle, last, hash;
  };

  // Whether the words between the first and the last match (those past three words), out of line: the
  // short names most members have then take the lookup without spilling registers.
  [[gnu::noinline]] static bool sameInside(const uint64_t* folded, std::u16string_view name) {
    const size_t n = wordsFor(name.size());
    for (size_t k = 1; k + 1 < n; ++k)
      if (folded[k] != foldWord(wordAt(name, k))) return false;
    return true;
  }

  struct Slot {
    uint64_t hash = 0;
    uint32_t word = 0;   // where the folded name starts in words_
    uint32_t units = 0;  // its length; 0 marks an empty slot
    uint32_t member = 0;  // its first function's place in the class's members
  };
  const FuncDesc* members_;
  std::vector<Slot> slots_;
  std::vector<uint64_t> words_;
  size_t mask_ = 0;
};

// A catalogue class's functions by dispatch identifier and kind, in an open-addressed table of twice
// their count or more: a late-bound call finds its member in one or two probes, where a search of the
// members would read every description before it.
class DispidTable {
 public:
  explicit DispidTable(const Members& members) : members_(members.data()) {
    size_t size = 4;
    while (size < 2 * members.size()) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
    for (size_t i = 0; i < members.size(); ++i) {
      const FuncDesc& f = members[i];
      if (find(f.dispid, f.kind) != nullptr) continue;  // the first of a pair declared twice, as a search finds
      size_t at = hash(f.dispid, f.kind) & mask_;
      while (slots_[at].used) at = (at + 1) & mask_;
      slots_[at] = Slot{f.dispid, static_cast<uint32_t>(i), f.kind, true};
    }
  }

  const FuncDesc* find(int32_t dispid, InvokeKind kind) const {
    for (size_t at = hash(dispid, kind) & mask_;; at = (at + 1) & mask_) {
      const Slot& s = slots_[at];
      if (!s.used) return nullptr;
      if (s.dispid == dispid && s.kind == kind) return members_ + s.member;
    }
  }

 private:
  static size_t hash(int32_t dispid, InvokeKind kind) {
    const uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(dispid)) << 3 | static_cast<uint64_t>(kind)) *
                       0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32);
  }
  struct Slot {
    int32_t dispid = 0;
    uint32_t member = 0;
    InvokeKind kind = InvokeKind::Method;
    bool used = false;
  };
  const FuncDesc* members_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

struct NameTables {
  std::span<const ClassInfo> catalogue;
  std::vector<std::optional<NameTable>> tables;  // by place in the catalogue
  std::vector<std::optional<DispidTable>> dispids;
};

// Out of line, so that the lookup that builds the tables on first use keeps a small frame.
[[gnu::noinline]] NameTables buildNameTables() {
  NameTables all{classes(), {}, {}};
  all.tables.resize(all.catalogue.size());
  all.dispids.resize(all.catalogue.size());
  for (size_t i = 0; i < all.catalogue.size(); ++i) {
    if (all.catalogue[i].members == nullptr) continue;
    all.tables[i].emplace(*all.catalogue[i].members);
    all.dispids[i].emplace(*all.catalogue[i].members);
  }
  return all;
}

const NameTables& nameTables() {
  static const NameTables all = buildNameTables();
  return all;
}

// A catalogue class's place in the catalogue; nothing for any other class (a client's own).
std::optional<size_t> placeOf(const NameTables& all, const ClassInfo& info) {
  // Unsigned: a class outside the catalogue lies before its start or past its end.
  const uintptr_t place = reinterpret_cast<uintptr_t>(&info) - reinterpret_cast<uintptr_t>(all.catalogue.data());
  if (place >= all.catalogue.size_bytes()) return std::nullopt;
  return place / sizeof(ClassInfo);
}

// The name table of a catalogue class; null for any other class, whose members are searched slot by slot.
const NameTable* nameTableOf(const ClassInfo& info) {
  const NameTables& all = nameTables();
  const auto place = placeOf(all, info);
  if (!place) return nullptr;
  const auto& table = all.tables[*place];
  return table ? &*table : nullptr;
}

}  // namespace

Object::Object() noexcept { ++gLive; }
Object::Object(const Object&) noexcept : std::enable_shared_from_this<Object>() { ++gLive; }
Object::~Object() { --gLive; }

int64_t Object::liveCount() noexcept { return gLive.load(); }

namespace {
// Inline in both callers: GetIDsOfNames is on every late-bound Get's way, and an exported function is
// called through the procedure linkage table.
inline const FuncDesc* memberNamed(const ClassInfo& info, std::u16string_view name) {
  if (const NameTable* table = nameTableOf(info)) return table->find(name);
  for (const auto& f : *info.members)
    if (sameName(f.name, name)) return &f;
  return nullptr;
}
}  // namespace

const FuncDesc* findMember(const ClassInfo& info, std::u16string_view name) { return memberNamed(info, name); }

int findParameter(const FuncDesc& f, std::u16string_view name) {
  for (size_t i = 0; i < f.params.size(); ++i)
    if (sameName(f.params[i].name, name)) return static_cast<int>(i);
  return -1;
}

const FuncDesc* findFunction(const ClassInfo& info, int32_t dispid, InvokeKind kind) {
  return invoke::memberFor(info, dispid, kind);
}

int32_t Object::GetIDsOfNames(std::u16string_view name) const {
  if (const FuncDesc* f = memberNamed(classInfo(), name)) return f->dispid;
  raise(err::NoSuchMember);
}

namespace invoke {

const FuncDesc* functionOfKind(const ClassInfo& info, int32_t dispid, InvokeKind kind) {
  const NameTables& all = nameTables();
  if (const auto place = placeOf(all, info); place && all.dispids[*place]) return all.dispids[*place]->find(dispid, kind);
  return functionOfKind(*info.members, dispid, kind);
}

namespace {

// Gives each declared parameter its value in `values`: a given argument (read from `from`, or from
// `values` itself when null) coerced to the declared type, an omitted optional one its declared default.
void prepare(const FuncDesc& member, std::span<Variant> values, size_t given, const Variant* from) {
  const auto& params = member.params;
  if (given > params.size()) raise(err::WrongArgumentCount);
  for (size_t i = 0; i < params.size(); ++i) {
    const ParamDesc& p = params[i];
    const Variant* arg = i < given ? (from ? &from[i] : &values[i]) : nullptr;
    // The missing marker stands for nothing only where the parameter is optional: elsewhere it is a
    // value like another, stored by a Variant and a type mismatch for the others, as the platform's
    // dispatch takes it.
    if (arg != nullptr && (!arg->isMissing() || !p.optional)) {
      if (p.type.vt != VarType::Variant && arg->vt() != p.type.vt) {
        values[i] = coerce(*arg, p.type.vt);
      } else if (from) {
        values[i] = *arg;
      }  // else already in place, of the declared type
    } else if (p.optional) {
      values[i] = defaultFor(p);
    } else {
      raise(err::WrongArgumentCount);
    }
  }
}

}  // namespace

Variant callWithArguments(Object& self, const FuncDesc& member, std::span<Variant> args) {
  const auto& params = member.params;
  if (args.size() > params.size()) raise(err::WrongArgumentCount);
  Variants values(params.size());
  prepare(member, values.span(), args.size(), args.data());
  Variant result = run(self, member, values.span());
  for (size_t i = 0; i < args.size(); ++i)
    if (params[i].byref && !args[i].isMissing()) args[i] = std::move(values[i]);
  return result;
}

Variant callInPlace(Object& self, const FuncDesc& member, std::span<Variant> room, size_t given) {
  const size_t count = member.params.size();
  if (given > count) raise(err::WrongArgumentCount);
  if (room.size() < count) raise(err::InvalidProcedureCall);  // the caller gave too little room
  prepare(member, room.first(count), given, nullptr);
  return run(self, member, room.first(count));
}

}  // namespace invoke

Variant Object::Invoke(int32_t dispid, InvokeKind kind, std::vector<Variant>& args) {
  const FuncDesc* f = invoke::memberFor(classInfo(), dispid, kind);
  if (f == nullptr) raise(err::NoSuchMember);
  return invoke::call(*this, *f, args);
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
    // The versioned identifier that registration writes beside it ("MorielCommuns14.Preferences.1").
    for (size_t i = 0; info == nullptr && i < classes().size(); ++i)
      if (equalsNoCase(fromUtf8(versionedProgid(classes()[i])), progidOrClsid)) info = &classes()[i];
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
