// SPDX-License-Identifier: Apache-2.0
#include "calc/assessment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/stage_model.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

using testing::With;
using testing::WorkedExample;

// Runs the whole calculation with "." as the decimal separator and keeps only each finding's kind,
// in the order AssessStages gives them, so a comparison checks that order as well as the set.
std::vector<FindingKind> KindsOf(const StageInputs& inputs) {
  std::vector<FindingKind> kinds;
  for (const Finding& f : AssessStages(ComputeStageCalculation(inputs, ".")))
    kinds.push_back(f.kind);
  return kinds;
}

// α 2.5, xd 0.98, xw 0.02, xf 0.45, Rmin 1.2: near the fit's limits its counts cannot be.
const StageInputs kSharpSplit{.AlphaD = "2.5",
                              .AlphaW = "2.5",
                              .AlphaF = "2.5",
                              .XD = "0.98",
                              .XW = "0.02",
                              .XF = "0.45",
                              .RRatio = "2",
                              .RMin = "1.2"};

// The name labels a failure through SCOPED_TRACE; the expected vector must match exactly, so a
// missing finding, an extra one or a swapped order all fail.
struct ConditionCase {
  const char* name;
  StageInputs inputs;
  std::vector<FindingKind> expected;  // in order of importance
};

// Each case changes one or two input texts of the worked example (or of a variant of it) and
// expects the exact list of findings; the worked example itself must give none.
TEST(AssessmentTest, ConditionsAndTheirEdges) {
  using enum FindingKind;
  const ConditionCase cases[] = {
      {"worked example", WorkedExample(), {}},
      {"R/Rmin = 0.5", With(&StageInputs::RRatio, "0.5"), {RefluxBelowMinimum}},
      {"R/Rmin = 0.999", With(&StageInputs::RRatio, "0.999"), {RefluxBelowMinimum}},
      {"Rmin negative", With(&StageInputs::RMin, "-0.5"), {MinimumRefluxNotPositive}},
      {"X well below the fit's range", With(&StageInputs::RRatio, "1.01"), {OutsideFitRange}},
      {"X above the fit's range, counts still possible",
       With(&StageInputs::RRatio, "15"),
       {OutsideFitRange}},
      // Outside the fit's range with a count no column has: said as impossible.
      {"X well above the fit's range: N below Nmin",
       With(&StageInputs::RRatio, "100"),
       {ImpossibleOutsideFitRange}},
      {"R/Rmin 1.0001: N negative",
       With(&StageInputs::RRatio, "1.0001", kSharpSplit),
       {ImpossibleOutsideFitRange}},
      {"R/Rmin 100: N = 7.20 below Nmin = 7.49",
       With(&StageInputs::RRatio, "100", kSharpSplit),
       {ImpossibleOutsideFitRange}},
      {"impossible counts of compositions out of order: only extrapolated",
       With(&StageInputs::RRatio, "100", With(&StageInputs::XF, "0.99")),
       {OutsideFitRange, CompositionsOutOfOrder}},
      {"xf = xw", With(&StageInputs::XF, "0.0235"), {CompositionsOutOfOrder}},
      {"xf = xd", With(&StageInputs::XF, "0.975"), {CompositionsOutOfOrder}},
      {"xw above xf", With(&StageInputs::XW, "0.5"), {CompositionsOutOfOrder}},
      {"αf exactly 1", With(&StageInputs::AlphaF, "1"), {VolatilityNotAboveOne}},
      {"αd/αw = 1.3, the limit", With(&StageInputs::AlphaD, "2.6", WorkedExample("2", "2.3")), {}},
      {"αd/αw above 1.3",
       With(&StageInputs::AlphaD, "2.61", WorkedExample("2", "2.3")),
       {VolatilitiesDiffer}},
      // Nmin = −0.47: one equilibrium stage, the reboiler, does the split; said
      // as such instead of as counts out of order.
      {"α 1e6: the reboiler alone",
       With(&StageInputs::AlphaD, "1e6", WorkedExample("1e6", "1e6")),
       {ReboilerAloneSeparates}},
      {"several at once, most important first",
       With(&StageInputs::RRatio, "0.5", With(&StageInputs::XF, "0.99", WorkedExample("0.9"))),
       {RefluxBelowMinimum, CompositionsOutOfOrder, VolatilityNotAboveOne, VolatilitiesDiffer}},
  };
  // Without the trace, a failure in this loop would not say which case broke.
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KindsOf(c.inputs), c.expected);
  }
}

