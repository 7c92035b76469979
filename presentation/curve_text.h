// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

#include "calc/number_text.h"
#include "calc/reflux_curve.h"

namespace stagecalc {

// The usual choice of operating reflux, where the curve bends: the band the
// chart shades.
inline constexpr double kUsualRatioLow = 1.1;
inline constexpr double kUsualRatioHigh = 1.5;

// The band's label: "常用 R/Rmin 1.1–1.5 (usual choice)", its range read left to
// right in every script.
std::string UsualBandText(const NumberConventions& conventions);

// The curve's points as tab-separated text: first a line naming the design
// (DesignCaption), then a header row and one row a point, numbers as
// FormatTableNumber writes them, for a spreadsheet in the user's locale. R/Rmin
// is written so that typing it into the window gives the row's N and N进料
// exactly, and its header says so.
std::string CurveTable(const RefluxCurve& curve, const StageQuantities& design,
                       const NumberConventions& conventions);

// What the chart says in place of a curve the calculation does not have.
std::string NoCurveText(NoCurveReason reason, const StageQuantities& design,
                        const NumberConventions& conventions);

}  // namespace stagecalc
