// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <string_view>

#include "calc/stage_types.h"

namespace stagecalc {

// Which text field carries which quantity, and the label that names it.
// The field numbers do not follow the screen: αf is Text11, αw is Text10.
struct FieldMapEntry {
  std::string_view textField;
  std::string_view label;
  std::string_view symbol;   // the quantity's symbol: the label's caption and the field's name
  InputText input;           // set for an input field
  ResultValue result;        // set for an output field
  std::string_view tooltip;  // what the field holds, Chinese first, then English
};

// Inputs come in the order the calculate command reads them, outputs in the order
// it writes them.
inline constexpr std::array<FieldMapEntry, 11> kFieldMap{{
    {"Text2", "Label2", "xd", &StageInputs::XD, nullptr,
     "馏出液中轻组分的摩尔分数 (light-component mole fraction in the distillate)"},
    {"Text1", "Label1", "αd", &StageInputs::AlphaD, nullptr,
     "塔顶（馏出液）条件下轻组分的相对挥发度 (relative volatility at top conditions)"},
    {"Text11", "Label10", "αf", &StageInputs::AlphaF, nullptr,
     "进料条件下的相对挥发度 (relative volatility at feed conditions)"},
    {"Text10", "Label11", "αw", &StageInputs::AlphaW, nullptr,
     "塔底（釜液）条件下的相对挥发度 (relative volatility at bottom conditions)"},
    {"Text3", "Label3", "xw", &StageInputs::XW, nullptr,
     "釜液中轻组分的摩尔分数 (light-component mole fraction in the bottom product)"},
    {"Text5", "Label5", "R/Rmin", &StageInputs::RRatio, nullptr,
     "操作回流比与最小回流比之比 (operating over minimum reflux ratio)"},
    {"Text6", "Label6", "Rmin", &StageInputs::RMin, nullptr, "最小回流比 (minimum reflux ratio)"},
    {"Text4", "Label4", "xf", &StageInputs::XF, nullptr,
     "进料中轻组分的摩尔分数 (light-component mole fraction in the feed)"},
    {"Text8", "Label8", "N", nullptr, &StageResults::N,
     "操作回流比下的理论板数，Gilliland 关联，不含再沸器 "
     "(theoretical stages at operating reflux, Gilliland correlation, reboiler excluded)"},
    {"Text7", "Label7", "Nmin", nullptr, &StageResults::NMin,
     "最少理论板数，Fenske 方程，不含再沸器 "
     "(minimum theoretical stages, Fenske equation, reboiler excluded)"},
    {"Text9", "Label9", "N进料", nullptr, &StageResults::NFeed,
     "精馏段理论板数，自塔顶计，用于确定加料位置 "
     "(rectifying-section stages counted from the top, to place the feed)"},
}};

// The entry of an input, or nullptr.
const FieldMapEntry* FindFieldOfInput(InputText input);
// The entry of a text field, or nullptr.
const FieldMapEntry* FindField(std::string_view textField);
// The assessment's bit for a result (ResultMask).
unsigned ResultMaskOf(ResultValue result);

}  // namespace stagecalc
