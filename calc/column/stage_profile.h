// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "calc/bubble_point.h"
#include "calc/column/column_flows.h"
#include "calc/mccabe_thiele.h"
#include "calc/pair_volatilities.h"

namespace stagecalc {

// The column stage by stage, as the McCabe–Thiele staircase stepped it: each
// theoretical stage's liquid and vapour, its temperature and the flows
// leaving it. Stage n of the staircase's `wholeStages` (1 the top, the last the
// partial reboiler) is at the pressure StagePressure (calc/column/column_design.h)
// gives it, the drop shared evenly among the stages above the reboiler.
//
// Constant molar overflow with the feed on stage f: the liquid leaving a stage
// above f is L, from f down L′, from the reboiler the bottoms B; the vapour
// leaving a stage down to f is V (the feed's vapour joins on f), below f V′.

enum class StageSection { Rectifying, Stripping, Reboiler };

// Why a stage has no temperature: its bubble point failed, or (reason absent)
// the measured curve holds no temperatures.
struct StageTemperatureFailure {
  std::optional<BubbleFailure> reason;
};

struct StageRow {
  int stage = 0;  // from the top
  StageSection section = StageSection::Rectifying;
  double x = 0;  // the liquid leaving the stage
  double y = 0;  // the vapour leaving it, on the staircase's curve
  double pascals = 0;
  std::variant<double, StageTemperatureFailure> temperatureKelvin;  // bubble point of x
  double liquidKmolPerHour = 0;                                     // leaving, down
  double vapourKmolPerHour = 0;                                     // leaving, up
};

// The staircase has no feed stage to place the sections by: it stopped (a
// pinch, too many stages, no progress), or was stepped at total reflux.
struct NoSections {
  StaircaseStop stop = StaircaseStop::ReachedBottoms;
};

using StageProfileResult = std::variant<std::vector<StageRow>, NoSections>;

// `staircase` as StepStages (or ComputeColumnView) gives it, on the pair's
// curve; `flows` at the same R and q.
StageProfileResult ComputeStageProfile(const Staircase& staircase, const BinaryPair& pair,
                                       const ColumnPressures& pressures, const ColumnFlows& flows);

}  // namespace stagecalc
