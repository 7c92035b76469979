// SPDX-License-Identifier: Apache-2.0
#include "calc/column/tray_efficiency.h"

#include <algorithm>
#include <cmath>

namespace stagecalc {
namespace {

// How far above a whole number a ratio of stages to E0 may lie and still be it.
constexpr double kWholeTolerance = 1e-9;

bool PositiveFinite(double value) {
  return value > 0 && std::isfinite(value);
}

// ⌈ratio⌉ forgiving rounding; the caller keeps the ratio within kMaxActualTrays.
int WholeCount(double ratio) {
  // 30.000000000000004·(1 − 1e-9) falls just below 30, so the ceiling is 30, while 30.5 still
  // gives 31.
  return static_cast<int>(std::ceil(ratio * (1 - kWholeTolerance)));
}

}  // namespace

// With αd = 2.5 and αw = 2.0, the mean is √2.5·√2.0 = √5 ≈ 2.236.
TrayResult<double> MeanRelativeVolatility(double alphaTop, double alphaBottom) {
  if (!PositiveFinite(alphaTop) || !PositiveFinite(alphaBottom)) {
    return TrayFailure::VolatilityNotPositive;
  }
  // Two roots: the product of two large α's would overflow.
  return std::sqrt(alphaTop) * std::sqrt(alphaBottom);
}

TrayResult<double> LiquidMixtureViscosity(double x, double lightMillipascalSeconds,
                                          double heavyMillipascalSeconds) {
  // Written as a negation so that a NaN fraction is refused.
  if (!(x >= 0 && x <= 1)) return TrayFailure::FractionOutsideUnitRange;
  if (!PositiveFinite(lightMillipascalSeconds) || !PositiveFinite(heavyMillipascalSeconds)) {
    return TrayFailure::ViscosityNotPositive;
  }
  // The exponential of the weighted logarithms: with x = 0.5, μ1 = 0.3 and μ2 = 0.5, this gives
  // √0.15 ≈ 0.387 mPa·s.
  return std::exp(x * std::log(lightMillipascalSeconds) +
                  (1 - x) * std::log(heavyMillipascalSeconds));
}

TrayResult<OConnellEfficiency> OConnellOverallEfficiency(double alpha,
                                                         double viscosityMillipascalSeconds) {
  if (!PositiveFinite(alpha)) return TrayFailure::VolatilityNotPositive;
  if (!PositiveFinite(viscosityMillipascalSeconds)) return TrayFailure::ViscosityNotPositive;
  const double product = alpha * viscosityMillipascalSeconds;
  // Two finite positive inputs can still multiply to infinity, which is blamed on α, or underflow
  // to 0, which is blamed on μ.
  if (!PositiveFinite(product)) {
    return std::isfinite(product) ? TrayFailure::ViscosityNotPositive
                                  : TrayFailure::VolatilityNotPositive;
  }
  OConnellEfficiency e;
  e.alphaTimesViscosityMillipascalSeconds = product;
  // At α·μ = 1 the power-law fit gives 0.492 and the logarithmic one 0.51.
  e.powerLawFraction = 0.492 * std::pow(product, -0.245);
  e.logarithmicFraction = (51 - 32.5 * std::log10(product)) / 100;
  e.outsideCorrelation = product < kOConnellLowest || product > kOConnellHighest;
  return e;
}

TrayResult<ActualTrays> CountActualTrays(double theoreticalStages, double feedStage,
                                         double efficiency) {
  if (!(theoreticalStages >= 0) || !std::isfinite(theoreticalStages)) {
    return TrayFailure::StagesNegative;
  }
  if (!(efficiency > 0 && efficiency <= 1)) return TrayFailure::EfficiencyOutsideUnitRange;
  const double trayRatio = theoreticalStages / efficiency;
  // Checked before any ceiling is cast to int so that the count fits; a NaN ratio is refused as
  // well.
  if (!(trayRatio <= kMaxActualTrays)) return TrayFailure::TooManyTrays;
  const int stagesAbove = WholeCount(theoreticalStages);
  // With N = 7.2, stagesAbove is 8 and the feed may lie in (0, 9], with the same tolerance on its
  // upper end.
  if (!(feedStage > 0 && feedStage <= (stagesAbove + 1) * (1 + kWholeTolerance))) {
    return TrayFailure::FeedStageOutsideColumn;
  }

  ActualTrays trays;
  trays.traysAboveReboiler = WholeCount(trayRatio);
  // With N = 21, a feed on stage 22 lies past the 21 stages above the reboiler, so it enters the
  // reboiler, which counts as tray 31 when E0 = 0.7.
  trays.feedToReboiler = feedStage > stagesAbove * (1 + kWholeTolerance);
  // Bounded before counting: a feed on stage ⌈N⌉ may lie below the last tray.
  const double lastTray = trays.traysAboveReboiler;
  // With N = 21, E0 = 0.7 and the feed on stage 10: 30 trays, feed tray ⌈14.29⌉ = 15. With N =
  // 20.1 the column has ⌈28.71⌉ = 29 trays, and a feed on stage 21 would give 30, so it is bounded
  // to 29.
  trays.feedTray = trays.feedToReboiler ? trays.traysAboveReboiler + 1
                                        : WholeCount(std::min(feedStage / efficiency, lastTray));
  return trays;
}

}  // namespace stagecalc
