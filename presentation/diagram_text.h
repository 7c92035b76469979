// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/column_view.h"
#include "calc/mccabe_thiele.h"
#include "calc/number_text.h"
#include "calc/stage_types.h"

namespace stagecalc {

// What the McCabe–Thiele diagram itself says (UTF-8, Chinese first, then
// English); the view around it says the rest (column_view_text.h).

std::string_view DiagramXTitle();  // x: the liquid's mole fraction
std::string_view DiagramYTitle();  // y: the vapour's
// The legend, in the order the chart draws its entries.
enum class DiagramSeries { Equilibrium, OperatingLines, FeedLine, MinimumReflux, Stages };
inline constexpr std::array kDiagramSeries = {
    DiagramSeries::Equilibrium, DiagramSeries::OperatingLines, DiagramSeries::FeedLine,
    DiagramSeries::MinimumReflux, DiagramSeries::Stages};
std::string_view DiagramSeriesName(DiagramSeries series);
std::string_view NoStaircaseText();
// The label of the minimum reflux's point: a pinch on the curve, or where the
// stripping vapour runs out (the flow limit).
std::string_view PinchText(MinimumRefluxLimit limit);
// A stage's number in the locale's digits, and the feed stage's label.
std::string StageNumberText(int stage, const NumberConventions& conventions);
std::string FeedStageText(int stage, const NumberConventions& conventions);

// The saved figure's caption: the design's line (DesignCaption), the q shown
// and the count the staircase stepped, or that it gave none:
// "设计 (design): αd = 2.46; …; Rmin = 2.11; q = 0.383; 逐板 (stepped) N = 11.62".
std::string DiagramCaption(const StageQuantities& design, const ColumnView& view,
                           const NumberConventions& conventions);

// Which end of the column the diagram shows magnified: the top (the
// condenser's corner at (xd, xd)) or the bottom (the reboiler's at (xw, xw)).
enum class DiagramEnd { Top, Bottom };
// The name of the keys or buttons that show an end, and the whole diagram.
std::string_view DiagramEndText(DiagramEnd end);
std::string_view WholeDiagramText();

}  // namespace stagecalc
