// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/assessment.h"
#include "calc/design_sheet.h"
#include "calc/number_text.h"

namespace stagecalc {

// The note beside the results (UTF-8, Chinese first, then English).
struct DesignNote {
  bool warning = false;  // shown with the warning look, and announced
  std::string text;      // what the note area shows: the first warning, or the column to build
  std::string details;  // every finding, the stage-count convention and the intermediate quantities
  unsigned markedResults = 0;  // ResultMask bits of the results a warning concerns
};

// What the design holds beyond the eight inputs: the feed condition, where the
// user gave one, and the minimum reflux the equilibrium demands there; where the
// volatilities came from a compound pair, the line that names it.
struct DesignContext {
  std::optional<double> q;
  std::optional<double> rMinAtQ;
  std::string pairOrigin;
  // The stages stepped on the pair's own curve at the design's R and q (the
  // window's convention, reboiler excluded); absent where it pinches.
  std::optional<double> stagesOnPairCurve;
};

// Figures the note shows are rounded to kShownDigits; its details and copy hold
// them to kFullDigits.
inline constexpr int kShownDigits = 3;
inline constexpr int kFullDigits = 15;

DesignNote DescribeCalculation(const StageCalculation& calculation,
                               const std::vector<Finding>& findings,
                               const NumberConventions& conventions,
                               const DesignContext& feed = {});

// The column to build, read off results no warning applies to, as the note
// says it: "13 块理论板 + 再沸器，自塔顶第 8 块板进料。" and its English line.
std::string PracticalReadingText(const StageResults& results, const NumberConventions& conventions);
// How the stage counts round (⌈N⌉ stages plus the reboiler, the feed on stage
// ⌈N进料⌉ + 1), as the note's details say it.
std::string_view StageCountConventionText();

// One finding, its figures to `digits`.
std::string FindingText(FindingKind kind, const StageCalculation& calculation,
                        const NumberConventions& conventions, const DesignContext& feed = {},
                        int digits = kFullDigits);

// A finding's stable name for files, `--print` and `--batch` ("reflux_below_minimum"):
// scripts match on it, so a name never changes once given.
std::string_view FindingId(FindingKind kind);

// What makes a design whose Rmin disagrees with its q consistent.
std::string_view MinimumFromFeedActionText();

// The rows of the design data sheet, named as the copies name them: R, D/F, B/F,
// L/D, V/D, L′/B and V′/B (the last two absent without q; any that is not a
// finite number, absent too).
struct SheetRow {
  std::string_view name;
  std::optional<double> value;
};

std::vector<SheetRow> DesignSheetRows(const DesignSheet& sheet);

// The note once the results no longer belong to the inputs on screen.
std::string_view StaleResultsText();

// The note when a paste or edit would make a field longer than any number needs.
std::string OverlongEditText(std::string_view symbol, int limit,
                             const NumberConventions& conventions);

}  // namespace stagecalc

namespace stagecalc::note_text {
// The note area's own words (UTF-8, Chinese first).
inline constexpr std::string_view kName = "说明 (Notes)";  // for screen readers, while empty
inline constexpr std::string_view kCopy = "复制 (Copy)";
inline constexpr std::string_view kCopySelection = "复制所选 (Copy selection)";
inline constexpr std::string_view kShowAll = "显示全部… (Show all…)";
inline constexpr std::string_view kWarningMark = "⚠ ";  // before a warning
// What a result's tooltip adds while the result belongs to earlier inputs.
inline constexpr std::string_view kStaleResult =
    "（上次成功计算的结果 / result of the last successful inputs）";
}  // namespace stagecalc::note_text
