// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

class QWidget;

namespace stagecalc {

// Shows the message of a failed calculation (UTF-8) in a modal message box with
// one OK button. The window and everything typed into it stay as they were,
// ready to be corrected.
void ReportCalcError(QWidget* parent, const std::string& message);

}  // namespace stagecalc
