// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <string>

namespace stagecalc {

// What main does after the command line: exit with `exitCode` when a run
// without a window handled it, else open the window (with `fileToOpen`).
struct CommandLineOutcome {
  std::optional<int> exitCode;
  std::optional<std::string> fileToOpen;
};

// Runs --print, --batch, --report, --help and --version without a window: no
// QApplication exists yet, and none is made.
CommandLineOutcome RunCommandLine(int argc, char* argv[]);

}  // namespace stagecalc
