// VelaMorieliment: the registry of the suite's commercial document types, with the fixed values that
// the suite's screens and VAT tools share (record-card names, window constants, the colour palette,
// the VAT constants and the three tokens of the filter templates).
//
//   VelaMorieliment reg;
//   reg.InitSuivantGamme(true);                  // Orvane range: 17 descriptors; false: base, 8
//   auto invoice = reg.G_Document(4);            // TypeDoc_FactureClient, key "X4"
//   auto same = reg.G_DocumentByTypeEXE(u"AVOIRCLI");
//
// The descriptors are the registry's own objects, not copies: a change made through one is seen by
// later lookups until the next build, which starts again from scratch. The filter templates are
// composed from the token members' values at build time.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <memory>
#include <string_view>

#include <morielcommuns14/StructDoc.h>
#include <morielcommuns14/collection.h>
#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT VelaMorieliment final : public Dispatch<VelaMorieliment> {
 public:
  static const Members& members();

  VelaMorieliment();
  ~VelaMorieliment() override;

  // Record-card names, composed from the prefix once, at creation.
  String C_FICHE_PREFIXE = u"FICHE_";
  String C_FICHE_CLIENT = C_FICHE_PREFIXE + u"CLIENT";
  String C_FICHE_FOURNISSEUR = C_FICHE_PREFIXE + u"FOURNISSEUR";
  String C_FICHE_CHANTIER = C_FICHE_PREFIXE + u"CHANTIER";
  // The Windows constants of the same names.
  int32_t SW_RESTORE = 9;
  int32_t MONITORINFOF_PRIMARY = 1;
  int32_t MONITOR_DEFAULTTONEAREST = 2;
  int32_t MONITOR_DEFAULTTONULL = 0;
  int32_t MONITOR_DEFAULTTOPRIMARY = 1;
  // Colour palette: Windows colour references, red in the low byte.
  int32_t GreenVela = 0x698400;
  int32_t GreenVelaLight = 0xC1D59F;
  int32_t GreyVela = 0x675C53;
  int32_t GreyVelaLight = 0xE0E0E6;
  int32_t gray0 = 0xF2F2F2;
  int32_t gray1 = 0xE6E6E6;
  int32_t gray2 = 0xCCCCCC;
  int32_t gray3 = 0xB3B3B3;
  int32_t gray4 = 0x999999;
  int32_t gray5 = 0x696462;
  int32_t orange0 = 0xE6FAF9;
  int32_t orange1 = 0xA9F0F8;
  int32_t orange2 = 0x7DDEF7;
  int32_t orange3 = 0x9FD5C1;  // the same value as green3
  int32_t orange4 = 0x00AFF2;
  int32_t orange5 = 0x0083E9;
  int32_t green0 = 0xF5F6F6;
  int32_t green1 = 0xD9EEE6;
  int32_t green2 = 0xBCE2D3;
  int32_t green3 = 0x9FD5C1;
  int32_t green4 = 0x7CBEA2;
  int32_t green5 = 0x3A9269;
  // The VAT code that stands for several rates at once.
  uint8_t PC_CodeTVAMultiple = 99;
  // Where a client puts a VAT code, a rate and a date into the filter templates.
  String C_JockerCodeTVA = u"%%%CODETVA%%%";
  String C_JockerTauxTVA = u"%%%TAUXTVA%%%";
  String C_JockerDateTVA = u"%%%DATETVA%%%";
  // Empty until the first build; then "ElementDef" (Orvane range) or "ElementArt" (base range).
  String C_TableElement;

  // Builds the registry for a range (true: Orvane, false: base), replacing any earlier build.
  void InitSuivantGamme(bool orvane);
  // The registry's own collection (null before the first build). Changes made to it are what the
  // lookups find until the next build.
  std::shared_ptr<Collection> G_ColDocument() const { return documents_; }
  // The descriptor under key "X" + typeDoc. Error 91 before the first build, error 5 when there is
  // no such key, error 13 when a client stored something other than a descriptor under it.
  std::shared_ptr<StructDoc> G_Document(int32_t typeDoc) const;
  // The first descriptor, in collection order, whose TypeDocPCEXE or TypeDocPCAvoirEXE equals the
  // text exactly (case-sensitive, untrimmed); null when none does. Error 91 before the first build.
  std::shared_ptr<StructDoc> G_DocumentByTypeEXE(const String& typeDocEXE) const;
  // The highest VAT index of a document.
  int16_t PC_IndMaxTVA() const { return 9; }

 private:
  // What the lookups found, remembered while the collection and the descriptors' codes stay the same.
  struct Found;
  std::unique_ptr<Found> found_;
  std::shared_ptr<Collection> documents_;
};

}  // namespace MorielCommuns14
