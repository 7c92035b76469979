// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "calc/number_text.h"

namespace stagecalc {
namespace {

// One expectation for FormatNumber: a value, the decimal separator to write, and the exact text.
// The separator may be several bytes, as the U+066B case shows.
struct FormatCase {
  double value;
  std::string_view separator;
  std::string_view expected;
};

// The cases cover the sign, negative zero written as "0", and rounding to 15 significant digits
// (1/3 gives fifteen 3s). Outside [1E-4, 1E+15) the text switches to exponent form with at least
// two exponent digits, such as "1E-05".
TEST(FormatNumberTest, WritesFifteenSignificantDigits) {
  const FormatCase cases[] = {
      {0.5, ".", "0.5"},
      {-3, ".", "-3"},
      {100, ".", "100"},
      {12.660750710001876, ".", "12.6607507100019"},
      {7.210234727089549, ".", "7.21023472708955"},
      {1.0 / 3.0, ".", "0.333333333333333"},
      {0.1 + 0.2, ".", "0.3"},
      {0, ".", "0"},
      {-0.0, ".", "0"},
      {-0.25, ".", "-0.25"},
      {12.5, ",", "12,5"},
      {-1.0 / 3.0, ",", "-0,333333333333333"},
      {2.5, "\u066B", "2\u066B5"},
      // The positional range ends below 1E+15, after rounding to 15 digits.
      {999999999999999, ".", "999999999999999"},
      {999999999999999.4, ".", "999999999999999"},
      {999999999999999.6, ".", "1E+15"},
      {1e15, ".", "1E+15"},
      {1.5e16, ".", "1.5E+16"},
      {-1.5e16, ",", "-1,5E+16"},
      {1.7976931348623157e308, ".", "1.79769313486232E+308"},
      // ... and starts at 1E-4.
      {0.0001, ".", "0.0001"},
      {0.000123456789012345678, ".", "0.000123456789012346"},
      {0.00009999999999999999, ".", "0.0001"},
      {0.00001, ".", "1E-05"},
      {-2.5e-7, ",", "-2,5E-07"},
      {0x1p-1074, ".", "4.94065645841247E-324"},
  };
  for (const FormatCase& c : cases) {
    // Streaming the value names the failing case.
    EXPECT_EQ(FormatNumber(c.value, c.separator), c.expected) << "value " << c.value;
  }
}

TEST(FormatNumberTest, RoundTripsThroughParseNumber) {
  // Each value has at most 15 significant digits, so the 15-digit text reads back exactly.
  for (const double value : {12.6607507100019, 1e-5, 123456789012345.0, 1.5e16, 0.1}) {
    EXPECT_EQ(ParseNumber(FormatNumber(value, ","), ","), value);
  }
}

// FormatRoundTrip must give back the same double even for 12.660750710001876, which FormatNumber
// rounds away, yet short values such as 1.66 keep their short text.
TEST(FormatNumberTest, RoundTripTextReadsBackToTheSameBits) {
  for (const double value : {1.0149367088607596, 12.660750710001876, 0.1, 1e-7, 2.5e16, -3.0}) {
    for (const char* separator : {".", ","}) {
      EXPECT_EQ(ParseNumber(FormatRoundTrip(value, separator), separator), value);
    }
  }
  EXPECT_EQ(FormatRoundTrip(1.66, ","), "1,66");
  EXPECT_EQ(FormatRoundTrip(0.0, "."), "0");
}

}  // namespace
}  // namespace stagecalc
