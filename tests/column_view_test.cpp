// SPDX-License-Identifier: Apache-2.0
#include "calc/column_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "calc/stage_model.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

using testing::With;
using testing::WorkedExample;

ColumnView ViewOf(const StageInputs& inputs, std::optional<double> q = std::nullopt,
                  EquilibriumChoice choice = EquilibriumChoice::AlongColumn) {
  return ComputeColumnView(ComputeStageCalculation(inputs, "."), q, choice);
}

TEST(ColumnViewTest, WorkedExampleOpensAtTheImpliedFeedCondition) {
  const ColumnView v = ViewOf(WorkedExample());
  EXPECT_FALSE(v.invalid.has_value());
  EXPECT_TRUE(v.equilibrium.Constant());
  ASSERT_TRUE(v.implied.q.has_value());
  EXPECT_NEAR(*v.implied.q, 0.38313272130, 1e-10);  // partly vaporised
  EXPECT_EQ(v.q, v.implied.q);
  EXPECT_NEAR(v.minimum->r, 2.11, 1e-13);
  EXPECT_EQ(v.r, 2.11 * 1.66);
  ASSERT_EQ(v.staircase->stop, StaircaseStop::ReachedBottoms);
  EXPECT_NEAR(*v.nStepped, 11.58341898759, 1e-10);
  EXPECT_EQ(v.nStepped, v.staircase->stages);
  EXPECT_EQ(v.feedStepped, 7);
  EXPECT_EQ(v.staircase->wholeStages, 13);
  EXPECT_NEAR(*v.nMinStepped, 7.28703625159, 1e-10);
  EXPECT_EQ(v.nMinFenske, ComputeStages(WorkedExample(), ".").NMin);
  // The methods side by side: "the methods span 11.6–12.7 stages".
  EXPECT_EQ(v.nThisFit, ComputeStages(WorkedExample(), ".").N);
  EXPECT_NEAR(*v.nEduljee, 12.4894, 1e-4);
  EXPECT_NEAR(*v.nMolokanov, 12.7151, 1e-4);
  EXPECT_EQ(v.feedThisFit, 8);
  EXPECT_EQ(v.feedKirkbride, 8);
  EXPECT_EQ(v.spreadLow, *v.nStepped);
  EXPECT_EQ(v.spreadHigh, *v.nMolokanov);
  ASSERT_TRUE(v.lines.has_value());
  EXPECT_NEAR(v.lines->Rectifying(0.5), 0.975 + 3.5026 / 4.5026 * (0.5 - 0.975), 1e-15);
}

