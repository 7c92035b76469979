// SPDX-License-Identifier: Apache-2.0
#include "calc/column/column_duties.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/column_example.h"

namespace stagecalc {
namespace {

using testing::BenzeneTolueneColumn;

// 4.184 J per calorie turns the textbook's 7,960 cal/mol into 7,960 · 4.184 = 33,304.64 J/mol, the
// figure used in the kilowatt check below.
constexpr double kJoulesPerCalorie = 4.184;

// Gives the top vapour, the reboiler liquid and the feed the same λ, which closes the heat balance
// for any q. The cooling water stays at its defaults.
DutyInputs OneLatentHeat(double joulesPerMole, double steamJoulesPerKg) {
  // The brace order is top vapour, reboiler liquid, feed: in the three-λ test, 30,000 sets Qc,
  // 40,000 sets Qr and 35,000 sets the feed's vapour.
  return DutyInputs{.latentHeats = {joulesPerMole, joulesPerMole, joulesPerMole},
                    .steamLatentHeatJoulesPerKg = steamJoulesPerKg,
                    .coolingWater = {}};
}

// EXPECT rather than ASSERT because ASSERT cannot return a value here. If the flows failed,
// std::get throws std::bad_variant_access, which still ends the test.
ColumnFlows FlowsOf(const FlowInputs& in) {
  const FlowsResult result = ComputeColumnFlows(in);
  EXPECT_TRUE(std::holds_alternative<ColumnFlows>(result));
  return std::get<ColumnFlows>(result);
}

// Only the vapours matter here: V into the condenser, V′ out of the reboiler.
ColumnFlows Vapours(double v, double vStripping) {
  // Only the two vapour rates are set; everything else keeps the defaults of ColumnFlows.
  ColumnFlows flows;
  flows.rectifyingVapour.kmolPerHour = v;
  flows.strippingVapour.kmolPerHour = vStripping;
  return flows;
}

TEST(ColumnDutiesTest, TextbookSteamForTheBenzeneTolueneColumn) {
  // λ 7,960 cal/mol throughout, steam's λ 2,184 kJ/kg, a saturated-liquid feed.
  const DutyInputs in = OneLatentHeat(7960 * kJoulesPerCalorie, 2184e3);
  // The column at q = 1, a saturated-liquid feed, so V′ = V.
  const DutiesResult result = ComputeColumnDuties(FlowsOf(BenzeneTolueneColumn(1)), in);
  const auto* duties = std::get_if<ColumnDuties>(&result);
  ASSERT_NE(duties, nullptr);
  // Qr = 6,375.5 kW = 22,951,800 kJ/h, and 22,951,800 / 2,184 kJ/kg ≈ 10,509 kg/h of steam.
  EXPECT_NEAR(duties->steamKgPerHour, 10509, 0.5);
  // V = V′ = 689.1 kmol/h at 33,304.6 J/mol: 6,375.5 kW each way.
  EXPECT_NEAR(duties->reboilerKilowatts, 6375.5, 0.05);
  // Qc equals Qr only because V = V′ and the same λ serves both ends.
  EXPECT_NEAR(duties->condenserKilowatts, 6375.5, 0.05);
  EXPECT_NEAR(duties->balanceResidualKilowatts, 0, 1e-9);
}

TEST(ColumnDutiesTest, OneLatentHeatBalancesForEveryFeedCondition) {
  // The feed's vapour carries its latent heat in: a vapour feed spares the
  // reboiler exactly what the condenser takes more.
  for (double q : {1.0, 0.0, 0.25, 1.3, -0.2}) {
    SCOPED_TRACE("q = " + std::to_string(q));
    FlowInputs flowInputs = BenzeneTolueneColumn(q);
    const DutiesResult result = ComputeColumnDuties(FlowsOf(flowInputs), OneLatentHeat(33000, 2e6));
    const auto* duties = std::get_if<ColumnDuties>(&result);
    ASSERT_NE(duties, nullptr);
    // The tolerance is relative to Qc because the residual is a small difference of duties
    // thousands of kW large.
    EXPECT_NEAR(duties->balanceResidualKilowatts, 0, 1e-9 * duties->condenserKilowatts);
    // The same condenser whatever the feed: V depends on R and D alone.
    EXPECT_NEAR(duties->condenserKilowatts, 689.14715719 * 33000 / 3600, 1e-6);
  }
}

TEST(ColumnDutiesTest, ResidualOfThreeLatentHeats) {
  // q = 0: V = 150, V′ = 50, F = 100 kmol/h. Qc = 150·30,000/3600 = 1,250 kW,
  // Qr = 50·40,000/3600 = 555.6 kW, the feed's vapour 100·35,000/3600 = 972.2 kW.
  const DutyInputs in{
      .latentHeats = {30000, 40000, 35000}, .steamLatentHeatJoulesPerKg = 2e6, .coolingWater = {}};
  // The hand column's vapours at q = 0: V′ = V − F = 150 − 100.
  const DutiesResult result = ComputeColumnDuties(Vapours(150, 50), in);
  const auto* duties = std::get_if<ColumnDuties>(&result);
  ASSERT_NE(duties, nullptr);
  EXPECT_NEAR(duties->condenserKilowatts, 1250, 1e-9);
  // Qr = 50 · 40,000 / 3600 = 2e6 / 3600 ≈ 555.6 kW.
  EXPECT_NEAR(duties->reboilerKilowatts, 2e6 / 3600, 1e-9);
  // With three different λ the balance no longer closes: the feed's 972.2 kW minus (Qc − Qr =
  // 694.4 kW) leaves 277.8 kW = 1e6 / 3600.
  EXPECT_NEAR(duties->balanceResidualKilowatts, 1e6 / 3600, 1e-9);
}

TEST(ColumnDutiesTest, UtilitiesFromTheDuties) {
  // Each case changes one field of CoolingWater, and its volume then shows the default of that
  // field. Warmed 20 K halves 360 to 180, so the default rise is 10 K. Density 1200 gives 300, so
  // the default density is 1000. cp 5,016 gives 300, so the default cp is 4,180.
  struct Case {
    const char* what;
    CoolingWater water;
    double cubicMetresPerHour;
  };
  // Qc = 360·41,800/3600 = 4,180 kW: 100 kg/s of water warmed 10 K, 360 m³/h.
  const Case cases[] = {
      {"default water", CoolingWater{}, 360},
      {"warmed 20 K", CoolingWater{.temperatureRiseKelvin = 20}, 180},
      {"denser", CoolingWater{.densityKgPerCubicMetre = 1200}, 300},
      {"cp 5.016 kJ/(kg·K)", CoolingWater{.heatCapacityJoulesPerKgKelvin = 5016}, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DutyInputs in{.latentHeats = {41800, 50000, 41800},
                        .steamLatentHeatJoulesPerKg = 2e6,
                        .coolingWater = c.water};
    // Equal vapours with λ 41,800 at the top and 50,000 at the reboiler give Qc = 4,180 kW and Qr
    // = 5,000 kW.
    const DutiesResult result = ComputeColumnDuties(Vapours(360, 360), in);
    const auto* duties = std::get_if<ColumnDuties>(&result);
    ASSERT_NE(duties, nullptr);
    EXPECT_NEAR(duties->condenserKilowatts, 4180, 1e-9);
    // Volume is Qc divided by cp · ΔT · density, so raising any one of them lowers the volume in
    // proportion.
    EXPECT_NEAR(duties->coolingWaterCubicMetresPerHour, c.cubicMetresPerHour, 1e-9);
    // Qr = 5,000 kW = 1.8e10 J/h of steam at 2e6 J/kg.
    EXPECT_NEAR(duties->steamKgPerHour, 9000, 1e-9);
  }
}

TEST(ColumnDutiesTest, RefusesLatentHeatsAndWaterThatCarryNoHeat) {
  struct Case {
    const char* what;
    void (*change)(DutyInputs&);
    DutiesFailure expected;
  };
  // NaN must be refused as not positive, the same failure as zero or a negative value.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  using enum DutiesFailure;
  const Case cases[] = {
      {"no λ at the top", [](DutyInputs& in) { in.latentHeats.topVapourJoulesPerMole = 0; },
       LatentHeatNotPositive},
      {"negative λ at the bottom",
       [](DutyInputs& in) { in.latentHeats.reboilerLiquidJoulesPerMole = -1; },
       LatentHeatNotPositive},
      {"NaN λ of the feed", [](DutyInputs& in) { in.latentHeats.feedJoulesPerMole = kNaN; },
       LatentHeatNotPositive},
      {"no steam λ", [](DutyInputs& in) { in.steamLatentHeatJoulesPerKg = 0; },
       SteamLatentHeatNotPositive},
      {"water not warmed", [](DutyInputs& in) { in.coolingWater.temperatureRiseKelvin = 0; },
       CoolingWaterNotPositive},
      {"water of no density", [](DutyInputs& in) { in.coolingWater.densityKgPerCubicMetre = -1; },
       CoolingWaterNotPositive},
      {"duty beyond double", [](DutyInputs& in) { in.latentHeats.topVapourJoulesPerMole = 1e306; },
       Overflow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a valid input and changes one field, so the expected failure is the
    // only one present.
    DutyInputs in = OneLatentHeat(30000, 2e6);
    c.change(in);
    // The vapours are large enough that λ = 1e306 gives 1e5 · 1e306 = 1e311, beyond the largest
    // double of about 1.8e308. λ = 30,000 stays finite.
    const DutiesResult result = ComputeColumnDuties(Vapours(1e5, 1e5), in);
    // ASSERT rather than EXPECT, so that std::get below never sees a successful result.
    ASSERT_TRUE(std::holds_alternative<DutiesFailure>(result));
    EXPECT_EQ(std::get<DutiesFailure>(result), c.expected);
  }
}

}  // namespace
}  // namespace stagecalc
