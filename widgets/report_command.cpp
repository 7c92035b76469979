// SPDX-License-Identifier: Apache-2.0
// A stand-in until the report's writer lands; the command line already parses --report.
#include "widgets/report_command.h"

#include <iostream>

namespace stagecalc {

int WriteReportFromCommandLine(const std::string& designFile, const std::string& out, bool letter) {
  std::cerr << "stagecalc: " << designFile << " -> " << out << (letter ? " (letter)" : "")
            << ": --report is not built yet\n";
  return 1;
}

}  // namespace stagecalc
