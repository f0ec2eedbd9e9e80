#include <morielcommuns14/date.h>

#include <cmath>
#include <cstdio>

#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

namespace MorielCommuns14::dates {

using namespace std::chrono;

namespace {

constexpr double kFirstValue = static_cast<double>((sys_days{kFirstYear / January / 1} - kDateZero).count());
constexpr double kEndValue = static_cast<double>((sys_days{(kLastYear + years{1}) / January / 1} - kDateZero).count());

int64_t floorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A reader over the text that takes fixed runs of digits and single characters.
class Reader {
 public:
  explicit Reader(std::u16string_view text) : s_(text) {}

  bool atEnd() const { return i_ == s_.size(); }
  char16_t peek() const { return atEnd() ? u'\0' : s_[i_]; }

  // From min to max decimal digits; nothing when there are fewer than min. count receives how many.
  std::optional<int> digits(size_t min, size_t max, size_t* count = nullptr) {
    int v = 0;
    size_t n = 0;
    while (n < max && !atEnd() && s_[i_] >= u'0' && s_[i_] <= u'9') {
      v = v * 10 + (s_[i_++] - u'0');
      ++n;
    }
    if (count) *count = n;
    if (n < min) return std::nullopt;
    return v;
  }

  bool take(char16_t c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }

  bool takeNoCase(char16_t upper) {
    if (foldCase(peek()) != foldCase(upper)) return false;
    ++i_;
    return true;
  }

  size_t blanks() {
    size_t n = 0;
    while (!atEnd() && (s_[i_] == u' ' || s_[i_] == u'\t')) ++i_, ++n;
    return n;
  }

