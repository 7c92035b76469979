// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cmath>
#include <numbers>
#include <optional>

#include "calc/compounds.h"

namespace stagecalc {

// A pure compound's vapour pressure from Antoine's equation in the table's form,
// log10(P / Pa) = a − b / (T / K + c).
struct VapourPressure {
  double pascals = 0;
  // T lies outside the range the constants were fitted on; the value is the
  // equation's, not a measurement's.
  bool extrapolated = false;
};

// The equation's value at T (K), without checks. At and below its pole T = −c
// (b > 0) the pressure is 0, the limit from above: evaluated there, the formula
// would give an absurdly large pressure, and a liquid that cold is not volatile.
inline double AntoinePascals(const AntoineConstants& antoine, double kelvin) {
  const double shifted = kelvin + antoine.c;
  if (!(shifted > 0)) return 0;
  return std::exp(std::numbers::ln10 * (antoine.a - antoine.b / shifted));
}

// d ln P / dT (1/K) above the pole; 0 at and below it, where P stays 0.
inline double AntoineDLnPascals(const AntoineConstants& antoine, double kelvin) {
  const double shifted = kelvin + antoine.c;
  if (!(shifted > 0)) return 0;
  return std::numbers::ln10 * antoine.b / (shifted * shifted);
}

// Whether T lies at or below the equation's pole, where the vapour pressure is 0.
inline bool BelowAntoinePole(const AntoineConstants& antoine, double kelvin) {
  return !(kelvin + antoine.c > 0);
}

// The pressure at T (K), 0 at and below the pole (and flagged extrapolated, as
// the pole lies below any fitted range); nullopt for T not a positive finite number.
std::optional<VapourPressure> AntoineVapourPressure(const AntoineConstants& antoine, double kelvin);

// The temperature (K) at which the vapour pressure is `pascals`, or nullopt when
// none is (a pressure beyond the equation's limit 10^a Pa, or not positive).
std::optional<double> AntoineSaturationTemperature(const AntoineConstants& antoine, double pascals);

inline bool InAntoineRange(const AntoineConstants& antoine, double kelvin) {
  return kelvin >= antoine.tMin && kelvin <= antoine.tMax;
}

}  // namespace stagecalc
