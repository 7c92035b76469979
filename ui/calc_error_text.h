#pragma once

#include <string>

#include "calc/calc_error.h"

namespace stagecalc {

// The message shown for a failed calculation (UTF-8): the kind of failure in
// Chinese and English and, when a text did not convert, the quantity to correct.
std::string CalcErrorMessage(const CalcError& error);

}  // namespace stagecalc
