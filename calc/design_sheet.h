// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>

#include "calc/stage_types.h"

namespace stagecalc {

// The flows an engineer writes on a column's data sheet, per unit of feed,
// distillate or bottoms, from the material balance and the reflux:
//   D/F = (xf − xw)/(xd − xw),  L = R·D,  V = (R + 1)·D,
//   below the feed L′ = L + q·F and V′ = V − (1 − q)·F (constant molar overflow).
struct DesignSheet {
  double r = 0;                            // R = (R/Rmin)·Rmin
  double distillatePerFeed = 0;            // D/F
  double bottomsPerFeed = 0;               // B/F
  double liquidPerDistillate = 0;          // L/D, the reflux ratio itself
  double vapourPerDistillate = 0;          // V/D = R + 1
  std::optional<double> liquidPerBottoms;  // L′/B, where q is known
  std::optional<double> boilUp;            // V′/B, the boil-up ratio, where q is known
};

DesignSheet ComputeDesignSheet(const StageQuantities& quantities, std::optional<double> q);

}  // namespace stagecalc
