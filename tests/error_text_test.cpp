// SPDX-License-Identifier: Apache-2.0
// What the user is told when a calculation fails, and which field to correct.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/calc_error.h"
#include "calc/stage_model.h"
#include "presentation/calc_error_text.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

using testing::WorkedExample;

// Locales as the window hands them over: a full stop that groups with commas,
// a comma that groups with full stops, a comma that groups with a narrow
// no-break space, and Arabic digits whose ASCII notation is "." and ",".
NumberConventions Conventions(std::string_view separator, std::string_view group) {
  // The decimal separator goes to the constructor and the grouping mark is set afterwards, so the
  // locales below differ only in these two strings.
  NumberConventions c(separator);
  c.groupSeparator = group;
  return c;
}
const NumberConventions kEnglish = Conventions(".", ",");
// Under kGerman, "." is the grouping mark, so the worked example's "2.46" is refused and the
// message suggests 2,46.
const NumberConventions kGerman = Conventions(",", ".");
// French groups with U+202F, so "." is neither its separator nor its grouping mark. Its row's
// message therefore drops the clause saying "." groups digits.
const NumberConventions kFrench = Conventions(",", "\u202F");
// A lambda that is called at once, because this object needs more setup than the helper above
// allows.
const NumberConventions kArabic = [] {
  NumberConventions c("\u066B", U'\u0660', "\u061C-");
  c.groupSeparator = "\u066C";
  return c;
}();

// One row of the table: edits applied to the worked example, then what the thrown CalcError, its
// message and its caret target must be.
struct FailureCase {
  // Each entry is a pointer to a member of StageInputs and the text written into it. With no
  // entries, as in the de_DE and fr_FR rows, the failure comes from the worked example's own
  // "2.46".
  std::vector<std::pair<InputText, const char*>> texts;  // changed from the worked example
  CalcErrorKind kind;
  // Arithmetic failures name the model step at which computation stopped.
  ModelStep step;      // None for a text that did not convert
  // Matched as a substring with find, so the full message may say more around it.
  const char* saying;  // part of the English message
  // Compared with InputToCorrect, which need not be the edited field: αw "-2" expects αd, and xd
  // "0" expects xw.
  InputText correct;   // where the caret goes
  const NumberConventions* conventions = &kEnglish;
};

