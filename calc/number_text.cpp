#include "calc/number_text.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "calc/calc_error.h"

namespace stagecalc {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
  return first < last ? std::string_view(first, last) : std::string_view();
}

// A text that passed the grammar, rewritten for std::from_chars: no '+', '.' as
// the separator. decimalExponent is the power of ten of its leading non-zero
// digit (saturated), which tells an overflow from an underflow.
struct CheckedNumber {
  std::string ascii;
  bool negative = false;
  std::int64_t decimalExponent = 0;
};

constexpr std::int64_t kExponentCap = 1'000'000'000;  // far beyond any double's range

// Returns false when the text is not a number under the grammar.
bool CheckGrammar(std::string_view text, std::string_view separator, CheckedNumber& out) {
  std::string& ascii = out.ascii;
  ascii.reserve(text.size());
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    out.negative = text[i] == '-';
    if (out.negative) ascii.push_back('-');
    ++i;
  }

  std::int64_t mantissaDigits = 0;
  std::int64_t integerDigits = 0;  // significant digits before the separator
  std::int64_t leadingFractionZeros = 0;
  bool seenSeparator = false;
  bool seenNonZero = false;
  while (i < text.size()) {
    if (IsDigit(text[i])) {
      seenNonZero = seenNonZero || text[i] != '0';
      if (!seenSeparator && seenNonZero) ++integerDigits;
      if (seenSeparator && !seenNonZero) ++leadingFractionZeros;
      ascii.push_back(text[i]);
      ++mantissaDigits;
      ++i;
    } else if (!seenSeparator && text.substr(i).starts_with(separator)) {
      // A separator must be followed by a digit: ".5" reads, "5." does not.
      i += separator.size();
      if (i >= text.size() || !IsDigit(text[i])) return false;
      seenSeparator = true;
      ascii.push_back('.');
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;

  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ascii.push_back('e');
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ascii.push_back(text[i]);
      ++i;
    }
    const std::size_t firstExponentDigit = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
      ascii.push_back(text[i]);
    }
    if (i == firstExponentDigit) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return false;

  const std::int64_t leadingPower =
      integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
  out.decimalExponent = leadingPower + exponent;
  return true;
}

}  // namespace

double ParseNumber(std::string_view text, std::string_view decimalSeparator) {
  assert(!decimalSeparator.empty());
  CheckedNumber number;
  if (!CheckGrammar(TrimBlanks(text), decimalSeparator, number)) {
    throw CalcError(CalcErrorKind::TypeMismatch);
  }
  double value = 0;
  const char* const first = number.ascii.data();
  const char* const last = first + number.ascii.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports overflow and underflow alike; the magnitude tells them apart.
    if (number.decimalExponent >= 0) throw CalcError(CalcErrorKind::Overflow);
    return number.negative ? -0.0 : 0.0;
  }
  if (ec != std::errc() || end != last || !std::isfinite(value)) {
    throw CalcError(CalcErrorKind::TypeMismatch);  // unreachable after the grammar check
  }
  return value;
}

std::string FormatNumber(double value, std::string_view decimalSeparator) {
  assert(std::isfinite(value));
  if (value == 0) return "0";  // negative zero included

  constexpr int kSignificantDigits = 15;
  // "-d.dddddddddddddde+XX": correctly rounded to 15 significant digits.
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, kSignificantDigits - 1);
  assert(ec == std::errc());
  const std::string_view scientific(buffer, end);

  const bool negative = scientific.front() == '-';
  const std::size_t exponentMark = scientific.find('e');
  std::string digits;  // the significant digits, without the point
  for (char c : scientific.substr(0, exponentMark)) {
    if (IsDigit(c)) digits.push_back(c);
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  const std::string_view exponentText = scientific.substr(exponentMark + 1);  // "+15", "-05"
  int exponent = 0;
  std::from_chars(exponentText.data() + (exponentText.front() == '+'),
                  exponentText.data() + exponentText.size(), exponent);

  std::string text;
  if (negative) text.push_back('-');
  if (exponent >= kSignificantDigits || exponent < -4) {
    text.push_back(digits.front());
    if (digits.size() > 1) text.append(decimalSeparator).append(digits, 1);
    text.push_back('E');
    text.append(exponentText);
  } else if (exponent >= 0) {
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
      text.append(digits).append(integerDigits - digits.size(), '0');
    } else {
      text.append(digits, 0, integerDigits).append(decimalSeparator).append(digits, integerDigits);
    }
  } else {
    text.append("0").append(decimalSeparator);
    text.append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  }
  return text;
}

}  // namespace stagecalc
