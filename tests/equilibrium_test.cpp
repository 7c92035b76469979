// SPDX-License-Identifier: Apache-2.0
#include "calc/equilibrium.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "calc/stage_model.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

using testing::WorkedExample;

// Runs the full stage calculation and keeps only its quantities, which are what the Equilibrium
// constructors and CheckEquilibrium take.
StageQuantities QuantitiesOf(const StageInputs& inputs) {
  return ComputeStageCalculation(inputs, ".").quantities;
}

// Strongly varying volatility: 3 at the bottom, 2 at the feed, 1.1 at the top.
const Equilibrium kFalling(0.05, 3.0, 0.4, 2.0, 0.95, 1.1);

// The three curves are one constant curve and two with knots, one falling and one rising.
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
      // The round trip must hold to 1e-14 absolute, near the limit of double precision for values
      // in [0, 1].
      EXPECT_NEAR(c.e.Liquid(c.e.Vapour(x)), x, 1e-14) << "x = " << x;
    }
  }
}

// The arguments set αw = 2.11 and αf = 2.3 against αd = 2.46. α is flat beyond the end
// compositions and linear between knots, so halfway from xf 0.44 to xd 0.975 (x = 0.7075) it is
// (2.3 + 2.46)/2 = 2.38.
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
  // The comparison is exact, not near, so the mean curve must carry the very bits of q.AlphaM.
  EXPECT_EQ(mean.Alpha(0.5), q.AlphaM);  // the bits Fenske used
}

// The worked example's three volatilities are all 2.46, so the interpolated curve collapses to the
// same constant as the mean.
TEST(EquilibriumTest, EqualVolatilitiesMakeBothChoicesOneCurve) {
  const StageQuantities q = QuantitiesOf(WorkedExample());
  for (const EquilibriumChoice choice :
       {EquilibriumChoice::AlongColumn, EquilibriumChoice::ConstantMean}) {
    const Equilibrium e(q, choice);
    EXPECT_TRUE(e.Constant());
    EXPECT_EQ(e.Alpha(0.3), 2.46);
  }
}

// Make returns either a curve or a KnotError naming the kind of fault and the index of the first
// offending knot.
TEST(EquilibriumTest, MakeRefusesKnotsThatMakeNoCurve) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  using Kind = KnotError::Kind;
  const struct {
    const char* name;
    std::vector<Equilibrium::Knot> knots;
    Kind kind;
    std::size_t knot;
  } cases[] = {
      {"no knots", {}, Kind::NoKnots, 0},
      {"x repeated", {{0.1, 2}, {0.5, 2}, {0.5, 3}}, Kind::XNotRising, 2},
      {"x falling", {{0.1, 2}, {0.5, 2}, {0.3, 3}}, Kind::XNotRising, 2},
      {"x NaN", {{kNaN, 2}, {0.5, 2}}, Kind::XNotRising, 0},
      {"x beyond 1", {{0.5, 2}, {1.5, 2}}, Kind::XNotRising, 1},
      {"x below 0", {{-0.1, 2}, {0.5, 2}}, Kind::XNotRising, 0},
      {"α zero", {{0.1, 2}, {0.5, 0}}, Kind::AlphaNotPositive, 1},
      {"α negative", {{0.1, -2}, {0.5, 2}}, Kind::AlphaNotPositive, 0},
      {"α NaN", {{0.1, 2}, {0.5, kNaN}}, Kind::AlphaNotPositive, 1},
      {"α infinite", {{0.1, 2}, {0.5, kInf}}, Kind::AlphaNotPositive, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto made = Equilibrium::Make(c.knots);
    ASSERT_TRUE(std::holds_alternative<KnotError>(made));
    EXPECT_EQ(std::get<KnotError>(made).kind, c.kind);
    EXPECT_EQ(std::get<KnotError>(made).knot, c.knot);
  }
}

// What no curve can hold (α not positive and finite, knots out of order) is
// replaced by the constant α = 1, or by αm for the design's own curve.
TEST(EquilibriumTest, ConstructorsHoldOnlyACurve) {
  // Any invalid single α gives α = 1, the line y = x, which is why Vapour(0.5) returns 0.5 itself.
  for (const double alpha : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
    const Equilibrium e(alpha);
    EXPECT_EQ(e.Alpha(0.5), 1) << alpha;
    EXPECT_EQ(e.Vapour(0.5), 0.5) << alpha;
  }
  // The knots at 0.5, 0.2 and 0.9 do not rise, so the whole curve falls back to the constant α =
  // 1.
  const Equilibrium outOfOrder(0.5, 2, 0.2, 3, 0.9, 4);
  EXPECT_TRUE(outOfOrder.Constant());
  EXPECT_EQ(outOfOrder.Alpha(0.3), 1);
  const Equilibrium negative(0.1, 2, 0.5, -1, 0.9, 4);
  EXPECT_TRUE(negative.Constant());

  // xf 0.99 lies beyond xd 0.975, so the feed knot comes after the distillate knot. AlongColumn
  // then cannot build its curve and uses the constant αm instead.
  const StageQuantities q =
      QuantitiesOf(testing::With(&StageInputs::XF, "0.99", WorkedExample("2.11", "2.3")));
  const Equilibrium along(q, EquilibriumChoice::AlongColumn);
  EXPECT_TRUE(along.Constant());
  EXPECT_EQ(along.Alpha(0.5), q.AlphaM);
}

// Alpha, Vapour and Liquid are defined for any double: a composition beyond
// [0, 1] is taken to its end, NaN to 0; nothing is read out of bounds (the
// sanitized build, scripts/sanitize, runs this too).
TEST(EquilibriumTest, ReadsAnyArgument) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // One knot, and five knots reaching both 0 and 1, test the lookup where there is nothing on one
  // side of the knots, or where a knot sits on an end.
  const auto oneKnot = Equilibrium::Make({{0.4, 3.0}});
  const auto fiveKnots =
      Equilibrium::Make({{0, 8.0}, {0.1, 5.0}, {0.4, 2.5}, {0.8, 1.5}, {1, 1.2}});
  ASSERT_TRUE(std::holds_alternative<Equilibrium>(oneKnot));
  ASSERT_TRUE(std::holds_alternative<Equilibrium>(fiveKnots));
  const struct {
    const char* name;
    Equilibrium e;
  } curves[] = {{"constant α", Equilibrium(2.46)},
                {"three knots", kFalling},
                {"one knot", std::get<Equilibrium>(oneKnot)},
                {"five knots from 0 to 1", std::get<Equilibrium>(fiveKnots)}};
  for (const auto& c : curves) {
    SCOPED_TRACE(c.name);
    for (const double x : {kNaN, -kInf, -1.0, 2.0, kInf}) {
      // NaN compares false with 0, so it maps to end 0 together with −∞ and −1, while 2 and +∞ map
      // to 1.
      const double end = x > 0 ? 1 : 0;
      EXPECT_EQ(c.e.Alpha(x), c.e.Alpha(end)) << x;
      EXPECT_EQ(c.e.Vapour(x), c.e.Vapour(end)) << x;
      EXPECT_EQ(c.e.Liquid(x), c.e.Liquid(end)) << x;
      // Whatever the curve, Liquid at an end returns that end, so the composition is clamped
      // before it is inverted.
      EXPECT_EQ(c.e.Liquid(x), end) << x;
    }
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
    // CheckEquilibrium returns the kind of the first condition that fails, or nullopt when the
    // curve passes every check.
    EXPECT_EQ(CheckEquilibrium(q, Equilibrium(q, EquilibriumChoice::AlongColumn)), c.expected);
  }
}

}  // namespace
}  // namespace stagecalc
