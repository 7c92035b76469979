/*
 * Builds the bilingual message for a failed calculation. KindName supplies the failure kind. When
 * the error's input maps to a field, the message names that field's symbol and asks the user to
 * correct it; otherwise it asks the user to check all inputs.
 */
#include "ui/calc_error_text.h"

#include "ui/field_map.h"

namespace stagecalc {
namespace {

std::string KindName(CalcErrorKind kind) {
  switch (kind) {
    case CalcErrorKind::TypeMismatch:
      return "类型不匹配 (type mismatch)";
    case CalcErrorKind::InvalidArgument:
      return "无效的参数 (invalid argument)";
    case CalcErrorKind::DivisionByZero:
      return "除数为零 (division by zero)";
    case CalcErrorKind::Overflow:
      return "溢出 (overflow)";
  }
  // Reached only for a kind value outside the four cases, so any value still yields a message.
  return "计算错误 (calculation error)";
}

}  // namespace

std::string CalcErrorMessage(const CalcError& error) {
  std::string message = KindName(error.Kind());
  // Null is returned both for an error with no input and for an input no field-map entry holds;
  // either way the generic advice follows.
  if (const FieldMapEntry* field = FindFieldOfInput(error.Input())) {
    message.append("：").append(field->symbol);
    message.append("\n\n请修改 ").append(field->symbol).append(" 的数值后再计算。");
    message.append("\n(Correct ").append(field->symbol).append(" and calculate again.)");
  } else {
    message.append("\n\n请检查输入的数值后再计算。");
    message.append("\n(Check the inputs and calculate again.)");
  }
  return message;
}

}  // namespace stagecalc
