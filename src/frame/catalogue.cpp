// The class catalogue: the 43 classes in type-library order with their kind and identifiers.
// These identifiers never change: clients find classes and interfaces only under them.
#include <morielcommuns14/morielcommuns14.h>

#include <vector>

namespace MorielCommuns14 {

namespace {

template <class C>
ClassInfo entry(std::string_view name, ClassKind kind, std::string_view clsid, std::string_view iid) {
  return ClassInfo{name, kind, guid(clsid), guid(iid), &C::members(),
                   [] { return ObjectRef(std::make_shared<C>()); }, &typeid(C)};
}

const std::vector<ClassInfo>& catalogue() {
  static const std::vector<ClassInfo> all = {
    entry<Acompte>("Acompte", ClassKind::Global, "{3FC49EDF-3B7E-4024-B914-0A687A947D46}", "{6B684032-6E8F-4CEF-81FE-172FEB4CF300}"),
    entry<ActionSommeil>("ActionSommeil", ClassKind::Global, "{75A7A173-4EE2-4695-974C-4F9E97956560}", "{59E8E962-B289-4D5C-9F00-EA18931D3540}"),
    entry<MORIEL>("MORIEL", ClassKind::Global, "{2CAF2F35-7A63-4208-8E4A-C30AAA1F8FC9}", "{6CF4F0D2-45FF-47CB-A7A4-8EB2AD7802C0}"),
    entry<MorielDico>("MorielDico", ClassKind::Global, "{A58B4F68-5DD8-4DE4-B968-969087E75D8B}", "{3DE28F39-8AD9-4678-A787-0713D5A7A0D1}"),
    entry<Travest>("Travest", ClassKind::Global, "{2716B4C3-43EC-4494-9D5E-37B38E38F028}", "{4E6C803F-9DFB-417D-ABC4-D1CFBA590BD2}"),
    entry<Quotaris>("Quotaris", ClassKind::Global, "{14352CDA-9428-41FC-84AB-5188533F7BC3}", "{5A21DB19-B438-473B-8FE9-764E125C9A25}"),
    entry<BL>("BL", ClassKind::Global, "{57544E50-6F4B-47CC-A025-3EA44A87389D}", "{94387FC2-EE18-41A5-A428-88300AC197B1}"),
    entry<ClsRglBas>("ClsRglBas", ClassKind::Global, "{50F86100-E19D-418A-885F-BDEC93FA7383}", "{F3BDB51C-8BC0-4812-9081-A24E139736DC}"),
    entry<CmpLien>("CmpLien", ClassKind::Global, "{BB6822CC-BA87-46CD-ACF0-B7455A0D2350}", "{85AE99F5-C840-4520-9B0B-CE4DBF376AC5}"),
    entry<Comm_OLE>("Comm_OLE", ClassKind::Global, "{A7ED61BC-DE35-4A2D-80DF-431C76880CD8}", "{876F1963-3BAE-4013-9FE5-BF0D181E6244}"),
    entry<Compta7_8>("Compta7_8", ClassKind::Global, "{CEA786B6-DAB8-4107-A921-CA80C559A259}", "{D5B21A51-AE44-4605-B356-7818EA7AAD91}"),
    entry<EdExterne>("EdExterne", ClassKind::Global, "{BD7FFEDE-7C1A-47E9-A5A2-70F4C45F51B2}", "{132D71B4-6676-464A-9511-F48BA33278F2}"),
    entry<FinancierMoriel>("FinancierMoriel", ClassKind::Global, "{7339EDAB-2B81-48FA-83A3-44BB680D22EA}", "{CDD1331F-F3EA-4612-A6D3-4088BFF51B8A}"),
    entry<FinMoisPublics>("FinMoisPublics", ClassKind::Global, "{E39339CB-AE71-4463-8059-01CD143181E5}", "{49650676-B8A1-4F77-BB1E-23B4C5C21F92}"),
    entry<GestionEuro>("GestionEuro", ClassKind::Global, "{93747A8A-9949-4C96-9812-E52D3B353AC6}", "{4AA1CFDA-9885-4F55-B4C7-9E0F4ABD040A}"),
    entry<IntegrationDefautCls>("IntegrationDefautCls", ClassKind::Global, "{6E12A653-EE97-4835-8154-6DA1D0F217EE}", "{8EE20680-5708-4DC3-B4B4-9C24311B8E53}"),
    entry<MajGlob>("MajGlob", ClassKind::Global, "{AC30D8E7-046E-4D74-B041-E1924FD1BD6F}", "{7192D736-8CB8-4BE4-859C-1CE89BA71D9F}"),
    entry<MD5>("MD5", ClassKind::Global, "{307DDA78-99C7-4393-8661-E3B4F10885F4}", "{AA46F631-DBC5-4570-908E-2A3B8C1A7F6E}"),
    entry<MenuIconeMORIEL>("MenuIconeMORIEL", ClassKind::Global, "{792D4D08-3D33-49AC-A9D4-E05CDB9BD4B1}", "{B9D514E9-8E5A-4D71-8DDA-41FE4B6BA570}"),
    entry<Multi>("Multi", ClassKind::Global, "{5E03E477-0894-441F-895C-722B3BA8DE1D}", "{8626B862-7CFF-41B5-8A14-F4F6A9300670}"),
    entry<PayeLien>("PayeLien", ClassKind::Global, "{7C1DEF41-820F-4B73-BE7D-C7842CF62F5B}", "{04AD5376-C38F-4AD0-B824-F0F0CBAA682B}"),
    entry<Pseudo>("Pseudo", ClassKind::Global, "{F1625B44-3EE3-4E3A-A624-A0E3FD14A249}", "{148BDBCE-A7BA-42C2-B8AD-745E46EC2577}"),
    entry<RubSupSpec>("RubSupSpec", ClassKind::Global, "{D4945148-C88E-4824-BCA8-BB183F21A70E}", "{157AB834-7F88-4AEB-9CAE-C516AEFE0833}"),
    entry<VelaMorieliment>("VelaMorieliment", ClassKind::Global, "{B2CA592B-EE56-4866-96E2-09697BACBE8F}", "{AB3DD9F4-5911-40AC-9731-06A68BB7C177}"),
    entry<ServeurComptabilite>("ServeurComptabilite", ClassKind::Global, "{2D2312D0-A151-4C8C-B988-AF61C714E345}", "{B8E4D2C4-FF63-4A5C-8B88-FB38F8884D90}"),
    entry<TexteStandard>("TexteStandard", ClassKind::Global, "{2026B018-C9A4-4396-AF5E-A60DD0382C63}", "{3797B229-50FE-4AA6-8171-D310CF788705}"),
    entry<TransfertCpt>("TransfertCpt", ClassKind::Global, "{FDE59F99-C763-4684-88B4-70F582E9510A}", "{00B62131-EE2B-48AC-AFE2-F8B77EF4AF7B}"),
    entry<Entrepreneur>("Entrepreneur", ClassKind::Global, "{E86AF233-5B5C-4ED3-9430-85D043D166DD}", "{66C01A85-0D24-444B-8176-9A9D56137F2E}"),
    entry<DevFac>("DevFac", ClassKind::Global, "{A16AB9BB-9D83-435C-B3F0-E6DFE1592725}", "{D54E43F3-2038-46AE-A1F5-DAC0AE1B5CCD}"),
    entry<Preferences>("Preferences", ClassKind::Global, "{52D1ED59-12EC-4952-996F-FCBD4F139C12}", "{1AA4DEBA-5591-4B3B-8D60-AC18CCDEADE4}"),
    entry<StructTVA>("StructTVA", ClassKind::Data, "{156E9DA7-62D8-4132-AB82-01ADDDD6BE39}", "{71CF8925-100C-4F13-A2C3-01BF51C12245}"),
    entry<StructDoc>("StructDoc", ClassKind::Data, "{40F05A64-10BA-4526-B155-85677027F278}", "{DC7D9510-37D5-44DE-8FA1-64C85C0C09EE}"),
    entry<StructEquivTVADoc>("StructEquivTVADoc", ClassKind::Data, "{44AD1E55-EEDC-4E5D-904C-1EBFB6107460}", "{FC497E7E-4126-48F5-AE54-419474EA61D5}"),
    entry<StructParamEd>("StructParamEd", ClassKind::Data, "{E404444C-CF36-4A5C-8D02-3E38BFF99F0D}", "{42C188CF-BD44-49D6-8521-B40E622FAA2C}"),
    entry<StructTVADoc>("StructTVADoc", ClassKind::Data, "{DD44B644-9D1C-4868-AB2E-A0CB301546C7}", "{6B94C6DA-2FFD-4510-BA45-D81A09A10FE0}"),
    entry<StructVariable>("StructVariable", ClassKind::Data, "{8929E40E-AC34-44D5-891A-0DA97DF0559E}", "{837E82A3-024C-4316-B52E-66C37F7B7D03}"),
    entry<Liste>("Liste", ClassKind::Global, "{348FC6CF-F2C8-46B1-A487-949B7B842012}", "{E381DC23-C5BD-4360-8BB9-CFA5DC41B44E}"),
    entry<TimeTools>("TimeTools", ClassKind::Global, "{23E5E7C5-6E2D-49F1-87F5-50F6BF261569}", "{0B33E72C-4BDE-46EB-BDF0-3BAF5A9657C1}"),
    entry<DocFich>("DocFich", ClassKind::Global, "{C8034507-EA5B-44D6-9F98-7956D3509593}", "{53B3D6EC-9538-4B6A-BDA6-B74E051D41C6}"),
    entry<eTarifTools>("eTarifTools", ClassKind::Global, "{337B98EF-34E4-4A4C-AD0B-A431B987DF28}", "{7E2FD76B-0523-4201-9356-8EBAF4A3FB61}"),
    entry<clsETarifOrder>("clsETarifOrder", ClassKind::Data, "{A9B945B9-3235-44AC-BC5D-3190AF49F861}", "{64F50E27-D48D-4957-B0C7-67F11E32D665}"),
    entry<clsEtarifOrderRowItem>("clsEtarifOrderRowItem", ClassKind::Data, "{F7C16F91-3CE4-4611-8053-C8C7D7861CCA}", "{DC4F4986-65FA-45AF-AC93-9FC5648AD75D}"),
    entry<clsETarifOrderRows>("clsETarifOrderRows", ClassKind::Data, "{45158626-D387-491F-997E-15CEC8B6F0BF}", "{9512D2D5-356E-4165-A2F2-84317CACE4B7}"),
  };
  return all;
}

}  // namespace

const TypeLibraryInfo& typeLibrary() {
  static const TypeLibraryInfo info{"MorielCommuns14", "1.0", guid("{08A25739-D91E-4B73-B4BE-2CB9DB88FDD5}")};
  return info;
}

std::span<const ClassInfo> classes() { return catalogue(); }

}  // namespace MorielCommuns14
