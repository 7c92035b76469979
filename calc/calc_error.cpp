#include "calc/calc_error.h"

namespace stagecalc {

CalcError::CalcError(CalcErrorKind kind, InputText input) : kind_(kind), input_(input) {}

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
  return "calculation error";
}

}  // namespace stagecalc
