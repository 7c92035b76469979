// SPDX-License-Identifier: Apache-2.0
#include "calc/column/column_flows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/column_example.h"
#include "tests/differential.h"

namespace stagecalc {
namespace {

using testing::BenzeneTolueneColumn;
using testing::kBenzeneToluene;

// Non-finite inputs, which must be refused the same way as zero or negative ones.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A column small enough to balance by hand: 100 kmol/h at xf 0.5 into xd 0.95
// and xw 0.05 gives D = B = 50; at R = 2, L = 100 and V = 150.
FlowInputs HandColumn(double q) {
  // The feed is given in kmol/h, so the molar masses 78 and 92 only set the kg figures: M(0.5) =
  // 0.5 · 78 + 0.5 · 92 = 85.
  return FlowInputs{.feed = {.value = 100, .unit = FlowUnit::KmolPerHour},
                    .molarMasses = kBenzeneToluene,
                    .separation = {.xd = 0.95, .xf = 0.5, .xw = 0.05},
                    .refluxRatio = 2,
                    .q = q};
}

TEST(ColumnFlowsTest, TextbookBenzeneTolueneToThePublishedDigits) {
  const FlowInputs in = BenzeneTolueneColumn();
  // The mass-to-mole conversion: xf = (0.40/78) / (0.40/78 + 0.60/92) = 0.005128 / 0.011650 ≈
  // 0.4402.
  EXPECT_NEAR(in.separation.xf, 0.4402, 0.00005);
  EXPECT_NEAR(in.separation.xw, 0.0235, 0.00005);
  // 0.974449 exactly; the book's 0.9745 divides its rounded 1.2436 by 1.2762.
  EXPECT_NEAR(in.separation.xd, (97.0 / 78) / (97.0 / 78 + 3.0 / 92), 1e-15);
  // The tolerance here is 1e-4, not 5e-5, because the exact 0.974449 is 5.1e-5 from the book's
  // 0.9745.
  EXPECT_NEAR(in.separation.xd, 0.9745, 0.0001);

  const FlowsResult result = ComputeColumnFlows(in);
  const auto* flows = std::get_if<ColumnFlows>(&result);
  ASSERT_NE(flows, nullptr);
  // F = 30,000 / M(0.4402) = 30,000 / 85.84 ≈ 349.5 kmol/h.
  EXPECT_NEAR(flows->feed.kmolPerHour, 349.5, 0.05);
  // D = 12,000 kg/h / M(0.9745) = 12,000 / 78.36 ≈ 153.1, and V = (R + 1)D = 4.5 · 153.1 ≈ 689.1.
  EXPECT_NEAR(flows->distillate.kmolPerHour, 153.1, 0.05);
  EXPECT_NEAR(flows->bottoms.kmolPerHour, 196.4, 0.05);
  EXPECT_NEAR(flows->rectifyingVapour.kmolPerHour, 689.1, 0.05);
  // By weight the balance is plain: 30,000·(0.40 − 0.02)/(0.97 − 0.02) = 12,000 kg/h.
  EXPECT_EQ(flows->feed.kgPerHour, 30000);
  EXPECT_NEAR(flows->distillate.kgPerHour, 12000, 1e-8);
  EXPECT_NEAR(flows->bottoms.kgPerHour, 18000, 1e-8);
}

TEST(ColumnFlowsTest, SectionsForEachKindOfFeed) {
  struct Case {
    double q;
    double strippingLiquid, strippingVapour;
  };
  // L′ = 100 + 100q, V′ = 150 − 100(1 − q).
  const Case cases[] = {
      {1.0, 200, 150},  // saturated liquid: all of it down
      {0.0, 100, 50},   // saturated vapour: all of it up
      {1.2, 220, 170},  // subcooled: condenses vapour on the feed stage
      {-0.3, 70, 20},   // superheated: vaporises liquid there
      {0.25, 125, 75},  // partly vapour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("q = " + std::to_string(c.q));
    const FlowsResult result = ComputeColumnFlows(HandColumn(c.q));
    const auto* flows = std::get_if<ColumnFlows>(&result);
    ASSERT_NE(flows, nullptr);
    // D, B, L and V do not depend on q. Only the stripping section feels the feed condition.
    EXPECT_NEAR(flows->distillate.kmolPerHour, 50, 1e-12);
    EXPECT_NEAR(flows->bottoms.kmolPerHour, 50, 1e-12);
    EXPECT_NEAR(flows->rectifyingLiquid.kmolPerHour, 100, 1e-12);
    EXPECT_NEAR(flows->rectifyingVapour.kmolPerHour, 150, 1e-12);
    EXPECT_NEAR(flows->strippingLiquid.kmolPerHour, c.strippingLiquid, 1e-12);
    EXPECT_NEAR(flows->strippingVapour.kmolPerHour, c.strippingVapour, 1e-12);
    // Mass at each section's end: M(0.95) = 78.7 at the top, M(0.05) = 91.3 at the bottom.
    EXPECT_NEAR(flows->rectifyingLiquid.kgPerHour, 100 * 78.7, 1e-9);
    EXPECT_NEAR(flows->rectifyingVapour.kgPerHour, 150 * 78.7, 1e-9);
    EXPECT_NEAR(flows->strippingLiquid.kgPerHour, c.strippingLiquid * 91.3, 1e-9);
    EXPECT_NEAR(flows->strippingVapour.kgPerHour, c.strippingVapour * 91.3, 1e-9);
    // The feed is weighed at its own composition: 100 kmol/h · M(0.5) = 8,500 kg/h.
    EXPECT_NEAR(flows->feed.kgPerHour, 100 * 85, 1e-9);
  }
}

// Each of the three units describes the same 100 kmol/h, so the column must come out the same for
// all of them.
TEST(ColumnFlowsTest, TheSameFeedInEveryUnitGivesTheSameColumn) {
  // 100 kmol/h of xf 0.5: 8,500 kg/h at M = 85, 100/0.45359237 lbmol/h.
  const FeedRate feeds[] = {{100, FlowUnit::KmolPerHour},
                            {8500, FlowUnit::KgPerHour},
                            {100 / 0.45359237, FlowUnit::LbmolPerHour}};
  for (const FeedRate& feed : feeds) {
    // The trace shows the unit as its integer value of FlowUnit.
    SCOPED_TRACE(static_cast<int>(feed.unit));
    FlowInputs in = HandColumn(1);
    in.feed = feed;
    const FlowsResult result = ComputeColumnFlows(in);
    const auto* flows = std::get_if<ColumnFlows>(&result);
    ASSERT_NE(flows, nullptr);
    EXPECT_NEAR(flows->feed.kmolPerHour, 100, 1e-12);
    EXPECT_NEAR(flows->rectifyingVapour.kmolPerHour, 150, 1e-12);
    // Read back in the unit it was given in.
    EXPECT_NEAR(InUnit(flows->feed, feed.unit), feed.value, 1e-12 * feed.value);
  }
}

// At xf = xd the lever rule gives D = F · (xd − xw) / (xd − xw) = F, and the bottoms must be
// exactly zero.
TEST(ColumnFlowsTest, FeedAtAProductsCompositionSendsItAllThere) {
  FlowInputs in = HandColumn(1);
  in.separation.xf = in.separation.xd;
  const FlowsResult result = ComputeColumnFlows(in);
  const auto* flows = std::get_if<ColumnFlows>(&result);
  ASSERT_NE(flows, nullptr);
  EXPECT_EQ(flows->distillate.kmolPerHour, 100);
  EXPECT_EQ(flows->bottoms.kmolPerHour, 0);  // exactly, not a rounding remainder
}

TEST(ColumnFlowsTest, RefusesWhatNoColumnCanDo) {
  struct Case {
    const char* what;
    void (*change)(FlowInputs&);
    FlowsFailure expected;
  };
  using enum FlowsFailure;
  // Infinite feeds and infinite reflux fall under FeedNotPositive and RefluxNegative rather than a
  // failure of their own. The overflow case needs 1e307 kmol/h · 85 kg/kmol = 8.5e308 kg/h, beyond
  // the largest double.
  const Case cases[] = {
      {"no feed", [](FlowInputs& in) { in.feed.value = 0; }, FeedNotPositive},
      {"negative feed", [](FlowInputs& in) { in.feed.value = -1; }, FeedNotPositive},
      {"NaN feed", [](FlowInputs& in) { in.feed.value = kNaN; }, FeedNotPositive},
      {"infinite feed", [](FlowInputs& in) { in.feed.value = kInfinity; }, FeedNotPositive},
      {"zero molar mass", [](FlowInputs& in) { in.molarMasses.heavyKgPerKmol = 0; },
       MolarMassNotPositive},
      {"xd above 1", [](FlowInputs& in) { in.separation.xd = 1.01; }, CompositionOutsideUnitRange},
      {"xw below 0", [](FlowInputs& in) { in.separation.xw = -0.01; }, CompositionOutsideUnitRange},
      {"NaN xf", [](FlowInputs& in) { in.separation.xf = kNaN; }, CompositionOutsideUnitRange},
      {"xd = xw", [](FlowInputs& in) { in.separation.xd = in.separation.xw = 0.5; },
       DistillateNotAboveBottoms},
      {"xd below xw", [](FlowInputs& in) { std::swap(in.separation.xd, in.separation.xw); },
       DistillateNotAboveBottoms},
      {"xf above xd", [](FlowInputs& in) { in.separation.xf = 0.96; }, FeedOutsideProducts},
      {"xf below xw", [](FlowInputs& in) { in.separation.xf = 0.04; }, FeedOutsideProducts},
      {"negative reflux", [](FlowInputs& in) { in.refluxRatio = -0.1; }, RefluxNegative},
      {"infinite reflux", [](FlowInputs& in) { in.refluxRatio = kInfinity; }, RefluxNegative},
      {"NaN q", [](FlowInputs& in) { in.q = kNaN; }, FeedConditionNotFinite},
      // V′ = 150 − 100·(1 − q): 0 at q = −0.5 (3e-14 as rounded), below it for less.
      {"V′ = 0", [](FlowInputs& in) { in.q = -0.5; }, StrippingVapourNotPositive},
      {"V′ < 0", [](FlowInputs& in) { in.q = -2; }, StrippingVapourNotPositive},
      {"mass beyond double", [](FlowInputs& in) { in.feed.value = 1e307; }, Overflow},
  };
  // Each case starts from the valid hand column at q = 1 and changes one thing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlowInputs in = HandColumn(1);
    c.change(in);
    const FlowsResult result = ComputeColumnFlows(in);
    ASSERT_TRUE(std::holds_alternative<FlowsFailure>(result));
    EXPECT_EQ(std::get<FlowsFailure>(result), c.expected);
  }
}

TEST(ColumnFlowsTest, MassAndMoleFractionsConvertBothWays) {
  // The ends of the range map exactly: a pure component has the same mole and mass fraction.
  EXPECT_DOUBLE_EQ(MoleFractionFromMassFraction(0, kBenzeneToluene), 0);
  EXPECT_DOUBLE_EQ(MoleFractionFromMassFraction(1, kBenzeneToluene), 1);
  // Ten interior points, w = 0.05, 0.15, …, 0.95, each converted to a mole fraction and back.
  for (double w = 0.05; w < 1; w += 0.1) {
    EXPECT_NEAR(MassFractionFromMoleFraction(MoleFractionFromMassFraction(w, kBenzeneToluene),
                                             kBenzeneToluene),
                w, 1e-15);
  }
}

// Random columns against their balances worked another way, in long double and
// on a mass basis: D by weight from the weight fractions, F·xf = D·xd + B·xw,
// V = L + D and L′ = V′ + B. A column the flows refuse must have V′ <= 0 there.
TEST(ColumnFlowsTest, DifferentialAgainstTheBalancesByWeight) {
  using Real = long double;
  // A fixed seed keeps the 20,000 columns the same on every run.
  testing::Random rnd{20240611};
  int refused = 0;
  for (int i = 0; i < 20000; ++i) {
    FlowInputs in;
    in.molarMasses = {rnd.LogBetween(2, 400), rnd.LogBetween(2, 400)};
    in.separation.xw = rnd.Between(0, 0.5);
    in.separation.xd = rnd.Between(0.5, 1);
    // Drawing xf between xw and xd keeps every feed inside its products, so only V′ can make a
    // column fail.
    in.separation.xf = rnd.Between(in.separation.xw, in.separation.xd);
    in.refluxRatio = rnd.LogBetween(1e-3, 100);
    // q from −2 to 3 lets V′ fall on both sides of zero.
    in.q = rnd.Between(-2, 3);
    in.feed.value = rnd.LogBetween(1e-3, 1e6);
    // One of FlowUnit's first three values, the three units of the feeds in the earlier unit test.
    in.feed.unit = static_cast<FlowUnit>(rnd.Below(3));

    const Separation& s = in.separation;
    const Real m1 = in.molarMasses.lightKgPerKmol, m2 = in.molarMasses.heavyKgPerKmol;
    const auto massOfLight = [&](Real x) { return x * m1 / (x * m1 + (1 - x) * m2); };
    const auto kgPerKmol = [&](Real x) { return x * m1 + (1 - x) * m2; };
    // An lbmol is exactly 0.45359237 kmol, so it is weighed through kmol at the feed's molar mass.
    const Real feedKg = in.feed.unit == FlowUnit::KgPerHour ? Real(in.feed.value)
                        : in.feed.unit == FlowUnit::KmolPerHour
                            ? in.feed.value * kgPerKmol(s.xf)
                            : in.feed.value * Real(0.45359237L) * kgPerKmol(s.xf);
    const Real wf = massOfLight(s.xf), wd = massOfLight(s.xd), ww = massOfLight(s.xw);
    // The lever rule on weight fractions, a route independent of the mole-based one under test.
    const Real distillateKg = feedKg * (wf - ww) / (wd - ww);
    const Real d = distillateKg / kgPerKmol(s.xd);
    const Real f = feedKg / kgPerKmol(s.xf);
    // V′ = V − (1 − q)F with V = (R + 1)D. This is the reference for both the refusal check and
    // the value check.
    const Real vStripping = (in.refluxRatio + 1) * d - (1 - in.q) * f;

    const FlowsResult result = ComputeColumnFlows(in);
    const auto* flows = std::get_if<ColumnFlows>(&result);
    // A refused column must fail only for V′. The slack of 1e-9 · f allows for rounding when V′
    // sits near zero, as with the 3e-14 at q = −0.5.
    if (!flows) {
      ++refused;
      ASSERT_EQ(std::get<FlowsFailure>(result), FlowsFailure::StrippingVapourNotPositive) << i;
      ASSERT_LE(vStripping, 1e-9 * f) << i;
      continue;
    }
    // The feed in kmol/h scales the balance tolerances, so tiny and huge feeds are judged alike.
    const double scale = flows->feed.kmolPerHour;
    ASSERT_NEAR(flows->feed.kgPerHour, feedKg, 1e-12 * feedKg) << i;
    ASSERT_NEAR(flows->distillate.kgPerHour, distillateKg, 1e-11 * feedKg) << i;
    ASSERT_NEAR(flows->distillate.kgPerHour + flows->bottoms.kgPerHour, feedKg, 1e-11 * feedKg)
        << i;
    // The light component's balance in moles: F · xf = D · xd + B · xw.
    ASSERT_NEAR(flows->distillate.kmolPerHour * s.xd + flows->bottoms.kmolPerHour * s.xw,
                flows->feed.kmolPerHour * s.xf, 1e-12 * scale)
        << i;
    ASSERT_NEAR(flows->rectifyingVapour.kmolPerHour,
                flows->rectifyingLiquid.kmolPerHour + flows->distillate.kmolPerHour,
                1e-12 * flows->rectifyingVapour.kmolPerHour)
        << i;
    // The tolerance adds the feed scale because L′ and V′ can both be near zero, where a purely
    // relative bound would be too tight.
    ASSERT_NEAR(flows->strippingLiquid.kmolPerHour,
                flows->strippingVapour.kmolPerHour + flows->bottoms.kmolPerHour,
                1e-11 * (flows->strippingLiquid.kmolPerHour + scale))
        << i;
    ASSERT_NEAR(flows->strippingVapour.kmolPerHour, vStripping,
                1e-11 * (flows->rectifyingVapour.kmolPerHour + scale))
        << i;
  }
  // Both sides of V′ = 0 were drawn.
  EXPECT_GT(refused, 100);
  EXPECT_LT(refused, 15000);
}

}  // namespace
}  // namespace stagecalc
