// SPDX-License-Identifier: Apache-2.0
// Differential fuzzer of ParseNumber, with "." and with "," as the separator:
// every text it reads must be a number to an independent grammar check and have
// the value C's strtod gives; every text it refuses must not be a number. Blanks
// around it (line breaks and no-break spaces among them) are trimmed and
// full-width forms made ASCII first. Under Arabic conventions a text must read
// as its ASCII digit form does. Runs in the "C" locale: nothing here calls
// setlocale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "calc/calc_error.h"
#include "calc/number_text.h"

namespace {

using stagecalc::CalcError;
using stagecalc::CalcErrorKind;

[[noreturn]] void Fail(const char* what, std::string_view text, std::string_view separator) {
  std::fprintf(stderr, "%s: \"%.*s\" with separator \"%.*s\"\n", what,
               static_cast<int>(text.size()), text.data(), static_cast<int>(separator.size()),
               separator.data());
  std::abort();
}

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The code point of the UTF-8 sequence of 2 or 3 bytes at text[i], and its
// length; 0 and 1 for anything else, overlong forms among them.
std::pair<char32_t, std::size_t> CodePointAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) {
    return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
  };
  const bool next1 = (byte(1) & 0xC0) == 0x80, next2 = (byte(2) & 0xC0) == 0x80;
  if ((byte(0) & 0xE0) == 0xC0 && next1) {
    const auto c = static_cast<char32_t>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
    if (c >= 0x80) return {c, 2};
  } else if ((byte(0) & 0xF0) == 0xE0 && next1 && next2) {
    const auto c = static_cast<char32_t>(((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) |
                                         (byte(2) & 0x3F));
    if (c >= 0x800) return {c, 3};
  }
  return {0, 1};
}

bool IsBlankCodePoint(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x00A0 || c == 0x2007 ||
         c == 0x202F || c == 0x3000;
}

// The text without blanks at either end, found by decoding it from the front.
std::string_view Trimmed(std::string_view text) {
  std::size_t first = 0, last = 0;  // the non-blank span [first, last)
  bool seen = false;
  for (std::size_t i = 0; i < text.size();) {
    auto [c, length] = CodePointAt(text, i);
    if (length == 1) {  // ASCII, or a byte of no code point (U+FFFD)
      const auto byte = static_cast<unsigned char>(text[i]);
      c = byte < 0x80 ? byte : 0xFFFD;
    }
    if (!IsBlankCodePoint(c)) {
      if (!seen) first = i;
      seen = true;
      last = i + length;
    }
    i += length;
  }
  return seen ? text.substr(first, last - first) : std::string_view();
}

// Full-width forms U+FF01-U+FF5E stand U+FEE0 above their ASCII counterparts;
// the digits, the signs, the full stop, the comma and the two E's are read.
std::string FullWidthMadeAscii(std::string_view text) {
  std::string ascii;
  for (std::size_t i = 0; i < text.size();) {
    const auto [c, length] = CodePointAt(text, i);
    const bool read = (c >= 0xFF10 && c <= 0xFF19) || c == 0xFF0E || c == 0xFF0C || c == 0xFF0B ||
                      c == 0xFF0D || c == 0xFF25 || c == 0xFF45;
    if (read) {
      ascii.push_back(static_cast<char>(c - 0xFEE0));
    } else {
      ascii.append(text.substr(i, length));
    }
    i += length;
  }
  return ascii;
}

