// SPDX-License-Identifier: Apache-2.0
#include "presentation/curve_text.h"

#include <algorithm>

#include "calc/assessment.h"
#include "calc/calc_error.h"
#include "calc/stage_model.h"
#include "presentation/chart_text.h"
#include "presentation/table_text.h"

namespace stagecalc {

std::string UsualBandText(const NumberConventions& conventions) {
  // RangeText joins the two formatted ends, so with 1.1 and 1.5 the label reads "常用 R/Rmin 1.1–1.5
  // (usual choice)".
  const std::string range = RangeText(FormatNumber(kUsualRatioLow, conventions),
                                      FormatNumber(kUsualRatioHigh, conventions));
  return "常用 R/Rmin " + range + " (usual choice)";
}

namespace {

void AppendRow(std::string& table, const StageCalculation& calculation, const RefluxPoint& p,
               const NumberConventions& conventions) {
  // NMin comes from the whole calculation, while N and NFeed come from this row's point, so ⌈N⌉
  // and the feed stage are read from each row's own counts.
  const PracticalReading practical =
      ReadPractically(StageResults{.NMin = calculation.results.NMin, .N = p.N, .NFeed = p.NFeed});
  // The ratio column keeps round-trip digits, so typing it back into the window reproduces the
  // row; R multiplies the design's Rmin by the row's ratio, e.g. Rmin 1.2 at R/Rmin 1.5 gives 1.8.
  table.append(FormatTableNumber(p.RRatio, conventions, TableDigits::RoundTrip)).push_back('\t');
  table.append(FormatTableNumber(calculation.quantities.RMin * p.RRatio, conventions))
      .push_back('\t');
  table.append(FormatTableNumber(p.N, conventions)).push_back('\t');
  table.append(FormatTableNumber(p.NFeed, conventions)).push_back('\t');
  table.append(FormatTableNumber(practical.stages, conventions)).push_back('\t');
  table.append(FormatTableNumber(practical.feedStage, conventions)).push_back('\n');
}

}  // namespace

std::string CurveTable(const StageCalculation& calculation, const RefluxCurve& curve,
                       AxisRange shown, const NumberConventions& conventions) {
  std::string table = DesignCaption(calculation.quantities, conventions);
  table.append(
      "\nR/Rmin 精确值，键入窗口即得该行 (exact: typed into the window, it gives this row)"
      "\tR\tN\tN进料\t⌈N⌉\t进料板 (feed stage) ⌈N进料⌉ + 1\n");
  // The grid is clipped to the stretch the curve covers, from its first segment's first point to
  // its last segment's last point.
  const double low = std::max(shown.low, curve.segments.front().points.front().RRatio);
  const double high = std::min(shown.high, curve.segments.back().points.back().RRatio);
  std::vector<double> ratios;
  // Where the shown range and the curve do not overlap, no grid rows are made; the design row can
  // still be added below.
  if (low <= high) {
    // A tenth of 1.7 − 1.6 is 0.09999999999999987: a hair of slack keeps it 0.1.
    constexpr double kSlack = 1 + 1e-9;
    // The step is the 1-2-5 value no coarser than a twentieth of the range's width. For example, a
    // width of 2 gives 0.1 × (1 + 1e-9), which stays 0.1 and yields about 20 rows.
    const GridStep step =
        StepNoCoarserThan(Resolvable({low, high}, 0).Width() / kLeastCurveTableRows * kSlack);
    // Rounding to the grid can land below low; one step up brings the first row back inside the
    // range.
    double ratio = RoundToStep(low, step);
    if (ratio < low) ratio = StepOnGrid(ratio, 1, step);
    for (; ratio <= high; ratio = StepOnGrid(ratio, 1, step)) {
      ratios.push_back(ratio);
      // At large magnitudes, adding a step can leave the double unchanged; stopping here keeps the
      // loop from repeating one value forever.
      if (StepOnGrid(ratio, 1, step) <= ratio) break;  // no grid left at this magnitude
    }
  }
  const double design = curve.design.RRatio;
  // The design's exact ratio is inserted in sorted order unless a grid row already equals it, so
  // it appears once, even when it lies outside `shown`.
  if (curve.designOnCurve && !std::ranges::binary_search(ratios, design)) {
    ratios.insert(std::ranges::upper_bound(ratios, design), design);
  }
  // Every row is recomputed from the calculation; a ratio whose steps throw is simply left out of
  // the table.
  for (const double ratio : ratios) {
    try {
      AppendRow(table, calculation, StagesAtRefluxRatio(calculation, ratio), conventions);
    } catch (const CalcError&) {
      // No point there; the chart draws none either.
    }
  }
  return table;
}

std::string_view RefluxAxisTitle() {
  return "R/Rmin";
}

std::vector<std::string_view> StagesAxisTitles() {
  return {"理论板数 (theoretical stages)", "理论板数 (stages)", "理论板数"};
}

std::string_view SeriesName(int series) {
  // Any series other than 0 is named N进料.
  return series == 0 ? "N" : "N进料";
}

std::string_view OutsideFitText() {
  return "拟合范围外 (outside the fit's range)";
}

std::vector<std::string> AsymptoteTexts(double nMin, const NumberConventions& conventions) {
  // The longer label carries the total-reflux gloss; the shorter one is the bare value, for when
  // space is tight.
  const std::string value = "Nmin = " + FormatRounded(nMin, 4, conventions);
  return {value + "（全回流 total reflux）", value};
}

std::vector<std::string> DesignPointTexts(const RefluxPoint& design, bool onCurve,
                                          const NumberConventions& conventions) {
  const std::string ratio = FormatRounded(design.RRatio, 4, conventions);
  // Off the curve, only the below-minimum sentence is offered, in a bilingual and a Chinese-only
  // length.
  if (!onCurve) {
    const std::string below = "当前设计 R/Rmin = " + ratio + " 不大于 1，低于最小回流，不在曲线上";
    return {below + " (at or below the minimum reflux: no curve reaches it)", below};
  }
  const std::string values = "R/Rmin = " + ratio +
                             "，N = " + FormatRounded(design.N, 4, conventions) +
                             "，N进料 = " + FormatRounded(design.NFeed, 4, conventions);
  // Four lengths, longest first: the bilingual prefix is dropped first, then shortened, then left
  // out.
  return {"当前设计 (current design)：" + values, "当前设计：" + values, "设计：" + values, values};
}

std::string CursorReadoutText(double rRatio, const std::optional<RefluxPoint>& point,
                              const NumberConventions& conventions) {
  std::string text = "R/Rmin = " + FormatRoundTrip(rRatio, conventions);
  // Without a point, the readout is only the ratio followed by a dash.
  if (!point) return text + "   —";
  text.append("   N = ").append(FormatRounded(point->N, 4, conventions));
  text.append("   N进料 = ").append(FormatRounded(point->NFeed, 4, conventions));
  // The out-of-range note depends on the point's X as InFitRange judges it, not on the ratio
  // itself.
  if (!InFitRange(point->X)) text.append("   （拟合范围外 outside the fit's range）");
  return text;
}

std::string NoCurveText(NoCurveReason reason, const StageQuantities& design,
                        const NumberConventions& conventions) {
  const std::string rMin = "Rmin = " + FormatRoundTrip(design.RMin, conventions);
  // Only the non-positive Rmin case returns inside the switch; FitRangeBeyondNumbers breaks out to
  // the shared text below, which any other reason also reaches.
  switch (reason) {
    case NoCurveReason::MinimumRefluxNotPositive:
      return rMin + " ≤ 0：没有高于最小回流比的回流，无曲线。\n(" + rMin +
             " ≤ 0: no reflux lies above the minimum, so there is no curve.)";
    case NoCurveReason::FitRangeBeyondNumbers:
      break;
  }
  return rMin +
         "：在 Gilliland 拟合范围内，R/Rmin 或 R = Rmin × R/Rmin "
         "超出了数值的表示范围，无曲线。\n(" +
         rMin +
         ": across the Gilliland fit's range, R/Rmin or R = Rmin × R/Rmin lies beyond the numbers "
         "a computer holds, so there is no curve.)";
}

}  // namespace stagecalc
