// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "calc/number_text.h"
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
// conventions, same results.
StageResults ComputeStages(const StageInputs& inputs, const NumberConventions& conventions);

// The same calculation, with the values it read and reached on its way: what
// judging its results needs. Nothing is computed twice; the results are the
// same bits as ComputeStages gives.
StageCalculation ComputeStageCalculation(const StageInputs& inputs,
                                         const NumberConventions& conventions);

// N and N进料 of `calculation`'s column at another R/Rmin: the reflux steps of
// the model (R, X, Y, N, N进料) with everything before them as it was. The same
// operations in the same order, so the same bits as a whole calculation with
// that R/Rmin typed in. Throws CalcError (with its step) where that would.
RefluxPoint StagesAtRefluxRatio(const StageCalculation& calculation, double rRatio);

}  // namespace stagecalc
