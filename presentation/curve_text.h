// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/number_text.h"
#include "calc/reflux_curve.h"
#include "presentation/chart_scale.h"

namespace stagecalc {

// The usual choice of operating reflux, where the curve bends: the band the
// chart shades.
inline constexpr double kUsualRatioLow = 1.1;
inline constexpr double kUsualRatioHigh = 1.5;

// The band's label: "常用 R/Rmin 1.1–1.5 (usual choice)", its range read left to
// right in every script.
std::string UsualBandText(const NumberConventions& conventions);

// The chart's own words. Where a text may not fit, the alternatives come
// longest first, and the chart shows the first that fits.
std::string_view RefluxAxisTitle();                // "R/Rmin"
std::vector<std::string_view> StagesAxisTitles();  // "理论板数 (theoretical stages)", …
std::string_view SeriesName(int series);           // 0: "N", 1: "N进料"
std::string_view OutsideFitText();
// The asymptote's label: "Nmin = 7.21（全回流 total reflux）", then "Nmin = 7.21".
std::vector<std::string> AsymptoteTexts(double nMin, const NumberConventions& conventions);
// The line above the plot naming the current design's point, or saying it is
// at or below the minimum reflux and on no curve.
std::vector<std::string> DesignPointTexts(const RefluxPoint& design, bool onCurve,
                                          const NumberConventions& conventions);
// The readout of the cursor: R/Rmin exactly as it is (the cursor lands on
// short decimals), N and N进料 there to 4 digits, and whether that lies outside
// the fit's range; without `point` (the steps failed there), a dash.
std::string CursorReadoutText(double rRatio, const std::optional<RefluxPoint>& point,
                              const NumberConventions& conventions);

// What Copy gives a spreadsheet from the range on show: the design's line,
// one header row, then a row at each round R/Rmin (on the 1-2-5 grid of the
// ticks, fine enough for 20 to 50 rows) where the curve runs within `shown`,
// and the design's own row at its exact R/Rmin. Columns: R/Rmin (written so
// that typed into the window it gives the row), R = Rmin × R/Rmin, N, N进料,
// ⌈N⌉ and the feed stage ⌈N进料⌉ + 1 (ReadPractically); numbers as
// FormatTableNumber writes them. Rows whose steps fail are left out.
std::string CurveTable(const StageCalculation& calculation, const RefluxCurve& curve,
                       AxisRange shown, const NumberConventions& conventions);
// The least number of grid rows CurveTable gives a range.
inline constexpr int kLeastCurveTableRows = 20;

// What the chart says in place of a curve the calculation does not have.
std::string NoCurveText(NoCurveReason reason, const StageQuantities& design,
                        const NumberConventions& conventions);

}  // namespace stagecalc

namespace stagecalc::curve_window_text {
// The curve window's captions (UTF-8, Chinese first).
inline constexpr std::string_view kTitle = "N、N进料 与 R/Rmin 的关系 (N and N进料 against R/Rmin)";
inline constexpr std::string_view kChart = "N–R/Rmin 曲线 (curve)";
inline constexpr std::string_view kWholeRange = "全部 (All)";
inline constexpr std::string_view kSaveTitle = "保存曲线 (Save the curve)";
inline constexpr std::string_view kSaveName = "reflux-curve.png";
}  // namespace stagecalc::curve_window_text
