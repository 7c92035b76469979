// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <vector>

#include "calc/equilibrium.h"

namespace stagecalc {

// The McCabe–Thiele construction of a binary column with a total condenser and
// a partial reboiler, on the x–y diagram of the light component.

struct DiagramPoint {
  double x = 0, y = 0;
};

// The compositions of the separation: distillate, feed, bottoms.
struct Separation {
  double xd = 0, xf = 0, xw = 0;
};

// The feed line q·x + (1 − q)·y = xf: q = 1 saturated liquid (vertical), q = 0
// saturated vapour (horizontal), q > 1 subcooled liquid, q < 0 superheated vapour.
// Where it meets the rectifying line of reflux R, with no singularity at q = 1.
DiagramPoint FeedLineMeetsRectifying(const Separation& s, double q, double r);

// The operating lines at reflux R and feed q: the rectifying line through
// (xd, xd) with slope R/(R + 1), the stripping line through (xw, xw) and the
// point where the rectifying line meets the feed line. Made by MakeOperatingLines.
struct OperatingLines {
  Separation separation;
  double r = 0;
  DiagramPoint feed;           // the intersection with the feed line
  double rectifyingSlope = 0;  // R/(R + 1)
  double strippingSlope = 0;   // (y − xw)/(x − xw) at the intersection
  double Rectifying(double x) const {
    return separation.xd + rectifyingSlope * (x - separation.xd);
  }
  double Stripping(double x) const { return separation.xw + strippingSlope * (x - separation.xw); }
};
OperatingLines MakeOperatingLines(const Separation& s, double q, double r);

// Binary Underwood for constant α: θ in (1, α) from α·xf/(α − θ) + (1 − xf)/(1 − θ)
// = 1 − q, then Rmin + 1 = α·xd/(α − θ) + (1 − xd)/(1 − θ).
double UnderwoodMinimumReflux(double alpha, const Separation& s, double q);

// The minimum reflux for feed q, from the pinch: the smallest R at which the
// rectifying line stays on or below the curve between the feed line and xd, and
// the stripping line between xw and the feed line. Found among finitely many
// candidates (knots, feed-line crossings, touching points), with no scan.
//
// The flows bound it too: below R = (1 − q)·F/D − 1 the stripping section's
// vapour V′ = (R + 1)·D − (1 − q)·F would be negative (the operating lines
// would meet below xw), so where the pinch asks less, that flow limit is the
// minimum. L′ = V′ + B ≥ 0 then holds as well.
enum class PinchSection { Rectifying, Stripping };
enum class MinimumRefluxLimit {
  Pinch,            // the operating lines touch the equilibrium curve
  StrippingVapour,  // V′ = 0: the lines meet on x = xw, above the curve
};
struct MinimumReflux {
  double r = 0;          // Rmin at q; 0 where the lines clear the curve at any reflux
  DiagramPoint pinch;    // where the operating lines touch the curve, or meet (flow limit)
  bool tangent = false;  // touches away from the feed line
  PinchSection section = PinchSection::Rectifying;  // which line touches there (tangent only)
  MinimumRefluxLimit limit = MinimumRefluxLimit::Pinch;
};
MinimumReflux PinchMinimumReflux(const Equilibrium& e, const Separation& s, double q);

// The feed condition q whose minimum reflux is `rMin` (the flow limit
// included), or why none exists.
// Rmin(q) is continuous and never rises with q: from +∞ as q → −∞ (the feed
// line turns towards the diagonal below the feed) down past 0 as q → +∞ (the
// feed's meeting point climbs to (xd, xd)). So every positive rMin has a q, and
// it is unique unless rMin is the reflux of a pinch that holds over a range of q:
// a tangent pinch, or the corner the curve has at xf where α's slope changes.
// Pinches are told apart by a relative margin of 1e-9: an rMin that close to
// such a pinch's reflux has no q, and one that close to the minimum at q = 1 or
// q = 0 has exactly that q.
enum class NoFeedCondition {
  MinimumRefluxNotPositive,  // rMin <= 0: no feed condition needs no reflux
  PinchIndependentOfFeed,    // rMin is a pinch's reflux that holds over a range of q
};
struct ImpliedFeed {
  std::optional<double> q;              // present when one exists
  std::optional<NoFeedCondition> none;  // present when none does
};
ImpliedFeed FeedConditionForMinimumReflux(const Equilibrium& e, const Separation& s, double rMin);

// The staircase: from (xd, xd) across to the curve, then down to the operating
// line; the stripping line from the first stage whose liquid x is at or below
// the feed intersection's x (the optimal feed stage); the partial reboiler is
// the last stage.
enum class StaircaseStop {
  ReachedBottoms,    // a count
  AtOrBelowMinimum,  // R <= Rmin at q: a pinch, the stages grow without bound
  TooManyStages,     // more than kMaxStaircaseStages would be needed
  NoProgress,        // a step did not lower the liquid's x
  LinesDoNotMeet,    // the feed line runs parallel to the rectifying line (in double)
};

// Where the feed enters, from where the operating lines meet.
enum class FeedEntry {
  BetweenSections,  // the usual case: a rectifying and a stripping section
  TopStage,         // the lines meet at or above xd: every stage is stripping
  Reboiler,         // the lines meet at or below xw: every stage above it is rectifying
};
inline constexpr int kMaxStaircaseStages = 1000;

struct Staircase {
  // (xd, xd), then for each stage n its corner on the curve (x_n, y_n) and, but
  // for the last, the point below it on the operating line (x_n, y_n+1).
  // Stage n's corner is points[2n − 1].
  std::vector<DiagramPoint> points;
  StaircaseStop stop = StaircaseStop::ReachedBottoms;
  int wholeStages = 0;  // stages stepped, the reboiler included
  // The window's convention, present only when the bottoms were reached: the
  // count by the linear rule less the reboiler, (n − 1) + (x_n−1 − xw)/(x_n−1 − x_n) − 1.
  std::optional<double> stages;
  // Counted from the top, the reboiler being stage wholeStages; absent at total
  // reflux or when stopped.
  std::optional<int> feedStage;
  FeedEntry feedEntry = FeedEntry::BetweenSections;
};

// At reflux R and feed q; `minimum` is PinchMinimumReflux at that q.
Staircase StepStages(const Equilibrium& e, const Separation& s, double q, double r,
                     const MinimumReflux& minimum);
// At total reflux (both lines on the diagonal): the stepped Nmin.
Staircase StepTotalReflux(const Equilibrium& e, const Separation& s);

}  // namespace stagecalc
