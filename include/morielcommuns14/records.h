// The public records of the type library: structured value types that the suite's applications
// exchange with each other. No class of the library takes or returns one; the library declares them so
// that every application sees the same layout.
//
// Each record is written once, as a list of fields in declaration order: X(type, name) for a field of
// an automation type (Integer, Long, Single, Double, Currency, Date, String, Boolean, Variant), of an
// enumeration or of another record, and A(type, name, count) for a fixed array held inside the record.
// The list declares the C++ struct below and the type library's description (records()), which also
// drives the generic access by name (Record).
//
// Layout: fields follow declaration order with at most 4-byte alignment, as the platform lays out its
// automation records. On this platform a Double, Currency or Date field may therefore sit at an address
// that is not a multiple of 8: read and write such fields by value (`double d = r.MontantRgl;`), never
// bind a reference or pointer to them.
//
// A new record is zeroed: `Type_CalcArt r;` has every number at 0, every String empty, every Boolean
// false and every Variant Empty.
#pragma once
#include <morielcommuns14/export.h>
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include <morielcommuns14/enums.h>
#include <morielcommuns14/text.h>
#include <morielcommuns14/variant.h>

namespace MorielCommuns14 {

struct RecordInfo;

#pragma pack(push, 4)

// A String field. It holds its text on the heap so that the field itself needs only 4-byte
// alignment; no text reads as the empty string.
class MC14_EXPORT RecString {
 public:
  RecString() noexcept = default;
  RecString(const String& s);
  RecString(String&& s);
  RecString(std::u16string_view s);
  RecString(const char16_t* s);
  RecString(const RecString& o);
  RecString(RecString&& o) noexcept;
  RecString& operator=(const RecString& o);
  RecString& operator=(RecString&& o) noexcept;
  ~RecString();

  const String& str() const;
  operator const String&() const { return str(); }
  bool empty() const { return p_ == nullptr; }
  friend bool operator==(const RecString& a, const RecString& b) { return a.str() == b.str(); }

 private:
  String* p_ = nullptr;  // null for the empty string
};

// A Variant field, held on the heap for the same reason; no value reads as Empty.
class MC14_EXPORT RecVariant {
 public:
  RecVariant() noexcept = default;
  RecVariant(const Variant& v);
  RecVariant(Variant&& v);
  template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, RecVariant> &&
             !std::is_same_v<std::remove_cvref_t<T>, Variant> && std::is_constructible_v<Variant, T>)
  RecVariant(T&& v) : RecVariant(Variant(std::forward<T>(v))) {}
  RecVariant(const RecVariant& o);
  RecVariant(RecVariant&& o) noexcept;
  RecVariant& operator=(const RecVariant& o);
  RecVariant& operator=(RecVariant&& o) noexcept;
  ~RecVariant();

  const Variant& value() const;
  operator const Variant&() const { return value(); }
  bool isEmpty() const { return p_ == nullptr; }
  friend bool operator==(const RecVariant& a, const RecVariant& b) { return a.value() == b.value(); }

 private:
  Variant* p_ = nullptr;  // null for Empty
};

// The C++ type of each automation field type. Record and enumeration names resolve to the
// declarations of this namespace.
namespace recfield {
using namespace ::MorielCommuns14;
using Integer = int16_t;
using Long = int32_t;
using Single = float;
using Double = double;
using Currency = ::MorielCommuns14::Currency;
using Date = ::MorielCommuns14::Date;
using String = RecString;
using Boolean = bool;
using Variant = RecVariant;
}  // namespace recfield

#define MC14_RECORD_FIELD_DECL(T, name) ::MorielCommuns14::recfield::T name{};
#define MC14_RECORD_ARRAY_DECL(T, name, count) std::array<::MorielCommuns14::recfield::T, count> name{};
#define MC14_DECLARE_RECORD(R)                                              \
  struct R {                                                                \
    static constexpr std::string_view recordName = #R;                      \
    MC14_RECORD_##R(MC14_RECORD_FIELD_DECL, MC14_RECORD_ARRAY_DECL)         \
  };

// ---- price build-up (estimating) ----

// An amount split by kind of element.
#define MC14_RECORD_Type_TypeElem(X, A) \
  X(Double, f)    /* supplies */        \
  X(Double, MO)   /* labour */          \
  X(Double, Mat)  /* equipment */       \
  X(Double, Div)  /* miscellaneous */   \
  X(Double, SST)  /* subcontracting */
