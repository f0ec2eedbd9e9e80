/*
 * Holds one order row and converts it to a request record and back from an answer line. The length
 * bound, the buffer choice and the writing of the record depend on one another: a field added to
 * the record must be added to the bound as well. Reading follows a different, longer layout than
 * writing, and also derives the element code from two of the fields read.
 */
#include <morielcommuns14/clsEtarifOrderRowItem.h>

#include <charconv>
#include <iterator>
#include <string>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include "etarif/text_rules.h"
#include "frame/binding.h"
#include "frame/class_registration.h"
#include "frame/number.h"

namespace MorielCommuns14 {

namespace {

constexpr size_t kElemCodeLength = 20;
constexpr size_t kRowNumberLength = 6;  // "-32768"

// Returns the position after the copied text, so calls can be chained. Nothing checks for room:
// the caller's buffer must be large enough.
char16_t* put(char16_t* out, std::u16string_view s) { return std::char_traits<char16_t>::copy(out, s.data(), s.size()) + s.size(); }

char16_t* putInteger(char16_t* out, int64_t v) {
  // The longest 64-bit integer takes 20 characters with its sign, so the conversion always fits
  // and its error code needs no test.
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  for (const char* p = buf; p != res.ptr; ++p) *out++ = static_cast<char16_t>(*p);
  return out;
}

}  // namespace

// Gives an upper limit, not the exact length. Zero means that the row has no record, because its
// maker id or Valdrin code is empty; a missing tariff code does not prevent one. Any other row
// gives more than zero, since the row number alone counts for 6.
size_t clsEtarifOrderRowItem::requestLengthBound() const {
  if (psMakerId_.empty() || psElemCodeValdrin_.empty()) return 0;
  return kRowNumberLength + psMakerId_.size() + psTarifCode_.size() + psElemCodeValdrin_.size() + kDoubleTextLength +
         4 * etarif::kPipe.size() + etarif::kExclMark.size();
}

void clsEtarifOrderRowItem::appendRequest(String& out, char16_t decimal) const {
  const size_t bound = requestLengthBound();
  if (bound == 0) return;
  // The record is put together on the stack, unless its codes are unusually long, and appended at once.
  char16_t small[256];
  String large;
  // The resize must come before data() is taken, as it may move the text. A bound of 256 still
  // uses the stack, 257 the string.
  char16_t* const buf = bound <= std::size(small) ? small : (large.resize(bound), large.data());
  constexpr std::u16string_view pipe = etarif::kPipe;
  // Five fields with four separators: row number, maker id, tariff code, Valdrin code, quantity.
  // The unit price is not sent.
  char16_t* w = putInteger(buf, piRow_);
  w = put(put(w, pipe), psMakerId_);
  w = put(put(w, pipe), psTarifCode_);
  w = put(put(w, pipe), psElemCodeValdrin_);
  w = writeDouble(put(w, pipe), pdQty_, decimal);
  w = put(w, etarif::kExclMark);
  // Appends up to w, the end of what was written, and not the whole bound.
  out.append(buf, w);
}

String clsEtarifOrderRowItem::psParamRequery() const {
  String out;
  out.reserve(requestLengthBound());
  appendRequest(out, userLocale().decimal);
  return out;
}

void clsEtarifOrderRowItem::psParamRequery(std::u16string_view sDatas) {
  // The line may be one of this row's own fields, which the reading overwrites: read from a copy.
  const String line(sDatas);
  readAnswerLine(line, userLocale());
}

void clsEtarifOrderRowItem::readAnswerLine(std::u16string_view line, const UserLocale& locale) {
  const auto fields = etarif::firstPieces<10>(line, etarif::kPipe);
  // Tests each position when it is asked for: a line of nine pieces has positions 0 to 8, so
  // field(9) raises. Fields assigned before the error keep their new values.
  auto field = [&](size_t k) {
    if (fields.count <= k) raise(err::SubscriptOutOfRange);
    return fields.at[k];
  };
  // The row number as the coercion to Integer reads a text: error 13 for no number, 6 out of range.
  double row = 0;
  if (!parseNumberIn(field(1), row, locale)) raise(err::TypeMismatch);
  // The limits are those of a 16-bit integer, so the cast loses nothing.
  piRow_ = static_cast<int16_t>(wholeInRange(row, -32768.0, 32767.0));
  psMakerId_ = field(2);
  psMakerCode_ = field(3);
  psTarifCode_ = field(8);
  psElemCodeValdrin_ = field(4);
  // Unlike the row number, an unreadable quantity or price raises no error: "12abc" falls back to
  // the plain reading and gives 12, and a text without digits gives 0.
  pdQty_ = etarif::vdbl(field(5), locale);
  pdUnitPrice_ = etarif::vdbl(field(6), locale);
  psComment_ = field(9);
  // The element code is the maker code followed by the Valdrin code, 20 characters at most. A
  // maker code of 8 leaves room for 12 more, and one of 20 or more leaves none. Cutting maker
  // first keeps the subtraction on the next line from going below zero.
  const std::u16string_view maker = std::u16string_view(psMakerCode_).substr(0, kElemCodeLength);
  const std::u16string_view elem = std::u16string_view(psElemCodeValdrin_).substr(0, kElemCodeLength - maker.size());
  String elemCode;
  elemCode.reserve(maker.size() + elem.size());  // one allocation, none for a short code
  elemCode += maker;
  elemCode += elem;
  psElemCode_ = std::move(elemCode);
}

// psDesignation is set through its property alone, as reading an answer line leaves it untouched.
// A value set in psElemCode lasts until the next answer line is read.
const Members& clsEtarifOrderRowItem::members() {
  using R = clsEtarifOrderRowItem;
  static const Members m =
      ClassBuilder<R>()
          .def_property<getterOf(&R::psDesignation), setterOf(&R::psDesignation)>("psDesignation", arg("sDesignation"),
                                                                                  SlotOrder::LetGet)
          .def_property<getterOf(&R::piRow), setterOf(&R::piRow)>("piRow", arg("iRow"))
          .def_property<getterOf(&R::psMakerId), setterOf(&R::psMakerId)>("psMakerId", arg("sMakerId"))
          .def_property<getterOf(&R::psMakerCode), setterOf(&R::psMakerCode)>("psMakerCode", arg("sMakerCode"))
          .def_property<getterOf(&R::psTarifCode), setterOf(&R::psTarifCode)>("psTarifCode", arg("sTarifCode"))
          .def_property<getterOf(&R::psElemCode), setterOf(&R::psElemCode)>("psElemCode", arg("sElemCode"))
          .def_property<getterOf(&R::psElemCodeValdrin), setterOf(&R::psElemCodeValdrin)>("psElemCodeValdrin",
                                                                                          arg("sElemCodeValdrin"))
          .def_property<getterOf(&R::pdQty), setterOf(&R::pdQty)>("pdQty", arg("dQty"))
          .def_property<getterOf(&R::pdUnitPrice), setterOf(&R::pdUnitPrice)>("pdUnitPrice", arg("dUnitPrice"))
          .def_property<getterOf(&R::psComment), setterOf(&R::psComment)>("psComment", arg("sComment"))
          .def_property<getterOf(&R::psParamRequery), setterOf(&R::psParamRequery)>("psParamRequery", arg("sDatas"))
          .build();
  return m;
}

MC14_REGISTER_CLASS(41, clsEtarifOrderRowItem, Data, "{F7C16F91-3CE4-4611-8053-C8C7D7861CCA}", "{DC4F4986-65FA-45AF-AC93-9FC5648AD75D}");

}  // namespace MorielCommuns14
