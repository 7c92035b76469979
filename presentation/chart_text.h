// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "calc/stage_types.h"

namespace stagecalc {

// Texts that every chart of a design shows (UTF-8, Chinese first, then English).

// One line naming the design's eight inputs, in the order of the calculation,
// each written so that typing it back gives the same number:
// "设计 (design): αd = 2.46; αw = 2.46; …; Rmin = 2.11". Saved figures carry it
// as their caption and copied tables as their first line.
std::string DesignCaption(const StageQuantities& design, const NumberConventions& conventions);

// "low–high", read left to right whatever the script of its digits: Arabic-Indic
// digits are right-to-left numbers to the bidirectional algorithm, which makes
// the dash between two of them right-to-left too, so "١٫١–١٫٥" would show as
// 1.5–1.1. A left-to-right mark on each side of the dash keeps it in place.
std::string RangeText(std::string_view low, std::string_view high);

// A tick's label on an axis whose ticks lie `step` apart: as many digits as
// tell it from its neighbours ("1.05" at steps of 0.05, "9.000000002E+31" at
// steps of 1E+22 there), positional below 1E+15 as results are written, in the
// locale's digits and separator.
std::string TickText(double value, double step, const NumberConventions& conventions);

// Why a chart no longer shows the inputs on screen.
enum class StaleCause {
  InputsEdited,       // an input changed after the last calculation
  CalculationFailed,  // the latest calculation failed
};
// The heading a chart shows then.
std::string_view StaleChartText(StaleCause cause);

// What saving a figure says: that it could not write a file, and that a name
// whose suffix named no format was saved with the chosen format's appended.
std::string_view NotSavedTitle();
std::string CannotWriteText(std::string_view path);
std::string SavedAsText(std::string_view path, std::string_view format);

// What a chart says before there is any result to draw.
std::string_view NoResultYetText();

// The chart windows' actions: "复制数据 (Copy)", "保存… (Save…)", "关闭 (Close)".
std::string_view ChartCopyText();
std::string_view ChartSaveText();
std::string_view ChartCloseText();

}  // namespace stagecalc
