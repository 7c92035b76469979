// SPDX-License-Identifier: Apache-2.0
#include "calc/stage_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "calc/calc_error.h"
#include "calc/number_text.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

using testing::With;

// The first worked example, or the same with αw and αf at another value.
StageInputs Defaults(std::string alpha = "2.46") {
  return testing::WorkedExample(alpha, alpha);
}

// One input set and the N, Nmin and feed-stage texts it must give; the expected values are
// strings, so every printed digit is compared and not just closeness.
struct Example {
  const char* name;
  StageInputs inputs;
  const char* n;
  const char* nMin;
  const char* nFeed;
};

// Each expected text holds 15 significant figures, as FormatNumber writes them with "." as
// separator; the second row moves αw and αf away from αd to cover distinct volatilities.
TEST(ComputeStagesTest, WorkedExamplesToTheLastDigit) {
  StageInputs distinctAlphas = Defaults();
  distinctAlphas.AlphaW = "2.11";
  distinctAlphas.AlphaF = "2.3";
  const Example examples[] = {
      {"equal volatilities", Defaults(), "12.6607507100019", "7.21023472708955",
       "6.49665826494305"},
      {"distinct volatilities", distinctAlphas, "13.8786751533214", "7.97536403217893",
       "6.76460341762868"},
  };
  // SCOPED_TRACE puts the example's name into any failure message, since both examples share this
  // loop.
  for (const Example& e : examples) {
    SCOPED_TRACE(e.name);
    const StageResults r = ComputeStages(e.inputs, ".");
    EXPECT_EQ(FormatNumber(r.N, "."), e.n);
    EXPECT_EQ(FormatNumber(r.NMin, "."), e.nMin);
    EXPECT_EQ(FormatNumber(r.NFeed, "."), e.nFeed);
  }
}

// The worked example typed with decimal commas, read and written with "," as separator, must give
// the same N digits as the full-stop version.
TEST(ComputeStagesTest, CommaLocaleReadsCommas) {
  StageInputs inputs{.AlphaD = "2,46",
                     .AlphaW = "2,46",
                     .AlphaF = "2,46",
                     .XD = "0,975",
                     .XW = "0,0235",
                     .XF = "0,44",
                     .RRatio = "1,66",
                     .RMin = "2,11"};
  EXPECT_EQ(FormatNumber(ComputeStages(inputs, ",").N, ","), "12,6607507100019");
}

// Only finiteness is checked here: with R/Rmin below one the run must complete without a
// CalcError, whatever count it returns.
TEST(ComputeStagesTest, RefluxRatioBelowOneStillGivesFiniteResults) {
  StageInputs inputs = Defaults();
  inputs.RRatio = "0.5";  // negative X
  const StageResults r = ComputeStages(inputs, ".");
  EXPECT_TRUE(std::isfinite(r.N) && std::isfinite(r.NMin) && std::isfinite(r.NFeed));
}

// input is the member pointer the error reports as its source; nullptr for arithmetic failures
// that name no single input.
struct FailureCase {
  const char* name;
  StageInputs inputs;
  CalcErrorKind kind;
  InputText input;  // the input named by the error, for a failed conversion
};

// Each case stacks several faults so that only the step ComputeStages meets first decides the
// error: xd = 1 with xf = "abc" gives DivisionByZero, so that division comes before xf is
// converted.
TEST(ComputeStagesTest, FirstFailureInStepOrderWins) {
  using enum CalcErrorKind;
  // 0.40650406504065045 is 1/2.46, so against the default αd of 2.46 the product is exactly 1.
  const FailureCase cases[] = {
      {"empty αw at start", With(&StageInputs::AlphaW, ""), TypeMismatch, &StageInputs::AlphaW},
      {"empty αw beats every later fault",
       With(&StageInputs::AlphaW, "",
            With(&StageInputs::AlphaF, "",
                 With(&StageInputs::XD, "1", With(&StageInputs::XF, "x")))),
       TypeMismatch, &StageInputs::AlphaW},
      {"αd before αw", With(&StageInputs::AlphaD, "x", With(&StageInputs::AlphaW, "")),
       TypeMismatch, &StageInputs::AlphaD},
      {"huge αd", With(&StageInputs::AlphaD, "1e400"), Overflow, &StageInputs::AlphaD},
      {"Rmin before R/Rmin", With(&StageInputs::RMin, "?", With(&StageInputs::RRatio, "?")),
       TypeMismatch, &StageInputs::RMin},
      {"xd = 1 before a non-numeric xf", With(&StageInputs::XD, "1", With(&StageInputs::XF, "abc")),
       DivisionByZero, nullptr},
      {"non-numeric xf after N is computed", With(&StageInputs::XF, "abc"), TypeMismatch,
       &StageInputs::XF},
      {"xd = 0: B = 0", With(&StageInputs::XD, "0"), InvalidArgument, nullptr},
      {"xd = 0 and xw = 0: 0 / 0", With(&StageInputs::XD, "0", With(&StageInputs::XW, "0")),
       DivisionByZero, nullptr},
      {"xw = 0", With(&StageInputs::XW, "0"), DivisionByZero, nullptr},
      {"xw = 1: B = 0", With(&StageInputs::XW, "1"), InvalidArgument, nullptr},
      {"αd = 0", With(&StageInputs::AlphaD, "0"), InvalidArgument, nullptr},
      {"αd × αw = 1", With(&StageInputs::AlphaD, "1", With(&StageInputs::AlphaW, "1")),
       DivisionByZero, nullptr},
      {"negative αw", With(&StageInputs::AlphaW, "-2"), InvalidArgument, nullptr},
      {"negative αf", With(&StageInputs::AlphaF, "-2"), InvalidArgument, nullptr},
      {"R/Rmin = 1: X = 0", With(&StageInputs::RRatio, "1"), DivisionByZero, nullptr},
      {"xf = 0", With(&StageInputs::XF, "0"), DivisionByZero, nullptr},
      {"xf = 1", With(&StageInputs::XF, "1"), InvalidArgument, nullptr},
      {"αf × αd = 1", With(&StageInputs::AlphaF, "0.40650406504065045"), DivisionByZero, nullptr},
      {"αd × αw beyond the double range",
       With(&StageInputs::AlphaD, "1e200", With(&StageInputs::AlphaW, "1e200")), Overflow, nullptr},
      {"R + 1 beyond the double range",
       With(&StageInputs::RMin, "1e300", With(&StageInputs::RRatio, "1e300")), Overflow, nullptr},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // ADD_FAILURE records the missing throw but lets the loop go on to the remaining cases.
    try {
      ComputeStages(c.inputs, ".");
      ADD_FAILURE() << "no CalcError";
    } catch (const CalcError& error) {
      // The kind is checked through the message text, by building a CalcError of the expected kind
      // and comparing its what().
      EXPECT_EQ(error.what(), std::string(CalcError(c.kind).what()));
      // Compares member pointers, so a conversion failure must name exactly the input that failed,
      // and arithmetic failures must name none.
      EXPECT_TRUE(error.Input() == c.input);
    }
  }
}

}  // namespace
}  // namespace stagecalc
