// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <variant>

#include "calc/activity.h"
#include "calc/bubble_point.h"

namespace stagecalc {

// Two liquids in equilibrium at one temperature (the binodal): x′ < x″ with
// equal activities of both components, x′γ1′ = x″γ1″ and (1 − x′)γ2′ = (1 − x″)γ2″.
// Every liquid with x′ < x < x″ separates into these two.
struct LiquidSplit {
  double lean = 0;  // x′
  double rich = 0;  // x″
  bool Contains(double x) const { return x > lean && x < rich; }
};

// Why no split came out.
enum class SplitFailure {
  Miscible,  // the Gibbs energy of mixing is convex on the whole grid: one liquid at every x
  ActivityNotFinite,  // parameters that overflow γ at this temperature
  NoEqualArea,        // no matching activities under the hull's bridge (an unstable region narrower
                      // than the grid's step, or branches that never reach each other's activity)
  FailsTangentPlaneTest,  // the pair of equal activities is not the global minimum of G
  NotConverged,           // the three-phase temperature's iteration ran out
  NoThreePhasePoint,      // no temperature near the start where the split liquids boil at P
};

using SplitResult = std::variant<LiquidSplit, SplitFailure>;

// The split of a binary NRTL liquid at T. The lower convex hull of the Gibbs
// energy of mixing on a grid shows where the liquid splits (an edge passing
// beneath the curve); under that edge lie the spinodal points s1 < s2 (where
// d ln a1/dx1 changes sign). The split is the activity a1 shared by x′ < s1 and
// x″ > s2 for which a2 matches too: on each stable branch ln a1 rises with x, so
// each x follows from a1 by bisection, and ln a2(x′) − ln a2(x″) rises with a1 (by
// Gibbs–Duhem its slope is x″/(1 − x″) − x′/(1 − x′) > 0), so the outer search is
// bracketed as well. The result passes the tangent-plane test or is refused.
// Where the liquid splits in more than one place (NRTL with α above about 0.43
// can), the split containing `near`, or nearest it; without `near`, the widest.
SplitResult SolveLiquidSplit(const NrtlParameters& p, double kelvin,
                             std::optional<double> near = std::nullopt);

// The least tangent-plane distance of the liquid x at T over a fine grid of trial
// compositions z (uniform, and logarithmic towards the pure ends):
//   D(z) = z·[ln a1(z) − ln a1(x)] + (1 − z)·[ln a2(z) − ln a2(x)],
// the height of the Gibbs energy of mixing (/RT) above its tangent at x. A pure
// liquid (x = 0 or 1) gives 0; nullopt where γ is not finite.
std::optional<double> TangentPlaneDistance(const NrtlParameters& p, double x, double kelvin);

// The liquid x at T stays one phase: its least tangent-plane distance is at least
// −1E-9. A liquid whose γ is not finite is not judged unstable here.
bool TangentPlaneStable(const NrtlParameters& p, double x, double kelvin);

// Vapour, and both liquids of a split, in equilibrium at P: the heterogeneous
// boiling point of every liquid between x′ and x″.
struct ThreePhasePoint {
  LiquidSplit split;       // at the three-phase temperature
  double temperature = 0;  // K
  double vapour = 0;       // y, the vapour's light fraction
};

using ThreePhaseResult = std::variant<ThreePhasePoint, SplitFailure>;

// The temperature T3 where the split liquids boil at P (Pa): their bubble
// pressure x′γ1′P1sat + (1 − x′)γ2′P2sat (the same for x″, the activities being
// equal) equals P. Newton's method on ln P from `startKelvin`, following the
// split that holds the liquid `x` there (e.g. the bubble point of a liquid found
// unstable), each step at most 10 K and halved where no split exists, at most
// 100 steps, to 1E-10 K. The pair's liquid must be NRTL.
ThreePhaseResult SolveThreePhasePoint(const BinaryPair& pair, double pascals, double startKelvin,
                                      double x);

}  // namespace stagecalc
