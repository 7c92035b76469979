// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>

#include "calc/calc_error.h"
#include "calc/number_text.h"
#include "calc/stage_types.h"

namespace stagecalc {

// The title of the report of a failed calculation.
std::string_view CalcFailedTitle();

// The message shown for a failed calculation of `inputs` (UTF-8), Chinese
// first, then English: the kind of failure and what to correct, naming the
// inputs that caused it. For a text that is not a number it says what is
// expected there, with the text corrected where that can be done ("0,98" where
// the separator is ".": 0.98), in the notation of `conventions`.
std::string CalcErrorMessage(const CalcError& error, const StageInputs& inputs,
                             const NumberConventions& conventions);

// What a field that is not a number should hold, in both languages: the text
// with its decimal mark corrected where that makes it read ("0,98" where the
// separator is "."), a percentage as a fraction, else "a number, for example
// `example`" (written in the locale's notation).
struct NumberHintText {
  std::string chinese;
  std::string english;
};
NumberHintText NumberHint(std::string_view text, const NumberConventions& conventions,
                          std::string_view example = "2.46");

// The input the user should correct first: the one that did not convert, or
// the first one the message names; nullptr when it names none.
InputText InputToCorrect(const CalcError& error);

// The message for a feed condition q that is not a number.
std::string FeedConditionErrorMessage(std::string_view text, const NumberConventions& conventions);
// Why Rmin cannot follow q: there is no q, or no minimum reflux at it.
std::string_view FeedConditionMissingText();
std::string NoMinimumAtFeedText(const StageCalculation& calculation, double q,
                                const NumberConventions& conventions);

}  // namespace stagecalc
