// SPDX-License-Identifier: Apache-2.0
#include "calc/number_text.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <system_error>

#include "calc/calc_error.h"

namespace stagecalc {
namespace {

bool IsDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}
// Spaces, tabs and line breaks: the blanks of one byte.
bool IsAsciiBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The blanks of more than one byte, in UTF-8: the no-break spaces U+00A0,
// U+2007 and U+202F, and the ideographic space U+3000.
constexpr std::string_view kWideBlanks[] = {"\u00A0", "\u2007", "\u202F", "\u3000"};

// How many bytes of blank start, or end, the text: 0 when none.
std::size_t LeadingBlank(std::string_view text) {
  if (IsAsciiBlank(text.front())) return 1;
  for (const std::string_view blank : kWideBlanks) {
    if (text.starts_with(blank)) return blank.size();
  }
  return 0;
}
std::size_t TrailingBlank(std::string_view text) {
  if (IsAsciiBlank(text.back())) return 1;
  for (const std::string_view blank : kWideBlanks) {
    if (text.ends_with(blank)) return blank.size();
  }
  return 0;
}

// Out of line: the fast path only tests whether it needs to be called.
[[gnu::noinline]] std::string_view TrimBlankRuns(std::string_view text) {
  while (!text.empty()) {
    const std::size_t blank = LeadingBlank(text);
    if (blank == 0) break;
    text.remove_prefix(blank);
  }
  while (!text.empty()) {
    const std::size_t blank = TrailingBlank(text);
    if (blank == 0) break;
    text.remove_suffix(blank);
  }
  return text;
}

// Most texts start and end in a digit: nothing to trim, seen inline.
std::string_view TrimBlanks(std::string_view text) {
  const auto printableAscii = [](char c) { return static_cast<unsigned char>(c - 0x21) < 0x5E; };
  if (text.empty() || (printableAscii(text.front()) && printableAscii(text.back()))) return text;
  return TrimBlankRuns(text);
}

// A number's text taken apart in one pass: value = ±mantissa × 10^exponent.
struct Decimal {
  bool negative = false;
  std::uint64_t mantissa = 0;          // exact while significantDigits <= 19
  std::int64_t significantDigits = 0;  // digits from the first non-zero one
  std::int64_t exponent = 0;           // saturated far beyond any double's range
};

// Reads [+-] (digits [sep digits] | sep digits) [(e|E) [+-] digits], the
// whole text and nothing else; nullopt when the text is not of that form.
// This is C's strtod's pattern in the "C" locale less hexadecimal, "inf",
// "nan", and a separator with no digit after it ("5.", "5.e3").
[[gnu::always_inline]] inline std::optional<Decimal> ReadDecimal(std::string_view number,
                                                                 std::string_view separator) {
  Decimal d;
  const char* p = number.data();
  const char* const end = p + number.size();
  const auto readDigits = [&] {
    const char* const first = p;
    // Zeros before the first significant digit leave the mantissa at 0: skipped
    // apart, so that the loop below counts without a test per digit.
    if (d.significantDigits == 0) {
      while (p != end && *p == '0') ++p;
    }
    const char* const significant = p;
    for (; p != end && IsDigit(*p); ++p) {
      d.mantissa = d.mantissa * 10 + static_cast<unsigned>(*p - '0');  // wraps only past 19 digits
    }
    d.significantDigits += p - significant;
    return p - first;
  };

  if (p != end && (*p == '+' || *p == '-')) d.negative = *p++ == '-';
  const auto integerDigits = readDigits();
  std::int64_t fractionDigits = 0;
  const bool atSeparator =
      separator.size() == 1
          ? p != end && *p == separator.front()
          : std::string_view(p, static_cast<std::size_t>(end - p)).starts_with(separator);
  if (atSeparator) {
    p += separator.size();
    fractionDigits = readDigits();
    if (fractionDigits == 0) return std::nullopt;
  }
  if (integerDigits + fractionDigits == 0) return std::nullopt;

  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    if (p == end || !IsDigit(*p)) return std::nullopt;
    constexpr std::int64_t kCap = 1'000'000'000;
    for (; p != end && IsDigit(*p); ++p) d.exponent = std::min(d.exponent * 10 + (*p - '0'), kCap);
    if (negativeExponent) d.exponent = -d.exponent;
  }
  if (p != end) return std::nullopt;
  d.exponent -= fractionDigits;
  return d;
}

