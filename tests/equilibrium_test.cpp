// SPDX-License-Identifier: Apache-2.0
#include "calc/equilibrium.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/stage_model.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

using testing::WorkedExample;

StageQuantities QuantitiesOf(const StageInputs& inputs) {
  return ComputeStageCalculation(inputs, ".").quantities;
}

// Strongly varying volatility: 3 at the bottom, 2 at the feed, 1.1 at the top.
const Equilibrium kFalling(0.05, 3.0, 0.4, 2.0, 0.95, 1.1);

TEST(EquilibriumTest, LiquidInvertsVapourAcrossTheUnitInterval) {
  const struct {
    const char* name;
    Equilibrium e;
  } curves[] = {{"constant α", Equilibrium(2.46)},
                {"α falling with x", kFalling},
                {"α rising with x", Equilibrium(0.02, 1.3, 0.3, 2.5, 0.9, 5.0)}};
  for (const auto& c : curves) {
    SCOPED_TRACE(c.name);
    // Every knot, both sides of each, the ends and points between.
    for (const double x : {0.0, 1e-9, 0.02, 0.05, 0.05 + 1e-12, 0.2, 0.3, 0.4, 0.4 - 1e-12, 0.7,
                           0.9, 0.95, 0.99, 1.0}) {
      EXPECT_NEAR(c.e.Liquid(c.e.Vapour(x)), x, 1e-14) << "x = " << x;
    }
  }
}

TEST(EquilibriumTest, VolatilityAlongTheColumn) {
  const StageQuantities q = QuantitiesOf(WorkedExample("2.11", "2.3"));
  const Equilibrium along(q, EquilibriumChoice::AlongColumn);
  EXPECT_FALSE(along.Constant());
  const struct {
    double x, alpha;
  } knots[] = {{0.0, 2.11},   {0.0235, 2.11}, {0.44, 2.3},
               {0.975, 2.46}, {1.0, 2.46},    {(0.44 + 0.975) / 2, (2.3 + 2.46) / 2}};
  for (const auto& k : knots) EXPECT_NEAR(along.Alpha(k.x), k.alpha, 1e-15) << "x = " << k.x;

  const Equilibrium mean(q, EquilibriumChoice::ConstantMean);
  EXPECT_TRUE(mean.Constant());
  EXPECT_EQ(mean.Alpha(0.5), q.AlphaM);  // the bits Fenske used
}

TEST(EquilibriumTest, EqualVolatilitiesMakeBothChoicesOneCurve) {
  const StageQuantities q = QuantitiesOf(WorkedExample());
  for (const EquilibriumChoice choice :
       {EquilibriumChoice::AlongColumn, EquilibriumChoice::ConstantMean}) {
    const Equilibrium e(q, choice);
    EXPECT_TRUE(e.Constant());
    EXPECT_EQ(e.Alpha(0.3), 2.46);
  }
}

TEST(EquilibriumTest, CheckNamesTheFirstConditionThatFails) {
  using testing::With;
  const struct {
    const char* name;
    StageInputs inputs;
    std::optional<FindingKind> expected;
  } cases[] = {
      {"worked example", WorkedExample(), std::nullopt},
      {"xf below xw", With(&StageInputs::XF, "0.01"), FindingKind::CompositionsOutOfOrder},
      {"xf above xd", With(&StageInputs::XF, "0.99"), FindingKind::CompositionsOutOfOrder},
      {"αf = 1", WorkedExample("2.46", "1"), FindingKind::VolatilityNotAboveOne},
      {"αw below 1", WorkedExample("0.9"), FindingKind::VolatilityNotAboveOne},
      // α falls from 8 to 2 between xw = 0.02 and xf = 0.05: y(x) falls there.
      {"α falling too fast",
       With(&StageInputs::XW, "0.02",
            With(&StageInputs::XF, "0.05",
                 With(&StageInputs::AlphaD, "1.5", WorkedExample("8", "2")))),
       FindingKind::EquilibriumNotRising},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StageQuantities q = QuantitiesOf(c.inputs);
    EXPECT_EQ(CheckEquilibrium(q, Equilibrium(q, EquilibriumChoice::AlongColumn)), c.expected);
  }
}

}  // namespace
}  // namespace stagecalc
