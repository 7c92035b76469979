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

struct FailureCase {
  std::vector<std::pair<InputText, const char*>> texts;  // changed from the worked example
  CalcErrorKind kind;
  int step;            // 0 for a text that did not convert
  const char* saying;  // part of the English message
  InputText correct;   // where the caret goes
};

TEST(ErrorTextTest, EveryFailingStepNamesItsCause) {
  using enum CalcErrorKind;
  using S = StageInputs;
  const FailureCase cases[] = {
      {{{&S::AlphaW, ""}}, TypeMismatch, 0, "αw is empty", &S::AlphaW},
      {{{&S::AlphaW, " \t"}}, TypeMismatch, 0, "αw is empty", &S::AlphaW},
      {{{&S::XF, "abc"}}, TypeMismatch, 0, "Correct xf", &S::XF},
      {{{&S::AlphaD, "1e400"}}, Overflow, 0, "Correct αd", &S::AlphaD},
      {{{&S::AlphaD, "1e200"}, {&S::AlphaW, "1e200"}},
       Overflow,
       1,
       "αd × αw is beyond",
       &S::AlphaD},
      {{{&S::AlphaW, "-2"}}, InvalidArgument, 2, "αd and αw must both be positive", &S::AlphaD},
      {{{&S::AlphaF, "1e308"}}, Overflow, 3, "αf × αd is beyond", &S::AlphaF},
      {{{&S::AlphaF, "-2"}}, InvalidArgument, 3, "αf and αd must both be positive", &S::AlphaF},
      {{{&S::AlphaD, "0"}}, InvalidArgument, 4, "αd or αw is 0", &S::AlphaD},
      {{{&S::XD, "1"}}, DivisionByZero, 5, "xd = 1 makes 1 − xd zero", &S::XD},
      {{{&S::XW, "0"}}, DivisionByZero, 6, "xw = 0 divides by zero", &S::XW},
      {{{&S::XW, "1e-310"}}, Overflow, 6, "xw is too close to 0", &S::XW},
      {{{&S::XW, "1"}}, InvalidArgument, 7, "xw = 1 or xd = 0 make B = 0", &S::XW},
      {{{&S::XD, "0"}}, InvalidArgument, 7, "xw = 1 or xd = 0 make B = 0", &S::XW},
      {{{&S::AlphaD, "1"}, {&S::AlphaW, "1"}},
       DivisionByZero,
       7,
       "αd × αw = 1 makes its logarithm zero",
       &S::AlphaD},
      {{{&S::RMin, "1e300"}, {&S::RRatio, "1e300"}},
       Overflow,
       8,
       "(that is, R) is beyond",
       &S::RRatio},
      {{{&S::RMin, "-0.5"}, {&S::RRatio, "2"}}, DivisionByZero, 8, "makes R + 1 zero", &S::RRatio},
      {{{&S::RRatio, "1"}}, DivisionByZero, 9, "X is zero because R/Rmin is 1", &S::RRatio},
      {{{&S::RMin, "1e-320"}, {&S::RRatio, "2"}}, Overflow, 9, "X is too small", &S::RRatio},
      {{{&S::AlphaF, "0"}}, InvalidArgument, 11, "αf is 0", &S::AlphaF},
      {{{&S::XF, "0"}}, DivisionByZero, 12, "xf = 0 divides by zero", &S::XF},
      {{{&S::XF, "1e-310"}}, Overflow, 12, "xf is too close to 0", &S::XF},
      {{{&S::XF, "1"}}, InvalidArgument, 13, "xf = 1 makes it 0", &S::XF},
      {{{&S::AlphaF, "0.40650406504065045"}},
       DivisionByZero,
       13,
       "αf × αd = 1 makes its logarithm zero",
       &S::AlphaF},
  };
  for (const FailureCase& c : cases) {
    StageInputs inputs = WorkedExample();
    for (const auto& [input, text] : c.texts) inputs.*input = text;
    SCOPED_TRACE(c.saying);
    try {
      ComputeStages(inputs, ".");
      ADD_FAILURE() << "no CalcError";
    } catch (const CalcError& error) {
      EXPECT_EQ(error.Kind(), c.kind);
      EXPECT_EQ(error.Step(), c.step);
      const std::string message = CalcErrorMessage(error);
      EXPECT_NE(message.find(c.saying), std::string::npos) << message;
      EXPECT_EQ(message.find("Check the inputs"), std::string::npos) << message;
      EXPECT_TRUE(InputToCorrect(error) == c.correct);
    }
  }
}

TEST(ErrorTextTest, AStepWithNoWordsOfItsOwnStillReports) {
  const CalcError unexpected = CalcError::AtStep(CalcErrorKind::Overflow, 10);
  EXPECT_EQ(
      CalcErrorMessage(unexpected),
      "溢出 (overflow)\n\n请检查输入的数值后再计算。\n(Check the inputs and calculate again.)");
  EXPECT_TRUE(InputToCorrect(unexpected) == nullptr);
}

}  // namespace
}  // namespace stagecalc