// Clinger's fast path: a mantissa of at most 2^53 and a power of ten of at
// most 10^22 are both exact doubles, so one multiplication or division, itself
// correctly rounded, gives the correctly rounded value. It covers the numbers
// people type; the rest go to from_chars.
static_assert(FLT_EVAL_METHOD == 0, "the fast path needs every operation rounded once, to double");
[[gnu::always_inline]] inline std::optional<double> ExactValue(const Decimal& d) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::int64_t kMaxPower = std::size(kPowersOfTen) - 1;
  if (d.significantDigits > 19) return std::nullopt;  // the mantissa has wrapped
  if (d.mantissa == 0) return d.negative ? -0.0 : 0.0;
  if (d.mantissa > (std::uint64_t{1} << 53) || d.exponent < -kMaxPower || d.exponent > kMaxPower) {
    return std::nullopt;
  }
  const auto mantissa = static_cast<double>(d.mantissa);
  const double value =
      d.exponent < 0 ? mantissa / kPowersOfTen[-d.exponent] : mantissa * kPowersOfTen[d.exponent];
  return d.negative ? -value : value;
}

// The correctly rounded value of a number read by ReadDecimal, from its text
// in the C form from_chars takes: '.' as the separator, no '+'.
double ConvertCForm(std::string_view cForm, const Decimal& d) {
  double value = 0;
  const char* const last = cForm.data() + cForm.size();
  const auto [end, ec] = std::from_chars(cForm.data(), last, value, std::chars_format::general);
  if (end == last && ec == std::errc() && std::isfinite(value)) return value;
  if (end != last || ec != std::errc::result_out_of_range) {
    throw CalcError(CalcErrorKind::TypeMismatch);  // the two grammars disagree: refuse
  }
  // from_chars reports overflow and underflow alike. Out of range is beyond
  // 1.8E+308 or below 2.5E-324, so the sign of the leading digit's power of ten tells.
  const std::int64_t leadingPower = d.significantDigits - 1 + d.exponent;
  if (leadingPower >= 0) throw CalcError(CalcErrorKind::Overflow);
  return d.negative ? -0.0 : 0.0;
}

// The value of a number ReadDecimal reads but ExactValue does not take. Out of
// line and reading the text again: the fast path keeps nothing in memory for it.
[[gnu::noinline]] double ConvertInexact(std::string_view number, std::string_view separator) {
  const Decimal decimal = *ReadDecimal(number, separator);
  if (number.front() == '+') number.remove_prefix(1);  // from_chars takes '-' but no '+'
  const std::size_t at = separator == "." ? std::string_view::npos : number.find(separator);
  if (at == std::string_view::npos) return ConvertCForm(number, decimal);
  std::string cForm;
  cForm.reserve(number.size());
  cForm.append(number.substr(0, at)).push_back('.');
  cForm.append(number.substr(at + separator.size()));
  return ConvertCForm(cForm, decimal);
}

// The value of a text in ASCII digits, or nullopt when it is not of the
// grammar. Throws CalcError for a magnitude beyond the doubles. Inlined into
// ParseNumber with ReadDecimal and ExactValue: the common number costs one frame.
[[gnu::always_inline]] inline std::optional<double> ParseAscii(std::string_view text,
                                                               std::string_view separator) {
  const std::string_view number = TrimBlanks(text);
  const std::optional<Decimal> decimal = ReadDecimal(number, separator);
  if (!decimal) return std::nullopt;
  if (const std::optional<double> value = ExactValue(*decimal)) [[likely]] {
    return *value;
  }
  return ConvertInexact(number, separator);
}

