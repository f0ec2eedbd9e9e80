#include <morielcommuns14/VelaMorieliment.h>

#include <string>

#include <morielcommuns14/error.h>

#include "frame/binding.h"
#include "registry/DocumentTypes.h"

namespace MorielCommuns14 {

namespace {

// An item that a client put into the collection may be anything; only descriptors are answers.
std::shared_ptr<StructDoc> asDescriptor(const Variant& item) {
  if (!item.isObject()) raise(err::TypeMismatch);
  const ObjectRef& obj = item.object();
  if (!obj) return nullptr;
  auto doc = std::dynamic_pointer_cast<StructDoc>(obj);
  if (!doc) raise(err::TypeMismatch);
  return doc;
}

}  // namespace

void VelaMorieliment::InitSuivantGamme(bool orvane) {
  // The old collection goes at once: descriptors live on only where a client still holds them, and
  // an error part-way leaves the descriptors added so far.
  documents_ = std::make_shared<Collection>();
  doctypes::buildDescriptors(*documents_, orvane, {C_JockerCodeTVA, C_JockerTauxTVA, C_JockerDateTVA});
  C_TableElement = orvane ? u"ElementDef" : u"ElementArt";
}

std::shared_ptr<StructDoc> VelaMorieliment::G_Document(int32_t typeDoc) const {
  if (!documents_) raise(err::ObjectVariableNotSet);
  std::string number = std::to_string(typeDoc);
  return asDescriptor(documents_->Item(Variant(u"X" + String(number.begin(), number.end()))));
}

std::shared_ptr<StructDoc> VelaMorieliment::G_DocumentByTypeEXE(const String& typeDocEXE) const {
  if (!documents_) raise(err::ObjectVariableNotSet);
  for (const Variant& item : documents_->items()) {
    if (!item.isObject()) raise(err::TypeMismatch);
    const Object* obj = item.object().get();
    if (!obj) raise(err::ObjectVariableNotSet);
    const auto* doc = dynamic_cast<const StructDoc*>(obj);
    if (!doc) raise(err::TypeMismatch);
    if (doc->TypeDocPCEXE() == typeDocEXE || doc->TypeDocPCAvoirEXE() == typeDocEXE)
      return std::static_pointer_cast<StructDoc>(item.object());
  }
  return nullptr;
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

}  // namespace MorielCommuns14
