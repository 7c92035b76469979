// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "calc/column/column_flows.h"

namespace stagecalc::testing {

// The textbook benzene–toluene column: 30,000 kg/h of 40 wt % benzene into
// 97 wt % and 2 wt % products at R = 3.5, molar masses 78 and 92. Its
// published mole fractions are 0.4402, 0.9745, 0.0235, its flows F 349.5,
// D 153.1, B 196.4 and V 689.1 kmol/h.
inline constexpr MolarMasses kBenzeneToluene{.lightKgPerKmol = 78, .heavyKgPerKmol = 92};

inline FlowInputs BenzeneTolueneColumn(double q = 1) {
  return FlowInputs{.feed = {.value = 30000, .unit = FlowUnit::KgPerHour},
                    .molarMasses = kBenzeneToluene,
                    .separation = {.xd = MoleFractionFromMassFraction(0.97, kBenzeneToluene),
                                   .xf = MoleFractionFromMassFraction(0.40, kBenzeneToluene),
                                   .xw = MoleFractionFromMassFraction(0.02, kBenzeneToluene)},
                    .refluxRatio = 3.5,
                    .q = q};
}

}  // namespace stagecalc::testing
