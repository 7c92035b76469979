// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <vector>

#include "calc/stage_types.h"

namespace stagecalc {

// The trade-off between reflux and stages for one column: N and N进料 of a
// calculation's column at many R/Rmin, by the very steps of the calculation.

struct CurveSegment {
  bool inFitRange = true;           // 0.01 <= X < 0.90, where the Gilliland fit was made
  std::vector<RefluxPoint> points;  // in increasing R/Rmin
};

struct RefluxCurve {
  // In increasing R/Rmin. No segment crosses the fit's pole (Y = 1, X ≈ 0.006)
  // or the minimum reflux (X = 0), and the parts outside the fit's range are
  // segments of their own.
  std::vector<CurveSegment> segments;
  double nMin = 0;            // the horizontal asymptote: total reflux
  RefluxPoint design;         // the calculation's own point
  bool designOnCurve = true;  // only for R/Rmin > 1: no curve reaches the minimum reflux or below
  double fitLowRatio = 0;     // R/Rmin where X = 0.01
  double fitHighRatio = 0;    // R/Rmin where X = 0.90
};

inline constexpr int kCurvePointsInFitRange = 300;

// The curve over the fit's range, widened to take in the current design when it
// lies outside it (but never below the minimum reflux). Points are spaced evenly
// in log X, so they crowd where the curve is steep; the widening is never
// denser than the fit's range next to it, so a design an ulp outside adds one
// point, not dozens on the same value. A curve has at least one segment, and
// each segment at least one point. nullopt when the calculation has no curve;
// WhyNoRefluxCurve says why.
// Precondition, checked: pointsInFitRange >= 2 (the range's two ends); fewer
// throws std::invalid_argument, a caller's mistake and never a user's.
std::optional<RefluxCurve> ComputeRefluxCurve(const StageCalculation& calculation,
                                              int pointsInFitRange = kCurvePointsInFitRange);

enum class NoCurveReason {
  MinimumRefluxNotPositive,  // Rmin <= 0: no R/Rmin gives a reflux above the minimum
  // The fit's range lies beyond the doubles: R/Rmin or R = Rmin × R/Rmin
  // overflows before X reaches 0.90 (an Rmin so small, a subnormal say, or
  // so large), or a stage count there does.
  FitRangeBeyondNumbers,
};
// Why ComputeRefluxCurve gives `calculation` no curve; only meaningful when it does not.
NoCurveReason WhyNoRefluxCurve(const StageCalculation& calculation);

// R/Rmin at which X = (R - Rmin) / (R + 1) takes the value x, for Rmin > 0.
double RefluxRatioAtAbscissa(double x, double rMin);

}  // namespace stagecalc
