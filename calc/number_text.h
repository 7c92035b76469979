// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>

namespace stagecalc {

// How the user's locale writes a number, handed in as data: nothing here reads
// the C locale, which the GUI toolkit sets from the environment. The views must
// outlive every call that is given them.
struct NumberConventions {
  std::string_view decimalSeparator = ".";  // UTF-8, not empty
  // The locale's digit zero; its digits are the ten code points from it. Texts
  // may use either these or ASCII digits, not both in one number.
  char32_t zeroDigit = U'0';
  // Read as well as '-' (Qt's Arabic locales write U+061C '-', Persian U+200E U+2212).
  std::string_view negativeSign = "-";

  NumberConventions() = default;
  // Most locales differ only in the separator.
  NumberConventions(std::string_view separator) : decimalSeparator(separator) {}  // NOLINT
  NumberConventions(const char* separator) : decimalSeparator(separator) {}       // NOLINT
  NumberConventions(std::string_view separator, char32_t zero, std::string_view negative)
      : decimalSeparator(separator), zeroDigit(zero), negativeSign(negative) {}
};

// Reads an optional sign, digits with at most one decimal separator among or
// before them, and an optional exponent (E or e, optional sign, digits), with
// blanks (spaces, tabs) allowed around it. Returns the nearest double.
// Throws CalcError: TypeMismatch for any other text (empty, grouping, currency,
// hex, "inf", "nan", digits of another script, ASCII and the locale's digits
// mixed, ...), Overflow when the magnitude is beyond the largest finite double.
// Too small a magnitude gives zero or a subnormal, without error. Runs in time
// linear in the text's length.
double ParseNumber(std::string_view text, const NumberConventions& conventions);

// Writes the value rounded to 15 significant digits with trailing zeros removed:
// positional notation from 1E-4 up to (not including) 1E+15, exponent form
// ("1.5E+16", "1E-05") outside it, as C's %.15G chooses, in the locale's digits
// and separator. Negative zero is "0". The value must be finite.
std::string FormatNumber(double value, const NumberConventions& conventions);

// The shortest text that reads back as exactly this value, in the locale's
// notation: for values a user may retype and expect the same bits from.
std::string FormatRoundTrip(double value, const NumberConventions& conventions);

// A number written in C form ("0.975", "-1E-05") in the locale's notation:
// its separator and digits.
std::string LocalizeNumberText(std::string_view cText, const NumberConventions& conventions);

}  // namespace stagecalc
