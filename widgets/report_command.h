// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

namespace stagecalc {

// The report of a saved design, from the command line and without a display:
// reads `designFile`, calculates it with numbers in C notation ("2.46") and
// writes `out` (.pdf or .html, see WriteReport) on Letter where `letter`, else
// on A4. What goes wrong goes to stderr, naming the file and what is wrong.
// Returns 0 once written, else 1. Makes a QApplication on the offscreen
// platform where the process has none.
int WriteReportFromCommandLine(const std::string& designFile, const std::string& out, bool letter);

}  // namespace stagecalc