TEST(ColumnViewTest, ATypedFeedConditionOverridesTheImpliedOne) {
  for (const double q : {1.0, 0.0, 1.3, -0.4}) {
    const ColumnView v = ViewOf(WorkedExample(), q);
    EXPECT_EQ(v.q, q);
    EXPECT_NEAR(*v.implied.q, 0.38313272130, 1e-10);  // still said
    EXPECT_LT(std::fabs(v.minimum->r / UnderwoodMinimumReflux(2.46, v.separation, q) - 1), 1e-12);
  }
  // Not a number: the implied q is used.
  const ColumnView v = ViewOf(WorkedExample(), std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(v.q, v.implied.q);
}

TEST(ColumnViewTest, TheEquilibriumChoiceMattersWhenVolatilitiesDiffer) {
  const ColumnView along = ViewOf(WorkedExample("2.11", "2.3"));
  const ColumnView mean =
      ViewOf(WorkedExample("2.11", "2.3"), std::nullopt, EquilibriumChoice::ConstantMean);
  EXPECT_FALSE(along.equilibrium.Constant());
  EXPECT_TRUE(mean.equilibrium.Constant());
  ASSERT_TRUE(along.implied.q && mean.implied.q);
  EXPECT_NE(*along.implied.q, *mean.implied.q);
  // With the mean α, stepping at total reflux is Fenske's count within the linear rule.
  EXPECT_EQ(std::floor(*mean.nMinStepped), std::floor(mean.nMinFenske));
  EXPECT_LT(std::fabs(*mean.nMinStepped - mean.nMinFenske), 0.15);
  // The shortcut figures do not depend on the choice.
  EXPECT_EQ(along.nMolokanov, mean.nMolokanov);
  EXPECT_EQ(along.feedKirkbride, mean.feedKirkbride);
}

TEST(ColumnViewTest, WhatIsLeftOutAndWhy) {
  // Below the minimum reflux: the staircase stops with no count; the lines
  // still show where they cut the curve.
  const ColumnView below = ViewOf(With(&StageInputs::RRatio, "0.5"));
  ASSERT_TRUE(below.staircase.has_value());
  EXPECT_EQ(below.staircase->stop, StaircaseStop::AtOrBelowMinimum);
  EXPECT_FALSE(below.nStepped || below.feedStepped);
  ASSERT_TRUE(below.lines.has_value());
  EXPECT_GT(below.lines->feed.y, below.equilibrium.Vapour(below.lines->feed.x));
  EXPECT_TRUE(below.nMinStepped.has_value());  // total reflux does not care

  // Compositions out of order: no diagram at all, the shortcut figures still.
  const ColumnView odd = ViewOf(With(&StageInputs::XF, "0.99"));
  EXPECT_EQ(odd.invalid, FindingKind::CompositionsOutOfOrder);
  EXPECT_FALSE(odd.q || odd.minimum || odd.staircase || odd.totalReflux || odd.nMinStepped);
  EXPECT_EQ(odd.spreadLow, std::fmin(odd.nThisFit, std::fmin(*odd.nEduljee, *odd.nMolokanov)));

  // Rmin <= 0 implies no feed condition; a typed one still draws.
  const ColumnView negative = ViewOf(With(&StageInputs::RMin, "-1"));
  EXPECT_EQ(negative.implied.none, NoFeedCondition::MinimumRefluxNotPositive);
  EXPECT_FALSE(negative.q.has_value());
  EXPECT_FALSE(negative.staircase.has_value());
  EXPECT_TRUE(ViewOf(With(&StageInputs::RMin, "-1"), 1.0).staircase.has_value());
}

// Volatility 6 at the bottom, 2 at a feed near the top, 10 at the top: at
// q = 1.52 the stripping line pinches at the curve's corner at xf.
StageInputs CornerAtFeed(std::string rMin) {
  return StageInputs{.AlphaD = "10",
                     .AlphaW = "6",
                     .AlphaF = "2",
                     .XD = "0.999",
                     .XW = "0.16",
                     .XF = "0.993",
                     .RRatio = "1.5",
                     .RMin = std::move(rMin)};
}

TEST(ColumnViewTest, BelowACornerPinchTheStaircaseStopsAtTheMinimum) {
  // R = 0.15 is below the corner's 0.196583: no count, and said so.
  const ColumnView v = ViewOf(CornerAtFeed("0.1"), 1.52);
  ASSERT_TRUE(v.minimum && v.staircase);
  EXPECT_NEAR(v.minimum->r, 0.19658251215894211, 1e-9 * 0.2);
  EXPECT_TRUE(v.minimum->tangent);
  EXPECT_EQ(v.staircase->stop, StaircaseStop::AtOrBelowMinimum);
  EXPECT_FALSE(v.nStepped.has_value());
}

// "Use as Rmin" at a saturated feed, then the implied q: that feed exactly.
TEST(ColumnViewTest, TheMinimumOfASaturatedFeedImpliesThatFeed) {
  for (const StageInputs& inputs :
       {WorkedExample(), WorkedExample("2.11", "2.3"), CornerAtFeed("0.1")}) {
    for (const double q : {1.0, 0.0}) {
      StageCalculation calculation = ComputeStageCalculation(inputs, ".");
      const ColumnView at = ComputeColumnView(calculation, q, EquilibriumChoice::AlongColumn);
      calculation.quantities.RMin = at.minimum->r;
      const ColumnView back =
          ComputeColumnView(calculation, std::nullopt, EquilibriumChoice::AlongColumn);
      ASSERT_TRUE(back.implied.q.has_value()) << inputs.AlphaW << ", q " << q;
      EXPECT_EQ(*back.implied.q, q) << inputs.AlphaW;
      EXPECT_EQ(back.minimum->r, at.minimum->r) << inputs.AlphaW;
    }
  }
}

// Purities within 1e-9 of the ends, pieces of α far narrower than a scan cell,
// feeds as extreme as the numbers: every figure of the pinch stays a number.
TEST(ColumnViewTest, PinchFiguresStayFiniteAtTheExtremes) {
  const StageInputs designs[] = {
      StageInputs{.AlphaD = "1.05",
                  .AlphaW = "3",
                  .AlphaF = "3",
                  .XD = "0.999999999",
                  .XW = "1e-9",
                  .XF = "0.99999999",
                  .RRatio = "1.5",
                  .RMin = "2"},
      StageInputs{.AlphaD = "10",
                  .AlphaW = "6",
                  .AlphaF = "2",
                  .XD = "0.999",
                  .XW = "0.16",
                  .XF = "0.99899999",
                  .RRatio = "1.5",
                  .RMin = "1e-300"},
      StageInputs{.AlphaD = "1.2",
                  .AlphaW = "1.5",
                  .AlphaF = "8",
                  .XD = "0.95",
                  .XW = "0.02",
                  .XF = "0.02000001",
                  .RRatio = "1.5",
                  .RMin = "1e300"},
  };
  const double largest = std::numeric_limits<double>::max();
  for (const StageInputs& inputs : designs) {
    for (const std::optional<double> q :
         {std::optional<double>(), std::optional(-largest), std::optional(-1e6), std::optional(0.0),
          std::optional(1.0), std::optional(1e6), std::optional(largest)}) {
      const ColumnView v = ViewOf(inputs, q);
      SCOPED_TRACE(inputs.XF + (q ? ", q " + std::to_string(*q) : ", implied q"));
      ASSERT_FALSE(v.invalid.has_value());
      EXPECT_TRUE(!v.implied.q || std::isfinite(*v.implied.q));
      if (!v.minimum) continue;
      EXPECT_TRUE(std::isfinite(v.minimum->r) && v.minimum->r >= 0);
      EXPECT_TRUE(std::isfinite(v.minimum->pinch.x) && std::isfinite(v.minimum->pinch.y));
    }
  }
}

// Rmin far beyond any design asks for a feed condition far beyond any feed:
// every figure stays a number, and Rmin at that q is the typed one.
TEST(ColumnViewTest, ExtremeMinimumRefluxStaysFinite) {
  const StageInputs extreme{.AlphaD = "1.1",
                            .AlphaW = "2",
                            .AlphaF = "3",
                            .XD = "0.97",
                            .XW = "0.2",
                            .XF = "0.4",
                            .RRatio = "1.6",
                            .RMin = "3e178"};
  for (const EquilibriumChoice choice :
       {EquilibriumChoice::AlongColumn, EquilibriumChoice::ConstantMean}) {
    const ColumnView v = ViewOf(extreme, std::nullopt, choice);
    ASSERT_TRUE(v.q.has_value());
    EXPECT_LT(*v.q, -1e177);
    EXPECT_NEAR(v.minimum->r / 3e178, 1, 1e-9);
    EXPECT_TRUE(std::isfinite(v.spreadLow) && std::isfinite(v.spreadHigh));
  }
}

}  // namespace
}  // namespace stagecalc
