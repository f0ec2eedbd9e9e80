// The public enumerations of the type library: the shared vocabulary of the suite's applications.
//
// Each enumeration is written once, as a list of (name, value) pairs in declaration order. The list
// declares the C++ enumeration below and the type library's description of it (enums()), so the two
// can never disagree. Values not listed are not defined.
#pragma once
#include <cstdint>

namespace MorielCommuns14 {

#define MC14_ENUMERATOR(name, value) name = value,
// The suite's enumerators carry their own prefixes, so they live unscoped in the namespace.
#define MC14_DECLARE_ENUM(Name) enum Name : int32_t { MC14_ENUM_##Name(MC14_ENUMERATOR) };
// Enumerations with generic names (Order, Unit, ...) are scoped so they clash with nothing.
#define MC14_DECLARE_ENUM_CLASS(Name) enum class Name : int32_t { MC14_ENUM_##Name(MC14_ENUMERATOR) };

// The kind of a commercial document.
#define MC14_ENUM_TypeDocument(V)                                  \
  V(TypeDoc_DevisClient, 1)     /* customer quotation */           \
  V(TypeDoc_CommandeClient, 2)  /* customer order */               \
  V(TypeDoc_BLClient, 3)        /* customer delivery note */       \
  V(TypeDoc_FactureClient, 4)   /* customer invoice */             \
  V(TypeDoc_CommandeFour, 5)    /* supplier order */               \
  V(TypeDoc_BLFour, 6)          /* supplier delivery note */       \
  V(TypeDoc_FactureFour, 7)     /* supplier invoice */             \
  V(TypeDoc_CommandeSST, 8)     /* subcontractor order */          \
  V(TypeDoc_FactureSST, 9)      /* subcontractor invoice */        \
  V(TypeDoc_DevisCpt, 10)       /* counter quotation */            \
  V(TypeDoc_CommandeCpt, 11)    /* counter order */                \
  V(TypeDoc_BlCpt, 12)          /* counter delivery note */        \
  V(TypeDoc_FactureCpt, 13)     /* counter invoice */              \
  V(TypeDoc_Contrat, 14)        /* maintenance contract */         \
  V(TypeDoc_Intervention, 15)   /* intervention (service call) */  \
  V(TypeDoc_FactureAvt, 16)     /* customer progress invoice */    \
  V(TypeDoc_Acompte, 17)        /* customer deposit */
MC14_DECLARE_ENUM(TypeDocument)

// The family a document belongs to.
#define MC14_ENUM_TypePieceCommerciale(V)                  \
  V(TypePiece_Achat, 1)         /* purchase documents */   \
  V(TypePiece_Vente, 2)         /* sales documents */      \
  V(TypePiece_SousTrait, 3)     /* subcontracting */       \
  V(TypePiece_Comptoir, 4)      /* counter documents */    \
  V(TypePiece_Contrat, 5)       /* contracts */            \
  V(TypePiece_Intervention, 6)  /* interventions */
MC14_DECLARE_ENUM(TypePieceCommerciale)

// Why a document may not be deleted; 0 allows the deletion.
#define MC14_ENUM_Type_ErreurSupprDoc(V)                                \
  V(TypeErr_Aucune, 0)         /* no objection */                       \
  V(TypeErr_FactureLie, 1)     /* an invoice is linked */               \
  V(TypeErr_BLLie, 2)          /* a delivery note is linked */          \
  V(TypeErr_CommandeLie, 3)    /* an order is linked */                 \
  V(TypeErr_AccesRefuse, 4)    /* the user's rights refuse it */        \
  V(TypeErr_ChantierLie, 5)    /* a job site is linked */               \
  V(TypeErr_Edite, 6)          /* the document has been printed */      \
  V(TypeErr_TransfereCpt, 7)   /* transferred to accounting */          \
  V(TypeErr_EcheanceRegle, 8)  /* an instalment has been settled */     \
  V(TypeErr_SAV, 9)            /* an after-sales record is linked */
MC14_DECLARE_ENUM(Type_ErreurSupprDoc)

// How a change of VAT rate is applied to the price library.
#define MC14_ENUM_ModeMajTVABiblio(V)                      \
  V(MajTVABiblio_Tous, 0)   /* every library entry */      \
  V(MajTVABiblio_Modif, 1)  /* the modified entries only */ \
  V(MajTVABiblio_Aucun, 2)  /* no entry */
MC14_DECLARE_ENUM(ModeMajTVABiblio)

// The publisher of the accounting software the suite exchanges with.
#define MC14_ENUM_TypeEditeur(V)                               \
  V(teVELA, 0)  /* products of the suite's own publisher */    \
  V(teLUMA, 1)  /* products of the LUMA line */
MC14_DECLARE_ENUM(TypeEditeur)

// The kind of source an e-tariff query is made for.
#define MC14_ENUM_eSrcETarifRequery(V)  \
  V(Biblio, 0)    /* a price library */ \
  V(Order, 1)     /* an order */        \
  V(Estimate, 2)  /* an estimate */
MC14_DECLARE_ENUM_CLASS(eSrcETarifRequery)

// The index of each TAB-separated field of an article record returned by the e-tariff platform.
// PrixAchatBrutList (34) is declared before AutoUpdate (33), as the platform publishes them.
#define MC14_ENUM_eIndArtReturn(V)                                   \
  V(IDFab, 0)                 /* maker identifier */                 \
  V(CodeFabCli, 1)            /* maker code, customer side */        \
  V(CodeArt, 2)               /* article code */                     \
  V(LibCourt, 3)              /* short label */                      \
  V(LibLong, 4)               /* long label */                       \
  V(DateTarif, 5)             /* tariff date */                      \
  V(PrixUnit, 6)              /* unit price */                       \
  V(Unit, 7)                  /* unit */                             \
  V(PrixTarif, 8)             /* tariff price */                     \
  V(UnitTarif, 9)             /* tariff unit */                      \
  V(Condit, 10)               /* packaging quantity */               \
  V(ConditMin, 11)            /* minimum packaging quantity */       \
  V(CodeFamRem, 12)           /* discount family code */             \
  V(LibFamRem, 13)            /* discount family label */            \
  V(CodeFamPdt, 14)           /* product family code */              \
  V(LibFamPdt, 15)            /* product family label */             \
  V(CodeEAN, 16)              /* EAN bar code */                     \
  V(TaxeD3E, 17)              /* electrical-waste eco-tax */         \
  V(Dispo, 18)                /* availability */                     \
  V(Garantie, 19)             /* warranty */                         \
  V(Poids, 20)                /* weight */                           \
  V(Longueur, 21)             /* length */                           \
  V(Largeur, 22)              /* width */                            \
  V(Hauteur, 23)              /* height */                           \
  V(AncienCode, 24)           /* former code */                      \
  V(PrixAchatNetList, 25)     /* net purchase prices */              \
  V(CodeFourList, 26)         /* supplier (retailer) codes */        \
  V(LibFourList, 27)          /* supplier names */                   \
  V(RemFourList, 28)          /* supplier discounts */               \
  V(OptionPrix, 29)           /* price option */                     \
  V(CommentList, 30)          /* comments */                         \
  V(PrixTransactionList, 31)  /* transaction prices */               \
  V(CommentBibList, 32)       /* library comments */                 \
  V(PrixAchatBrutList, 34)    /* gross purchase prices */            \
  V(AutoUpdate, 33)           /* automatic update */
MC14_DECLARE_ENUM_CLASS(eIndArtReturn)

#undef MC14_DECLARE_ENUM
#undef MC14_DECLARE_ENUM_CLASS
#undef MC14_ENUMERATOR

}  // namespace MorielCommuns14
