// SPDX-License-Identifier: Apache-2.0
// Differential fuzzer of ParseNumber, with "." and with "," as the separator:
// every text it reads must be a number to an independent grammar check and have
// the value C's strtod gives; every text it refuses must not be a number.
// Runs in the "C" locale: nothing here calls setlocale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The grammar, read off by splitting the text at its parts rather than scanning it.
bool IsNumber(std::string_view text, std::string_view separator) {
  std::string_view number = Trimmed(text);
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

// strtod's reading of the text with its separator turned into '.'.
double ReferenceValue(std::string_view text, std::string_view separator) {
  std::string c(Trimmed(text));
  if (const std::size_t at = c.find(separator); at != std::string::npos) {
    c.replace(at, separator.size(), ".");
  }
  char* end = nullptr;
  const double value = std::strtod(c.c_str(), &end);
  if (end != c.c_str() + c.size()) Fail("strtod stopped early", text, separator);
  return value;
}

void Check(std::string_view text, std::string_view separator) {
  const bool isNumber = IsNumber(text, separator);
  try {
    const double value = stagecalc::ParseNumber(text, separator);
    if (!isNumber) Fail("read a text that is not a number", text, separator);
    const double expected = ReferenceValue(text, separator);
    if (std::memcmp(&value, &expected, sizeof value) != 0)
      Fail("value differs from strtod", text, separator);
  } catch (const CalcError& error) {
    if (error.Kind() == CalcErrorKind::Overflow) {
      if (!isNumber || !std::isinf(ReferenceValue(text, separator))) {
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
// digits made ASCII, unless it mixes the two kinds of digit.
void CheckLocaleDigits(std::string_view text) {
  static const stagecalc::NumberConventions arabic("\u066B", U'\u0660', "\u061C-");
  if (Trimmed(text).starts_with("\u061C-")) return;  // the locale's own minus sign
  std::string ascii;
  bool localeDigits = false, asciiDigits = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (lead == 0xD9 && next >= 0xA0 && next <= 0xA9) {
      ascii.push_back(static_cast<char>('0' + (next - 0xA0)));
      localeDigits = true;
      i += 2;
      continue;
    }
    asciiDigits |= text[i] >= '0' && text[i] <= '9';
    ascii.push_back(text[i++]);
  }
  const double got = Outcome(text, arabic);
  const double expected = localeDigits && asciiDigits
                              ? -1000.0 - static_cast<int>(CalcErrorKind::TypeMismatch)
                              : Outcome(ascii, "\u066B");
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
