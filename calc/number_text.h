#pragma once

#include <string>
#include <string_view>

namespace stagecalc {

// Conversions between a field's text and a double. The decimal separator is the
// user's locale's (UTF-8, not empty); nothing here reads the C locale, which the
// GUI toolkit sets from the environment.

// Reads an optional sign, digits with at most one decimal separator among or
// before them, and an optional exponent (E or e, optional sign, digits), with
// blanks (spaces, tabs) allowed around it. Returns the nearest double.
// Throws CalcError: TypeMismatch for any other text (empty, grouping, currency,
// hex, "inf", "nan", non-ASCII digits, ...), Overflow when the magnitude is
// beyond the largest finite double. Too small a magnitude gives zero or a
// subnormal, without error. Runs in time linear in the text's length.
double ParseNumber(std::string_view text, std::string_view decimalSeparator);

// Writes the value rounded to 15 significant digits with trailing zeros removed:
// positional notation from 1E-4 up to (not including) 1E+15, exponent form
// ("1.5E+16", "1E-05") outside it, as C's %.15G chooses. Negative zero is "0".
// The value must be finite.
std::string FormatNumber(double value, std::string_view decimalSeparator);

}  // namespace stagecalc
