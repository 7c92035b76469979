// SPDX-License-Identifier: Apache-2.0
// ComputeStages on arbitrary texts, one per line in the order of StageInputs:
// it returns three finite values or throws CalcError, and nothing else; the
// assessment and the reflux curve of any result it gives are finite too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calc/assessment.h"
#include "calc/calc_error.h"
#include "calc/reflux_curve.h"
#include "calc/stage_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  stagecalc::StageInputs inputs;
  for (std::string* field : {&inputs.AlphaD, &inputs.AlphaW, &inputs.AlphaF, &inputs.XD, &inputs.XW,
                             &inputs.XF, &inputs.RRatio, &inputs.RMin}) {
    const std::size_t end = rest.find('\n');
    *field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  for (std::string_view separator : {".", ","}) {
    try {
      const stagecalc::StageCalculation c = stagecalc::ComputeStageCalculation(inputs, separator);
      const stagecalc::StageResults& r = c.results;
      if (!std::isfinite(r.N) || !std::isfinite(r.NMin) || !std::isfinite(r.NFeed)) std::abort();
      // Judging the results and drawing their curve never fail and never go non-finite.
      stagecalc::AssessStages(c);
      if (const auto curve = stagecalc::ComputeRefluxCurve(c, 20)) {
        for (const stagecalc::CurveSegment& segment : curve->segments) {
          for (const stagecalc::RefluxPoint& p : segment.points) {
            if (!std::isfinite(p.N) || !std::isfinite(p.NFeed)) std::abort();
          }
        }
      }
    } catch (const stagecalc::CalcError&) {
    }
  }
  return 0;
}
