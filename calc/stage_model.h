#pragma once

#include <string_view>

#include "calc/stage_types.h"

namespace stagecalc {

// Shortcut design of a binary column: the Fenske equation with the geometric-mean
// relative volatility gives the minimum stages, a three-constant fit of the
// Gilliland correlation the stages at the operating reflux, and the same two
// relations over the rectifying section the stage count that places the feed.
//
// Each input text is converted where its value is first needed, so when several
// things are wrong at once, the failure met first in the step order is the one
// thrown (CalcError). No infinity or NaN is ever returned. Pure: same texts and
// separator, same results.
StageResults ComputeStages(const StageInputs& inputs, std::string_view decimalSeparator);

}  // namespace stagecalc
