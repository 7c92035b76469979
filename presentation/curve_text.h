// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

#include "calc/number_text.h"
#include "calc/reflux_curve.h"

namespace stagecalc {

// The curve's points as tab-separated text with a header row, numbers in the
// locale's notation (as a spreadsheet in that locale reads them). R/Rmin is
// written so that typing it into the window gives the row's N and N进料 exactly.
std::string CurveTable(const RefluxCurve& curve, const NumberConventions& conventions);

}  // namespace stagecalc
