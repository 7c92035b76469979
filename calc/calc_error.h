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

// The one failure of a calculation. When the failure was converting an input text, it
// also names that input, so that the user is told which field to correct.
class CalcError : public std::exception {
 public:
  explicit CalcError(CalcErrorKind kind, InputText input = nullptr);

  CalcErrorKind Kind() const noexcept { return kind_; }
  // The input whose text failed to convert; nullptr for an arithmetic failure.
  InputText Input() const noexcept { return input_; }
  const char* what() const noexcept override;

 private:
  CalcErrorKind kind_;
  InputText input_;
};

}  // namespace stagecalc