// Every row must throw. A row that computes normally is reported as a failure, not skipped.
TEST(ErrorTextTest, EveryFailingStepNamesItsCause) {
  using enum CalcErrorKind;
  using S = StageInputs;
  // 0.40650406504065045 in the last row is 1/2.46. With the worked example's αd of 2.46, αf × αd
  // is exactly 1.
  const FailureCase cases[] = {
      {{{&S::AlphaW, ""}}, TypeMismatch, ModelStep::None, "αw is empty", &S::AlphaW},
      {{{&S::AlphaW, " \t"}}, TypeMismatch, ModelStep::None, "αw is empty", &S::AlphaW},
      {{{&S::AlphaW, "\r\n"}}, TypeMismatch, ModelStep::None, "αw is empty", &S::AlphaW},
      {{{&S::XF, "abc"}}, TypeMismatch, ModelStep::None, "Correct xf", &S::XF},
      // A text that is not a number: what is expected, with the text corrected
      // where that can be done.
      {{{&S::XD, "0,98"}},
       TypeMismatch,
       ModelStep::None,
       "(The decimal separator here is \".\", and \",\" is refused because it groups digits "
       "here: 0.98)",
       &S::XD},
      {{{&S::XD, " \uFF10\uFF0C\uFF19\uFF18\r\n"}},  // ０，９８, full-width
       TypeMismatch,
       ModelStep::None,
       "groups digits here: \uFF10.\uFF19\uFF18)",
       &S::XD},
      {{},  // the worked example's "2.46" under de_DE
       TypeMismatch,
       ModelStep::None,
       "(The decimal separator here is \",\", and \".\" is refused because it groups digits "
       "here: 2,46)",
       &S::AlphaD,
       &kGerman},
      {{},
       TypeMismatch,
       ModelStep::None,
       "(The decimal separator here is \",\": 2,46)",
       &S::AlphaD,
       &kFrench},
      // A mark that groups digits here may have meant a thousand.
      {{{&S::RMin, "1,000"}},
       TypeMismatch,
       ModelStep::None,
       "groups digits here: 1.000 (or 1000, if the \",\" grouped digits))",
       &S::RMin},
      {{{&S::AlphaD, "-12.500"}},
       TypeMismatch,
       ModelStep::None,
       "groups digits here: -12,500 (or -12500, if the \".\" grouped digits))",
       &S::AlphaD,
       &kGerman},
      {{{&S::RMin, "0,975"}},
       TypeMismatch,
       ModelStep::None,
       "groups digits here: 0.975)",
       &S::RMin},
      {{{&S::RMin, "1,0000"}},
       TypeMismatch,
       ModelStep::None,
       "groups digits here: 1.0000)",
       &S::RMin},
      {{{&S::XF, "0,44"}},  // ASCII digits under ar_EG: the Latin notation
       TypeMismatch,
       ModelStep::None,
       "(The decimal separator here is \".\", and \",\" is refused because it groups digits "
       "here: 0.44)",
       &S::XF,
       &kArabic},
      {{{&S::XF, "\u0660.\u0664\u0664"}},  // the locale's digits keep its separator
       TypeMismatch,
       ModelStep::None,
       "(The decimal separator here is \"\u066B\": \u0660\u066B\u0664\u0664)",
       &S::XF,
       &kArabic},
      {{{&S::XD, "98%"}}, TypeMismatch, ModelStep::None, "(Write the fraction: 0.98)", &S::XD},
      {{{&S::XD, "97.5 %\n"}},
       TypeMismatch,
       ModelStep::None,
       "(Write the fraction: 0.975)",
       &S::XD},
      {{{&S::AlphaD, "98%"}},
       TypeMismatch,
       ModelStep::None,
       "(Write the fraction: 0,98)",
       &S::AlphaD,
       &kGerman},
      {{{&S::XF, "\u0664\u0664\u066A"}},
       TypeMismatch,
       ModelStep::None,
       "(Write the fraction: \u0660\u066B\u0664\u0664)",
       &S::XF,
       &kArabic},
      {{{&S::XF, "abc"}},
       TypeMismatch,
       ModelStep::None,
       "(A number is expected here, for example 2.46)",
       &S::XF},
      {{{&S::XF, "1.2.3"}},
       TypeMismatch,
       ModelStep::None,
       "(A number is expected here, for example 2.46)",
       &S::XF},
      {{{&S::AlphaD, "zwei"}},
       TypeMismatch,
       ModelStep::None,
       "(A number is expected here, for example 2,46)",
       &S::AlphaD,
       &kGerman},
      {{{&S::XF, "x"}},
       TypeMismatch,
       ModelStep::None,
       "(A number is expected here, for example \u0662\u066B\u0664\u0666)",
       &S::XF,
       &kArabic},
      {{{&S::AlphaD, "1e400"}}, Overflow, ModelStep::None, "Correct αd", &S::AlphaD},
      {{{&S::AlphaD, "1e200"}, {&S::AlphaW, "1e200"}},
       Overflow,
       ModelStep::ColumnVolatilityProduct,
       "αd × αw is beyond",
       &S::AlphaD},
      {{{&S::AlphaW, "-2"}},
       InvalidArgument,
       ModelStep::ColumnMeanVolatility,
       "αd and αw must both be positive",
       &S::AlphaD},
      {{{&S::AlphaF, "1e308"}},
       Overflow,
       ModelStep::RectifyingMeanVolatility,
       "αf × αd is beyond",
       &S::AlphaF},
      {{{&S::AlphaF, "-2"}},
       InvalidArgument,
       ModelStep::RectifyingMeanVolatility,
       "αf and αd must both be positive",
       &S::AlphaF},
      {{{&S::AlphaD, "0"}},
       InvalidArgument,
       ModelStep::ColumnVolatilityLog,
       "αd or αw is 0",
       &S::AlphaD},
      {{{&S::XD, "1"}},
       DivisionByZero,
       ModelStep::DistillateRatio,
       "xd = 1 makes 1 − xd zero",
       &S::XD},
      {{{&S::XW, "0"}},
       DivisionByZero,
       ModelStep::SeparationRatio,
       "xw = 0 divides by zero",
       &S::XW},
      {{{&S::XW, "1e-310"}}, Overflow, ModelStep::SeparationRatio, "xw is too close to 0", &S::XW},
      {{{&S::XW, "1"}}, InvalidArgument, ModelStep::Fenske, "xw = 1 or xd = 0 make B = 0", &S::XW},
      {{{&S::XD, "0"}}, InvalidArgument, ModelStep::Fenske, "xw = 1 or xd = 0 make B = 0", &S::XW},
      {{{&S::AlphaD, "1"}, {&S::AlphaW, "1"}},
       DivisionByZero,
       ModelStep::Fenske,
       "αd × αw = 1 makes its logarithm zero",
       &S::AlphaD},
      {{{&S::RMin, "1e300"}, {&S::RRatio, "1e300"}},
       Overflow,
       ModelStep::GillilandAbscissa,
       "(that is, R) is beyond",
       &S::RRatio},
      {{{&S::RMin, "-0.5"}, {&S::RRatio, "2"}},
       DivisionByZero,
       ModelStep::GillilandAbscissa,
       "makes R + 1 zero",
       &S::RRatio},
      {{{&S::RRatio, "1"}},
       DivisionByZero,
       ModelStep::GillilandOrdinate,
       "X is zero because R/Rmin is 1",
       &S::RRatio},
      {{{&S::RMin, "1e-320"}, {&S::RRatio, "2"}},
       Overflow,
       ModelStep::GillilandOrdinate,
       "X is too small",
       &S::RRatio},
      // X = 2e-311: the fit's Y ≈ 1.4e308 is finite, and 2Y is not.
      {{{&S::RMin, "2e-311"}, {&S::RRatio, "2"}},
       Overflow,
       ModelStep::Stages,
       "X is too small",
       &S::RRatio},
      {{{&S::AlphaF, "0"}},
       InvalidArgument,
       ModelStep::RectifyingVolatilityLog,
       "αf is 0",
       &S::AlphaF},
      {{{&S::XF, "0"}},
       DivisionByZero,
       ModelStep::RectifyingSeparationRatio,
       "xf = 0 divides by zero",
       &S::XF},
      {{{&S::XF, "1e-310"}},
       Overflow,
       ModelStep::RectifyingSeparationRatio,
       "xf is too close to 0",
       &S::XF},
      {{{&S::XF, "1"}}, InvalidArgument, ModelStep::RectifyingFenske, "xf = 1 makes it 0", &S::XF},
      {{{&S::AlphaF, "0.40650406504065045"}},
       DivisionByZero,
       ModelStep::RectifyingFenske,
       "αf × αd = 1 makes its logarithm zero",
       &S::AlphaF},
  };
  for (const FailureCase& c : cases) {
    // A fresh worked example for each row, so one row's edits never reach the next.
    StageInputs inputs = WorkedExample();
    // Writes each replacement text through its member pointer with .*, leaving the other inputs at
    // the worked example.
    for (const auto& [input, text] : c.texts) inputs.*input = text;
    // Every row shares one test name, so the expected phrase labels which row failed.
    SCOPED_TRACE(c.saying);
    try {
      ComputeStages(inputs, *c.conventions);
      ADD_FAILURE() << "no CalcError";
    } catch (const CalcError& error) {
      EXPECT_EQ(error.Kind(), c.kind);
      EXPECT_EQ(error.Step(), c.step);
      // Built from the edited inputs, so it can quote what was typed: "0,98" under kEnglish comes
      // back as the suggestion 0.98.
      const std::string message = CalcErrorMessage(error, inputs, *c.conventions);
      EXPECT_NE(message.find(c.saying), std::string::npos) << message;
      // None of these rows may fall back to the generic advice. Only a step with no wording of its
      // own gets that, as the next test shows.
      EXPECT_EQ(message.find("Check the inputs"), std::string::npos) << message;
      // Compares member pointers. The row's expected field must be the very member that
      // InputToCorrect returns.
      EXPECT_TRUE(InputToCorrect(error) == c.correct);
    }
  }
}

TEST(ErrorTextTest, AStepWithNoWordsOfItsOwnStillReports) {
  // Built directly with AtStep rather than by computing. FeedStages has no dedicated wording here,
  // so the fallback text is produced.
  const CalcError unexpected = CalcError::AtStep(CalcErrorKind::Overflow, ModelStep::FeedStages);
  // The whole message is compared, not a part of it: the Chinese heading with its English gloss, a
  // blank line, then the advice in Chinese and in English.
  EXPECT_EQ(
      CalcErrorMessage(unexpected, WorkedExample(), "."),
      "溢出 (overflow)\n\n请检查输入的数值后再计算。\n(Check the inputs and calculate again.)");
  // No field is named, so there is nowhere to put the caret.
  EXPECT_TRUE(InputToCorrect(unexpected) == nullptr);
}

}  // namespace
}  // namespace stagecalc
