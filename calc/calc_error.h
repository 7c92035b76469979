// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <exception>
#include <string>

#include "calc/stage_types.h"

namespace stagecalc {

enum class CalcErrorKind {
  TypeMismatch,     // text that is not a number
  InvalidArgument,  // logarithm of a non-positive number, or power of a negative base
  DivisionByZero,
  Overflow,  // a value or result beyond the finite double range
};

// The steps of the stage model in their order (Fenske, then the Gilliland fit,
// then Fenske over the rectifying section); an arithmetic failure names its step.
enum class ModelStep {
  None,                       // no arithmetic step: a text that did not convert
  ColumnVolatilityProduct,    // 1: αd·αw
  ColumnMeanVolatility,       // 2: αm = √(αd·αw)
  RectifyingMeanVolatility,   // 3: α1 = √(αf·αd)
  ColumnVolatilityLog,        // 4: ln αm
  DistillateRatio,            // 5: xd/(1 − xd)
  SeparationRatio,            // 6: the whole column's separation ratio
  Fenske,                     // 7: Nmin
  GillilandAbscissa,          // 8: X = (R − Rmin)/(R + 1)
  GillilandOrdinate,          // 9: Y from the fit
  Stages,                     // 10: N
  RectifyingVolatilityLog,    // 11: ln α1
  RectifyingSeparationRatio,  // 12: the rectifying section's separation ratio
  RectifyingFenske,           // 13: Nmin of the rectifying section
  FeedStages,                 // 14: N进料
};

// The one failure of a calculation, with what the user needs to correct it:
// for a text that did not convert, the input it belongs to (and whether it was
// empty); for an arithmetic failure, the step of the stage model that failed.
class CalcError : public std::exception {
 public:
  explicit CalcError(CalcErrorKind kind) : kind_(kind) {}
  static CalcError InInput(CalcErrorKind kind, InputText input, bool emptyText);
  static CalcError AtStep(CalcErrorKind kind, ModelStep step);

  CalcErrorKind Kind() const noexcept { return kind_; }
  // The input whose text failed to convert; nullptr for an arithmetic failure.
  InputText Input() const noexcept { return input_; }
  // Whether that text was empty or only blanks.
  bool EmptyText() const noexcept { return emptyText_; }
  // The step of the stage model whose arithmetic failed; None for a text that
  // did not convert.
  ModelStep Step() const noexcept { return step_; }
  const char* what() const noexcept override;

 private:
  CalcErrorKind kind_;
  InputText input_ = nullptr;
  bool emptyText_ = false;
  ModelStep step_ = ModelStep::None;
};

}  // namespace stagecalc
