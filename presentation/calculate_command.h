// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "calc/stage_types.h"

namespace stagecalc {

// The window as the calculate command sees it: text fields by object name, texts in UTF-8.
class TextFields {
 public:
  virtual ~TextFields() = default;
  virtual std::string FieldText(std::string_view field) const = 0;
  virtual void ReplaceFieldText(std::string_view field, const std::string& text) = 0;
};

// The eight inputs as the window holds them.
StageInputs ReadInputs(const TextFields& window);

// Reads the eight inputs, computes the stages and writes N, Nmin and N进料 into
// Text8, Text7 and Text9, in that order, and returns the calculation for the
// notes beside them. On failure the CalcError passes out and no field has been
// written.
StageCalculation RunCalculate(TextFields& window, const NumberConventions& conventions);

}  // namespace stagecalc
