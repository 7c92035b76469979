// SPDX-License-Identifier: Apache-2.0
#include "presentation/chart_text.h"

#include <algorithm>
#include <cmath>

#include "presentation/form1_controls.h"

namespace stagecalc {
namespace {

// The inputs as the calculation reads them, each with the value it read.
struct CaptionEntry {
  Quantity input;
  // A pointer to member: `design.*entry.value` reads that field from whichever StageQuantities is
  // being captioned, so one table serves every design.
  double StageQuantities::*value;
};
// The order of this table is the order of the caption. Adding an input means adding one entry
// here, pairing its Quantity with the field it reads.
constexpr CaptionEntry kCaptionEntries[] = {
    {Quantity::AlphaD, &StageQuantities::AlphaD}, {Quantity::AlphaW, &StageQuantities::AlphaW},
    {Quantity::AlphaF, &StageQuantities::AlphaF}, {Quantity::XD, &StageQuantities::XD},
    {Quantity::XW, &StageQuantities::XW},         {Quantity::XF, &StageQuantities::XF},
    {Quantity::RRatio, &StageQuantities::RRatio}, {Quantity::RMin, &StageQuantities::RMin},
};

// U+200E LEFT-TO-RIGHT MARK, written as UTF-8. It is a zero-width character that only steers
// bidirectional ordering.
constexpr std::string_view kLeftToRightMark = "\u200E";

}  // namespace

std::string DesignCaption(const StageQuantities& design, const NumberConventions& conventions) {
  std::string caption = "设计 (design):";
  // The first item follows the colon after one space. From the second item on, items are joined by
  // "; ".
  const char* separator = " ";
  for (const CaptionEntry& entry : kCaptionEntries) {
    caption.append(separator).append(SymbolOf(entry.input)).append(" = ");
    caption.append(FormatRoundTrip(design.*entry.value, conventions));
    separator = "; ";
  }
  return caption;
}

std::string RangeText(std::string_view low, std::string_view high) {
  std::string text(low);
  text.append(kLeftToRightMark).append("–").append(kLeftToRightMark).append(high);
  return text;
}

std::string TickText(double value, double step, const NumberConventions& conventions) {
  constexpr int kMostDigits = 15;
  constexpr double kPositionalBelow = 1e15;
  const auto order = [](double v) { return static_cast<int>(std::floor(std::log10(v))); };
  const double magnitude = std::abs(value);
  // A step that is zero, negative, NaN or infinite falls back to the larger of |value| and 1, so
  // both logarithms below get a positive finite argument.
  if (!(step > 0 && std::isfinite(step))) step = std::max(magnitude, 1.0);
  // Digits come from the gap in decimal order between the larger of |value| and step and the step
  // itself. For value 1.05 at step 0.05: order(1.05) = 0 and order(0.05) = -2, so 0 - (-2) + 1 = 3
  // digits, giving "1.05".
  int digits = order(std::max(magnitude, step)) - order(step) + 1;
  // A round 100 reads "100", not "1E+02".
  if (magnitude >= 1 && magnitude < kPositionalBelow)
    digits = std::max(digits, order(magnitude) + 1);
  // The result is clamped to 1..15 digits. A value of 1E+20 at step 0.001 would ask for 20 - (-3)
  // + 1 = 24 digits and gets 15.
  return FormatRounded(value, std::clamp(digits, 1, kMostDigits), conventions);
}

std::string_view StaleChartText(StaleCause cause) {
  switch (cause) {
    case StaleCause::InputsEdited:
      return "此图显示上次计算的结果，与现在的输入不符；请重新计算。"
             "\n(This chart shows the last calculation, not the inputs on screen: calculate "
             "again.)";
    // CalculationFailed, and any value outside the two named ones, share the text after the
    // switch.
    case StaleCause::CalculationFailed:
      break;
  }
  return "此图属于上次成功计算的输入；最近一次计算失败。"
         "\n(This chart belongs to the last successful inputs: the latest calculation failed.)";
}

std::string_view NotSavedTitle() {
  return "保存失败 (Not saved)";
}

std::string CannotWriteText(std::string_view path) {
  return "无法写入 (cannot write) " + std::string(path);
}

std::string SavedAsText(std::string_view path, std::string_view format) {
  const std::string name(path), kind(format);
  return "文件名的后缀不是可写的格式，已按 " + kind + " 保存为 " + name +
         "\n(The name's suffix is no format this program writes: saved as " + kind + " in " + name +
         ")";
}

std::string_view NoResultYetText() {
  return "尚无结果：请在主窗口填好输入并按“计算”，图即显示在这里。"
         "\n(No result yet: fill in the inputs in the main window and press 计算; the chart "
         "then shows here.)";
}

std::string_view ChartCopyText() {
  return "复制数据 (Copy)";
}

std::string_view ChartSaveText() {
  return "保存… (Save…)";
}

std::string_view ChartCloseText() {
  return "关闭 (Close)";
}

}  // namespace stagecalc
