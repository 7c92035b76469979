// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

#include "calc/calc_error.h"
#include "calc/stage_types.h"

namespace stagecalc {

// The message shown for a failed calculation (UTF-8), Chinese first, then
// English: the kind of failure and what to correct, naming the inputs that
// caused it.
std::string CalcErrorMessage(const CalcError& error);

// The input the user should correct first: the one that did not convert, or
// the first one the message names; nullptr when it names none.
InputText InputToCorrect(const CalcError& error);

}  // namespace stagecalc
