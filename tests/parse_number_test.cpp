// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "outcome.h"

namespace stagecalc {
namespace {

using testing::Describe;
using testing::Outcome;
using testing::OutcomeOf;
using testing::SameOutcome;
constexpr auto kTypeMismatch = CalcErrorKind::TypeMismatch;
constexpr auto kOverflow = CalcErrorKind::Overflow;

struct ParseCase {
  std::string text;
  std::string_view separator;
  Outcome expected;
};

TEST(ParseNumberTest, AcceptsTheGrammarAndRejectsEverythingElse) {
  const ParseCase cases[] = {
      // Plain numbers, signs, separators, exponents.
      {"0.975", ".", 0.975},
      {"2.11", ".", 2.11},
      {"-2", ".", -2.0},
      {"+2.5", ".", 2.5},
      {".5", ".", 0.5},
      {"-.5", ".", -0.5},
      {"007", ".", 7.0},
      {"1E-3", ".", 0.001},
      {"1e3", ".", 1000.0},
      {"2.5e+2", ".", 250.0},
      {"0", ".", 0.0},
      {"-0", ".", -0.0},
      {" \t2.46 \t", ".", 2.46},  // surrounding blanks
      // Comma locale: the comma is the separator and the full stop is nothing.
      {"0,975", ",", 0.975},
      {",5", ",", 0.5},
      {"0.975", ",", kTypeMismatch},
      {"1.000,5", ",", kTypeMismatch},
      // A separator of more than one byte (U+066B, Arabic decimal separator).
      {"2\u066B5", "\u066B", 2.5},
      // Range.
      {"1e400", ".", kOverflow},
      {"-1e400", ".", kOverflow},
      {"1e-400", ".", 0.0},
      {"-1e-400", ".", -0.0},
      {"0e999999999999999999999", ".", 0.0},
      {"1e-999999999999999999999", ".", 0.0},
      {"1e999999999999999999999", ".", kOverflow},
      {"0.000001e310", ".", 1e304},
      {"123456e-320", ".", 123456e-320},  // subnormal
      // Not numbers.
      {"", ".", kTypeMismatch},
      {"  ", ".", kTypeMismatch},
      {"abc", ".", kTypeMismatch},
      {"2.46x", ".", kTypeMismatch},
      {".", ".", kTypeMismatch},
      {"5.", ".", kTypeMismatch},
      {"-", ".", kTypeMismatch},
      {"+-1", ".", kTypeMismatch},
      {"1e", ".", kTypeMismatch},
      {"1e+", ".", kTypeMismatch},
      {"e5", ".", kTypeMismatch},
      {"1.2.3", ".", kTypeMismatch},
      {"1,000", ".", kTypeMismatch},  // no digit grouping
      {"1 000", ".", kTypeMismatch},
      {"$5", ".", kTypeMismatch},
      {"5€", ".", kTypeMismatch},
      {"0x10", ".", kTypeMismatch},
      {"&H10", ".", kTypeMismatch},
      {"inf", ".", kTypeMismatch},
      {"-infinity", ".", kTypeMismatch},
      {"nan", ".", kTypeMismatch},
      {"\xd9\xa1", ".", kTypeMismatch},    // Arabic-Indic digit one
      {"\U0001D7CF", ".", kTypeMismatch},  // mathematical bold digit one
      {std::string("1\0", 2), ".", kTypeMismatch},
      {"\v1", ".", kTypeMismatch},  // a vertical tab is no blank
      // A spreadsheet's cell, and other blanks around a number: line breaks,
      // no-break spaces, the ideographic space.
      {"0.98\n", ".", 0.98},
      {"0.98\r\n", ".", 0.98},
      {"\r\n\t0.98\n\n", ".", 0.98},
      {"0,98\r\n", ",", 0.98},
      {"1\n", ".", 1.0},
      {"2\u00A0", ".", 2.0},
      {"\u202F2,5\u2007", ",", 2.5},
      {"\u30002.46\u3000", ".", 2.46},
      {"\n", ".", kTypeMismatch},
      {"\u00A0\u3000", ".", kTypeMismatch},
      // Inside a number a blank is still no blank: no grouping, no line break.
      {"0.\n98", ".", kTypeMismatch},
      {"1\r\n2", ".", kTypeMismatch},
      {"1\u00A0000", ".", kTypeMismatch},
      {"1\u202F000,5", ",", kTypeMismatch},
      {"2\u30004", ".", kTypeMismatch},
      // Full-width forms read as ASCII, mixed with it or not; their comma and
      // full stop follow the rules of the ASCII ones.
      {"\uFF11", ".", 1.0},
      {"\uFF10\uFF0E\uFF19\uFF18", ".", 0.98},           // ０．９８
      {"\uFF12\uFF0C\uFF14\uFF16", ",", 2.46},           // ２，４６
      {"2.4\uFF16", ".", 2.46},                          // mixed with ASCII
      {"\uFF0D\uFF11\uFF25\uFF0B\uFF13", ".", -1000.0},  // －１Ｅ＋３
      {"\uFF0B\uFF11\uFF45\uFF0D\uFF13", ".", 0.001},    // ＋１ｅ－３
      {"\u3000\uFF11\uFF10\r\n", ".", 10.0},
      {"\uFF10\uFF0C\uFF19\uFF18", ".", kTypeMismatch},  // ０，９８ under a full stop
      {"\uFF10\uFF0E\uFF19\uFF18", ",", kTypeMismatch},  // ０．９８ under a comma
      {"\uFF11\uFF0C\uFF10\uFF10\uFF10", ".", kTypeMismatch},
      {"\uFF19\uFF18\uFF05", ".", kTypeMismatch},  // ９８％
      {"\uFF49\uFF4E\uFF46", ".", kTypeMismatch},  // ｉｎｆ
      {"\uFF11\uFF0E", ".", kTypeMismatch},
  };
  for (const ParseCase& c : cases) {
    const Outcome got = OutcomeOf([&] { return ParseNumber(c.text, c.separator); });
    EXPECT_TRUE(SameOutcome(got, c.expected))
        << "text \"" << c.text << "\" with separator \"" << c.separator << "\": got "
        << Describe(got) << ", expected " << Describe(c.expected);
  }
}

TEST(ParseNumberTest, RoundsCorrectlyOnHardCases) {
  const ParseCase cases[] = {
      {"0.1", ".", 0x1.999999999999ap-4},
      {"2.2250738585072011e-308", ".", 0x0.fffffffffffffp-1022},
      {"2.2250738585072012e-308", ".", 0x1p-1022},
      {"9007199254740993", ".", 9007199254740992.0},  // tie: to even
      {"9007199254740993.00000000000000000000001", ".", 9007199254740994.0},
      {"1.7976931348623157e308", ".", 0x1.fffffffffffffp+1023},
      {"1.7976931348623158e308", ".", 0x1.fffffffffffffp+1023},
      {"1.7976931348623159e308", ".", kOverflow},
      {"4.9406564584124654e-324", ".", 0x1p-1074},
      {"2.4703282292062328e-324", ".", 0x1p-1074},
      {"2.4703282292062327e-324", ".", 0.0},
  };
  for (const ParseCase& c : cases) {
    const Outcome got = OutcomeOf([&] { return ParseNumber(c.text, c.separator); });
    EXPECT_TRUE(SameOutcome(got, c.expected))
        << c.text << ": got " << Describe(got) << ", expected " << Describe(c.expected);
  }
}

// Short numbers are computed by one multiplication or division; the edges of
// where that is exact, and a sweep of random texts on both sides of them, must
// give from_chars's value to the bit.
double FromChars(const std::string& cForm) {
  double value = 0;
  std::from_chars(cForm.data(), cForm.data() + cForm.size(), value);
  return value;
}

TEST(ParseNumberTest, ShortNumbersGiveFromCharsValueToTheBit) {
  std::vector<std::string> texts = {"9007199254740992",
                                    "9007199254740993",
                                    "9007199254740992e22",
                                    "9007199254740993e22",
                                    "9007199254740991e-22",
                                    "9007199254740993e-22",
                                    "1e22",
                                    "1e23",
                                    "1e-22",
                                    "1e-23",
                                    "1234567890123456789",
                                    "12345678901234567890",
                                    "0.00000000000000000000000000000123",
                                    "123000000000000000000000000000e-40",
                                    "18446744073709551615",
                                    "18446744073709551616",
                                    "99999999999999999999e-5",
                                    "4.35",
                                    "0.3",
                                    "2.675",
                                    "1.0000000000000002"};
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 200000; ++i) {
    std::string digits = std::to_string(random() >> (random() % 64));
    const std::size_t point = random() % (digits.size() + 1);
    if (point < digits.size()) digits.insert(point, 1, '.');
    const int exponent = static_cast<int>(random() % 61) - 30;
    texts.push_back(random() % 2 ? digits : digits + "e" + std::to_string(exponent));
  }
  for (const std::string& text : texts) {
    for (const std::string& signed_text : {text, "-" + text}) {
      const double expected = FromChars(signed_text);
      const double got = ParseNumber(signed_text, ".");
      ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
          << signed_text;
      std::string comma = signed_text;
      if (const auto at = comma.find('.'); at != std::string::npos) comma[at] = ',';
      ASSERT_EQ(std::bit_cast<std::uint64_t>(ParseNumber(comma, ",")),
                std::bit_cast<std::uint64_t>(expected))
          << comma;
    }
  }
}

TEST(ParseNumberTest, ReadsAMegabyteOfPastedDigits) {
  const std::string digits(1 << 20, '7');
  EXPECT_EQ(ParseNumber("0." + digits, "."), 0.7777777777777778);
  EXPECT_EQ(OutcomeOf([&] { return ParseNumber(digits, "."); }), Outcome(kOverflow));
  EXPECT_EQ(OutcomeOf([&] { return ParseNumber(digits + "x", "."); }), Outcome(kTypeMismatch));
}

}  // namespace
}  // namespace stagecalc
