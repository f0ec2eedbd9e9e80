#include <morielcommuns14/StructDoc.h>

#include "registry/property.h"

namespace MorielCommuns14 {

// Slot order of _StructDoc: the carriage-costs field comes first, its Let before its Get.
const Members& StructDoc::members() {
  static const Members m = propertyMembers({
      MC14_PROPERTY(StructDoc, ChampCompteFraisPortTVA, types::String, "sChampFraisPortTVA", LetGet),
      MC14_PROPERTY(StructDoc, TypeDoc, types::enumeration("TypeDocument"), "eTypeDoc", GetLet),
      MC14_PROPERTY(StructDoc, LibelleDoc, types::String, "sLibelleDoc", GetLet),
      MC14_PROPERTY(StructDoc, LibelleDocAvoir, types::String, "sLibelleDocAvoir", GetLet),
      MC14_PROPERTY(StructDoc, ChampAvoir, types::String, "sChampAvoir", GetLet),
      MC14_PROPERTY(StructDoc, TableEntete, types::String, "sTableEntete", GetLet),
      MC14_PROPERTY(StructDoc, ConditionTVA, types::String, "sConditionTVA", GetLet),
      MC14_PROPERTY(StructDoc, MajTVA, types::Boolean, "bMajTVA", GetLet),
      MC14_PROPERTY(StructDoc, TypePiece, types::enumeration("TypePieceCommerciale"), "eTypePiece", GetLet),
      MC14_PROPERTY(StructDoc, TableLigne, types::String, "sTableLigne", GetLet),
      MC14_PROPERTY(StructDoc, ConditionTVALigne, types::String, "sConditionTVALigne", GetLet),
      MC14_PROPERTY(StructDoc, TableTiers, types::String, "sTableTiers", GetLet),
      MC14_PROPERTY(StructDoc, ChampDateDoc, types::String, "sChampDateDoc", GetLet),
      MC14_PROPERTY(StructDoc, IndexEnteteCode, types::String, "sIndexEnteteCode", GetLet),
      MC14_PROPERTY(StructDoc, TypeDocPCEXE, types::String, "sTypeDocPCEXE", GetLet),
      MC14_PROPERTY(StructDoc, ValeurTypeAvoir, types::Variant, "vValeurTypeAvoir", GetLet),
      MC14_PROPERTY(StructDoc, ChampCodeTiers, types::String, "sChampCodeTiers", GetLet),
      MC14_PROPERTY(StructDoc, ChampCodeDocLigne, types::String, "sChampCodeDocLigne", GetLet),
      MC14_PROPERTY(StructDoc, ChampTauxTVA, types::String, "sChampTauxTVA", GetLet),
      MC14_PROPERTY(StructDoc, ChampCompteTVA, types::String, "sChampCompteTVA", GetLet),
      MC14_PROPERTY(StructDoc, ChampCompteTVAEnc, types::String, "sChampCompteTVAEnc", GetLet),
      MC14_PROPERTY(StructDoc, DocTvaCollecte, types::Boolean, "bDocTvaCollecte", GetLet),
      MC14_PROPERTY(StructDoc, TableFrais, types::String, "sTableFrais", GetLet),
      MC14_PROPERTY(StructDoc, TableFraisLigne, types::String, "sTableFraisLigne", GetLet),
      MC14_PROPERTY(StructDoc, ConditionTVATransfert, types::String, "sConditionTVATransfert", GetLet),
      MC14_PROPERTY(StructDoc, TypeDocPCAvoirEXE, types::String, "sTypeDocPCAvoirEXE", GetLet),
      MC14_PROPERTY(StructDoc, TablePostes, types::String, "sTablePostes", GetLet),
      MC14_PROPERTY(StructDoc, IsGereTVAPoste, types::Boolean, "bIsGereTVAPoste", GetLet),
  });
  return m;
}

}  // namespace MorielCommuns14
