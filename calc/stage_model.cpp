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

// Converts one input, naming it in the error when its text is not a number.
class InputReader {
 public:
  InputReader(const StageInputs& inputs, std::string_view decimalSeparator)
      : inputs_(inputs), separator_(decimalSeparator) {}

  double operator()(InputText input) const {
    try {
      return ParseNumber(inputs_.*input, separator_);
    } catch (const CalcError& error) {
      throw CalcError(error.Kind(), input);
    }
  }

 private:
  const StageInputs& inputs_;
  std::string_view separator_;
};

}  // namespace

StageResults ComputeStages(const StageInputs& inputs, std::string_view decimalSeparator) {
  const InputReader read(inputs, decimalSeparator);

  // 1-2: mean relative volatility of the whole column.
  const double alphaD = read(&StageInputs::AlphaD);
  const double alphaW = read(&StageInputs::AlphaW);
  const double p = Mul(alphaD, alphaW);
  const double alphaM = Pow(p, kOneHalf);
  // 3: mean relative volatility of the rectifying section.
  const double alphaF = read(&StageInputs::AlphaF);
  const double p1 = Mul(alphaF, alphaD);
  const double alpha1 = Pow(p1, kOneHalf);
  // 4
  const double l = Ln(alphaM);
  // 5: distillate ratio.
  const double xD = read(&StageInputs::XD);
  const double a = Div(xD, Sub(kOne, xD));
  // 6: separation ratio of the whole column.
  const double xW = read(&StageInputs::XW);
  const double b = Div(Mul(a, Sub(kOne, xW)), xW);
  // 7: Fenske.
  const double nMin = Sub(Div(Ln(b), l), kOne);
  // 8: Gilliland abscissa.
  const double rMin = read(&StageInputs::RMin);
  const double rRatio = read(&StageInputs::RRatio);
  const double r = Mul(rMin, rRatio);
  const double x = Div(Sub(r, rMin), Add(r, kOne));
  // 9: Gilliland ordinate.
  const double t = Mul(kC1, x);
  const double u = Sub(kC0, t);
  const double w = Div(kC2, x);
  const double y = Add(u, w);
  // 10
  const double n = Div(Sub(Mul(kMinusTwo, y), nMin), Sub(y, kOne));
  // 11-13: Fenske over the rectifying section.
  const double l1 = Ln(alpha1);
  const double xF = read(&StageInputs::XF);
  const double b1 = Div(Mul(a, Sub(kOne, xF)), xF);
  const double nMin1 = Sub(Div(Ln(b1), l1), kOne);
  // 14
  const double nFeed = Div(Sub(Mul(kMinusTwo, y), nMin1), Sub(y, kOne));

  return StageResults{.NMin = nMin, .N = n, .NFeed = nFeed};
}

}  // namespace stagecalc
