// SPDX-License-Identifier: Apache-2.0
#include "calc/column/stage_profile.h"

#include "calc/column/column_design.h"

namespace stagecalc {
namespace {

// Gives the bubble point's temperature, or a failure that carries BubbleFailure when the solve
// failed, or no reason when the point has no temperature.
std::variant<double, StageTemperatureFailure> TemperatureOf(const BubbleResult& result) {
  if (const auto* failure = std::get_if<BubbleFailure>(&result)) {
    return StageTemperatureFailure{*failure};
  }
  const BubblePoint& point = std::get<BubblePoint>(result);
  if (!point.temperature) return StageTemperatureFailure{std::nullopt};
  return *point.temperature;
}

}  // namespace

// A profile is built only when the staircase reached the bottoms, has a feed stage and holds at
// least 2·last points. Otherwise the staircase's own stop is passed back, and that stop can be
// ReachedBottoms when only the feed stage is missing.
StageProfileResult ComputeStageProfile(const Staircase& staircase, const BinaryPair& pair,
                                       const ColumnPressures& pressures, const ColumnFlows& flows) {
  const int last = staircase.wholeStages;
  // Stage n's corner on the curve is points[2n − 1].
  const bool pointsComplete =
      last >= 1 && staircase.points.size() >= static_cast<std::size_t>(2 * last);
  if (staircase.stop != StaircaseStop::ReachedBottoms || !staircase.feedStage || !pointsComplete) {
    return NoSections{staircase.stop};
  }
  const int feed = *staircase.feedStage;
  std::vector<StageRow> rows;
  rows.reserve(static_cast<std::size_t>(last));
  for (int n = 1; n <= last; ++n) {
    // Stage 1 reads points[1] and stage 3 reads points[5].
    const DiagramPoint& corner = staircase.points[static_cast<std::size_t>(2 * n - 1)];
    // last − 1 is the count of stages above the reboiler, among which the drop is shared.
    const double pascals = StagePressure(pressures, n, last - 1);
    StageRow row{.stage = n,
                 .section = n == last  ? StageSection::Reboiler
                            : n < feed ? StageSection::Rectifying
                                       : StageSection::Stripping,
                 .x = corner.x,
                 .y = corner.y,
                 .pascals = pascals,
                 .temperatureKelvin = TemperatureOf(SolveBubblePoint(pair, pascals, corner.x))};
    // With the feed on stage 4 of 8: stages 1–3 pass L, stages 4–7 pass L′ and stage 8 passes B.
    row.liquidKmolPerHour = n == last  ? flows.bottoms.kmolPerHour
                            : n < feed ? flows.rectifyingLiquid.kmolPerHour
                                       : flows.strippingLiquid.kmolPerHour;
    // In the same column, stages 1–4 send up V and stages 5–8 send up V′.
    row.vapourKmolPerHour =
        n <= feed ? flows.rectifyingVapour.kmolPerHour : flows.strippingVapour.kmolPerHour;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace stagecalc
