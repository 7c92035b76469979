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
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
  if (text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back()))) return text;
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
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
std::optional<Decimal> ReadDecimal(std::string_view number, std::string_view separator) {
  Decimal d;
  const char* p = number.data();
  const char* const end = p + number.size();
  const auto readDigits = [&] {
    const char* const first = p;
    for (; p != end && IsDigit(*p); ++p) {
      d.mantissa = d.mantissa * 10 + static_cast<unsigned>(*p - '0');  // wraps only past 19 digits
      if (d.significantDigits != 0 || *p != '0') ++d.significantDigits;
    }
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
std::optional<double> ExactValue(const Decimal& d) {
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

double ParseAscii(std::string_view text, std::string_view separator) {
  std::string_view number = TrimBlanks(text);
  const std::optional<Decimal> decimal = ReadDecimal(number, separator);
  if (!decimal) throw CalcError(CalcErrorKind::TypeMismatch);
  if (const std::optional<double> value = ExactValue(*decimal)) [[likely]] {
    return *value;
  }
  if (number.front() == '+') number.remove_prefix(1);  // from_chars takes '-' but no '+'
  const std::size_t at = separator == "." ? std::string_view::npos : number.find(separator);
  if (at == std::string_view::npos) return ConvertCForm(number, *decimal);
  std::string cForm;
  cForm.reserve(number.size());
  cForm.append(number.substr(0, at)).push_back('.');
  cForm.append(number.substr(at + separator.size()));
  return ConvertCForm(cForm, *decimal);
}

// UTF-8 of one code point of the Basic Multilingual Plane, where every
// locale's digits lie.
std::string EncodeUtf8(char32_t c) {
  assert(c < 0x10000);
  std::string bytes;
  if (c < 0x80) {
    bytes.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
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

// The text with the locale's own digits and minus sign put as ASCII, so that
// the one grammar below reads it; nullopt when it mixes the two kinds of digit.
std::optional<std::string> ToAsciiNotation(std::string_view text,
                                           const NumberConventions& conventions) {
  std::string digits[10];
  for (int d = 0; d < 10; ++d) digits[d] = LocaleDigit(conventions, d);
  text = TrimBlanks(text);
  std::string ascii;
  ascii.reserve(text.size());
  if (conventions.negativeSign != "-" && text.starts_with(conventions.negativeSign)) {
    ascii.push_back('-');
    text.remove_prefix(conventions.negativeSign.size());
  }
  bool asciiDigits = false;
  bool localeDigits = false;
  for (std::size_t i = 0; i < text.size();) {
    if (IsDigit(text[i])) asciiDigits = true;
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      const auto* digit =
          std::find_if(std::begin(digits), std::end(digits),
                       [&](const std::string& d) { return text.substr(i).starts_with(d); });
      if (digit != std::end(digits)) {
        localeDigits = true;
        ascii.push_back(static_cast<char>('0' + (digit - std::begin(digits))));
        i += digit->size();
        continue;
      }
    }
    ascii.push_back(text[i++]);
  }
  if (asciiDigits && localeDigits) return std::nullopt;
  return ascii;
}

}  // namespace

double ParseNumber(std::string_view text, const NumberConventions& conventions) {
  assert(!conventions.decimalSeparator.empty());
  if (UsesAsciiNotation(conventions)) [[likely]] {
    return ParseAscii(text, conventions.decimalSeparator);
  }
  const std::optional<std::string> ascii = ToAsciiNotation(text, conventions);
  if (!ascii) throw CalcError(CalcErrorKind::TypeMismatch);
  return ParseAscii(*ascii, conventions.decimalSeparator);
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

}  // namespace stagecalc