MC14_DECLARE_RECORD(Type_TypeElem)

// The price build-up of an article.
#define MC14_RECORD_Type_CalcArt(X, A) \
  X(Double, Deb)  /* direct cost */    \
  X(Double, FG)   /* overheads */      \
  X(Double, Pr)   /* cost price */     \
  X(Double, Ben)  /* profit */         \
  X(Double, Pv)   /* selling price */
MC14_DECLARE_RECORD(Type_CalcArt)

// The price build-up of a work, each step split by kind of element.
#define MC14_RECORD_Type_CalcOuv(X, A) \
  X(Type_TypeElem, Deb)                \
  X(Type_TypeElem, FG)                 \
  X(Type_TypeElem, Pr)                 \
  X(Type_TypeElem, Ben)                \
  X(Type_TypeElem, Pv)
MC14_DECLARE_RECORD(Type_CalcOuv)

// ---- menus ----

// One entry of the CEE menu.
#define MC14_RECORD_CEEMenu(X, A) \
  X(String, ID)                   \
  X(String, Title)                \
  X(String, URL)                  \
  X(String, Info)
MC14_DECLARE_RECORD(CEEMenu)

// ---- accounting link ----

// An account of the chart of accounts.
#define MC14_RECORD_CmpPc(X, A)                                    \
  X(String, Compte)    /* account number */                        \
  X(String, Nom)       /* account name */                          \
  X(Variant, TxTva)    /* VAT rate */                              \
  X(Boolean, Tiers)    /* a customer or supplier account */        \
  X(String, AddCivil)  /* title */                                 \
  X(String, Add1)                                                  \
  X(String, Add2)                                                  \
  X(String, AddCp)     /* postcode */                              \
  X(String, AddVille)  /* town */                                  \
  X(String, AddPays)   /* country */                               \
  X(String, AddTel)                                                \
  X(String, AddFax)                                                \
  X(String, AddInter)  /* contact person */
MC14_DECLARE_RECORD(CmpPc)

// A journal.
#define MC14_RECORD_CmpJou(X, A) \
  X(String, Code)                \
  X(String, Nom)                 \
  X(String, Type)  /* journal kind */
MC14_DECLARE_RECORD(CmpJou)

// Full details of an account.
#define MC14_RECORD_Typ_RenseignementCompte(X, A)                  \
  X(String, Compte)                                                \
  X(String, Nom)                                                   \
  X(String, CodeTiers)      /* customer or supplier code */        \
  X(Variant, TxTva)         /* VAT rate */                         \
  X(Boolean, Tiers)         /* a customer or supplier account */   \
  X(String, Civilite)                                              \
  X(String, Adresse1)                                              \
  X(String, Adresse2)                                              \
  X(String, CP)                                                    \
  X(String, Ville)                                                 \
  X(String, Pays)                                                  \
  X(String, Tel)                                                   \
  X(String, Portable)                                              \
  X(String, Fax)                                                   \
  X(String, Interlocuteur)                                         \
  X(String, EMail)                                                 \
  X(String, Note)                                                  \
  X(String, IdentCEE)       /* intra-community identifier */       \
  X(String, RIB)                                                   \
  X(String, CodeModeReg)    /* payment mode code */                \
  X(String, Domiciliation)                                         \
  X(String, IBAN)                                                  \
  X(String, BIC)                                                   \
  X(String, TVAIntraCom)    /* intra-community VAT number */       \
  X(String, Info)                                                  \
  X(Double, EnCours)        /* outstanding amount */               \
  X(String, CptGeneral)     /* general account */
MC14_DECLARE_RECORD(Typ_RenseignementCompte)

#define MC14_RECORD_Type_Jou1E(X, A) \
  X(String, Compte)                  \
  X(String, Libelle)
MC14_DECLARE_RECORD(Type_Jou1E)

// One entry line in the EBP version 5 exchange format; every field is text.
#define MC14_RECORD_Structure_EBPV5(X, A) \
  X(String, Ligne)                        \
  X(String, Date)                         \
  X(String, CodeJournal)                  \
  X(String, Compte)                       \
  X(String, LibelleAutomatique)           \
  X(String, LibelleManuel)                \
  X(String, NumeroPiece)                  \
  X(String, Montant)                      \
  X(String, Sens)                         \
  X(String, DateEcheance)                 \
  X(String, TypeTVA)
