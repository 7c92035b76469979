// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <vector>

#include "calc/stage_types.h"

namespace stagecalc {

// What a calculation's results mean: the steps give numbers for any inputs that
// do not make an operation fail, including inputs that describe no column. The
// assessment never changes or blocks a result; it says when one means nothing
// and, when all is well, what to build.

enum class FindingKind {
  RefluxBelowMinimum,        // R/Rmin < 1: X < 0
  MinimumRefluxNotPositive,  // Rmin <= 0
  OutsideFitRange,           // X outside [0.01, 0.90): N and N进料 extrapolated
  CompositionsOutOfOrder,    // not 0 < xw < xf < xd < 1
  VolatilityNotAboveOne,     // αd, αw or αf <= 1
  StageCountsInconsistent,   // Nmin < 0, N < Nmin, N进料 < 0 or N进料 > N, unexplained
  VolatilitiesDiffer,        // αd and αw more than 30 % apart: Fenske only rough
  // Outside the fit's range with a count that cannot be (N or N进料 < 0, N < Nmin,
  // N进料 > N): said instead of OutsideFitRange, naming Molokanov's N.
  ImpossibleOutsideFitRange,
  // The McCabe–Thiele view's own check (CheckEquilibrium): α falls so fast with x
  // that y(x) does not rise on [0, 1]. Never found by AssessStages.
  EquilibriumNotRising,
  // −1 <= Nmin < 0 for a sound design: one equilibrium stage, the reboiler,
  // already does more than the separation asks at total reflux.
  ReboilerAloneSeparates,
  // With the feed condition q given (CheckFeedCondition), the typed Rmin beside
  // the minimum reflux the equilibrium demands at q, Rmin(q):
  RefluxNotAboveMinimumAtFeed,  // R <= Rmin(q): no column at this feed condition
  MinimumRefluxBelowPinch,      // Rmin < Rmin(q) < R: the results use too low a minimum
  MinimumRefluxAbovePinch,      // Rmin more than 1 % above Rmin(q)
  // With the volatilities from a compound pair, the staircase on the pair's own
  // curve at the same R and q: its count more than 10 % from N, or none (R at or
  // below the curve's minimum there). Fenske's mean α cannot follow such a curve.
  ShortcutFarFromPairCurve,
};

// How far N may lie from the staircase on the pair's curve before it is said.
inline constexpr double kPairCurveTolerance = 0.10;

enum class Severity { Warning, Information };

// Which of the three results a finding concerns (a set of bits).
enum ResultMask : unsigned { kNMin = 1, kN = 2, kNFeed = 4 };

struct Finding {
  FindingKind kind;
  Severity severity;
  unsigned results;  // ResultMask bits
};

// The range of X the three-constant Gilliland fit was made for: [low, high).
inline constexpr double kFitRangeLow = 0.01;
inline constexpr double kFitRangeHigh = 0.90;
inline bool InFitRange(double x) {
  return x >= kFitRangeLow && x < kFitRangeHigh;
}
// Larger over smaller of αd and αw above which their geometric mean is rough.
inline constexpr double kVolatilitySpreadLimit = 1.3;

// The findings that apply to a successful calculation, most important first.
// The two rules of a sound separation of the light component, written once:
// 0 < xw < xf < xd < 1, and αd, αw, αf all above 1 (NaN fails both).
bool CompositionsInOrder(const StageQuantities& quantities);
bool VolatilitiesAboveOne(const StageQuantities& quantities);

std::vector<Finding> AssessStages(const StageCalculation& calculation);

bool HasWarning(const std::vector<Finding>& findings);

// The column to build, read off results no warning applies to. Stages round
// up: ⌈N⌉ theoretical stages plus the reboiler; the rectifying section holds
// ⌈N进料⌉ stages, so the feed enters on stage ⌈N进料⌉ + 1 from the top.
struct PracticalReading {
  double stages;     // ⌈N⌉, reboiler excluded
  double feedStage;  // ⌈N进料⌉ + 1, counted from the top
};
PracticalReading ReadPractically(const StageResults& results);

}  // namespace stagecalc
