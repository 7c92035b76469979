// SPDX-License-Identifier: Apache-2.0
#include "calc/activity.h"

#include <algorithm>
#include <cmath>

namespace stagecalc {

namespace {

// τ and G of one direction (12 or 21) with their temperature slopes, from
// dτ/dT = −b/T² and dG/dT = −α·G·dτ/dT.
struct Direction {
  double tau, dTau, g, dG;
};

Direction DirectionAt(double a, double b, double alpha, double kelvin) {
  const double tau = a + b / kelvin;
  const double dTau = -b / (kelvin * kelvin);
  const double g = std::exp(-alpha * tau);
  return {tau, dTau, g, -alpha * g * dTau};
}

// One side of the binary NRTL sum, ln γi = xj² [τji (Gji/di)² + τij Gij/dj²] with
// di = xi + xj Gji and dj = xj + xi Gij (never both zero for 0 <= x <= 1), and
// its derivative in T.
struct LnGammaWithSlope {
  double ln, dLn;
};

LnGammaWithSlope LnGamma(const Direction& ji, const Direction& ij, double xi, double xj) {
  const double di = xi + xj * ji.g;
  const double dj = xj + xi * ij.g;
  const double ratio = ji.g / di;
  const double ln = xj * xj * (ji.tau * ratio * ratio + ij.tau * ij.g / (dj * dj));
  const double dDi = xj * ji.dG;
  const double dDj = xi * ij.dG;
  const double dRatio = (ji.dG * di - ji.g * dDi) / (di * di);
  const double first = ji.dTau * ratio * ratio + ji.tau * 2 * ratio * dRatio;
  const double second =
      (ij.dTau * ij.g + ij.tau * ij.dG) / (dj * dj) - 2 * ij.tau * ij.g * dDj / (dj * dj * dj);
  return {ln, xj * xj * (first + second)};
}

struct BothSides {
  LnGammaWithSlope one, two;
};

BothSides Sides(const NrtlParameters& p, double x1, double kelvin) {
  const double x2 = 1 - x1;
  const Direction d12 = DirectionAt(p.a12, p.b12, p.alpha, kelvin);
  const Direction d21 = DirectionAt(p.a21, p.b21, p.alpha, kelvin);
  return {LnGamma(d21, d12, x1, x2), LnGamma(d12, d21, x2, x1)};
}

}  // namespace

LnActivityCoefficients NrtlLnActivity(const NrtlParameters& p, double x1, double kelvin) {
  const BothSides s = Sides(p, x1, kelvin);
  return {s.one.ln, s.two.ln};
}

ActivityWithSlope NrtlActivityWithSlope(const NrtlParameters& p, double x1, double kelvin) {
  const BothSides s = Sides(p, x1, kelvin);
  return {{std::exp(s.one.ln), std::exp(s.two.ln)}, s.one.dLn, s.two.dLn};
}

ActivityCoefficients NrtlActivity(const NrtlParameters& p, double x1, double kelvin) {
  const LnActivityCoefficients l = NrtlLnActivity(p, x1, kelvin);
  return {std::exp(l.ln1), std::exp(l.ln2)};
}

double NrtlActivitySlope(const NrtlParameters& p, double x1, double kelvin) {
  // A central difference is ample for a sign test; the step shrinks near the ends
  // so that it stays inside (0, 1).
  const double h = std::min({1e-5, x1 / 2, (1 - x1) / 2});
  const double up = NrtlLnActivity(p, x1 + h, kelvin).ln1 + std::log(x1 + h);
  const double down = NrtlLnActivity(p, x1 - h, kelvin).ln1 + std::log(x1 - h);
  return (up - down) / (2 * h);
}

}  // namespace stagecalc
