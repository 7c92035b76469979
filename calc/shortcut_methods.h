// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>

#include "calc/stage_types.h"

namespace stagecalc {

// Other shortcut correlations for the same column, in the window's convention
// (reboiler excluded): N = (Nmin + 2Y)/(1 − Y) from each method's Y(X), with
// X = (R − Rmin)/(R + 1). nullopt where the method gives no finite count
// (X <= 0, or Y reaching 1).

// Eduljee: Y = 0.75·(1 − X^0.5668).
std::optional<double> EduljeeStages(double x, double nMin);
// Molokanov: Y = 1 − exp[((1 + 54.4X)/(11 + 117.2X))·((X − 1)/√X)].
std::optional<double> MolokanovStages(double x, double nMin);

// Kirkbride's feed location: N_R/N_S = [(B/D)·((1 − xf)/xf)·(xw/(1 − xd))²]^0.206,
// with B/D = (xd − xf)/(xf − xw) from the material balance.
// nullopt where the compositions give no finite positive ratio.
std::optional<double> KirkbrideRatio(const StageQuantities& q);
// The feed stage from the top for a column of n stages: N_R = n·r/(1 + r), feed
// on stage ⌈N_R⌉ + 1, as the practical reading places it.
std::optional<double> KirkbrideFeedStage(const StageQuantities& q, double n);

}  // namespace stagecalc