// The fit's range is [0.01, 0.90), to the last bit of X.
TEST(AssessmentTest, FitRangeEdges) {
  // Non-const because X is overwritten directly, skipping the inputs, so each edge can be probed
  // to the last bit.
  StageCalculation c = ComputeStageCalculation(WorkedExample(), ".");
  // std::nextafter(v, 0.0) is the double just below v, so each pair shows that 0.01 is inside and
  // 0.90 outside: a half-open range.
  const struct {
    double x;
    bool outside;
  } edges[] = {{std::nextafter(0.01, 0.0), true},
               {0.01, false},
               {std::nextafter(0.90, 0.0), false},
               {0.90, true}};
  for (const auto& e : edges) {
    c.quantities.X = e.x;
    const auto findings = AssessStages(c);
    // Only the first finding is checked; the unchanged worked example gives none, so any finding
    // here comes from the X that was set.
    EXPECT_EQ(!findings.empty() && findings[0].kind == FindingKind::OutsideFitRange, e.outside)
        << "X = " << e.x;
  }
}

// NFeed above N is only called inconsistent when no other finding accounts for it.
TEST(AssessmentTest, StageCountsOutOfOrderOnlyWhenNothingElseExplainsThem) {
  // αf barely above 1 makes the rectifying section's Fenske count exceed the column's.
  const StageInputs odd = WorkedExample("2.46", "1.01");
  const StageCalculation c = ComputeStageCalculation(odd, ".");
  // Guards the premise: if these inputs stopped giving NFeed > N, the expectation below would test
  // nothing.
  ASSERT_GT(c.results.NFeed, c.results.N);
  EXPECT_EQ(KindsOf(odd), std::vector<FindingKind>{FindingKind::StageCountsInconsistent});
  // Below the minimum reflux the counts are out of order too, but that says why.
  EXPECT_EQ(KindsOf(With(&StageInputs::RRatio, "0.5", odd)),
            std::vector<FindingKind>{FindingKind::RefluxBelowMinimum});
}

TEST(AssessmentTest, SeveritiesAndConcernedResults) {
  // R/Rmin 0.5 gives a warning that concerns N and NFeed; the "1.8" variant of the worked example
  // adds VolatilitiesDiffer as information after it.
  const auto findings = AssessStages(
      ComputeStageCalculation(With(&StageInputs::RRatio, "0.5", WorkedExample("1.8")), "."));
  ASSERT_EQ(findings.size(), 2U);
  EXPECT_EQ(findings[0].severity, Severity::Warning);
  // The results a finding concerns form a bit set, so the expected value is the two flags joined
  // with |.
  EXPECT_EQ(findings[0].results, unsigned(kN | kNFeed));
  EXPECT_EQ(findings[1].kind, FindingKind::VolatilitiesDiffer);
  EXPECT_EQ(findings[1].severity, Severity::Information);
  // One warning among the findings is enough for HasWarning.
  EXPECT_TRUE(HasWarning(findings));
}

TEST(AssessmentTest, PracticalReadingOfTheWorkedExamples) {
  struct {
    StageInputs inputs;
    double stages, feedStage;
  } const cases[] = {{WorkedExample(), 13, 8}, {WorkedExample("2.11", "2.3"), 14, 8}};
  for (const auto& c : cases) {
    // ReadPractically takes only the stage results; the whole-number case below builds them by
    // hand, without any inputs.
    const PracticalReading r = ReadPractically(ComputeStages(c.inputs, "."));
    EXPECT_EQ(r.stages, c.stages);
    EXPECT_EQ(r.feedStage, c.feedStage);
  }
  // A whole stage count is built as it is.
  EXPECT_EQ(ReadPractically(StageResults{.NMin = 5, .N = 12, .NFeed = 6}).stages, 12);
}

TEST(AssessmentTest, IntermediateQuantitiesOfTheWorkedExamples) {
  const StageQuantities equal = ComputeStageCalculation(WorkedExample(), ".").quantities;
  // The tolerances match the nine decimals written out.
  EXPECT_NEAR(equal.X, 0.309287967, 5e-10);
  EXPECT_NEAR(equal.Y, 0.371776050, 5e-10);
  // Exact equality: with αd and αw equal, AlphaM is the square root of their product, computed
  // this way to the bit.
  EXPECT_EQ(equal.AlphaM, std::pow(2.46 * 2.46, 0.5));
  const StageQuantities distinct =
      ComputeStageCalculation(WorkedExample("2.11", "2.3"), ".").quantities;
  EXPECT_NEAR(distinct.AlphaM, 2.27828883, 5e-9);
  EXPECT_NEAR(distinct.Alpha1, 2.37865508, 5e-9);
  // X and Y do not change when only the volatilities change, down to the bit.
  EXPECT_EQ(distinct.X, equal.X);
  EXPECT_EQ(distinct.Y, equal.Y);
  // The inputs as read.
  EXPECT_EQ(distinct.AlphaW, 2.11);
  EXPECT_EQ(distinct.XF, 0.44);
  EXPECT_EQ(distinct.RRatio, 1.66);
}

}  // namespace
}  // namespace stagecalc