// UTF-8 of one code point: the locale's digits lie beyond the Basic
// Multilingual Plane for a few (Chakma, Adlam).
std::string EncodeUtf8(char32_t c) {
  assert(c < 0x110000);
  std::string bytes;
  if (c < 0x80) {
    bytes.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
    bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
    bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return bytes;
}

// The locale's digit for d (0-9), in UTF-8.
std::string LocaleDigit(const NumberConventions& conventions, int d) {
  return EncodeUtf8(conventions.zeroDigit + static_cast<char32_t>(d));
}

bool UsesAsciiNotation(const NumberConventions& conventions) {
  return conventions.zeroDigit == U'0' && conventions.negativeSign.size() == 1 &&
         conventions.negativeSign.front() == '-';
}

// The full-width forms a Chinese input method types, in UTF-8, and the ASCII
// character each stands for; its ideographic space is a blank (kWideBlanks).
struct FullWidthForm {
  std::string_view utf8;
  char ascii;
};
constexpr FullWidthForm kFullWidthForms[] = {
    {"\uFF10", '0'}, {"\uFF11", '1'}, {"\uFF12", '2'}, {"\uFF13", '3'},
    {"\uFF14", '4'}, {"\uFF15", '5'}, {"\uFF16", '6'}, {"\uFF17", '7'},
    {"\uFF18", '8'}, {"\uFF19", '9'}, {"\uFF0E", '.'}, {"\uFF0C", ','},
    {"\uFF0B", '+'}, {"\uFF0D", '-'}, {"\uFF25", 'E'}, {"\uFF45", 'e'}};

// A text put in the one form the grammar reads: ASCII digits and signs, with
// the separator they take.
struct AsciiForm {
  std::string text;
  std::string_view separator;
};

// The text with its full-width forms, the locale's own digits and its minus
// sign put as ASCII; nullopt when it mixes the locale's digits with ASCII (or
// full-width) ones.
std::optional<AsciiForm> ToAsciiForm(std::string_view text, const NumberConventions& conventions) {
  const bool localeHasOwnDigits = conventions.zeroDigit != U'0';
  std::string digits[10];
  if (localeHasOwnDigits) {
    for (int d = 0; d < 10; ++d) digits[d] = LocaleDigit(conventions, d);
  }
  text = TrimBlanks(text);
  AsciiForm form;
  form.text.reserve(text.size());
  if (conventions.negativeSign != "-" && text.starts_with(conventions.negativeSign)) {
    form.text.push_back('-');
    text.remove_prefix(conventions.negativeSign.size());
  }
  bool asciiDigits = false;
  bool localeDigits = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (static_cast<unsigned char>(rest.front()) < 0x80) {
      asciiDigits |= IsDigit(rest.front());
      form.text.push_back(rest.front());
      ++i;
      continue;
    }
    const auto* wide = std::ranges::find_if(
        kFullWidthForms, [&](const FullWidthForm& f) { return rest.starts_with(f.utf8); });
    if (wide != std::end(kFullWidthForms)) {
      asciiDigits |= IsDigit(wide->ascii);
      form.text.push_back(wide->ascii);
      i += wide->utf8.size();
      continue;
    }
    const auto* digit = localeHasOwnDigits
                            ? std::ranges::find_if(
                                  digits, [&](const std::string& d) { return rest.starts_with(d); })
                            : std::end(digits);
    if (digit != std::end(digits)) {
      localeDigits = true;
      form.text.push_back(static_cast<char>('0' + (digit - std::begin(digits))));
      i += digit->size();
      continue;
    }
    form.text.push_back(rest.front());
    ++i;
  }
  if (asciiDigits && localeDigits) return std::nullopt;

  form.separator = conventions.decimalSeparator;
  if (localeHasOwnDigits && !localeDigits) {
    // ASCII digits here take the Latin separator, or the locale's own as
    // before: made the Latin one, a text with both holds two and is refused.
    form.separator = conventions.latinDecimalSeparator;
    if (conventions.decimalSeparator != conventions.latinDecimalSeparator) {
      if (const std::size_t at = form.text.find(conventions.decimalSeparator);
          at != std::string::npos) {
        form.text.replace(at, conventions.decimalSeparator.size(),
                          conventions.latinDecimalSeparator);
      }
    }
  }
  return form;
}

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Texts beyond the fast path: separators of more than one byte, other blanks,
// full-width forms, the locale's own digits and minus sign. Out of line:
// inlined, its strings gave ParseNumber a frame of half a kilobyte to set up for
// every number, and doubled its time.
[[gnu::noinline, gnu::cold]] double ParseOtherForms(std::string_view text,
                                                    const NumberConventions& conventions) {
  if (UsesAsciiNotation(conventions) && conventions.decimalSeparator.size() != 1) {
    if (const std::optional<double> value = ParseAscii(text, conventions.decimalSeparator)) {
      return *value;
    }
  }
  if (UsesAsciiNotation(conventions) && IsAscii(text)) {
    throw CalcError(CalcErrorKind::TypeMismatch);  // no other form to try
  }
  const std::optional<AsciiForm> form = ToAsciiForm(text, conventions);
  if (!form) throw CalcError(CalcErrorKind::TypeMismatch);
  if (const std::optional<double> value = ParseAscii(form->text, form->separator)) return *value;
  throw CalcError(CalcErrorKind::TypeMismatch);
}

}  // namespace

