// SPDX-License-Identifier: Apache-2.0
#include "calc/reflux_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/assessment.h"
#include "calc/calc_error.h"
#include "calc/stage_model.h"

namespace stagecalc {
namespace {

constexpr int kExtensionPoints = 60;

// Appends the points at `ratios` to `segments`, starting a new segment where the
// fit's range is entered or left, where the ordinate crosses its pole (Y = 1)
// and where a step fails.
void AppendPoints(const StageCalculation& calculation, const std::vector<double>& ratios,
                  std::vector<CurveSegment>& segments) {
  bool open = false;
  for (const double ratio : ratios) {
    RefluxPoint point;
    try {
      point = StagesAtRefluxRatio(calculation, ratio);
    } catch (const CalcError&) {
      open = false;
      continue;
    }
    const bool inRange = InFitRange(point.X);
    if (open) {
      const CurveSegment& last = segments.back();
      const bool acrossPole = (last.points.back().Y > 1) != (point.Y > 1);
      open = last.inFitRange == inRange && !acrossPole;
    }
    if (!open) segments.push_back(CurveSegment{.inFitRange = inRange, .points = {}});
    segments.back().points.push_back(point);
    open = true;
  }
}

// `count` (at least 2) values from `first` to `last`, evenly spaced in their logarithm.
std::vector<double> GeometricSpacing(double first, double last, int count) {
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(count));
  const double ratio = std::log(last / first);
  for (int i = 0; i < count; ++i) values.push_back(first * std::exp(ratio * i / (count - 1)));
  values.back() = last;
  return values;
}

// The R/Rmin nearest `ratio` on the wanted side of an X limit: the closed form
// can land an ulp or two off, and the range is decided by the model's own X.
double FirstRatioAtOrAbove(const StageCalculation& calculation, double ratio, double xLimit) {
  const auto xAt = [&](double r) { return StagesAtRefluxRatio(calculation, r).X; };
  constexpr int kMaxSteps = 64;
  for (int i = 0; i < kMaxSteps && xAt(ratio) >= xLimit; ++i) ratio = std::nextafter(ratio, 0.0);
  for (int i = 0; i < kMaxSteps && xAt(ratio) < xLimit; ++i) {
    ratio = std::nextafter(ratio, HUGE_VAL);
  }
  return ratio;
}

// How many points to widen the curve by over `span`, so that they lie no
// closer than `spacing`, the fit range's own next to them: at least one (the
// design), at most kExtensionPoints.
int ExtensionPoints(double span, double spacing) {
  const double wanted = std::ceil(span / spacing);
  if (!(wanted < kExtensionPoints)) return kExtensionPoints;  // NaN too: no cast of it
  return std::max(1, static_cast<int>(wanted));
}

}  // namespace

double RefluxRatioAtAbscissa(double x, double rMin) {
  // X = Rmin (r - 1) / (Rmin r + 1), solved for r.
  return (x + rMin) / (rMin * (1 - x));
}

std::optional<RefluxCurve> ComputeRefluxCurve(const StageCalculation& calculation,
                                              int pointsInFitRange) {
  if (pointsInFitRange < 2) {
    throw std::invalid_argument("ComputeRefluxCurve: fewer than 2 points in the fit's range");
  }
  const StageQuantities& q = calculation.quantities;
  if (!(q.RMin > 0)) return std::nullopt;

  RefluxCurve curve;
  curve.nMin = calculation.results.NMin;
  curve.design = RefluxPoint{.RRatio = q.RRatio,
                             .X = q.X,
                             .Y = q.Y,
                             .N = calculation.results.N,
                             .NFeed = calculation.results.NFeed};
  // With R < -1 the abscissa's numerator and denominator are both negative, so
  // X > 0 there too: the ratio itself says whether the design is above the minimum.
  curve.designOnCurve = q.RRatio > 1;
  try {
    curve.fitLowRatio =
        FirstRatioAtOrAbove(calculation, RefluxRatioAtAbscissa(kFitRangeLow, q.RMin), kFitRangeLow);
    curve.fitHighRatio = FirstRatioAtOrAbove(
        calculation, RefluxRatioAtAbscissa(kFitRangeHigh, q.RMin), kFitRangeHigh);
  } catch (const CalcError&) {
    return std::nullopt;  // a column whose steps fail across the fit's range
  }

  const std::vector<double> rangeX =
      GeometricSpacing(kFitRangeLow, kFitRangeHigh, pointsInFitRange);
  std::vector<double> ratios;
  // Below the fit's range, down to a design that lies there: evenly in log X,
  // no denser than the range's own points.
  if (curve.designOnCurve && q.X < kFitRangeLow) {
    const int count =
        ExtensionPoints(std::log(kFitRangeLow / q.X), std::log(rangeX[1] / rangeX[0]));
    for (const double x : GeometricSpacing(q.X, kFitRangeLow, count + 1)) {
      ratios.push_back(RefluxRatioAtAbscissa(x, q.RMin));
    }
    ratios.front() = q.RRatio;
    ratios.pop_back();  // the range's own first point follows
  }
  // The fit's range: its first point on X = 0.01, its last just below X = 0.90.
  const std::size_t rangeStart = ratios.size();
  for (const double x : rangeX) ratios.push_back(RefluxRatioAtAbscissa(x, q.RMin));
  ratios[rangeStart] = curve.fitLowRatio;
  ratios.back() = std::nextafter(curve.fitHighRatio, 0.0);
  // Beyond it, up to a design that lies there: evenly in R/Rmin, no denser than
  // the range's last step.
  if (q.RRatio > curve.fitHighRatio) {
    const double lastStep = ratios.back() - ratios[ratios.size() - 2];
    const int count = ExtensionPoints(q.RRatio - curve.fitHighRatio, lastStep);
    const double step = (q.RRatio - curve.fitHighRatio) / count;
    for (int i = 1; i < count; ++i) ratios.push_back(curve.fitHighRatio + step * i);
    ratios.push_back(q.RRatio);
  }
  AppendPoints(calculation, ratios, curve.segments);
  if (curve.segments.empty()) return std::nullopt;  // every point's steps failed
  return curve;
}

NoCurveReason WhyNoRefluxCurve(const StageCalculation& calculation) {
  return calculation.quantities.RMin > 0 ? NoCurveReason::FitRangeBeyondNumbers
                                         : NoCurveReason::MinimumRefluxNotPositive;
}

}  // namespace stagecalc
