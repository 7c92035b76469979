// SPDX-License-Identifier: Apache-2.0
#include "presentation/calculate_command.h"

#include "calc/stage_model.h"
#include "presentation/field_map.h"

namespace stagecalc {

// Only map entries with an input member are read; entries that carry only a result are skipped.
StageInputs ReadInputs(const TextFields& window) {
  StageInputs inputs;
  for (const FieldMapEntry& field : kFieldMap) {
    if (field.input != nullptr) inputs.*field.input = window.FieldText(field.textField);
  }
  return inputs;
}

StageCalculation RunCalculate(TextFields& window, const NumberConventions& conventions) {
  // The calculation finishes before any field is written, so a thrown CalcError leaves the window
  // as it was.
  const StageCalculation calculation = ComputeStageCalculation(ReadInputs(window), conventions);

  for (const FieldMapEntry& field : kFieldMap) {
    if (field.result != nullptr) {
      window.ReplaceFieldText(field.textField,
                              FormatNumber(calculation.results.*field.result, conventions));
    }
  }
  return calculation;
}

}  // namespace stagecalc
