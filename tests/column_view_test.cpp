// SPDX-License-Identifier: Apache-2.0
#include "calc/column_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
