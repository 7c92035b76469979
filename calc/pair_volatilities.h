// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "calc/bubble_point.h"
#include "calc/equilibrium.h"

namespace stagecalc {

// The column's pressures (Pa). With a pressure drop the distillate's bubble
// point is taken at the top pressure, the bottoms' at the bottom pressure and
// the feed's at their arithmetic mean, as a feed stage part-way down sees.
struct ColumnPressures {
  double top = 0;
  double bottom = 0;
  static ColumnPressures Uniform(double pascals) { return {pascals, pascals}; }
  double Feed() const { return (top + bottom) / 2; }
};

// A composition where y = x on 0 < x < 1, at the pressure it was found at.
struct Azeotrope {
  double x = 0;                       // where the one-liquid curve crosses y = x
  std::optional<double> temperature;  // K; absent for measured data without temperatures
  double pascals = 0;
  // x lies inside the liquid split at this pressure: the liquid boils as two
  // liquids at the three-phase temperature, giving the vapour y there.
  bool heterogeneous = false;
  std::optional<double> threePhaseTemperature = std::nullopt;  // K
  std::optional<double> threePhaseVapour = std::nullopt;       // y
};

// Which of the column's compositions a finding is about.
enum class ColumnPoint { Distillate, Feed, Bottoms };

enum class PairFindingKind {
  SameCompound,    // light and heavy are one compound: nothing separates
  LightIsHeavier,  // αf < 1: the light component is the less volatile; swapping them separates
  OutsideAntoineRange,  // a bubble temperature beyond a compound's Antoine range
  VolatilitiesDiffer,   // αd and αw more than 30 % apart: draw McCabe–Thiele on this curve
  DistillateBeyondAzeotrope,  // an azeotrope lies between xf and xd: no column reaches xd
  BottomsBeyondAzeotrope,     // an azeotrope lies between xw and xf: no column reaches xw
  TwoLiquidPhases,     // the liquid splits where it boils (or y(x) falls): the tool handles one
  CompositionInSplit,  // xd, xf or xw inside the split: one liquid phase no longer holds there
  // Raoult's law for water with an organic compound, which it seldom describes;
  // told by whoever knows the compounds (the pair's form).
  IdealLiquidDoubtful,
};

// One finding with its numbers; the fields a kind does not use stay zero/absent.
struct PairFinding {
  PairFindingKind kind = PairFindingKind::SameCompound;
  int compound = 0;                       // 1 light, 2 heavy: OutsideAntoineRange
  ColumnPoint point = ColumnPoint::Feed;  // CompositionInSplit: which composition
  // The azeotrope's x (…BeyondAzeotrope); the split's lean liquid x′ (TwoLiquidPhases,
  // CompositionInSplit).
  double x = 0;
  // K: the azeotrope's, the one outside the range, or the split's three-phase
  // temperature (absent where only the fall of y(x) shows the split).
  std::optional<double> temperature = std::nullopt;
  // xd or xw (…BeyondAzeotrope); larger/smaller α (VolatilitiesDiffer); αf (LightIsHeavier);
  // the three-phase vapour's y (TwoLiquidPhases); the composition (CompositionInSplit).
  double value = 0;
  // The Antoine range's Tmin (K); the split's rich liquid x″ (TwoLiquidPhases, CompositionInSplit).
  double low = 0;
  double high = 0;  // the Antoine range's Tmax (K)
  // …BeyondAzeotrope: the azeotrope boils as two liquids; x and temperature are
  // then its vapour's y and the three-phase temperature.
  bool heterogeneous = false;
};

struct ColumnCompositions {
  double xd = 0;  // distillate
  double xf = 0;  // feed
  double xw = 0;  // bottoms
};

struct ColumnVolatilities {
  BubblePoint distillate;  // at xd and the top pressure: the temperature of a total condenser
  BubblePoint feed;        // at xf and the mean pressure
  BubblePoint bottoms;     // at xw and the bottom pressure: the temperature of a partial reboiler
  double AlphaD() const { return distillate.alpha; }
  double AlphaF() const { return feed.alpha; }
  double AlphaW() const { return bottoms.alpha; }
  // At the top pressure, then at the bottom pressure if it differs; by x.
  std::vector<Azeotrope> azeotropes;
  std::vector<PairFinding> findings;
};

struct VolatilityFailure {
  enum class At { Distillate, Feed, Bottoms, Curve } at;
  BubbleFailure reason;
};

// The three relative volatilities a shortcut design needs, with the pair's
// checks. Never throws; a bubble point that cannot be found names which.
// An NRTL liquid splits where it boils when a scan point fails the tangent-plane
// test at its bubble temperature; the split then reported is the pair of liquids
// that boil together with the vapour (the three-phase point at the top pressure,
// else at the bottom's), and azeotropes inside it are heterogeneous.
std::variant<ColumnVolatilities, VolatilityFailure> ComputeColumnVolatilities(
    const BinaryPair& pair, const ColumnPressures& pressures, const ColumnCompositions& x);

// The compositions on 0 < x < 1 where y − x changes sign at P, each solved to
// 1E-12 in x. A Raoult liquid has none (α stays on one side of 1); a measured
// table has its own (MeasuredEquilibrium::Azeotropes). Fails only when a bubble
// point does.
std::variant<std::vector<Azeotrope>, BubbleFailure> FindAzeotropes(const BinaryPair& pair,
                                                                   double pascals);

// The pair's own equilibrium curve at P as the McCabe–Thiele construction steps
// on it: α linear in x between bubble points placed where the curve needs them.
// From 64 equal pieces, each piece is halved until the model's y at its middle
// lies within kExactCurveTolerance of the curve's and α changes by no more than
// a quarter along it; α being smooth there, the curve's y then lies within 1e-9
// of the model's everywhere. Pieces stop halving at a
// width of 2^-40 or past kMaxExactCurveKnots knots; `worstMiddleError` says what
// the check found where it stopped.
inline constexpr double kExactCurveTolerance = 5e-10;
inline constexpr std::size_t kMaxExactCurveKnots = 1 << 18;
struct ExactCurve {
  std::vector<Equilibrium::Knot> knots;  // x from 0 to 1, rising
  double worstMiddleError = 0;           // the largest |Δy| at an accepted piece's middle
};
std::variant<ExactCurve, BubbleFailure> ComputeExactCurve(const BinaryPair& pair, double pascals);

// The equilibrium curve at P for drawing: bubble points at x = i/intervals,
// i = 0 … intervals (y(x), T(x), and read the other way, T_dew(y)).
std::variant<std::vector<BubblePoint>, BubbleFailure> SampleEquilibriumCurve(const BinaryPair& pair,
                                                                             double pascals,
                                                                             int intervals);

// The dew point of the vapour y at P: the liquid in equilibrium with it (its x,
// the same T). Solved on x, which needs y(x) to rise, as for one liquid phase.
BubbleResult SolveDewPoint(const BinaryPair& pair, double pascals, double y);

}  // namespace stagecalc
