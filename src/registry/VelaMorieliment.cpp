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

namespace {

ParamDesc byRef(std::string_view name, TypeRef type) {
  ParamDesc p;
  p.name = name;
  p.type = type;
  p.byref = true;
  return p;
}

Variant objectOrNothing(ObjectRef o) { return o ? Variant(std::move(o)) : Variant::nothing(); }

Variant getColDocument(Object& o, std::span<Variant>) {
  return objectOrNothing(self<VelaMorieliment>(o).G_ColDocument());
}
Variant getDocument(Object& o, std::span<Variant> a) {
  return objectOrNothing(self<VelaMorieliment>(o).G_Document(a[0].get<int32_t>()));
}
Variant getDocumentByTypeEXE(Object& o, std::span<Variant> a) {
  return objectOrNothing(self<VelaMorieliment>(o).G_DocumentByTypeEXE(a[0].str()));
}
Variant initSuivantGamme(Object& o, std::span<Variant> a) {
  self<VelaMorieliment>(o).InitSuivantGamme(a[0].get<bool>());
  return {};
}
Variant getIndMaxTVA(Object& o, std::span<Variant>) { return Variant(self<VelaMorieliment>(o).PC_IndMaxTVA()); }

}  // namespace

const Members& VelaMorieliment::members() {
  using V = VelaMorieliment;
  // The by-reference arguments are only read, never written back.
  static const Members m = constantMembers(
      {
          MC14_FIELD(V, C_FICHE_PREFIXE),
          MC14_FIELD(V, C_FICHE_CLIENT),
          MC14_FIELD(V, C_FICHE_FOURNISSEUR),
          MC14_FIELD(V, C_FICHE_CHANTIER),
          MC14_FIELD(V, SW_RESTORE),
          MC14_FIELD(V, MONITORINFOF_PRIMARY),
          MC14_FIELD(V, MONITOR_DEFAULTTONEAREST),
          MC14_FIELD(V, MONITOR_DEFAULTTONULL),
          MC14_FIELD(V, MONITOR_DEFAULTTOPRIMARY),
          MC14_FIELD(V, GreenVela),
          MC14_FIELD(V, GreenVelaLight),
          MC14_FIELD(V, GreyVela),
          MC14_FIELD(V, GreyVelaLight),
          MC14_FIELD(V, gray0),
          MC14_FIELD(V, gray1),
          MC14_FIELD(V, gray2),
          MC14_FIELD(V, gray3),
          MC14_FIELD(V, gray4),
          MC14_FIELD(V, gray5),
          MC14_FIELD(V, orange0),
          MC14_FIELD(V, orange1),
          MC14_FIELD(V, orange2),
          MC14_FIELD(V, orange3),
          MC14_FIELD(V, orange4),
          MC14_FIELD(V, orange5),
          MC14_FIELD(V, green0),
          MC14_FIELD(V, green1),
          MC14_FIELD(V, green2),
          MC14_FIELD(V, green3),
          MC14_FIELD(V, green4),
          MC14_FIELD(V, green5),
          MC14_FIELD(V, PC_CodeTVAMultiple),
          MC14_FIELD(V, C_JockerCodeTVA),
          MC14_FIELD(V, C_JockerTauxTVA),
          MC14_FIELD(V, C_JockerDateTVA),
          MC14_FIELD(V, C_TableElement),
      },
      {
          FuncDesc{"G_ColDocument", InvokeKind::Get, 0x68030003, types::object("Collection"), {}, &getColDocument},
          FuncDesc{"G_Document",
                   InvokeKind::Get,
                   0x68030002,
                   types::object("StructDoc"),
                   {byRef("TypeDoc", types::enumeration("TypeDocument"))},
                   &getDocument},
          FuncDesc{"G_DocumentByTypeEXE",
                   InvokeKind::Get,
                   0x68030001,
                   types::object("StructDoc"),
                   {byRef("TypeDocEXE", types::String)},
                   &getDocumentByTypeEXE},
          FuncDesc{"InitSuivantGamme",
                   InvokeKind::Method,
                   0x60030004,
                   types::Void,
                   {byRef("Orvane", types::Boolean)},
                   &initSuivantGamme},
          FuncDesc{"PC_IndMaxTVA", InvokeKind::Get, kLastPropertyDispid, types::Integer, {}, &getIndMaxTVA},
      });
  return m;
}

}  // namespace MorielCommuns14
