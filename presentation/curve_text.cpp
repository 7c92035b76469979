// SPDX-License-Identifier: Apache-2.0
#include "presentation/curve_text.h"

namespace stagecalc {

std::string CurveTable(const RefluxCurve& curve, const NumberConventions& conventions) {
  std::string table = "R/Rmin\tN\tN进料\tX\t拟合范围内 (in the fit's range)\n";
  for (const CurveSegment& segment : curve.segments) {
    for (const RefluxPoint& p : segment.points) {
      table.append(FormatRoundTrip(p.RRatio, conventions)).push_back('\t');
      table.append(FormatNumber(p.N, conventions)).push_back('\t');
      table.append(FormatNumber(p.NFeed, conventions)).push_back('\t');
      table.append(FormatNumber(p.X, conventions)).push_back('\t');
      table.append(segment.inFitRange ? "1" : "0").push_back('\n');
    }
  }
  return table;
}

}  // namespace stagecalc
