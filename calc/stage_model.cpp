// SPDX-License-Identifier: Apache-2.0
#include "calc/stage_model.h"

#include <cmath>

#include "calc/calc_error.h"
#include "calc/number_text.h"

namespace stagecalc {
namespace {

// Gilliland fit: Y = C0 - C1 X + C2 / X, with X = (R - Rmin) / (R + 1) and
// Y = (N - Nmin) / (N + 2); the "+ 2" and the "- 1" after Fenske leave the
// reboiler out of the stage counts.
constexpr double kC0 = 0.545827;
constexpr double kC1 = 0.591422;
constexpr double kC2 = 0.002743;
constexpr double kMinusTwo = -2;
constexpr double kOneHalf = 1.0 / 2.0;
constexpr double kOne = 1;

// Every operation checks its own failure, so results agree to the last bit with
// the step order below and nothing non-finite escapes.
double Finite(double result) {
  if (!std::isfinite(result)) throw CalcError(CalcErrorKind::Overflow);
  return result;
}
double Add(double a, double b) {
  return Finite(a + b);
}
double Sub(double a, double b) {
  return Finite(a - b);
}
double Mul(double a, double b) {
  return Finite(a * b);
}
double Div(double a, double b) {
  // 0 / 0 is reported as a division by zero too: the divisor is what is wrong.
  if (b == 0) throw CalcError(CalcErrorKind::DivisionByZero);
  return Finite(a / b);
}
double Pow(double base, double exponent) {
  if (base < 0) throw CalcError(CalcErrorKind::InvalidArgument);
  return Finite(std::pow(base, exponent));
}
double Ln(double x) {
  if (x <= 0) throw CalcError(CalcErrorKind::InvalidArgument);
  return Finite(std::log(x));
}

// The reflux steps, shared by the whole calculation and by StagesAtRefluxRatio
// so that both give the same bits.
// 8: the Gilliland abscissa X = (R - Rmin) / (R + 1), with R = Rmin (R/Rmin).
double Abscissa(double rMin, double rRatio) {
  const double r = Mul(rMin, rRatio);
  return Div(Sub(r, rMin), Add(r, kOne));
}
// 9: the fit's ordinate.
double Ordinate(double x) {
  const double t = Mul(kC1, x);
  const double u = Sub(kC0, t);
  const double w = Div(kC2, x);
  return Add(u, w);
}
// 10 and 14: stages from the ordinate and the minimum stages.
double StagesFromOrdinate(double y, double nMin) {
  return Div(Sub(Mul(kMinusTwo, y), nMin), Sub(y, kOne));
}

// Converts one input, naming it in the error when its text is not a number.
class InputReader {
 public:
  InputReader(const StageInputs& inputs, const NumberConventions& conventions)
      : inputs_(inputs), conventions_(conventions) {}

  double operator()(InputText input) const {
    const std::string& text = inputs_.*input;
    try {
      return ParseNumber(text, conventions_);
    } catch (const CalcError& error) {
      throw CalcError::InInput(error.Kind(), input, TrimNumberBlanks(text).empty());
    }
  }

 private:
  const StageInputs& inputs_;
  const NumberConventions& conventions_;
};

// The steps in their order; `step` says which one is running.
StageCalculation RunSteps(const StageInputs& inputs, const NumberConventions& conventions,
                          ModelStep& step) {
  const InputReader read(inputs, conventions);
  StageQuantities q;

  // 1-2: mean relative volatility of the whole column.
  step = ModelStep::ColumnVolatilityProduct;
  q.AlphaD = read(&StageInputs::AlphaD);
  q.AlphaW = read(&StageInputs::AlphaW);
  const double p = Mul(q.AlphaD, q.AlphaW);
  step = ModelStep::ColumnMeanVolatility;
  q.AlphaM = Pow(p, kOneHalf);
  // 3: mean relative volatility of the rectifying section.
  step = ModelStep::RectifyingMeanVolatility;
  q.AlphaF = read(&StageInputs::AlphaF);
  const double p1 = Mul(q.AlphaF, q.AlphaD);
  q.Alpha1 = Pow(p1, kOneHalf);
  // 4
  step = ModelStep::ColumnVolatilityLog;
  const double l = Ln(q.AlphaM);
  // 5: distillate ratio.
  step = ModelStep::DistillateRatio;
  q.XD = read(&StageInputs::XD);
  const double a = Div(q.XD, Sub(kOne, q.XD));
  // 6: separation ratio of the whole column.
  step = ModelStep::SeparationRatio;
  q.XW = read(&StageInputs::XW);
  const double b = Div(Mul(a, Sub(kOne, q.XW)), q.XW);
  // 7: Fenske.
  step = ModelStep::Fenske;
  const double nMin = Sub(Div(Ln(b), l), kOne);
  // 8-10: the reflux; 14 comes after the rectifying section's Fenske count.
  step = ModelStep::GillilandAbscissa;
  q.RMin = read(&StageInputs::RMin);
  q.RRatio = read(&StageInputs::RRatio);
  q.X = Abscissa(q.RMin, q.RRatio);
  step = ModelStep::GillilandOrdinate;
  q.Y = Ordinate(q.X);
  step = ModelStep::Stages;
  const double n = StagesFromOrdinate(q.Y, nMin);
  // 11-13: Fenske over the rectifying section.
  step = ModelStep::RectifyingVolatilityLog;
  const double l1 = Ln(q.Alpha1);
  step = ModelStep::RectifyingSeparationRatio;
  q.XF = read(&StageInputs::XF);
  const double b1 = Div(Mul(a, Sub(kOne, q.XF)), q.XF);
  step = ModelStep::RectifyingFenske;
  q.NMin1 = Sub(Div(Ln(b1), l1), kOne);
  // 14
  step = ModelStep::FeedStages;
  const double nFeed = StagesFromOrdinate(q.Y, q.NMin1);

  return StageCalculation{.quantities = q,
                          .results = StageResults{.NMin = nMin, .N = n, .NFeed = nFeed}};
}

}  // namespace

StageCalculation ComputeStageCalculation(const StageInputs& inputs,
                                         const NumberConventions& conventions) {
  ModelStep step = ModelStep::None;
  try {
    return RunSteps(inputs, conventions, step);
  } catch (const CalcError& error) {
    if (error.Input() != nullptr) throw;
    throw CalcError::AtStep(error.Kind(), step);
  }
}

StageResults ComputeStages(const StageInputs& inputs, const NumberConventions& conventions) {
  return ComputeStageCalculation(inputs, conventions).results;
}

RefluxPoint StagesAtRefluxRatio(const StageCalculation& calculation, double rRatio) {
  const StageQuantities& q = calculation.quantities;
  ModelStep step = ModelStep::GillilandAbscissa;
  try {
    RefluxPoint point{.RRatio = rRatio};
    point.X = Abscissa(q.RMin, rRatio);
    step = ModelStep::GillilandOrdinate;
    point.Y = Ordinate(point.X);
    step = ModelStep::Stages;
    point.N = StagesFromOrdinate(point.Y, calculation.results.NMin);
    step = ModelStep::FeedStages;
    point.NFeed = StagesFromOrdinate(point.Y, q.NMin1);
    return point;
  } catch (const CalcError& error) {
    throw CalcError::AtStep(error.Kind(), step);
  }
}

}  // namespace stagecalc
