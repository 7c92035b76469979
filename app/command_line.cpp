// SPDX-License-Identifier: Apache-2.0
#include "app/command_line.h"

#include <iostream>
#include <string_view>
#include <variant>
#include <vector>

#include "presentation/command_line.h"
#include "presentation/program.h"
#include "widgets/report_command.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace stagecalc {

CommandLineOutcome RunCommandLine(int argc, char* argv[]) {
  const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
  const CommandLine request = ParseCommandLine(arguments);
  if (const auto* window = std::get_if<OpenWindow>(&request)) {
    return {.exitCode = std::nullopt, .fileToOpen = window->fileToOpen};
  }
  // Only iostreams write from here on: unsynchronised, they buffer.
  std::ios::sync_with_stdio(false);
#ifdef _WIN32
  // The CSV's and JSON's line ends as written, not translated.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const auto exit = [](int code) { return CommandLineOutcome{.exitCode = code, .fileToOpen = {}}; };
  if (const auto* usage = std::get_if<UsageError>(&request)) {
    std::cerr << UsageErrorText(usage->message);
    return exit(kExitUsage);
  }
  if (std::holds_alternative<ShowHelp>(request)) {
    std::cout << VersionText(kProgramVersion) << HelpText() << std::flush;
    return exit(std::cout ? kExitSuccess : kExitFailure);
  }
  if (std::holds_alternative<ShowVersion>(request)) {
    std::cout << VersionText(kProgramVersion) << std::flush;
    return exit(std::cout ? kExitSuccess : kExitFailure);
  }
  if (const auto* print = std::get_if<PrintDesign>(&request)) {
    return exit(PrintDesignFile(print->file, std::cout, std::cerr));
  }
  if (const auto* batch = std::get_if<BatchDesigns>(&request)) {
    return exit(BatchDesignFile(batch->file, std::cin, std::cout, std::cerr));
  }
  const auto& report = std::get<WriteReport>(request);
  return exit(WriteReportFromCommandLine(report.designFile, report.out, report.letter));
}

}  // namespace stagecalc
