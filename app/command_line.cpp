// SPDX-License-Identifier: Apache-2.0
#include "app/command_line.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "presentation/command_line.h"
#include "presentation/program.h"
#include "widgets/report_command.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace stagecalc {

namespace {

// The arguments after the program's name, in UTF-8. Windows hands main() its
// arguments in the ANSI code page, which loses a Chinese file name: they are
// taken from the wide command line instead.
std::vector<std::string> Utf8Arguments(int argc, char* argv[]) {
#ifdef _WIN32
  (void)argc, (void)argv;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(std::max(bytes, 1) - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), bytes, nullptr, nullptr);
    arguments.push_back(std::move(text));
  }
  LocalFree(wide);
  return arguments;
#else
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
#endif
}

}  // namespace

CommandLineOutcome RunCommandLine(int argc, char* argv[]) {
  const std::vector<std::string> texts = Utf8Arguments(argc, argv);
  const std::vector<std::string_view> arguments(texts.begin(), texts.end());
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
