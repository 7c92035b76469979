// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace stagecalc {

// What `stagecalc ARGS` asks for. The window's requests leave Qt's own options
// (-platform, -style, ...) to QApplication; the others run without a window,
// before any QApplication exists.
struct OpenWindow {
  std::optional<std::string> fileToOpen;  // a design file to open in it
};
struct PrintDesign {
  std::string file;
};
struct BatchDesigns {
  std::string file;  // "-" for standard input
};
struct WriteReport {
  std::string designFile;
  std::string out;      // ends in .pdf or .html
  bool letter = false;  // US letter pages rather than A4
};
struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
  std::string message;  // without the program's name
};
using CommandLine = std::variant<OpenWindow, PrintDesign, BatchDesigns, WriteReport, ShowHelp,
                                 ShowVersion, UsageError>;

// The arguments after the program's name.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // a file or a row could not be read or calculated
inline constexpr int kExitUsage = 2;    // an unknown option, a missing or wrong argument

// What --help prints.
std::string HelpText();
// What --version prints: "stagecalc 1.0.0".
std::string VersionText(std::string_view version);
// A usage error as standard error shows it, with the way to the help.
std::string UsageErrorText(std::string_view message);

// --print: the design file's report (DesignReport) as JSON on `out`. Returns
// the exit status; says on `err` what went wrong, naming the file.
int PrintDesignFile(const std::string& file, std::ostream& out, std::ostream& err);

// --batch: RunBatch from the file, or from `standardInput` for "-".
int BatchDesignFile(const std::string& file, std::istream& standardInput, std::ostream& out,
                    std::ostream& err);

// A file named in UTF-8, as the command line's arguments arrive (on Windows,
// converted from the wide command line): the platform's own path.
std::filesystem::path PathOfUtf8(const std::string& file);

// The bytes of a file of at most `limit` bytes, or why not (UTF-8, naming no
// file: the caller does).
std::variant<std::string, std::string> ReadFileBytes(const std::string& file, std::size_t limit);

}  // namespace stagecalc
