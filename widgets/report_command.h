// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

namespace stagecalc {

// `stagecalc --report FILE -o OUT.pdf|OUT.html [--page letter]`: the design
// file's report written to `out`, A4 pages unless `letter`. Returns the exit
// status (0, or 1 with a message on standard error naming the file).
int WriteReportFromCommandLine(const std::string& designFile, const std::string& out, bool letter);

}  // namespace stagecalc
