// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <string>

#include "calc/number_text.h"
#include "calc/reflux_curve.h"
#include "calc/stage_types.h"
#include "presentation/chart_scale.h"

namespace stagecalc {

// The trade-off curve of one calculation, as the curve window draws and reads
// it: the computed curve, N and N进料 at any R/Rmin, and what the window says
// and copies. The window keeps one and computes nothing itself.
class CurveModel {
 public:
  explicit CurveModel(const StageCalculation& calculation);

  const StageCalculation& Calculation() const { return calculation_; }
  const std::optional<RefluxCurve>& Curve() const { return curve_; }
  // N and N进料 at exactly this R/Rmin; nullopt where the model fails there.
  std::optional<RefluxPoint> PointAt(double rRatio) const;
  // Why there is no curve; empty with one.
  std::string NoCurveMessage(const NumberConventions& conventions) const;
  // The copy over the range shown (CurveTable).
  std::string Table(AxisRange shown, const NumberConventions& conventions) const;

 private:
  StageCalculation calculation_;
  std::optional<RefluxCurve> curve_;
};

}  // namespace stagecalc
