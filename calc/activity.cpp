// SPDX-License-Identifier: Apache-2.0
#include "calc/activity.h"

#include <algorithm>
#include <cmath>

namespace stagecalc {

LnActivityCoefficients NrtlLnActivity(const NrtlParameters& p, double x1, double kelvin) {
  const double x2 = 1 - x1;
  const double tau12 = p.a12 + p.b12 / kelvin;
  const double tau21 = p.a21 + p.b21 / kelvin;
  const double g12 = std::exp(-p.alpha * tau12);
  const double g21 = std::exp(-p.alpha * tau21);
  const double d1 = x1 + x2 * g21;  // the denominators: never both zero for 0 <= x1 <= 1
  const double d2 = x2 + x1 * g12;
  const double ln1 = x2 * x2 * (tau21 * (g21 / d1) * (g21 / d1) + tau12 * g12 / (d2 * d2));
  const double ln2 = x1 * x1 * (tau12 * (g12 / d2) * (g12 / d2) + tau21 * g21 / (d1 * d1));
  return {ln1, ln2};
}

namespace {

// One side of the binary NRTL sum, ln γi = xj² [τji (Gji / (xi + xj Gji))² + τij Gij / (xj + xi
// Gij)²], and its derivative in T from dτ/dT = −b/T² and dG/dT = −α·G·dτ/dT.
struct SideTerms {
  double tau, dTau, g, dG;  // τ and G of one direction (ij or ji), with their T-slopes
};

SideTerms Direction(double a, double b, double alpha, double kelvin) {
  const double tau = a + b / kelvin;
  const double dTau = -b / (kelvin * kelvin);
  const double g = std::exp(-alpha * tau);
  return {tau, dTau, g, -alpha * g * dTau};
}

// d/dT of xj² [τji (Gji/di)² + τij Gij/dj²], di = xi + xj Gji, dj = xj + xi Gij.
double DLnGamma(const SideTerms& ji, const SideTerms& ij, double xi, double xj) {
  const double di = xi + xj * ji.g;
  const double dj = xj + xi * ij.g;
  const double dDi = xj * ji.dG;
  const double dDj = xi * ij.dG;
  const double ratio = ji.g / di;
  const double dRatio = (ji.dG * di - ji.g * dDi) / (di * di);
  const double first = ji.dTau * ratio * ratio + ji.tau * 2 * ratio * dRatio;
  const double second =
      (ij.dTau * ij.g + ij.tau * ij.dG) / (dj * dj) - 2 * ij.tau * ij.g * dDj / (dj * dj * dj);
  return xj * xj * (first + second);
}

}  // namespace

ActivityWithSlope NrtlActivityWithSlope(const NrtlParameters& p, double x1, double kelvin) {
  const double x2 = 1 - x1;
  const SideTerms d12 = Direction(p.a12, p.b12, p.alpha, kelvin);
  const SideTerms d21 = Direction(p.a21, p.b21, p.alpha, kelvin);
  return {NrtlActivity(p, x1, kelvin), DLnGamma(d21, d12, x1, x2), DLnGamma(d12, d21, x2, x1)};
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
