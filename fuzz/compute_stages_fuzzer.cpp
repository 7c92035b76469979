// SPDX-License-Identifier: Apache-2.0
// ComputeStages on arbitrary texts, one per line in the order of StageInputs:
// it returns three finite values or throws CalcError, and nothing else; the
// assessment, the reflux curve and the McCabe–Thiele view of any result it
// gives are finite too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "calc/assessment.h"
#include "calc/calc_error.h"
#include "calc/column_view.h"
#include "calc/reflux_curve.h"
#include "calc/stage_model.h"

namespace {

void AbortUnlessFinite(std::optional<double> value) {
  if (value && !std::isfinite(*value)) std::abort();
}

// The view of a result, with each equilibrium, at its implied q and at q = 1:
// it ends, and every figure it gives is finite.
void CheckColumnView(const stagecalc::StageCalculation& c) {
  using stagecalc::EquilibriumChoice;
  for (const EquilibriumChoice choice :
       {EquilibriumChoice::AlongColumn, EquilibriumChoice::ConstantMean}) {
    for (const std::optional<double> q : {std::optional<double>(), std::optional<double>(1.0)}) {
      const stagecalc::ColumnView v = stagecalc::ComputeColumnView(c, q, choice);
      for (const std::optional<double> figure :
           {v.implied.q, v.q, v.nEduljee, v.nMolokanov, v.nStepped, v.feedKirkbride, v.nMinStepped,
            std::optional<double>(v.spreadLow), std::optional<double>(v.spreadHigh)}) {
        AbortUnlessFinite(figure);
      }
      if (v.staircase && v.staircase->points.size() > 2 * stagecalc::kMaxStaircaseStages + 1) {
        std::abort();
      }
      if (v.minimum) AbortUnlessFinite(v.minimum->r);
    }
  }
}

}  // namespace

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
      CheckColumnView(c);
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