MC14_DECLARE_RECORD(Structure_EBPV5)

// One account in the EBP version 5 exchange format (the name has always been spelt this way).
#define MC14_RECORD_Stucture_CompteEBPV5(X, A) \
  X(String, Compte)                            \
  X(String, Libelle)                           \
  X(String, RaisonSociale)                     \
  X(String, Adresse)                           \
  X(String, CodePostal)                        \
  X(String, Ville)                             \
  X(String, Pays)                              \
  X(String, Interlocuteur)                     \
  X(String, Telephone)                         \
  X(String, Fax)
MC14_DECLARE_RECORD(Stucture_CompteEBPV5)

// ---- payment schedules ----

// The rule of a payment mode that fixes a due date.
#define MC14_RECORD_Date_ModeReg(X, A)                \
  X(Variant, DateJ)       /* start date */            \
  X(Integer, NbJour)      /* number of days */        \
  X(String, TypeEffet)    /* kind of term */          \
  X(Integer, Le)          /* day of the month */      \
  X(Boolean, MoisEntier)  /* whole months */
MC14_DECLARE_RECORD(Date_ModeReg)

// One instalment of a payment schedule.
#define MC14_RECORD_Structure_TabEcheance(X, A)                           \
  X(Date, DateEcheance)                                                   \
  X(Double, Pourcentage)        /* share of the total, in percent */      \
  X(Currency, MontantEcheance)  /* instalment amount */                   \
  X(String, ModePaiement)                                                 \
  X(Boolean, EcheanceManuelle)  /* entered by hand */                     \
  X(Boolean, RetenueGarantie)   /* retention guarantee instalment */      \
  X(Boolean, RGFT)                                                        \
  X(Double, MontantRgl)         /* amount settled */                      \
  X(Boolean, Euro)              /* amounts in euro */                     \
  X(Date_ModeReg, TypModReg)    /* payment-mode rule */                   \
  X(Integer, NumRelance)        /* reminder number */                     \
  X(String, InfosEnteteRglt)    /* settlement header information */      \
  X(Boolean, Force)                                                       \
  X(Double, NumEchCad)          /* instalment number in the schedule */
MC14_DECLARE_RECORD(Structure_TabEcheance)

// Bank and account details of a customer or supplier.
#define MC14_RECORD_TypInfoTiers(X, A)                   \
  X(String, Rib1)                                        \
  X(String, Rib2)                                        \
  X(String, Rib3)                                        \
  X(String, Rib4)                                        \
  X(String, vCompte)                                     \
  X(String, VDomi)                                       \
  X(String, vCompteRG)    /* retention guarantee account */ \
  X(String, vCompteRGFT)                                 \
  X(String, vBIC)                                        \
  X(String, vIBAN)
MC14_DECLARE_RECORD(TypInfoTiers)

// ---- supplier catalogue integration ----

#define MC14_RECORD_IntArticle(X, A)           \
  X(String, Code)                              \
  X(String, Libelle)                           \
  X(String, TypeElement)                       \
  X(String, Unite)        /* unit code */      \
  X(String, Famille)      /* family code */    \
  X(Double, PA)           /* purchase price */ \
  X(Single, Tva)          /* VAT rate */       \
  X(String, Remise)       /* discount code */  \
  X(String, Lot)          /* lot code */
MC14_DECLARE_RECORD(IntArticle)

#define MC14_RECORD_IntFamille(X, A) \
  X(String, Code)                    \
  X(String, Libelle)
MC14_DECLARE_RECORD(IntFamille)

#define MC14_RECORD_IntUnite(X, A) \
  X(String, Code)                  \
  X(Integer, Decimales)
MC14_DECLARE_RECORD(IntUnite)

#define MC14_RECORD_IntFournisseur(X, A)                  \
  X(String, Code)                                         \
  X(String, Nom)                                          \
  X(Integer, DelaiLivr)    /* delivery lead time */       \
  X(Double, MontantPort)   /* carriage amount */          \
  X(Double, Escompte)      /* discount for early payment */
