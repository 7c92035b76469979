// SPDX-License-Identifier: Apache-2.0
#include "calc/vapour_pressure.h"

#include <cmath>

namespace stagecalc {

std::optional<VapourPressure> AntoineVapourPressure(const AntoineConstants& antoine,
                                                    double kelvin) {
  // Rejects zero, negative, NaN and infinite temperatures.
  if (!(kelvin > 0) || !std::isfinite(kelvin)) return std::nullopt;
  // Flagged when T lies outside the fitted range or at or below the pole.
  return VapourPressure{AntoinePascals(antoine, kelvin),
                        !InAntoineRange(antoine, kelvin) || BelowAntoinePole(antoine, kelvin)};
}

std::optional<double> AntoineSaturationTemperature(const AntoineConstants& antoine,
                                                   double pascals) {
  if (!(pascals > 0) || !std::isfinite(pascals)) return std::nullopt;
  const double drop = antoine.a - std::log10(pascals);
  // A pressure at or above 10^a Pa leaves no positive drop, so no temperature reaches it.
  if (!(drop > 0)) return std::nullopt;
  const double kelvin = antoine.b / drop - antoine.c;
  // A tiny drop can overflow, and a large c can push T to zero or below.
  if (!(kelvin > 0) || !std::isfinite(kelvin)) return std::nullopt;
  return kelvin;
}

}  // namespace stagecalc
