#include <morielcommuns14/VelaMorieliment.h>

#include <array>
#include <cstring>
#include <string>
#include <typeinfo>

#include <morielcommuns14/error.h>

#include "frame/binding.h"
#include "frame/class_registration.h"
#include "registry/DocumentTypes.h"
#include "registry/code_edits.h"

namespace MorielCommuns14 {

namespace {

// An item that a client put into the collection may be anything; only descriptors are answers. StructDoc
// is final: comparing the dynamic type is the whole of the cast, at a fraction of a dynamic_cast's cost.
bool isDescriptor(const Object& obj) { return typeid(obj) == typeid(StructDoc); }

std::shared_ptr<StructDoc> asDescriptor(const Variant& item) {
  if (!item.isObject()) raise(err::TypeMismatch);
  const ObjectRef& obj = item.object();
  if (!obj) return nullptr;
  if (!isDescriptor(*obj)) raise(err::TypeMismatch);
  return std::static_pointer_cast<StructDoc>(obj);
}

constexpr size_t kNotFound = static_cast<size_t>(-1);

// A code's length and its first and last four units: the whole code when it has at most eight units,
// which the registry's codes have, so that comparing two keys mostly compares three numbers.
struct CodeKey {
  size_t length = 0;
  uint64_t head = 0, tail = 0;