MC14_DECLARE_RECORD(IntFournisseur)

#define MC14_RECORD_IntRemise(X, A) \
  X(String, Code)                   \
  X(Single, Taux)
MC14_DECLARE_RECORD(IntRemise)

#define MC14_RECORD_IntLot(X, A) \
  X(String, Code)                \
  X(Double, NbPieces)
MC14_DECLARE_RECORD(IntLot)

#define MC14_RECORD_IntArtFour(X, A) \
  X(String, CodeArt)                 \
  X(String, CodeFour)                \
  X(Double, PA)                      \
  X(String, Remise)                  \
  X(String, Lot)
MC14_DECLARE_RECORD(IntArtFour)

// ---- global update and extra fields ----

// One field offered by the global update window.
#define MC14_RECORD_TypeChampMajGlob(X, A)                  \
  X(Boolean, ChampTitre)   /* the row is a title row */     \
  X(Integer, Developpe)    /* expanded state */             \
  X(String, NomTable)                                       \
  X(String, Nom)                                            \
  X(String, NomClair)      /* field name shown to the user */ \
  X(String, Type)                                           \
  X(String, Format)        /* storage format */             \
  X(String, FormatAff)     /* display format */             \
  X(String, OldValeur)                                      \
  X(String, NewValeur)                                      \
  X(Boolean, Affiche)      /* shown */                      \
  X(Integer, NbFilsAff)    /* number of children shown */   \
  X(Integer, DernFilsAff)  /* last child shown */           \
  X(Boolean, TableSup)     /* belongs to an extra table */  \
  X(String, TypeListe)                                      \
  X(Boolean, TraiteID)                                      \
  X(Boolean, TraiteRech)
MC14_DECLARE_RECORD(TypeChampMajGlob)

// Definition of an extra specific field.
#define MC14_RECORD_TypeChampSupSpec(X, A) \
  X(String, NomChamp)                      \
  X(String, NomClair)                      \
  X(String, Type)                          \
  X(String, FormatSaisie)                  \
  X(String, ValeurDefaut)
MC14_DECLARE_RECORD(TypeChampSupSpec)

// One row of the entry grid of extra specific fields.
#define MC14_RECORD_TypeSaisChampSupSpec(X, A) \
  X(Boolean, ChampTitre)                       \
  X(Integer, Developpe)                        \
  X(String, NomTable)                          \
  X(String, NomChamp)                          \
  X(String, NomChampClair)                     \
  X(String, TypeChamp)                         \
  X(String, FormatChamp)                       \
  X(String, FormatAff)                         \
  X(String, ValeurChamp)
MC14_DECLARE_RECORD(TypeSaisChampSupSpec)

#define MC14_RECORD_TypeTableNomClair(X, A) \
  X(String, Code)                           \
  X(String, NomClair)
MC14_DECLARE_RECORD(TypeTableNomClair)

// ---- payroll ----

// A payroll system variable.
#define MC14_RECORD_Type_VarSysPaye(X, A) \
  X(String, Code)                         \
  X(String, Nom)                          \
  X(String, Type)
MC14_DECLARE_RECORD(Type_VarSysPaye)

// ---- indexes ----

// A table and field covered by an index.
#define MC14_RECORD_Type_TableIndex(X, A)                    \
  X(String, NomTable)                                        \
  X(String, NomChamp)                                        \
  X(Boolean, RTF)                /* the field holds rich text */ \
  X(String, NomChampCode)                                    \
  X(String, NomTableDate)                                    \
  X(String, NomChampDate)                                    \
  X(String, NomChampType)                                    \
  X(Boolean, Prioritaire)        /* indexed first */         \
  X(String, NomChampBiblio)                                  \
  X(String, JoinLeftFieldDate)                               \
  X(String, JoinRightFieldDate)
MC14_DECLARE_RECORD(Type_TableIndex)

#define MC14_RECORD_Type_ImageIndex(X, A) \
  X(String, NomTable)                     \
  X(String, TypeLibelle)                  \
  X(String, FichierImage)
MC14_DECLARE_RECORD(Type_ImageIndex)

// ---- VAT ----

