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
  bool designOnCurve = true;  // false below the minimum reflux, where no curve reaches
  double fitLowRatio = 0;     // R/Rmin where X = 0.01
  double fitHighRatio = 0;    // R/Rmin where X = 0.90
};

inline constexpr int kCurvePointsInFitRange = 300;

// The curve over the fit's range, widened to take in the current design when it
// lies outside it (but never below the minimum reflux). Points are spaced evenly
// in log X, so they crowd where the curve is steep. nullopt when Rmin <= 0:
// then no R/Rmin gives a reflux above the minimum.
std::optional<RefluxCurve> ComputeRefluxCurve(const StageCalculation& calculation,
                                              int pointsInFitRange = kCurvePointsInFitRange);

// R/Rmin at which X = (R - Rmin) / (R + 1) takes the value x, for Rmin > 0.
double RefluxRatioAtAbscissa(double x, double rMin);

}  // namespace stagecalc
