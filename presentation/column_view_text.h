// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/column_view.h"
#include "calc/number_text.h"
#include "calc/stage_types.h"

namespace stagecalc {

// What the McCabe–Thiele view says, in words and tables (UTF-8, Chinese first,
// then English).

// The feed condition that q describes: subcooled liquid (q > 1), saturated
// liquid (q = 1), partly vaporised (0 < q < 1), saturated vapour (q = 0),
// superheated vapour (q < 0).
std::string_view FeedConditionName(double q);
// The name of q as shown at `digits` significant digits.
std::string_view FeedConditionNameAsShown(double q, int digits);

// Where the q the view shows came from.
enum class FeedSource { ImpliedByRmin, Typed };

// The view's heading: the feed condition and its minimum reflux, or why there
// is no diagram, or why the typed Rmin fits no feed condition.
std::string ColumnViewHeading(const ColumnView& view, FeedSource source,
                              const StageCalculation& calculation,
                              const NumberConventions& conventions);

// The staircase in one sentence: stages and feed stage, or why it stopped.
std::string StaircaseSentence(const ColumnView& view, const NumberConventions& conventions);

// "the methods span 11.6–12.7 stages, all at R = 3.5 (R/Rmin 1.66 × Rmin 2.11)", and
// where the staircase's pinch demands more than the Rmin used, says so.
std::string MethodsSpread(const ColumnView& view, const NumberConventions& conventions);

// What the view says before any calculation.
std::string_view NoCalculationForViewText();
// The q field's status: a text that is not a number, or Rmin at the q.
std::string FeedConditionStatusError(const NumberConventions& conventions);
std::string MinimumAtFeedStatus(double rMin, const NumberConventions& conventions);

// One row of the table of methods side by side; an empty value where the
// method gives no figure for this design.
struct MethodRow {
  std::string_view quantity;
  std::string_view method;
  std::string value;
};
std::vector<MethodRow> MethodRows(const ColumnView& view, const NumberConventions& conventions);

// Everything a screen reader needs without the picture: the heading, the
// staircase and the methods' spread.
std::string ColumnViewSummary(const ColumnView& view, FeedSource source,
                              const StageCalculation& calculation,
                              const NumberConventions& conventions);

// What Ctrl+C copies: `name<TAB>value` rows (q, Rmin at q, R, stages stepped, feed
// stage stepped, Nmin stepped, N this fit, N Eduljee, N Molokanov, feed stage this
// fit, feed stage Kirkbride; then the data sheet's D/F, B/F, L/D, V/D, L′/B, V′/B;
// then, where the volatilities came from one, the compound pair), a blank line,
// then the staircase's points. Numbers as a spreadsheet of the locale reads them;
// an absent figure is an empty cell.
std::string ColumnViewTable(const ColumnView& view, const NumberConventions& conventions,
                            std::string_view pairOrigin = {});

}  // namespace stagecalc

namespace stagecalc::view_text {
// The McCabe–Thiele view's captions (UTF-8, Chinese first).
inline constexpr std::string_view kTitle = "McCabe–Thiele 逐板图解 (McCabe–Thiele diagram)";
inline constexpr std::string_view kFeedLabel = "进料热状态 (feed condition) q =";
inline constexpr std::string_view kFeedTip =
    "进料中液体所占的分率：1 饱和液体，0 饱和蒸汽，>1 过冷，<0 过热；留空则由 Rmin 推得。\n"
    "(The liquid fraction of the feed: 1 saturated liquid, 0 saturated vapour, > 1 subcooled, "
    "< 0 superheated; empty: implied by Rmin.)";
inline constexpr std::string_view kUse = "用作 Rmin (use as Rmin)";
inline constexpr std::string_view kUseTip =
    "把此 q 的最小回流比写入主窗口的 Rmin 并重新计算（可在该栏按 Ctrl+Z 撤销）\n(Writes the "
    "minimum reflux at this q into the main window's Rmin and calculates; Ctrl+Z there undoes "
    "it.)";
inline constexpr std::string_view kEquilibrium = "平衡线 (equilibrium)";
inline constexpr std::string_view kDiagram = "McCabe–Thiele 图 (diagram)";
inline constexpr std::string_view kMethods = "各方法对比 (the methods side by side)";
inline constexpr std::string_view kQuantityHeader = "量 (quantity)";
inline constexpr std::string_view kMethodHeader = "方法 (method)";
inline constexpr std::string_view kValueHeader = "值 (value)";
inline constexpr std::string_view kNoValue = "—";
inline constexpr std::string_view kSaveTitle = "保存 McCabe–Thiele 图 (Save the diagram)";
}  // namespace stagecalc::view_text

namespace stagecalc {
// How the view names an equilibrium choice.
std::string_view EquilibriumChoiceName(EquilibriumChoice choice);
}  // namespace stagecalc
