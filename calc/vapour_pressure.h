// SPDX-License-Identifier: Apache-2.0
#pragma once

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

// The pressure at T (K), or nullopt where the equation has no meaning
// (T <= −c, or T not a positive finite number).
std::optional<VapourPressure> AntoineVapourPressure(const AntoineConstants& antoine, double kelvin);

// The temperature (K) at which the vapour pressure is `pascals`, or nullopt when
// none is (a pressure beyond the equation's limit 10^a Pa, or not positive).
std::optional<double> AntoineSaturationTemperature(const AntoineConstants& antoine, double pascals);

inline bool InAntoineRange(const AntoineConstants& antoine, double kelvin) {
  return kelvin >= antoine.tMin && kelvin <= antoine.tMax;
}

}  // namespace stagecalc
