// SPDX-License-Identifier: Apache-2.0
#include "presentation/diagram_text.h"

#include "presentation/chart_text.h"

namespace stagecalc {

// Both axis titles give the Chinese text first and the English in parentheses, as every diagram
// label here does.
std::string_view DiagramXTitle() {
  return "x：液相中轻组分的摩尔分数 (liquid)";
}

std::string_view DiagramYTitle() {
  return "y：汽相中轻组分的摩尔分数 (vapour)";
}

// Stages breaks out of the switch to the final return, so every path returns a name. A value
// outside the five named series also gets the stages label.
std::string_view DiagramSeriesName(DiagramSeries series) {
  switch (series) {
    case DiagramSeries::Equilibrium:
      return "平衡线 (equilibrium)";
    case DiagramSeries::OperatingLines:
      return "操作线 (operating lines)";
    case DiagramSeries::FeedLine:
      return "q 线 (feed line)";
    case DiagramSeries::MinimumReflux:
      return "最小回流 (minimum reflux)";
    case DiagramSeries::Stages:
      break;
  }
  return "逐板 (stages)";
}

std::string_view NoStaircaseText() {
  return "无逐板图解 (no staircase)";
}

// Any limit other than the two named ones falls back to the pinch label.
std::string_view PinchText(MinimumRefluxLimit limit) {
  switch (limit) {
    case MinimumRefluxLimit::Pinch:
      return "夹紧点 (pinch)";
    case MinimumRefluxLimit::StrippingVapour:
      return "V′ = 0";
  }
  return "夹紧点 (pinch)";
}

// The int goes through FormatNumber, so stage numbers follow the locale's digits like every other
// number on the diagram.
std::string StageNumberText(int stage, const NumberConventions& conventions) {
  return FormatNumber(stage, conventions);
}

std::string FeedStageText(int stage, const NumberConventions& conventions) {
  return "进料 (feed) " + FormatNumber(stage, conventions);
}

// The q part is left out entirely when the view has no q. The stepped count shows a dash with "无
// none" when the staircase gave none. FormatRounded gets 3 for q and 4 for N.
std::string DiagramCaption(const StageQuantities& design, const ColumnView& view,
                           const NumberConventions& conventions) {
  std::string caption = DesignCaption(design, conventions);
  if (view.q) caption.append("; q = ").append(FormatRounded(*view.q, 3, conventions));
  caption.append("; 逐板 (stepped) N = ");
  caption.append(view.nStepped ? FormatRounded(*view.nStepped, 4, conventions)
                               : std::string("— (无 none)"));
  return caption;
}

// Bottom and any unnamed value share the final return.
std::string_view DiagramEndText(DiagramEnd end) {
  switch (end) {
    case DiagramEnd::Top:
      return "塔顶 (top)";
    case DiagramEnd::Bottom:
      break;
  }
  return "塔底 (bottom)";
}

std::string_view WholeDiagramText() {
  return "全图 (whole)";
}

}  // namespace stagecalc