  explicit CodeKey(std::u16string_view code) : length(code.size()) {
    if (length >= 4) {
      std::memcpy(&head, code.data(), sizeof head);
      std::memcpy(&tail, code.data() + length - 4, sizeof tail);
    } else {
      for (char16_t c : code) head = head << 16 | c;
    }
  }
  CodeKey() = default;
  bool operator==(const CodeKey&) const = default;
  bool whole() const { return length <= 8; }
  size_t hash() const { return static_cast<size_t>(((head ^ (tail >> 7)) + length) * 0x9E3779B97F4A7C15ull >> 40); }
};

// A remembered lookup by code: good while the collection's stamp and the count of code changes are the
// ones it was made under.
struct CodeSlot {
  uint64_t generation = 0;
  uint64_t codeEdits = 0;
  CodeKey key;
  String code;  // for codes longer than the key holds
  size_t position = kNotFound;
};

// The lookup by code when the slot does not answer it: the search, which fills the slot, or the error.
template <size_t N>
[[gnu::noinline]] std::shared_ptr<StructDoc> lookUpByCode(const Collection* documents, std::array<CodeSlot, N>& slots,
                                                          const String& typeDocEXE) {
  if (!documents) raise(err::ObjectVariableNotSet);
  const Collection& docs = *documents;
  const uint64_t edits = registry::codeEditCount.load(std::memory_order_relaxed);
  const CodeKey key(typeDocEXE);
  CodeSlot& slot = slots[key.hash() % N];
  if (slot.generation != docs.generation() || slot.codeEdits != edits || !(slot.key == key) ||
      (!key.whole() && slot.code != typeDocEXE)) {
    // The first descriptor in collection order with the code; an item that is not one stops the search.
    size_t found = kNotFound;
    for (size_t i = 0; i < docs.items().size() && found == kNotFound; ++i) {
      const Variant& item = docs.items()[i];
      if (!item.isObject()) raise(err::TypeMismatch);
      const Object* obj = item.object().get();
      if (!obj) raise(err::ObjectVariableNotSet);
      if (!isDescriptor(*obj)) raise(err::TypeMismatch);
      const auto& doc = static_cast<const StructDoc&>(*obj);
      if (doc.TypeDocPCEXE() == typeDocEXE || doc.TypeDocPCAvoirEXE() == typeDocEXE) found = i;
    }
    slot.code = key.whole() ? String() : typeDocEXE;  // first: should the copy fail, the stamp says stale
    slot.key = key;
    slot.generation = docs.generation();
    slot.codeEdits = edits;
    slot.position = found;
  }
  if (slot.position == kNotFound) return nullptr;
  return std::static_pointer_cast<StructDoc>(docs.items()[slot.position].object());
}

}  // namespace

// Slots by type number and by code; a slot is good while its collection stamp (and, for codes, the
// count of code changes) is still the current one. Stamps start at 1: a zero stamp is an empty slot.
struct VelaMorieliment::Found {
  struct ByType {
    uint64_t generation = 0;
    int32_t typeDoc = 0;
    size_t position = 0;
  };
  std::array<ByType, 32> byType{};
  std::array<CodeSlot, 32> byCode{};
};

VelaMorieliment::VelaMorieliment() : found_(std::make_unique<Found>()) {}
VelaMorieliment::~VelaMorieliment() = default;

void VelaMorieliment::InitSuivantGamme(bool orvane) {
  // The old collection goes at once: descriptors live on only where a client still holds them, and
  // an error part-way leaves the descriptors added so far.
  documents_ = std::make_shared<Collection>();
  doctypes::buildDescriptors(*documents_, orvane, {C_JockerCodeTVA, C_JockerTauxTVA, C_JockerDateTVA});
  C_TableElement = orvane ? u"ElementDef" : u"ElementArt";
}

std::shared_ptr<StructDoc> VelaMorieliment::G_Document(int32_t typeDoc) const {
  if (!documents_) raise(err::ObjectVariableNotSet);
  const Collection& docs = *documents_;
  Found::ByType& slot = found_->byType[static_cast<uint32_t>(typeDoc) % found_->byType.size()];
  if (slot.generation != docs.generation() || slot.typeDoc != typeDoc) {
    const std::string number = std::to_string(typeDoc);
    const auto at = docs.indexOfKey(u"X" + String(number.begin(), number.end()));
    if (!at) raise(err::InvalidProcedureCall);
    slot = {docs.generation(), typeDoc, *at};
  }
  return asDescriptor(docs.items()[slot.position]);
}

std::shared_ptr<StructDoc> VelaMorieliment::G_DocumentByTypeEXE(const String& typeDocEXE) const {
  // A hit compares a few numbers and copies a reference; everything else, the search and the errors,
  // lies out of line, so that a hit runs without the registers and stack frame the search needs.
  if (const Collection* docs = documents_.get()) {
    const CodeKey key(typeDocEXE);
    const CodeSlot& slot = found_->byCode[key.hash() % found_->byCode.size()];
    if (slot.generation == docs->generation() && slot.key == key && key.whole() &&
        slot.codeEdits == registry::codeEditCount.load(std::memory_order_relaxed)) {
      if (slot.position == kNotFound) return nullptr;
      if (const auto* obj = std::get_if<ObjectRef>(&docs->items()[slot.position].storage()))
        return std::static_pointer_cast<StructDoc>(*obj);
    }
  }
  return lookUpByCode(documents_.get(), found_->byCode, typeDocEXE);
}

const Members& VelaMorieliment::members() {
  using V = VelaMorieliment;
  // The by-reference arguments are only read, never written back.
  static const Members m =
      ClassBuilder<V>()
          .def_readwrite<&V::C_FICHE_PREFIXE>("C_FICHE_PREFIXE")
          .def_readwrite<&V::C_FICHE_CLIENT>("C_FICHE_CLIENT")
          .def_readwrite<&V::C_FICHE_FOURNISSEUR>("C_FICHE_FOURNISSEUR")
          .def_readwrite<&V::C_FICHE_CHANTIER>("C_FICHE_CHANTIER")
          .def_readwrite<&V::SW_RESTORE>("SW_RESTORE")
          .def_readwrite<&V::MONITORINFOF_PRIMARY>("MONITORINFOF_PRIMARY")
          .def_readwrite<&V::MONITOR_DEFAULTTONEAREST>("MONITOR_DEFAULTTONEAREST")
          .def_readwrite<&V::MONITOR_DEFAULTTONULL>("MONITOR_DEFAULTTONULL")
          .def_readwrite<&V::MONITOR_DEFAULTTOPRIMARY>("MONITOR_DEFAULTTOPRIMARY")
          .def_readwrite<&V::GreenVela>("GreenVela")
          .def_readwrite<&V::GreenVelaLight>("GreenVelaLight")
          .def_readwrite<&V::GreyVela>("GreyVela")
          .def_readwrite<&V::GreyVelaLight>("GreyVelaLight")
          .def_readwrite<&V::gray0>("gray0")
          .def_readwrite<&V::gray1>("gray1")
          .def_readwrite<&V::gray2>("gray2")
          .def_readwrite<&V::gray3>("gray3")
          .def_readwrite<&V::gray4>("gray4")
          .def_readwrite<&V::gray5>("gray5")
          .def_readwrite<&V::orange0>("orange0")
          .def_readwrite<&V::orange1>("orange1")
          .def_readwrite<&V::orange2>("orange2")
          .def_readwrite<&V::orange3>("orange3")
          .def_readwrite<&V::orange4>("orange4")
          .def_readwrite<&V::orange5>("orange5")
          .def_readwrite<&V::green0>("green0")
          .def_readwrite<&V::green1>("green1")
          .def_readwrite<&V::green2>("green2")
          .def_readwrite<&V::green3>("green3")
          .def_readwrite<&V::green4>("green4")
          .def_readwrite<&V::green5>("green5")
          .def_readwrite<&V::PC_CodeTVAMultiple>("PC_CodeTVAMultiple")
          .def_readwrite<&V::C_JockerCodeTVA>("C_JockerCodeTVA")
          .def_readwrite<&V::C_JockerTauxTVA>("C_JockerTauxTVA")
          .def_readwrite<&V::C_JockerDateTVA>("C_JockerDateTVA")
          .def_readwrite<&V::C_TableElement>("C_TableElement")
          .def_property_readonly<&V::G_ColDocument>("G_ColDocument", As{types::object("Collection")})
          .def_property_readonly<&V::G_Document>("G_Document",
                                                 arg("TypeDoc").byref().as(types::enumeration("TypeDocument")),
                                                 As{types::object("StructDoc")})
          .def_property_readonly<&V::G_DocumentByTypeEXE>("G_DocumentByTypeEXE", arg("TypeDocEXE").byref(),
                                                          As{types::object("StructDoc")})
          .def<&V::InitSuivantGamme>("InitSuivantGamme", arg("Orvane").byref(), Id{0x60030004})
          .def_property_readonly<&V::PC_IndMaxTVA>("PC_IndMaxTVA")
          .build();
  return m;
}

MC14_REGISTER_CLASS(23, VelaMorieliment, Global, "{B2CA592B-EE56-4866-96E2-09697BACBE8F}", "{AB3DD9F4-5911-40AC-9731-06A68BB7C177}");

}  // namespace MorielCommuns14
