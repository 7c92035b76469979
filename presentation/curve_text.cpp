// SPDX-License-Identifier: Apache-2.0
#include "presentation/curve_text.h"

#include "presentation/chart_text.h"
#include "presentation/table_text.h"

namespace stagecalc {

std::string UsualBandText(const NumberConventions& conventions) {
  const std::string range = RangeText(FormatNumber(kUsualRatioLow, conventions),
                                      FormatNumber(kUsualRatioHigh, conventions));
  return "常用 R/Rmin " + range + " (usual choice)";
}

std::string CurveTable(const RefluxCurve& curve, const StageQuantities& design,
                       const NumberConventions& conventions) {
  std::string table = DesignCaption(design, conventions);
  // The first column is the one that round-trips.
  table.append(
      "\nR/Rmin 精确值，键入窗口即得该行 (exact: typed into the window, it gives this row)"
      "\tN\tN进料\tX\t拟合范围内 (in the fit's range)\n");
  for (const CurveSegment& segment : curve.segments) {
    for (const RefluxPoint& p : segment.points) {
      table.append(FormatTableNumber(p.RRatio, conventions, TableDigits::RoundTrip));
      table.push_back('\t');
      table.append(FormatTableNumber(p.N, conventions)).push_back('\t');
      table.append(FormatTableNumber(p.NFeed, conventions)).push_back('\t');
      table.append(FormatTableNumber(p.X, conventions)).push_back('\t');
      table.append(segment.inFitRange ? "1" : "0").push_back('\n');
    }
  }
  return table;
}

std::string NoCurveText(NoCurveReason reason, const StageQuantities& design,
                        const NumberConventions& conventions) {
  const std::string rMin = "Rmin = " + FormatRoundTrip(design.RMin, conventions);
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