NumberConventions NumberConventions::LatinDigits() const {
  if (zeroDigit == U'0') return *this;
  NumberConventions latin(latinDecimalSeparator, U'0', negativeSign);
  latin.groupSeparator = latinGroupSeparator;
  latin.latinDecimalSeparator = latinDecimalSeparator;
  latin.latinGroupSeparator = latinGroupSeparator;
  return latin;
}

std::string_view TrimNumberBlanks(std::string_view text) {
  return TrimBlanks(text);
}

double ParseNumber(std::string_view text, const NumberConventions& conventions) {
  assert(!conventions.decimalSeparator.empty());
  // With a separator of one byte, as nearly every locale's, the separator is
  // one comparison and the fast path calls nothing.
  if (UsesAsciiNotation(conventions) && conventions.decimalSeparator.size() == 1) [[likely]] {
    if (const std::optional<double> value = ParseAscii(text, conventions.decimalSeparator)) {
      [[likely]] return *value;
    }
  }
  return ParseOtherForms(text, conventions);
}

std::string LocalizeNumberText(std::string_view cText, const NumberConventions& conventions) {
  std::string text;
  text.reserve(cText.size() + conventions.decimalSeparator.size());
  for (const char c : cText) {
    if (c == '.') {
      text.append(conventions.decimalSeparator);
    } else if (IsDigit(c) && conventions.zeroDigit != U'0') {
      text.append(LocaleDigit(conventions, c - '0'));
    } else {
      text.push_back(c);
    }
  }
  return text;
}

std::string FormatNumber(double value, const NumberConventions& conventions) {
  assert(std::isfinite(value));
  if (value == 0) return LocalizeNumberText("0", conventions);  // negative zero included

  // C's %.15g: correctly rounded to 15 significant digits, trailing zeros
  // removed, exponent form when the exponent is below -4 or at least 15.
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  assert(ec == std::errc());

  // Well inside the positional range there is no exponent to capitalise.
  const double magnitude = std::fabs(value);
  if (magnitude < 1e-4 || magnitude >= 1e14) std::replace(buffer, end, 'e', 'E');
  const std::string_view cText(buffer, static_cast<std::size_t>(end - buffer));
  // Most locales write ASCII digits and a one-byte separator: a byte swap will do.
  if (conventions.zeroDigit == U'0' && conventions.decimalSeparator.size() == 1) [[likely]] {
    const char separator = conventions.decimalSeparator.front();
    if (separator != '.') {
      if (auto* point = static_cast<char*>(std::memchr(buffer, '.', cText.size()))) {
        *point = separator;
      }
    }
    return std::string(cText);
  }
  return LocalizeNumberText(cText, conventions);
}

std::string FormatRoundTrip(double value, const NumberConventions& conventions) {
  assert(std::isfinite(value));
  if (value == 0) return LocalizeNumberText("0", conventions);
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  assert(ec == std::errc());
  std::replace(buffer, end, 'e', 'E');
  return LocalizeNumberText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)),
                            conventions);
}

std::string FormatRounded(double value, int digits, const NumberConventions& conventions) {
  assert(std::isfinite(value) && digits >= 1 && digits <= 15);
  if (value == 0) return LocalizeNumberText("0", conventions);
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  assert(ec == std::errc());
  std::replace(buffer, end, 'e', 'E');
  return LocalizeNumberText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)),
                            conventions);
}

}  // namespace stagecalc
