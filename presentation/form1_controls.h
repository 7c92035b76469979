// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "calc/stage_types.h"

namespace stagecalc {

// What the design names: the eight inputs of StageInputs, the feed condition q,
// and the three results of StageResults.
enum class Quantity {
  AlphaD,
  AlphaW,
  AlphaF,
  XD,
  XW,
  XF,
  RRatio,
  RMin,
  FeedCondition,
  NMin,
  N,
  NFeed,
};

// A place in logical pixels from the client area's top-left corner. The form
// was laid out in twips, 15 to a pixel; every place of it is a whole pixel.
struct Place {
  int left, top, width, height;
};

// One control of Form1's 23.
struct Control {
  std::string_view name;  // the widget's objectName
  Place place;
  int tabOrder;  // place in the focus cycle; labels keep theirs but never take the focus
};

// One quantity of Form1: its text field and the label that names it. The field
// names do not follow the screen (αf is Text11, αw is Text10): they are the
// form's own.
struct FieldRow {
  Quantity quantity;
  std::string_view symbol;  // the label's caption and the field's accessible name
  Control field;
  std::string_view text;  // the field's text at start
  Control label;
  InputText input;           // set for an input
  ResultValue result;        // set for a result
  std::string_view tooltip;  // what the field holds, Chinese first, then English
};

inline constexpr int kClientWidth = 623;
inline constexpr int kClientHeight = 323;

// By screen row: αd αf Nmin / αw xd N / xw xf / R/Rmin Rmin N进料.
inline constexpr std::array<FieldRow, 11> kForm1Fields{{
    // clang-format off
    {Quantity::AlphaD, "αd",
     {"Text1",  {56,  0,   81, 33}, 11}, "2.46",   {"Label1",  {8,   0,   33, 33}, 22},
     &StageInputs::AlphaD, nullptr,
     "塔顶（馏出液）条件下轻组分的相对挥发度 (relative volatility at top conditions)"},
    {Quantity::AlphaF, "αf",
     {"Text11", {288, 0,   89, 33}, 0},  "",       {"Label10", {176, 0,   41, 33}, 13},
     &StageInputs::AlphaF, nullptr,
     "进料条件下的相对挥发度 (relative volatility at feed conditions)"},
    {Quantity::NMin, "Nmin",
     {"Text7",  {488, 0,   97, 33}, 4},  "",       {"Label7",  {400, 0,   73, 41}, 16},
     nullptr, &StageResults::NMin,
     "最少理论板数，Fenske 方程，不含再沸器 "
     "(minimum theoretical stages, Fenske equation, reboiler excluded)"},
    {Quantity::AlphaW, "αw",
     {"Text10", {56,  56,  81, 25}, 1},  "",       {"Label11", {8,   56,  41, 33}, 12},
     &StageInputs::AlphaW, nullptr,
     "塔底（釜液）条件下的相对挥发度 (relative volatility at bottom conditions)"},
    {Quantity::XD, "xd",
     {"Text2",  {288, 48,  89, 33}, 10}, "0.975",  {"Label2",  {184, 56,  25, 33}, 21},
     &StageInputs::XD, nullptr,
     "馏出液中轻组分的摩尔分数 (light-component mole fraction in the distillate)"},
    {Quantity::N, "N",
     {"Text8",  {488, 48,  97, 33}, 3},  "",       {"Label8",  {400, 48,  73, 41}, 15},
     nullptr, &StageResults::N,
     "操作回流比下的理论板数，Gilliland 关联，不含再沸器 "
     "(theoretical stages at operating reflux, Gilliland correlation, reboiler excluded)"},
    {Quantity::XW, "xw",
     {"Text3",  {56,  104, 81, 33}, 9},  "0.0235", {"Label3",  {8,   112, 33, 25}, 20},
     &StageInputs::XW, nullptr,
     "釜液中轻组分的摩尔分数 (light-component mole fraction in the bottom product)"},
    {Quantity::XF, "xf",
     {"Text4",  {288, 104, 89, 33}, 8},  "0.44",   {"Label4",  {184, 112, 33, 33}, 19},
     &StageInputs::XF, nullptr,
     "进料中轻组分的摩尔分数 (light-component mole fraction in the feed)"},
    {Quantity::RRatio, "R/Rmin",
     {"Text5",  {56,  208, 89, 33}, 7},  "1.66",   {"Label5",  {8,   216, 33, 25}, 18},
     &StageInputs::RRatio, nullptr,
     "操作回流比与最小回流比之比 (operating over minimum reflux ratio)"},
    {Quantity::RMin, "Rmin",
     {"Text6",  {288, 200, 89, 33}, 6},  "2.11",   {"Label6",  {184, 208, 25, 25}, 17},
     &StageInputs::RMin, nullptr,
     "最小回流比 (minimum reflux ratio)"},
    {Quantity::NFeed, "N进料",
     {"Text9",  {488, 200, 97, 33}, 2},  "",       {"Label9",  {400, 200, 57, 41}, 14},
     nullptr, &StageResults::NFeed,
     "精馏段理论板数，自塔顶计，用于确定加料位置 "
     "(rectifying-section stages counted from the top, to place the feed)"},
    // clang-format on
}};

// The 23rd control: "计算".
struct ButtonRow {
  Control control;
  std::string_view text;
};
inline constexpr ButtonRow kCalculateButton{{"Command1", {0, 272, 97, 33}, 5}, "计算"};

// The row of a quantity; nullptr for q, whose field is a feed control.
constexpr const FieldRow* FindFieldRow(Quantity quantity) {
  const auto* row = std::ranges::find(kForm1Fields, quantity, &FieldRow::quantity);
  return row == kForm1Fields.end() ? nullptr : row;
}
// The row of an input of StageInputs; nullptr for none.
constexpr const FieldRow* FindFieldRow(InputText input) {
  if (input == nullptr) return nullptr;
  const auto* row = std::ranges::find(kForm1Fields, input, &FieldRow::input);
  return row == kForm1Fields.end() ? nullptr : row;
}
// The quantity's symbol, as its label and the messages name it.
constexpr std::string_view SymbolOf(Quantity quantity) {
  const FieldRow* row = FindFieldRow(quantity);
  return row == nullptr ? "q" : row->symbol;
}

// Every quantity but q has its one row, and the 23 take the 23 places of the
// focus cycle.
static_assert(std::ranges::all_of(kForm1Fields, [](const FieldRow& row) {
  return std::ranges::count(kForm1Fields, row.quantity, &FieldRow::quantity) == 1 &&
         (row.input == nullptr) != (row.result == nullptr);
}));
static_assert(FindFieldRow(Quantity::FeedCondition) == nullptr);
static_assert([] {
  std::array<bool, 2 * kForm1Fields.size() + 1> taken{};
  taken.at(kCalculateButton.control.tabOrder) = true;
  for (const FieldRow& row : kForm1Fields) {
    for (const Control& c : {row.field, row.label}) {
      if (taken.at(c.tabOrder)) return false;
      taken.at(c.tabOrder) = true;
    }
  }
  return true;
}());

inline constexpr std::string_view kForm1Title = "Form1";
inline constexpr std::string_view kForm1Description =
    "二元精馏塔简捷法设计：由相对挥发度、组成和回流比求最少理论板数（Fenske）、"
    "操作回流下的理论板数（Gilliland）和精馏段板数。"
    " (Shortcut design of a binary distillation column: from relative volatilities, "
    "compositions and reflux ratios, the minimum theoretical stages (Fenske), the stages at the "
    "operating reflux (Gilliland) and the rectifying-section stages that place the feed.)";

// The note sits in the free band right of the button and below the last row
// of fields; between the button and the note are the controls of the views.
inline constexpr Place kNotePlace{178, 244, 438, 76};

enum class ControlKind { Label, TextField, PushButton };

// The design's feed condition and the command that makes Rmin follow it: in the
// window's free space right of xf, after the 23 in the tab chain. Captions use
// only glyphs the captions already have ("进料" of "N进料").
struct FeedControl {
  std::string_view name;
  ControlKind kind;
  std::string_view text;
  std::string_view accessibleName;
  std::string_view tooltip;
  Place place;
};
inline constexpr std::array<FeedControl, 3> kFeedControls{{
    {"FeedConditionLabel", ControlKind::Label, "进料 q", "", "", {400, 104, 84, 33}},
    {"FeedConditionField",
     ControlKind::TextField,
     "",
     "q",
     "进料热状态 q，进料中液体所占的分率：1 饱和液体，0 饱和蒸汽，>1 过冷，<0 过热。"
     "留空则由 Rmin 推得。\n(The feed condition q, the liquid fraction of the feed: 1 saturated "
     "liquid, 0 saturated vapour, > 1 subcooled, < 0 superheated. Empty: implied by Rmin.)",
     {488, 104, 97, 33}},
    {"MinimumFromFeed",
     ControlKind::PushButton,
     "Rmin ← q",
     "由 q 求 Rmin (Rmin from q)",
     "由 q 求 Rmin：把此 q 的最小回流比（夹紧点）写入 Rmin，并重新计算；在 Rmin 栏按 Ctrl+Z "
     "撤销。\n(Rmin from q: writes the minimum reflux at this q (the pinch) into Rmin and "
     "calculates again; Ctrl+Z in Rmin undoes it.)",
     {400, 146, 148, 30}},
}};

// The controls that open the views, between the button and the note. They stay
// out of the focus cycle; the keyboard opens each view by its shortcut.
enum class View { Curve, McCabeThiele, CompoundPair };
struct ViewControl {
  View view;
  std::string_view name;
  Place place;
  std::string_view accessibleName;
  std::string_view tooltip;  // the window adds the shortcut
};
inline constexpr std::array<ViewControl, 3> kViewControls{{
    {View::Curve,
     "CurveButton",
     {104, 272, 33, 33},
     "N–R/Rmin 曲线 (curve)",
     "N、N进料 与 R/Rmin 的关系曲线 (the curve of N and N进料 against R/Rmin)"},
    {View::McCabeThiele,
     "McCabeThieleButton",
     {140, 272, 33, 33},
     "McCabe–Thiele 图 (diagram)",
     "McCabe–Thiele 逐板图解与各方法对比 (the McCabe–Thiele diagram and the methods side by side)"},
    // Beside "Rmin ← q": with q, the design's inputs that come from elsewhere.
    {View::CompoundPair,
     "CompoundPairButton",
     {552, 146, 33, 30},
     "物系与相对挥发度 (compound pair)",
     "由物系（两种化合物、压力、液相模型）求 αd、αf、αw (the volatilities from a compound pair)"},
}};

// Where the design's file is named, in the free band between the xw and R/Rmin
// rows: its name with the unsaved mark, and the control whose menu holds the
// file commands and the recent files. Out of the focus cycle like the views'
// controls: the keyboard reaches every command by its shortcut.
struct FileControl {
  std::string_view name;
  ControlKind kind;
  Place place;
};
inline constexpr std::array<FileControl, 2> kFileControls{{
    {"FileStatus", ControlKind::Label, {8, 150, 328, 28}},
    {"FileMenuButton", ControlKind::PushButton, {344, 150, 33, 28}},
}};

// What an empty input field shows in grey, its number in the locale's notation;
// the field's text stays empty.
inline std::string EmptyFieldExample(const NumberConventions& conventions) {
  return "例 " + LocalizeNumberText("2.46", conventions) + " (e.g.)";
}

}  // namespace stagecalc
