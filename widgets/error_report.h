// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "calc/calc_error.h"

class QWidget;

namespace stagecalc {

// Shows a failed calculation in a modal message box with one OK button. The
// window and everything typed into it stay as they were, ready to be corrected.
void ReportCalcError(QWidget* parent, const CalcError& error);

}  // namespace stagecalc
