/*
 * Keeps a process-wide count of changes to the two document codes of StructDoc, and describes the
 * class's properties to the binding layer. Both code setters and the assignment of a CodeWatch add
 * to the same atomic counter, and codeEdits reads it, so code that derived something from the
 * codes can compare two readings to learn whether it must derive it again. The property table is
 * built once, at the first call of members.
 */
#include <morielcommuns14/StructDoc.h>

#include <atomic>

#include "frame/binding.h"
#include "frame/class_registration.h"
#include "registry/code_edits.h"

namespace MorielCommuns14 {

// One counter for all descriptors, so a change tells that some code was set, but not on which
// object. Being atomic, it loses no increment when several threads set codes at once.
std::atomic<uint64_t> registry::codeEditCount{0};

// Compare the result with an earlier reading; the number itself carries no meaning. The relaxed
// load gives no ordering with other memory, so seeing a new count does not by itself make a code
// text written by another thread visible. Sharing descriptors between threads needs its own
// synchronisation.
uint64_t StructDoc::codeEdits() noexcept { return registry::codeEditCount.load(std::memory_order_relaxed); }

// Copies nothing and just counts. A class with a CodeWatch member runs this operator from its
// implicit copy assignment, so overwriting a whole object is counted even though it bypasses the
// setters. Self-assignment counts as well, whereas copy construction does not come through here.
StructDoc::CodeWatch& StructDoc::CodeWatch::operator=(const CodeWatch&) noexcept {
  registry::codeEditCount.fetch_add(1, std::memory_order_relaxed);
  return *this;
}

// Stores first and counts afterwards, so on the same thread a raised count means the new text is
// already in place. The old and new texts are not compared: setting the same code again also
// counts, which can cause a needless refresh but never a missed one.
void StructDoc::TypeDocPCEXE(String v) {
  typeDocPCEXE_ = std::move(v);
  registry::codeEditCount.fetch_add(1, std::memory_order_relaxed);
}

// Shares the counter with TypeDocPCEXE, so a reader cannot tell which of the two codes was set. A
// further field whose changes must be noticed has to add to the count in its own setter, as these
// two do.
void StructDoc::TypeDocPCAvoirEXE(String v) {
  typeDocPCAvoirEXE_ = std::move(v);
  registry::codeEditCount.fetch_add(1, std::memory_order_relaxed);
}

// Slot order of _StructDoc: the carriage-costs field comes first, its Let before its Get.
const Members& StructDoc::members() {
  using S = StructDoc;
  // The order of the definitions is the slot order of the interface, so inserting, removing or
  // moving one shifts the slots of those after it for callers bound by position. LetGet on the
  // first property swaps its two accessors; the others keep the builder's default order. TypeDoc
  // and TypePiece are given a named enumeration type explicitly, while the other properties state
  // no type of their own.
  static const Members m =
      ClassBuilder<S>()
          .def_property<getterOf(&S::ChampCompteFraisPortTVA), setterOf(&S::ChampCompteFraisPortTVA)>(
              "ChampCompteFraisPortTVA", arg("sChampFraisPortTVA"), SlotOrder::LetGet)
          .def_property<getterOf(&S::TypeDoc), setterOf(&S::TypeDoc)>("TypeDoc", arg("eTypeDoc"),
                                                                      As{types::enumeration("TypeDocument")})
          .def_property<getterOf(&S::LibelleDoc), setterOf(&S::LibelleDoc)>("LibelleDoc", arg("sLibelleDoc"))
          .def_property<getterOf(&S::LibelleDocAvoir), setterOf(&S::LibelleDocAvoir)>("LibelleDocAvoir",
                                                                                      arg("sLibelleDocAvoir"))
          .def_property<getterOf(&S::ChampAvoir), setterOf(&S::ChampAvoir)>("ChampAvoir", arg("sChampAvoir"))
          .def_property<getterOf(&S::TableEntete), setterOf(&S::TableEntete)>("TableEntete", arg("sTableEntete"))
          .def_property<getterOf(&S::ConditionTVA), setterOf(&S::ConditionTVA)>("ConditionTVA", arg("sConditionTVA"))
          .def_property<getterOf(&S::MajTVA), setterOf(&S::MajTVA)>("MajTVA", arg("bMajTVA"))
          .def_property<getterOf(&S::TypePiece), setterOf(&S::TypePiece)>(
              "TypePiece", arg("eTypePiece"), As{types::enumeration("TypePieceCommerciale")})
          .def_property<getterOf(&S::TableLigne), setterOf(&S::TableLigne)>("TableLigne", arg("sTableLigne"))
          .def_property<getterOf(&S::ConditionTVALigne), setterOf(&S::ConditionTVALigne)>("ConditionTVALigne",
                                                                                          arg("sConditionTVALigne"))
          .def_property<getterOf(&S::TableTiers), setterOf(&S::TableTiers)>("TableTiers", arg("sTableTiers"))
          .def_property<getterOf(&S::ChampDateDoc), setterOf(&S::ChampDateDoc)>("ChampDateDoc", arg("sChampDateDoc"))
          .def_property<getterOf(&S::IndexEnteteCode), setterOf(&S::IndexEnteteCode)>("IndexEnteteCode",
                                                                                      arg("sIndexEnteteCode"))
          .def_property<getterOf(&S::TypeDocPCEXE), setterOf(&S::TypeDocPCEXE)>("TypeDocPCEXE", arg("sTypeDocPCEXE"))
          .def_property<getterOf(&S::ValeurTypeAvoir), setterOf(&S::ValeurTypeAvoir)>("ValeurTypeAvoir",
                                                                                      arg("vValeurTypeAvoir"))
          .def_property<getterOf(&S::ChampCodeTiers), setterOf(&S::ChampCodeTiers)>("ChampCodeTiers",
                                                                                    arg("sChampCodeTiers"))
          .def_property<getterOf(&S::ChampCodeDocLigne), setterOf(&S::ChampCodeDocLigne)>("ChampCodeDocLigne",
                                                                                          arg("sChampCodeDocLigne"))
          .def_property<getterOf(&S::ChampTauxTVA), setterOf(&S::ChampTauxTVA)>("ChampTauxTVA", arg("sChampTauxTVA"))
          .def_property<getterOf(&S::ChampCompteTVA), setterOf(&S::ChampCompteTVA)>("ChampCompteTVA",
                                                                                    arg("sChampCompteTVA"))
          .def_property<getterOf(&S::ChampCompteTVAEnc), setterOf(&S::ChampCompteTVAEnc)>("ChampCompteTVAEnc",
                                                                                          arg("sChampCompteTVAEnc"))
          .def_property<getterOf(&S::DocTvaCollecte), setterOf(&S::DocTvaCollecte)>("DocTvaCollecte",
                                                                                    arg("bDocTvaCollecte"))
          .def_property<getterOf(&S::TableFrais), setterOf(&S::TableFrais)>("TableFrais", arg("sTableFrais"))
          .def_property<getterOf(&S::TableFraisLigne), setterOf(&S::TableFraisLigne)>("TableFraisLigne",
                                                                                      arg("sTableFraisLigne"))
          .def_property<getterOf(&S::ConditionTVATransfert), setterOf(&S::ConditionTVATransfert)>(
              "ConditionTVATransfert", arg("sConditionTVATransfert"))
          .def_property<getterOf(&S::TypeDocPCAvoirEXE), setterOf(&S::TypeDocPCAvoirEXE)>("TypeDocPCAvoirEXE",
                                                                                          arg("sTypeDocPCAvoirEXE"))
          .def_property<getterOf(&S::TablePostes), setterOf(&S::TablePostes)>("TablePostes", arg("sTablePostes"))
          .def_property<getterOf(&S::IsGereTVAPoste), setterOf(&S::IsGereTVAPoste)>("IsGereTVAPoste",
                                                                                    arg("bIsGereTVAPoste"))
          .build();
  return m;
}

MC14_REGISTER_CLASS(31, StructDoc, Data, "{40F05A64-10BA-4526-B155-85677027F278}", "{DC7D9510-37D5-44DE-8FA1-64C85C0C09EE}");

}  // namespace MorielCommuns14
