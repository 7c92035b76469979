/*
 * Runs one calculation through a TextFields window. Each field-map entry with an input member
 * copies its field's text into StageInputs. ComputeStages then works on those inputs with the
 * given decimal separator. Finally each entry with a result member has its field replaced by the
 * formatted number.
 */
#include "ui/calculate_command.h"

#include <string>
#include <utility>
#include <vector>

#include "calc/number_text.h"
#include "calc/stage_model.h"
#include "ui/field_map.h"

namespace stagecalc {

void RunCalculate(TextFields& window, std::string_view decimalSeparator) {
  StageInputs inputs;
  for (const FieldMapEntry& field : kFieldMap) {
    if (field.input != nullptr) inputs.*field.input = window.FieldText(field.textField);
  }

  // An exception from here on leaves the output fields unchanged only up to the first replacement,
  // which starts after this line.
  const StageResults results = ComputeStages(inputs, decimalSeparator);

  for (const FieldMapEntry& field : kFieldMap) {
    if (field.result != nullptr) {
      window.ReplaceFieldText(field.textField,
                              FormatNumber(results.*field.result, decimalSeparator));
    }
  }
}

}  // namespace stagecalc
