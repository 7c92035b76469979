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
  // The mark that groups digits ("," here, "." under de_DE); never read, only
  // named when a text uses it as a separator. Empty when unknown.
  std::string_view groupSeparator;
  // Where the locale's own digits are not ASCII, its notation in ASCII digits
  // (CLDR's "latn" numbering system): "." and "," for ar_EG and fa_IR, "," and
  // "." for ar_LB. Most keyboards there type ASCII digits, so a number in them
  // reads with this separator (or the locale's own). Unused when zeroDigit is '0'.
  std::string_view latinDecimalSeparator = ".";
  std::string_view latinGroupSeparator = ",";

  NumberConventions() = default;
  // Most locales differ only in the separator.
  NumberConventions(std::string_view separator) : decimalSeparator(separator) {}  // NOLINT
  NumberConventions(const char* separator) : decimalSeparator(separator) {}       // NOLINT
  NumberConventions(std::string_view separator, char32_t zero, std::string_view negative)
      : decimalSeparator(separator), zeroDigit(zero), negativeSign(negative) {}

  // The notation of ASCII digits in this locale: these conventions themselves
  // where the locale's digits are ASCII, else the Latin separators.
  NumberConventions LatinDigits() const;
};

// Reads an optional sign, digits with at most one decimal separator among or
// before them, and an optional exponent (E or e, optional sign, digits), with
// blanks allowed around it (see TrimNumberBlanks). Returns the nearest double.
// Full-width forms (U+FF10-U+FF19, U+FF0E, U+FF0C, U+FF0B, U+FF0D, U+FF25,
// U+FF45, U+3000) read as their ASCII counterparts, and may mix with them.
// Under a locale whose digits are not ASCII, a number in ASCII digits takes the
// Latin separator or the locale's own; one in the locale's digits, its own.
// Throws CalcError: TypeMismatch for any other text (empty, grouping, currency,
// hex, "inf", "nan", digits of another script, ASCII and the locale's digits
// mixed, a blank or line break inside, ...), Overflow when the magnitude is
// beyond the largest finite double. Too small a magnitude gives zero or a
// subnormal, without error. Runs in time linear in the text's length.
double ParseNumber(std::string_view text, const NumberConventions& conventions);

// The text without the blanks that may surround a number: spaces, tabs, line
// breaks (as a spreadsheet's cell arrives: "0.98\r\n"), the no-break spaces
// U+00A0, U+2007, U+202F and the ideographic space U+3000.
std::string_view TrimNumberBlanks(std::string_view text);

// Writes the value rounded to 15 significant digits with trailing zeros removed:
// positional notation from 1E-4 up to (not including) 1E+15, exponent form
// ("1.5E+16", "1E-05") outside it, as C's %.15G chooses, in the locale's digits
// and separator. Negative zero is "0". The value must be finite.
std::string FormatNumber(double value, const NumberConventions& conventions);

// The shortest text that reads back as exactly this value, in the locale's
// notation: for values a user may retype and expect the same bits from.
std::string FormatRoundTrip(double value, const NumberConventions& conventions);

// The value rounded to `digits` significant digits (1 to 15), for reading at a
// glance in a chart or a table, in the locale's notation; trailing zeros
// removed, exponent form as C's %G chooses it. The value must be finite.
std::string FormatRounded(double value, int digits, const NumberConventions& conventions);

// A number written in C form ("0.975", "-1E-05") in the locale's notation:
// its separator and digits.
std::string LocalizeNumberText(std::string_view cText, const NumberConventions& conventions);

}  // namespace stagecalc
