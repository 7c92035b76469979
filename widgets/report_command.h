// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

namespace stagecalc {

// `stagecalc --report FILE -o OUT.pdf|OUT.html [--page letter]`: reads the
// design file, calculates it with numbers in C notation ("2.46") and writes its
// report to `out` (see WriteReport), A4 pages unless `letter`. Needs no
// display: makes a QApplication on the offscreen platform where the process has
// none. Returns the exit status: 0, or 1 with a message on standard error
// naming the file and what is wrong.
int WriteReportFromCommandLine(const std::string& designFile, const std::string& out, bool letter);

}  // namespace stagecalc
