// SPDX-License-Identifier: Apache-2.0
#include "presentation/curve_model.h"

#include "calc/calc_error.h"
#include "calc/stage_model.h"
#include "presentation/curve_text.h"

namespace stagecalc {

// The curve is computed once, here, from the copy of the calculation held in calculation_; Curve,
// NoCurveMessage and Table reuse it and never recompute it.
CurveModel::CurveModel(const StageCalculation& calculation)
    : calculation_(calculation), curve_(ComputeRefluxCurve(calculation)) {}

std::optional<RefluxPoint> CurveModel::PointAt(double rRatio) const {
  try {
    return StagesAtRefluxRatio(calculation_, rRatio);
  } catch (const CalcError&) {
    return std::nullopt;  // no point there: the readout says so
  }
}

std::string CurveModel::NoCurveMessage(const NumberConventions& conventions) const {
  if (curve_) return {};
  return NoCurveText(WhyNoRefluxCurve(calculation_), calculation_.quantities, conventions);
}

// Without a curve the copy is an empty string.
std::string CurveModel::Table(AxisRange shown, const NumberConventions& conventions) const {
  return curve_ ? CurveTable(calculation_, *curve_, shown, conventions) : std::string();
}

}  // namespace stagecalc
