// SPDX-License-Identifier: Apache-2.0
#include "calc/number_text.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Where the separator first occurs, or npos. Most separators are one byte: for
// those a plain loop beats memchr and the general substring search.
std::size_t FindSeparator(std::string_view text, std::string_view separator) {
  if (separator.size() != 1) return text.find(separator);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == separator.front()) return i;
  }
  return std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view text) {
  if (text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back()))) return text;
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Whether a number in C form that from_chars found out of range is too large
// rather than too small. Out of range means beyond 1.8E+308 or below 2.5E-324,
// so the power of ten of its leading non-zero digit has the sign that tells.
bool TooLarge(std::string_view cForm) {
  const std::size_t exponentMark = std::min(cForm.find_first_of("Ee"), cForm.size());
  const std::string_view mantissa = cForm.substr(0, exponentMark);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t leading = mantissa.find_first_of("123456789");
  if (leading == std::string_view::npos) return false;  // zero is never out of range
  const auto distance = static_cast<std::int64_t>(point) - static_cast<std::int64_t>(leading);
  const std::int64_t power = leading < point ? distance - 1 : distance;

  constexpr std::int64_t kCap = 1'000'000'000;  // saturates far beyond any double's range
  const std::string_view exponentText = cForm.substr(std::min(exponentMark + 1, cForm.size()));
  std::int64_t exponent = 0;
  for (const char c : exponentText) {
    if (IsDigit(c)) exponent = std::min(exponent * 10 + (c - '0'), kCap);
  }
  if (exponentText.starts_with('-')) exponent = -exponent;
  return power + exponent >= 0;
}

// Converts a text in the C form that std::from_chars reads: no '+', no blanks,
// '.' as the separator. Its pattern, C's strtod's in the "C" locale without
// '+', blanks or hexadecimal, is
//   [-] (digits [. digits] | digits . | . digits) [(e|E) [+-] digits]  |  [-] inf, nan ...
// and it stops before anything else, an incomplete exponent included. The
// grammar is that pattern less "inf"/"nan" and a point with no digit after it.
double ConvertCForm(std::string_view cForm) {
  const std::size_t point = FindSeparator(cForm, ".");
  if (point != std::string_view::npos &&
      (point + 1 == cForm.size() || !IsDigit(cForm[point + 1]))) {
    throw CalcError(CalcErrorKind::TypeMismatch);  // "5.", "5.e3", "."
  }
  double value = 0;
  const char* const last = cForm.data() + cForm.size();
  const auto [end, ec] = std::from_chars(cForm.data(), last, value, std::chars_format::general);
  if (end == last && ec == std::errc() && std::isfinite(value)) [[likely]] {
    return value;
  }
  if (end != last || ec != std::errc::result_out_of_range) {
    throw CalcError(CalcErrorKind::TypeMismatch);  // not all read, nothing read, "inf", "nan"
  }
  // from_chars reports overflow and underflow alike; the magnitude tells them apart.
  if (TooLarge(cForm)) throw CalcError(CalcErrorKind::Overflow);
  return cForm.front() == '-' ? -0.0 : 0.0;
}

// The same, for a number whose separator is not '.': rewritten first.
double ConvertWithSeparator(std::string_view number, std::string_view separator) {
  // A full stop is no separator here, but from_chars would take it for one.
  if (FindSeparator(number, ".") != std::string_view::npos) {
    throw CalcError(CalcErrorKind::TypeMismatch);
  }
  const std::size_t at = FindSeparator(number, separator);
  if (at == std::string_view::npos) return ConvertCForm(number);
  std::string rewritten;
  rewritten.reserve(number.size());
  rewritten.append(number.substr(0, at)).push_back('.');
  rewritten.append(number.substr(at + separator.size()));
  return ConvertCForm(rewritten);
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

inline double ParseAscii(std::string_view text, std::string_view decimalSeparator) {
  std::string_view number = TrimBlanks(text);
  // from_chars takes a '-' but no '+'.
  if (!number.empty() && number.front() == '+') {
    number.remove_prefix(1);
    if (!number.empty() && number.front() == '-') throw CalcError(CalcErrorKind::TypeMismatch);
  }
  const bool cSeparator = decimalSeparator.size() == 1 && decimalSeparator.front() == '.';
  return cSeparator ? ConvertCForm(number) : ConvertWithSeparator(number, decimalSeparator);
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
