// SPDX-License-Identifier: Apache-2.0
#include "calc/column/stage_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/compounds.h"
#include "calc/equilibrium.h"
#include "tests/column_example.h"

namespace stagecalc {
namespace {

// One standard atmosphere in pascals. It is the pressure the equilibrium curve is computed at, and
// the top pressure in every case below.
constexpr double kAtmosphere = 101325;

// The textbook benzene–toluene column (tests/column_example.h) stepped on the
// pair's own curve at the top pressure.
struct SteppedColumn {
  // Benzene as the light compound and toluene as the heavy, by their Antoine constants. The
  // profile and the dew-point check solve on this same pair.
  BinaryPair pair;
  ColumnFlows flows;
  Staircase staircase;
};

// Builds the example column for feed condition q. EXPECT does not stop the function, so each
// failed lookup or calculation returns the column filled so far, and callers then fail on their
// ASSERTs instead of reading a missing value.
SteppedColumn Stepped(double q) {
  SteppedColumn column;
  const Compound* benzene = CompoundByCas("71-43-2");
  const Compound* toluene = CompoundByCas("108-88-3");
  EXPECT_NE(benzene, nullptr);
  EXPECT_NE(toluene, nullptr);
  if (benzene == nullptr || toluene == nullptr) return column;
  column.pair = BinaryPair{.light = benzene->antoine, .heavy = toluene->antoine};
  const FlowInputs in = testing::BenzeneTolueneColumn(q);
  const FlowsResult flows = ComputeColumnFlows(in);
  EXPECT_TRUE(std::holds_alternative<ColumnFlows>(flows));
  if (const auto* f = std::get_if<ColumnFlows>(&flows)) column.flows = *f;
  // The staircase is always stepped on the curve at the top pressure. A pressure drop in a case
  // changes only the stage temperatures the profile solves, not the compositions.
  const auto curve = ComputeExactCurve(column.pair, kAtmosphere);
  EXPECT_TRUE(std::holds_alternative<ExactCurve>(curve));
  if (!std::holds_alternative<ExactCurve>(curve)) return column;
  const auto made = Equilibrium::Make(std::get<ExactCurve>(curve).knots);
  EXPECT_TRUE(std::holds_alternative<Equilibrium>(made));
  if (!std::holds_alternative<Equilibrium>(made)) return column;
  const Equilibrium& e = std::get<Equilibrium>(made);
  // Stepped at the example's reflux ratio, with the minimum reflux from the pinch on the same
  // curve.
  column.staircase =
      StepStages(e, in.separation, q, in.refluxRatio, PinchMinimumReflux(e, in.separation, q));
  return column;
}

// If a row holds a temperature failure instead of a number, this records a failure tagged with the
// stage and returns 0, so the remaining comparisons still run.
double Kelvin(const StageRow& row) {
  EXPECT_TRUE(std::holds_alternative<double>(row.temperatureKelvin)) << row.stage;
  const double* t = std::get_if<double>(&row.temperatureKelvin);
  return t != nullptr ? *t : 0;
}

TEST(StageProfileTest, BenzeneTolueneStageByStage) {
  struct Case {
    double q;
    ColumnPressures pressures;
  };
  // A saturated-liquid feed, a half-vaporised feed (q = 0.5), and a saturated feed with the bottom
  // 20 kPa above the top.
  const Case cases[] = {
      {1, ColumnPressures::Uniform(kAtmosphere)},
      {0.5, ColumnPressures::Uniform(kAtmosphere)},
      {1, ColumnPressures{.top = kAtmosphere, .bottom = kAtmosphere + 20e3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("q = " + std::to_string(c.q) + ", bottom " + std::to_string(c.pressures.bottom));
    const SteppedColumn column = Stepped(c.q);
    // Only a staircase that reached the bottoms composition gives a full profile to check.
    ASSERT_EQ(column.staircase.stop, StaircaseStop::ReachedBottoms);
    const auto result =
        ComputeStageProfile(column.staircase, column.pair, c.pressures, column.flows);
    ASSERT_TRUE(std::holds_alternative<std::vector<StageRow>>(result));
    const auto& rows = std::get<std::vector<StageRow>>(result);
    // One row per whole stage, the reboiler included as the last row.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(column.staircase.wholeStages));
    ASSERT_GE(rows.size(), 3u);
    const Separation s = testing::BenzeneTolueneColumn(c.q).separation;
    const ColumnFlows& f = column.flows;

    // A total condenser: the top stage's vapour is the distillate.
    EXPECT_EQ(rows.front().y, s.xd);
    EXPECT_EQ(rows.front().pascals, c.pressures.top);
    // Its liquid boils where that vapour condenses: the dew point of xd.
    const BubbleResult dew = SolveDewPoint(column.pair, c.pressures.top, s.xd);
    ASSERT_TRUE(std::holds_alternative<BubblePoint>(dew));
    EXPECT_NEAR(Kelvin(rows.front()), *std::get<BubblePoint>(dew).temperature, 1e-6);
    EXPECT_EQ(rows.back().pascals, c.pressures.bottom);
    EXPECT_EQ(rows.back().section, StageSection::Reboiler);
    EXPECT_LE(rows.back().x, s.xw);
    // Between benzene's and toluene's boiling points (toluene's rising with the drop).
    EXPECT_GT(Kelvin(rows.front()), 353);
    // The upper bound is looser when the bottom pressure is raised, because toluene's boiling
    // point rises with pressure.
    EXPECT_LT(Kelvin(rows.back()), c.pressures.bottom > kAtmosphere ? 392 : 384);
    for (std::size_t i = 1; i < rows.size(); ++i) {
      SCOPED_TRACE("stage " + std::to_string(rows[i].stage));
      EXPECT_GT(Kelvin(rows[i]), Kelvin(rows[i - 1]));
      // Pressure must not fall going down the column. The 1e-9 Pa slack lets equal pressures in a
      // uniform column pass.
      EXPECT_GT(rows[i].pascals, rows[i - 1].pascals - 1e-9);
    }

    // The flows belong with the staircase: around the top of the column down to
    // stage n, the vapour rising into it less the liquid leaving it is what
    // leaves at the top (D·xd) above the feed, and what leaves at the bottom
    // (−B·xw) from the feed down.
    const int feed = *column.staircase.feedStage;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      SCOPED_TRACE("below stage " + std::to_string(rows[i].stage));
      // The component balance across the cut between stage i and stage i+1: the light compound
      // carried up by the vapour from below, less the light compound carried down by the liquid
      // from above.
      const double net =
          rows[i + 1].vapourKmolPerHour * rows[i + 1].y - rows[i].liquidKmolPerHour * rows[i].x;
      const double expected =
          rows[i].stage < feed ? f.distillate.kmolPerHour * s.xd : -f.bottoms.kmolPerHour * s.xw;
      // The tolerance scales with throughput; for example, a feed of 100 kmol/h allows 1e-7.
      EXPECT_NEAR(net, expected, 1e-9 * f.feed.kmolPerHour);
      EXPECT_EQ(rows[i].section,
                rows[i].stage < feed ? StageSection::Rectifying : StageSection::Stripping);
    }
    // The reboiler's liquid is the bottoms product, and its vapour is the stripping section's
    // boil-up.
    EXPECT_EQ(rows.back().liquidKmolPerHour, f.bottoms.kmolPerHour);
    EXPECT_EQ(rows.back().vapourKmolPerHour, f.strippingVapour.kmolPerHour);
  }
}

// A staircase that stopped at or below minimum reflux has no feed stage. The profile then gives
// back that stop reason instead of rows.
TEST(StageProfileTest, AStaircaseWithoutAFeedStageHasNoSections) {
  SteppedColumn column = Stepped(1);
  column.staircase.stop = StaircaseStop::AtOrBelowMinimum;
  column.staircase.feedStage.reset();
  const auto result = ComputeStageProfile(column.staircase, column.pair,
                                          ColumnPressures::Uniform(kAtmosphere), column.flows);
  ASSERT_TRUE(std::holds_alternative<NoSections>(result));
  EXPECT_EQ(std::get<NoSections>(result).stop, StaircaseStop::AtOrBelowMinimum);
}

// At a bottom pressure of 1e300 Pa, the last stage has no saturation temperature. Rows are still
// returned: the top row holds a number, and the bottom row holds the failure's reason.
TEST(StageProfileTest, StagesBeyondTheCompoundsGiveTheirReason) {
  const SteppedColumn column = Stepped(1);
  const auto result =
      ComputeStageProfile(column.staircase, column.pair,
                          ColumnPressures{.top = kAtmosphere, .bottom = 1e300}, column.flows);
  ASSERT_TRUE(std::holds_alternative<std::vector<StageRow>>(result));
  const auto& rows = std::get<std::vector<StageRow>>(result);
  EXPECT_TRUE(std::holds_alternative<double>(rows.front().temperatureKelvin));
  const auto* failure = std::get_if<StageTemperatureFailure>(&rows.back().temperatureKelvin);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->reason, BubbleFailure::NoSaturationTemperature);
}

}  // namespace
}  // namespace stagecalc
