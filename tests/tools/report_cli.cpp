// SPDX-License-Identifier: Apache-2.0
// The report from the command line in a process of its own, with no
// application made beforehand: report_cli DESIGN OUT [--letter].
#include <string>

#include "widgets/report_command.h"

int main(int argc, char* argv[]) {
  if (argc < 3) return 2;
  const bool letter = argc > 3 && std::string(argv[3]) == "--letter";
  return stagecalc::WriteReportFromCommandLine(argv[1], argv[2], letter);
}
