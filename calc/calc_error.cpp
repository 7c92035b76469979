// SPDX-License-Identifier: Apache-2.0
#include "calc/calc_error.h"

namespace stagecalc {

// Two factories build a CalcError. One records the input whose text failed to convert and whether
// that text was empty. The other records the model step whose arithmetic failed. Each kind has a
// fixed message.
CalcError CalcError::InInput(CalcErrorKind kind, InputText input, bool emptyText) {
  CalcError error(kind);
  error.input_ = input;
  error.emptyText_ = emptyText;
  return error;
}

CalcError CalcError::AtStep(CalcErrorKind kind, ModelStep step) {
  CalcError error(kind);
  error.step_ = step;
  return error;
}

const char* CalcError::what() const noexcept {
  switch (kind_) {
    case CalcErrorKind::TypeMismatch:
      return "type mismatch";
    case CalcErrorKind::InvalidArgument:
      return "invalid argument";
    case CalcErrorKind::DivisionByZero:
      return "division by zero";
    case CalcErrorKind::Overflow:
      return "overflow";
  }
  // Reached only for a value outside the four listed kinds.
  return "calculation error";
}

}  // namespace stagecalc
