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
