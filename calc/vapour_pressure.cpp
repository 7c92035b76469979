// SPDX-License-Identifier: Apache-2.0
#include "calc/vapour_pressure.h"

#include <cmath>
#include <numbers>

namespace stagecalc {

std::optional<VapourPressure> AntoineVapourPressure(const AntoineConstants& antoine,
                                                    double kelvin) {
  const double shifted = kelvin + antoine.c;
  if (!(kelvin > 0) || !std::isfinite(kelvin) || !(shifted > 0)) return std::nullopt;
  const double pascals = std::exp(std::numbers::ln10 * (antoine.a - antoine.b / shifted));
  return VapourPressure{pascals, !InAntoineRange(antoine, kelvin)};
}

std::optional<double> AntoineSaturationTemperature(const AntoineConstants& antoine,
                                                   double pascals) {
  if (!(pascals > 0) || !std::isfinite(pascals)) return std::nullopt;
  const double drop = antoine.a - std::log10(pascals);
  if (!(drop > 0)) return std::nullopt;
  const double kelvin = antoine.b / drop - antoine.c;
  if (!(kelvin > 0) || !std::isfinite(kelvin)) return std::nullopt;
  return kelvin;
}

}  // namespace stagecalc
