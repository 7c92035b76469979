// SPDX-License-Identifier: Apache-2.0
#include "calc/bubble_point.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/vapour_pressure.h"

namespace stagecalc {
namespace {

constexpr int kMaxSteps = 100;
constexpr double kTolerance = 1e-13;  // of T

// The terms of the bubble-point sum at T, and its slope in ln for Newton.
struct Terms {
  double light = 0;  // γ1·x·P1sat
  double heavy = 0;  // γ2·(1 − x)·P2sat
  double gamma1 = 1;
  double gamma2 = 1;
  double p1 = 0;
  double p2 = 0;
  double dLnSum = 0;  // d ln(sum)/dT, the γ's temperature slopes included
};

// AntoineSaturationTemperature from ln P.
std::optional<double> SaturationTemperature(const AntoineConstants& k, double lnP) {
  const double drop = k.a - lnP / std::numbers::ln10;
  if (!(drop > 0)) return std::nullopt;
  const double kelvin = k.b / drop - k.c;
  if (!(kelvin > 0) || !std::isfinite(kelvin)) return std::nullopt;
  return kelvin;
}

ActivityWithSlope Gammas(const IdealLiquid&, double, double) {
  return {};
}
ActivityWithSlope Gammas(const NrtlParameters& p, double x, double kelvin) {
  return NrtlActivityWithSlope(p, x, kelvin);
}

template <class Model>
Terms Evaluate(const BinaryPair& pair, const Model& model, double x, double kelvin) {
  Terms t;
  const ActivityWithSlope g = Gammas(model, x, kelvin);
  t.gamma1 = g.gammas.gamma1;
  t.gamma2 = g.gammas.gamma2;
  t.p1 = AntoinePascals(pair.light, kelvin);
  t.p2 = AntoinePascals(pair.heavy, kelvin);
  t.light = t.gamma1 * x * t.p1;
  t.heavy = t.gamma2 * (1 - x) * t.p2;
  // A term that vanishes (x at an end, or T below its compound's pole) adds no slope.
  const auto slope = [](double term, double dLn) { return term == 0 ? 0.0 : term * dLn; };
  t.dLnSum = (slope(t.light, AntoineDLnPascals(pair.light, kelvin) + g.dLnGamma1) +
              slope(t.heavy, AntoineDLnPascals(pair.heavy, kelvin) + g.dLnGamma2)) /
             (t.light + t.heavy);
  return t;
}

BubbleResult Finish(const BinaryPair& pair, const Terms& t, double x, double kelvin) {
  if (!std::isfinite(t.gamma1) || !std::isfinite(t.gamma2)) {
    return BubbleFailure::ActivityNotFinite;
  }
  // Below the heavy compound's pole its vapour pressure is 0: the vapour is the
  // light alone and α has no bound; the light's 0 (an underflow) gives α = 0.
  // No figure of the pair can stand for either.
  if (t.p2 == 0) return BubbleFailure::HeavyBelowAntoinePole;
  if (t.p1 == 0) return BubbleFailure::LightVapourPressureZero;
  BubblePoint point;
  point.x = x;
  const double sum = t.light + t.heavy;
  point.y = x == 0 ? 0.0 : x == 1 ? 1.0 : t.light / sum;
  point.alpha = (t.gamma1 * t.p1) / (t.gamma2 * t.p2);
  if (!std::isfinite(point.alpha) || !std::isfinite(point.y)) {
    return BubbleFailure::VolatilityNotFinite;
  }
  point.temperature = kelvin;
  point.lightExtrapolated = !InAntoineRange(pair.light, kelvin);
  point.heavyExtrapolated = !InAntoineRange(pair.heavy, kelvin);
  return point;
}

template <class Model>
BubbleResult Solve(const BinaryPair& pair, const Model& model, double pascals, double x) {
  // One logarithm of P serves both boiling points and the iteration.
  const double lnP = std::log(pascals);
  const std::optional<double> t1 = SaturationTemperature(pair.light, lnP);
  const std::optional<double> t2 = SaturationTemperature(pair.heavy, lnP);
  if (!t1 || !t2) return BubbleFailure::NoSaturationTemperature;
  // A pure liquid boils at its own saturation temperature, whatever the model.
  if (x == 1) return Finish(pair, Evaluate(pair, model, x, *t1), x, *t1);
  if (x == 0) return Finish(pair, Evaluate(pair, model, x, *t2), x, *t2);

  const auto excess = [&](const Terms& t) { return std::log(t.light + t.heavy) - lnP; };
  // Raoult's sum lies between the pure boiling points; activity may move it out.
  double low = std::min(*t1, *t2);
  double high = std::max(*t1, *t2);
  if constexpr (!std::is_same_v<Model, IdealLiquid>) {
    // At and below the lower of the two poles both vapour pressures vanish, so
    // the sum falls short of P somewhere above it; above, it grows without
    // bound. Every start lies above that pole (a boiling point lies above its own).
    const double floor = std::max({0.0, std::min(-pair.light.c, -pair.heavy.c)});
    int widen = 0;
    for (Terms t = Evaluate(pair, model, x, low); !(excess(t) < 0); ++widen) {
      if (!std::isfinite(t.gamma1) || !std::isfinite(t.gamma2)) {
        return BubbleFailure::ActivityNotFinite;
      }
      if (excess(t) == 0) return Finish(pair, t, x, low);
      if (widen == kMaxSteps) return BubbleFailure::NoBracket;
      high = low;
      low = floor + (low - floor) * 0.75;
      t = Evaluate(pair, model, x, low);
    }
    widen = 0;
    for (Terms t = Evaluate(pair, model, x, high); !(excess(t) > 0); ++widen) {
      if (!std::isfinite(t.gamma1) || !std::isfinite(t.gamma2)) {
        return BubbleFailure::ActivityNotFinite;
      }
      if (excess(t) == 0) return Finish(pair, t, x, high);
      if (widen == kMaxSteps) return BubbleFailure::NoBracket;
      low = high;
      high *= 1.25;
      t = Evaluate(pair, model, x, high);
    }
  }

  // Newton on ln(sum) − ln P, safeguarded as in rtsafe: a step that would leave
  // the bracket, or that does not halve the step before last, is replaced by
  // bisection, so the bracket shrinks whatever the slope does (NRTL's sum need
  // not be monotone in T, and its slope may vanish).
  double kelvin = std::clamp(x * *t1 + (1 - x) * *t2, low, high);
  double lastStep = high - low;
  double stepBefore = lastStep;
  for (int step = 0; step < kMaxSteps; ++step) {
    const Terms t = Evaluate(pair, model, x, kelvin);
    if (!std::isfinite(t.gamma1) || !std::isfinite(t.gamma2)) {
      return BubbleFailure::ActivityNotFinite;
    }
    const double e = excess(t);
    if (e == 0) return Finish(pair, t, x, kelvin);
    (e > 0 ? high : low) = kelvin;
    const double newton = e / t.dLnSum;
    double next = kelvin - newton;
    if (!(next > low && next < high) || !(std::abs(2 * newton) <= std::abs(stepBefore))) {
      next = low + (high - low) / 2;
    }
    stepBefore = lastStep;
    lastStep = next - kelvin;
    if (std::abs(lastStep) <= kTolerance * kelvin || high - low <= kTolerance * kelvin) {
      return Finish(pair, t, x, kelvin);
    }
    kelvin = next;
  }
  return BubbleFailure::NotConverged;
}

BubbleResult Measured(const MeasuredEquilibrium& m, double x) {
  BubblePoint point;
  point.x = x;
  point.y = m.Vapour(x);
  // Near x = 0, y ≈ α·x; near x = 1, 1 − y ≈ (1 − x)/α.
  if (x == 0) {
    point.alpha = m.SlopeAtZero();
  } else if (x == 1) {
    point.alpha = 1 / m.SlopeAtOne();
  } else {
    point.alpha = (point.y * (1 - x)) / (x * (1 - point.y));
  }
  if (!std::isfinite(point.alpha)) return BubbleFailure::VolatilityNotFinite;
  point.temperature = m.Temperature(x);
  return point;
}

}  // namespace

BubbleResult SolveBubblePoint(const BinaryPair& pair, double pascals, double x) {
  if (!(x >= 0 && x <= 1)) return BubbleFailure::CompositionOutsideUnitRange;
  if (!(pascals > 0) || !std::isfinite(pascals)) return BubbleFailure::PressureNotPositive;
  if (const auto* m = std::get_if<MeasuredEquilibrium>(&pair.liquid)) return Measured(*m, x);
  if (const auto* nrtl = std::get_if<NrtlParameters>(&pair.liquid)) {
    return Solve(pair, *nrtl, pascals, x);
  }
  return Solve(pair, IdealLiquid{}, pascals, x);
}

}  // namespace stagecalc
