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

// The one failure of a calculation, with what the user needs to correct it:
// for a text that did not convert, the input it belongs to (and whether it was
// empty); for an arithmetic failure, the step of the stage model that failed.
class CalcError : public std::exception {
 public:
  explicit CalcError(CalcErrorKind kind) : kind_(kind) {}
  static CalcError InInput(CalcErrorKind kind, InputText input, bool emptyText);
  static CalcError AtStep(CalcErrorKind kind, int step);

  CalcErrorKind Kind() const noexcept { return kind_; }
  // The input whose text failed to convert; nullptr for an arithmetic failure.
  InputText Input() const noexcept { return input_; }
  // Whether that text was empty or only blanks.
  bool EmptyText() const noexcept { return emptyText_; }
  // The step of the stage model (1-14) whose arithmetic failed; 0 for a text
  // that did not convert.
  int Step() const noexcept { return step_; }
  const char* what() const noexcept override;

 private:
  CalcErrorKind kind_;
  InputText input_ = nullptr;
  bool emptyText_ = false;
  int step_ = 0;
};

}  // namespace stagecalc