// A document reported with a VAT-rate error.
#define MC14_RECORD_StructErreurTVA(X, A)      \
  X(TypeDocument, TypeDoc)                     \
  X(TypePieceCommerciale, TypePiece)           \
  X(String, NumeroDoc)                         \
  X(String, LibelleDoc)                        \
  X(Date, Date)                                \
  X(String, Etat)                              \
  X(String, Client)                            \
  X(String, Designation)                       \
  X(Double, TotalNet)                          \
  X(Double, TotalTVA)                          \
  X(Double, TotalTTC)                          \
  X(Boolean, Avertir)      /* warn the user */ \
  X(Double, TauxEnErreur)  /* the rate in error */
MC14_DECLARE_RECORD(StructErreurTVA)

// One line of a VAT distribution.
#define MC14_RECORD_Type_TVARepart(X, A)                  \
  X(Double, Pourcentage)                                  \
  X(Double, Montant)      /* base amount */               \
  X(Double, MontantTVA)                                   \
  X(Double, Taux)                                         \
  X(String, Compte)       /* VAT account */               \
  X(String, CompteEnc)    /* VAT account on receipts */
MC14_DECLARE_RECORD(Type_TVARepart)

// A whole VAT distribution: exactly 100 lines, indexes 0 to 99, held inside the record.
#define MC14_RECORD_Type_TabTVARepart(X, A)                                   \
  A(Type_TVARepart, Tva, 100)                                                 \
  X(String, FormatTVA)          /* display format of the rates */            \
  X(String, FormatTVANonMulti)  /* display format when there is a single rate */
MC14_DECLARE_RECORD(Type_TabTVARepart)

// ---- printing ----

// The font of one kind of line in printed quotations and invoices.
#define MC14_RECORD_PoliceDevFac(X, A) \
  X(String, Type)                      \
  X(String, Niv)                       \
  X(Boolean, Bold)                     \
  X(Integer, charSet)                  \
  X(Boolean, Italic)                   \
  X(Double, Size)                      \
  X(Boolean, Strikethrough)            \
  X(Boolean, Underline)                \
  X(Double, Weight)                    \
  X(String, Name)                      \
  X(Long, ForeColor)                   \
  X(Long, BackColor)
MC14_DECLARE_RECORD(PoliceDevFac)

#undef MC14_DECLARE_RECORD
#undef MC14_RECORD_ARRAY_DECL
#undef MC14_RECORD_FIELD_DECL

#pragma pack(pop)

// Any record, created by name and reached field by field, as an automation client reaches a record
// through its description. It owns its instance of the typed struct; copies are deep.
//
// A path names a field ("Compte"), a field of a nested record ("Deb.f") or a field of an element of
// a fixed array ("Tva(3).Taux"); field names are compared without regard to case, as late binding
// compares member names. Errors: 438 for a field the record lacks, 9 for an index outside the array,
// 13 for a whole nested record or array read or written as one value, 424 for a member of a field
// that is not a record, 5 for a malformed path.
class MC14_EXPORT Record {
 public:
  struct Type;  // the library's private description of one record type

  // Error 5 for a name the library does not declare (names are exact: "Stucture_CompteEBPV5").
  static Record create(std::string_view recordName);
  template <class R>
    requires requires { R::recordName; }
  static Record from(const R& value) {
    Record r = create(R::recordName);
    r.as<R>() = value;
    return r;
  }

  Record(const Record& o);
  Record(Record&& o) noexcept;
  Record& operator=(const Record& o);
  Record& operator=(Record&& o) noexcept;
  ~Record();

  const RecordInfo& info() const;
  std::string_view name() const;

  // The field's value: a String, Integer, Long, Single, Double, Currency, Date or Boolean variant, the
  // Variant field's own value, or a Long for an enumeration field.
  Variant get(std::string_view path) const;
  // Stores the value coerced to the field's type by the runtime's coercion (errors 6 and 13).
  void set(std::string_view path, const Variant& value);

  // The typed struct; error 13 when this record is of another type.
  template <class R>
  R& as() {
    return *static_cast<R*>(typed(R::recordName));
  }
  template <class R>
  const R& as() const {
    return *static_cast<const R*>(typed(R::recordName));
  }

 private:
  Record(const Type* type, void* data) : type_(type), data_(data) {}
  void* typed(std::string_view recordName) const;

  const Type* type_ = nullptr;
  void* data_ = nullptr;  // null only once moved from
};

}  // namespace MorielCommuns14