 private:
  std::u16string_view s_;
  size_t i_ = 0;
};

struct Ymd {
  int y = 0, m = 0, d = 0;
};

// The forms each parser takes.
enum class Forms { Local, Iso };

// "YYYY-MM-DD", or day first: "DD/MM/YYYY", "DD-MM-YYYY", "DD.MM.YYYY" (one or two digits for the day
// and the month, four for the year). ISO takes the first form only, with two-digit month and day.
std::optional<Ymd> readDay(Reader& r, Forms forms) {
  size_t width = 0;
  const std::optional<int> first = r.digits(1, 4, &width);
  if (!first) return std::nullopt;
  const size_t least = forms == Forms::Iso ? 2 : 1;
  Ymd out;
  if (width == 4) {  // only the ISO form starts with four digits
    if (!r.take(u'-')) return std::nullopt;
    const auto m = r.digits(least, 2);
    if (!m || !r.take(u'-')) return std::nullopt;
    const auto d = r.digits(least, 2);
    if (!d) return std::nullopt;
    out = {*first, *m, *d};
  } else {
    const char16_t sep = r.peek();
    if (forms == Forms::Iso || width > 2 || (sep != u'/' && sep != u'-' && sep != u'.')) return std::nullopt;
    r.take(sep);
    const auto m = r.digits(1, 2);
    if (!m || !r.take(sep)) return std::nullopt;
    const auto y = r.digits(4, 4);
    if (!y) return std::nullopt;
    out = {*y, *m, *first};
  }
  return out;
}

struct TimeOfDay {
  int64_t seconds = 0;
  double fraction = 0;  // of a second, ISO only
};

// "HH:MM[:SS]" with an optional AM or PM (then the hour runs from 1 to 12); ISO instead takes two-digit
// hours and an optional fraction of a second after the seconds.
std::optional<TimeOfDay> readTime(Reader& r, Forms forms) {
  const bool iso = forms == Forms::Iso;
  const auto h = r.digits(iso ? 2 : 1, 2);
  if (!h || !r.take(u':')) return std::nullopt;
  const auto mi = r.digits(2, 2);
  if (!mi) return std::nullopt;
  int sec = 0;
  double fraction = 0;
  if (r.take(u':')) {
    const auto s = r.digits(2, 2);
    if (!s) return std::nullopt;
    sec = *s;
    if (iso && r.take(u'.')) {
      size_t n = 0;
      const auto f = r.digits(1, 9, &n);
      if (!f) return std::nullopt;
      fraction = *f / std::pow(10.0, static_cast<double>(n));
    }
  }
  int hour = *h;
  if (!iso) {
    Reader before = r;
    r.blanks();
    const bool am = r.takeNoCase(u'A'), pm = !am && r.takeNoCase(u'P');
    if (am || pm) {
      if (!r.takeNoCase(u'M') || hour < 1 || hour > 12) return std::nullopt;
      // Twelve-hour notation: 12:00 AM is midnight, 12:00 PM noon.
      hour = hour % 12 + (pm ? 12 : 0);
    } else {
      r = before;
    }
  }
  if (hour > 23 || *mi > 59 || sec > 59) return std::nullopt;
  return TimeOfDay{int64_t{hour} * 3600 + int64_t{*mi} * 60 + sec, fraction};
}

std::optional<double> parseForms(std::u16string_view text, Forms forms) {
  const bool iso = forms == Forms::Iso;
  Reader r(text);
  if (!iso) r.blanks();
  const std::optional<Ymd> ymd = readDay(r, forms);
  if (!ymd) return std::nullopt;
  TimeOfDay time;
  // A "T" asks for a time; a blank may end the text (not in ISO) or start a time.
  const bool timeFollows = iso ? (r.take(u'T') || r.take(u' ')) : (r.take(u'T') || (r.blanks() > 0 && !r.atEnd()));
  if (timeFollows) {
    const auto t = readTime(r, forms);
    if (!t) return std::nullopt;
    time = *t;
    if (!iso) r.blanks();
  }
  if (!r.atEnd()) return std::nullopt;
  const year_month_day day{year{ymd->y}, month{static_cast<unsigned>(ymd->m)}, std::chrono::day{static_cast<unsigned>(ymd->d)}};
  if (!day.ok()) return std::nullopt;
  if (day.year() < kFirstYear || day.year() > kLastYear) raise(err::Overflow);
  // The time of day is the fraction's size whatever the sign of the day count, computed in one division
  // so that a fraction of a second rounds as the whole time does.
  const auto days = static_cast<double>((sys_days{day} - kDateZero).count());
  const double part = (static_cast<double>(time.seconds) + time.fraction) / kSecondsPerDay;
  return days < 0 ? days - part : days + part;
}

}  // namespace

bool inRange(double value) noexcept { return value > kFirstValue - 1 && value < kEndValue; }

int64_t secondsOf(double value) {
  if (!inRange(value)) raise(err::Overflow);
  // The whole part counts days, the fraction's magnitude is the time of day, whatever the sign.
  const double days = std::trunc(value);
  const double time = std::fabs(value - days);
  return static_cast<int64_t>(days) * kSecondsPerDay + std::llround(time * kSecondsPerDay);
}

double valueOfSeconds(int64_t seconds) noexcept {
  const int64_t days = floorDiv(seconds, kSecondsPerDay);
  const double time = static_cast<double>(seconds - days * kSecondsPerDay) / kSecondsPerDay;
  return days < 0 ? static_cast<double>(days) - time : static_cast<double>(days) + time;
}

CivilTime civilOf(double value) {
  const int64_t s = secondsOf(value);
  const int64_t days = floorDiv(s, kSecondsPerDay);
  return {year_month_day{kDateZero + std::chrono::days{days}}, s - days * kSecondsPerDay};
}

std::optional<double> valueOf(year_month_day day, int64_t secondOfDay) {
  if (!day.ok() || secondOfDay < 0 || secondOfDay >= kSecondsPerDay) return std::nullopt;
  const int64_t days = (sys_days{day} - kDateZero).count();
  return valueOfSeconds(days * kSecondsPerDay + secondOfDay);
}

std::optional<double> parse(std::u16string_view text) { return parseForms(text, Forms::Local); }

std::optional<double> parseIso(std::string_view text) {
  // ISO text is ASCII and short; anything else is not a date.
  if (text.size() > 40) return std::nullopt;
  std::u16string wide;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    wide.push_back(static_cast<char16_t>(c));
  }
  return parseForms(wide, Forms::Iso);
}

String format(double value, Style style) {
  const CivilTime c = civilOf(value);
  char buf[32];
  const int y = static_cast<int>(c.day.year());
  const unsigned m = static_cast<unsigned>(c.day.month()), d = static_cast<unsigned>(c.day.day());
  if (style == Style::Short && c.secondOfDay == 0) {
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
  } else {
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u%c%02d:%02d:%02d", y, m, d, style == Style::Iso ? 'T' : ' ',
                  static_cast<int>(c.secondOfDay / 3600), static_cast<int>(c.secondOfDay / 60 % 60),
                  static_cast<int>(c.secondOfDay % 60));
  }
  return fromUtf8(buf);
}

}  // namespace MorielCommuns14::dates
