// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <vector>

#include "calc/assessment.h"
#include "calc/equilibrium.h"
#include "calc/mccabe_thiele.h"
#include "calc/stage_types.h"

namespace stagecalc {

// Everything the McCabe–Thiele view shows of one calculation: the staircase at
// the design's reflux and a feed condition, and the shortcut methods side by
// side. Stage counts follow the window's convention (reboiler excluded).
struct ColumnView {
  EquilibriumChoice choice = EquilibriumChoice::AlongColumn;  // the choice asked for
  Equilibrium equilibrium{1.0};                               // the equilibrium used
  std::optional<FindingKind> invalid;    // why no diagram can be drawn (CheckEquilibrium)
  Separation separation;                 // xd, xf, xw as the calculation read them
  ImpliedFeed implied;                   // the q implied by the typed Rmin, or why none
  std::optional<double> q;               // the q used: the one given, else the implied one
  std::optional<MinimumReflux> minimum;  // Rmin at q, its pinch point and whether tangent
  double r = 0;                          // the design's reflux R = (R/Rmin)·Rmin
  double rRatio = 0, rMin = 0;           // the R/Rmin and Rmin that R came from, as typed
  std::optional<OperatingLines> lines;   // the operating lines at R and q
  std::optional<Staircase> staircase;    // stepped at R and q: points, count, feed stage, stop
  std::optional<Staircase> totalReflux;  // stepped on the diagonal: its count is the stepped Nmin
  double nThisFit = 0;                   // N by this window's Gilliland fit
  std::optional<double> nEduljee;        // N by Eduljee at the same X
  std::optional<double> nMolokanov;      // N by Molokanov at the same X
  std::optional<double> nStepped;        // N by the staircase (staircase->stages)
  double feedThisFit = 0;                // ⌈N进料⌉ + 1, the practical reading's feed stage
  std::optional<double> feedKirkbride;   // ⌈N_R⌉ + 1 by Kirkbride with this fit's N
  std::optional<int> feedStepped;        // the staircase's optimal feed stage
  double nMinFenske = 0;                 // Nmin by Fenske (the calculation's)
  std::optional<double> nMinStepped;     // Nmin stepped at total reflux
  double spreadLow = 0, spreadHigh = 0;  // the least and greatest N among the methods present
};

// The view of `calculation` at feed condition `q` (nullopt: the q implied by the
// typed Rmin) with the equilibrium `choice`. Never throws, never loops, and every
// count it gives is finite. Cheap enough to run on every keystroke.
// FromCompoundPair steps on `pairCurve`; without one it falls back to AlongColumn.
ColumnView ComputeColumnView(const StageCalculation& calculation, std::optional<double> q,
                             EquilibriumChoice choice, const Equilibrium* pairCurve = nullptr);

// The minimum reflux the equilibrium demands at feed condition q (the pinch on
// `choice`), or nullopt where the design draws no diagram (CheckEquilibrium).
std::optional<double> MinimumRefluxAtFeed(const StageQuantities& quantities, double q,
                                          EquilibriumChoice choice,
                                          const Equilibrium* pairCurve = nullptr);

// The typed Rmin beside Rmin(q), in the assessment's words, most important
// first: RefluxNotAboveMinimumAtFeed (R <= Rmin(q)), MinimumRefluxBelowPinch
// (Rmin < Rmin(q) < R), MinimumRefluxAbovePinch (Rmin more than 1 % above).
// Typed and computed minimums that agree to rounding (the written Rmin(q) read
// back) are the same.
struct FeedConditionCheck {
  double rMinAtQ = 0;
  std::vector<Finding> findings;
};
std::optional<FeedConditionCheck> CheckFeedCondition(const StageCalculation& calculation, double q,
                                                     EquilibriumChoice choice,
                                                     const Equilibrium* pairCurve = nullptr);

// Whether the minimum reflux at q lies below the typed Rmin's by more than the
// rounding of a minimum written to 15 digits and read back.
bool TypedMinimumBelow(double typedRMin, double rMinAtQ);

// The equilibrium a choice means for a design: the pair's curve where asked for
// and given, else the design's own (AlongColumn where the pair's is missing).
Equilibrium EquilibriumFor(const StageQuantities& quantities, EquilibriumChoice choice,
                           const Equilibrium* pairCurve);

}  // namespace stagecalc