// The grammar, read off by splitting the text at its parts rather than scanning
// it; `number` is trimmed and in ASCII form.
bool IsNumber(std::string_view number, std::string_view separator) {
  const std::size_t exponentMark = number.find_first_of("Ee");
  if (exponentMark != std::string_view::npos) {
    std::string_view exponent = number.substr(exponentMark + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
    if (exponent.empty() || !AllDigits(exponent)) return false;
    number = number.substr(0, exponentMark);
  }
  if (!number.empty() && (number[0] == '+' || number[0] == '-')) number.remove_prefix(1);
  const std::size_t at = number.find(separator);
  if (at == std::string_view::npos) return !number.empty() && AllDigits(number);
  const std::string_view before = number.substr(0, at);
  const std::string_view after = number.substr(at + separator.size());
  return AllDigits(before) && !after.empty() && AllDigits(after);
}

// strtod's reading of a trimmed ASCII form with its separator turned into '.'.
double ReferenceValue(std::string_view number, std::string_view separator) {
  std::string c(number);
  if (const std::size_t at = c.find(separator); at != std::string::npos) {
    c.replace(at, separator.size(), ".");
  }
  char* end = nullptr;
  const double value = std::strtod(c.c_str(), &end);
  if (end != c.c_str() + c.size()) Fail("strtod stopped early", number, separator);
  return value;
}

void Check(std::string_view text, std::string_view separator) {
  const std::string number = FullWidthMadeAscii(Trimmed(text));
  const bool isNumber = IsNumber(number, separator);
  try {
    const double value = stagecalc::ParseNumber(text, separator);
    if (!isNumber) Fail("read a text that is not a number", text, separator);
    const double expected = ReferenceValue(number, separator);
    if (std::memcmp(&value, &expected, sizeof value) != 0)
      Fail("value differs from strtod", text, separator);
  } catch (const CalcError& error) {
    if (error.Kind() == CalcErrorKind::Overflow) {
      if (!isNumber || !std::isinf(ReferenceValue(number, separator))) {
        Fail("overflow that is not one", text, separator);
      }
    } else if (error.Kind() != CalcErrorKind::TypeMismatch || isNumber) {
      Fail("refused a number", text, separator);
    }
  }
}

// What ParseNumber gives, or the kind of failure as a negative number.
double Outcome(std::string_view text, const stagecalc::NumberConventions& conventions) {
  try {
    return stagecalc::ParseNumber(text, conventions);
  } catch (const CalcError& error) {
    return -1000.0 - static_cast<int>(error.Kind());
  }
}

// Under Arabic conventions a text reads as the same text with its Arabic-Indic
// (and full-width) digits made ASCII, unless it mixes Arabic-Indic digits with
// ASCII ones. In Arabic-Indic digits the separator is U+066B; in ASCII ones it
// is "." or U+066B, as in ar_EG.
void CheckLocaleDigits(std::string_view text) {
  static const stagecalc::NumberConventions arabic("\u066B", U'\u0660', "\u061C-");
  if (Trimmed(text).starts_with("\u061C-")) return;  // the locale's own minus sign
  const std::string plain = FullWidthMadeAscii(text);
  std::string ascii;
  bool localeDigits = false, asciiDigits = false;
  for (std::size_t i = 0; i < plain.size();) {
    const auto lead = static_cast<unsigned char>(plain[i]);
    const auto next = i + 1 < plain.size() ? static_cast<unsigned char>(plain[i + 1]) : 0;
    if (lead == 0xD9 && next >= 0xA0 && next <= 0xA9) {
      ascii.push_back(static_cast<char>('0' + (next - 0xA0)));
      localeDigits = true;
      i += 2;
      continue;
    }
    asciiDigits |= plain[i] >= '0' && plain[i] <= '9';
    ascii.push_back(plain[i++]);
  }
  double expected = -1000.0 - static_cast<int>(CalcErrorKind::TypeMismatch);
  if (localeDigits && !asciiDigits) {
    expected = Outcome(ascii, "\u066B");
  } else if (!localeDigits) {
    if (const std::size_t at = ascii.find("\u066B"); at != std::string::npos) {
      ascii.replace(at, 2, ".");
    }
    expected = Outcome(ascii, ".");
  }
  const double got = Outcome(text, arabic);
  if (std::memcmp(&got, &expected, sizeof got) != 0)
    Fail("locale digits read wrongly", text, "\u066B");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text, ".");
  Check(text, ",");
  CheckLocaleDigits(text);
  return 0;
}
