// SPDX-License-Identifier: Apache-2.0
// Numbers in locales that write their own digits: Qt's Arabic (Egypt) and
// Persian (Iran) locales, as the window hands their conventions to calc/.
#include <gtest/gtest.h>

#include <string>

#include "calc/number_text.h"
#include "outcome.h"

namespace stagecalc {
namespace {

using testing::Describe;
using testing::Outcome;
using testing::OutcomeOf;
using testing::SameOutcome;

const NumberConventions kArabic("\u066B", U'\u0660', "\u061C-");
const NumberConventions kPersian("\u066B", U'\u06F0', "\u200E\u2212");
const NumberConventions kLebanese = [] {
  NumberConventions c("\u066B", U'\u0660', "\u061C-");
  c.latinDecimalSeparator = ",";
  c.latinGroupSeparator = ".";
  return c;
}();

struct LocaleParseCase {
  std::string text;
  const NumberConventions* conventions;
  Outcome expected;
};

TEST(LocaleDigitsTest, ReadsTheLocaleDigitsOrAsciiButNotBothInOneNumber) {
  const LocaleParseCase cases[] = {
      {"\u0662\u066B\u0664\u0666", &kArabic, 2.46},          // ٢٫٤٦
      {"2\u066B46", &kArabic, 2.46},                         // ASCII digits, the locale's separator
      {"\u06F0\u066B\u06F9\u06F7\u06F5", &kPersian, 0.975},  // ۰٫۹۷۵
      {"\u061C-\u0661\u066B\u0665", &kArabic, -1.5},         // Qt's Arabic minus
      {"-\u0661\u066B\u0665", &kArabic, -1.5},               // and the ASCII one
      {"\u200E\u2212\u06F1\u066B\u06F5", &kPersian, -1.5},   // Qt's Persian minus
      {"\u0661\u066B\u0665E-\u0660\u0667", &kArabic, 1.5e-7},  // exponent in the locale's digits
      {" \u0663 ", &kArabic, 3.0},                             // blanks around it
      {"\u0662\u066B4\u0666", &kArabic, CalcErrorKind::TypeMismatch},  // mixed digits
      {"\u06F2\u066B\u06F4", &kArabic,
       CalcErrorKind::TypeMismatch},  // Persian digits, Arabic locale
      {"\u0662\u066B\u0664", &kPersian,
       CalcErrorKind::TypeMismatch},                             // Arabic digits, Persian locale
      {"\u0662.\u0664", &kArabic, CalcErrorKind::TypeMismatch},  // a full stop is no separator
      {"\u0662,\u0664", &kArabic, CalcErrorKind::TypeMismatch},
      // ASCII digits take the separator of the locale's Latin-digit notation,
      // or its own; full-width digits are ASCII ones.
      {"2.46", &kArabic, 2.46},
      {"0.975", &kPersian, 0.975},
      {"-2.5E-7", &kArabic, -2.5e-7},
      {"\u061C-1.5", &kArabic, -1.5},
      {"0.98\r\n", &kArabic, 0.98},
      {"\uFF12\uFF0E\uFF14\uFF16", &kArabic, 2.46},  // ２．４６
      {"\uFF12\u066B\uFF14", &kArabic, 2.4},
      {"2\u066B4.6", &kArabic, CalcErrorKind::TypeMismatch},  // two separators
      {"2.4\u066B6", &kArabic, CalcErrorKind::TypeMismatch},
      {"2,46", &kArabic, CalcErrorKind::TypeMismatch},  // the Latin notation's grouping
      {"1,000.5", &kArabic, CalcErrorKind::TypeMismatch},
      {"\uFF12\u066B\u0664", &kArabic, CalcErrorKind::TypeMismatch},  // full-width and Arabic
      {"2,46", &kLebanese, 2.46},  // ar_LB writes ASCII digits with a comma
      {"2\u066B46", &kLebanese, 2.46},
      {"\u0662\u066B\u0664\u0666", &kLebanese, 2.46},
      {"2.46", &kLebanese, CalcErrorKind::TypeMismatch},
      {"", &kArabic, CalcErrorKind::TypeMismatch},
      {"\u0661\u0660E\u0664\u0660\u0660", &kArabic, CalcErrorKind::Overflow},
  };
  for (const LocaleParseCase& c : cases) {
    const Outcome got = OutcomeOf([&] { return ParseNumber(c.text, *c.conventions); });
    EXPECT_TRUE(SameOutcome(got, c.expected))
        << "\"" << c.text << "\": got " << Describe(got) << ", expected " << Describe(c.expected);
  }
}

TEST(LocaleDigitsTest, WritesTheLocaleDigitsAndReadsThemBack) {
  EXPECT_EQ(FormatNumber(12.66, kArabic), "\u0661\u0662\u066B\u0666\u0666");
  EXPECT_EQ(FormatNumber(12.660750710001876, kPersian),
            "\u06F1\u06F2\u066B\u06F6\u06F6\u06F0\u06F7\u06F5\u06F0\u06F7\u06F1\u06F0\u06F0\u06F0"
            "\u06F1\u06F9");
  EXPECT_EQ(FormatNumber(0, kArabic), "\u0660");
  EXPECT_EQ(FormatNumber(-2.5e-7, kArabic), "-\u0662\u066B\u0665E-\u0660\u0667");
  // Chakma digits lie beyond the Basic Multilingual Plane.
  const NumberConventions chakma(".", U'\U00011136', "-");
  EXPECT_EQ(FormatNumber(2.5, chakma), "\U00011138.\U0001113B");
  EXPECT_EQ(ParseNumber("\U00011138.\U0001113B", chakma), 2.5);
  for (const NumberConventions* conventions : {&kArabic, &kPersian}) {
    for (const double value : {12.6607507100019, -0.5, 1e-5, 1.5e16, 7.0}) {
      EXPECT_EQ(ParseNumber(FormatNumber(value, *conventions), *conventions), value);
    }
  }
}

TEST(LocaleDigitsTest, LocalizesDefaultTexts) {
  EXPECT_EQ(LocalizeNumberText("0.0235", ","), "0,0235");
  EXPECT_EQ(LocalizeNumberText("2.46", kArabic), "\u0662\u066B\u0664\u0666");
  EXPECT_EQ(LocalizeNumberText("2.46", "."), "2.46");
}

}  // namespace
}  // namespace stagecalc
