// SPDX-License-Identifier: Apache-2.0
#include "presentation/command_line.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "calc/number_text.h"
#include "presentation/batch.h"
#include "presentation/design_file.h"
#include "presentation/design_print.h"
#include "presentation/design_state.h"
#include "presentation/json.h"
#include "presentation/text_pattern.h"

namespace stagecalc {
namespace {

// The command line reads and writes C notation, whatever the user's locale.
const NumberConventions kConventions{"."};

// QGuiApplication's and QApplication's own options, which the window's requests
// pass on to Qt; a value follows as the next argument or after "=".
struct QtOption {
  // Matched without its leading dashes.
  std::string_view name;
  // True when the option consumes a value, given either as the next argument or after "=".
  bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"style", true},           {"stylesheet", true},
    {"qmljsdebugger", false},  {"dialogs", false},
    {"fontengine", false},     {"reverse", false},
    {"widgetcount", false},
};

// Returns nullptr for a name that is not in the list.
const QtOption* FindQtOption(std::string_view name) {
  const auto* found = std::ranges::find(kQtOptions, name, &QtOption::name);
  return found == std::end(kQtOptions) ? nullptr : found;
}

// Wraps the bilingual message in a UsageError, which ParseCommandLine returns as its CommandLine
// result.
UsageError Usage(std::string_view chinese, std::string_view english, const Values& values) {
  return UsageError{Bilingual(chinese, english, values)};
}

// `what` equal to "file" asks for a file. Any other word asks for a value.
UsageError MissingValue(std::string_view option, std::string_view what) {
  return Usage("{option} 后面应跟{zh}。", "{option} needs {en} after it.",
               {{"option", std::string(option)},
                {"zh", std::string(what == "file" ? "一个文件" : "一个值")},
                {"en", std::string(what == "file" ? "a file" : "a value")}});
}

// Lowers only ASCII A–Z, so ".PDF" matches ".pdf", and other bytes must match exactly.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::ranges::equal(text.substr(text.size() - suffix.size()), suffix, [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

// The options of the runs without a window, each given at most once.
struct Options {
  // Each option stays empty until given. A second occurrence is rejected as "given twice".
  std::optional<std::string> print, batch, report, out, page;
  std::optional<std::string> file;  // the one argument that is no option
  bool help = false, version = false;
};

}  // namespace

// Arguments are read first, and their combination is checked after the loop, so an error in any
// argument is reported before --help or --version take effect.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  Options options;
  // Maps an option's spelling to its field. "-o" and "--output" share `out`, so giving both counts
  // as the same option given twice.
  struct Valued {
    std::string_view name;
    std::optional<std::string> Options::*member;
    std::string_view what;  // "file" or "value"
  };
  const Valued kValued[] = {
      {"--print", &Options::print, "file"},   {"--batch", &Options::batch, "file"},
      {"--report", &Options::report, "file"}, {"-o", &Options::out, "file"},
      {"--output", &Options::out, "file"},    {"--page", &Options::page, "value"}};
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A lone "-" is not an option, and after "--" nothing is one.
    const bool option = !optionsEnded && argument.size() > 1 && argument.front() == '-';
    if (!option) {
      if (!optionsEnded && argument == "--") continue;
      // A second non-option argument is an error that names both files.
      if (options.file) {
        return Usage("只能打开一个设计文件：“{first}”与“{second}”。",
                     "only one design file opens: \"{first}\" and \"{second}\".",
                     {{"first", *options.file}, {"second", std::string(argument)}});
      }
      options.file = std::string(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // --help and --version only set flags, so parsing continues and a later unknown option still
    // fails.
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    if (argument == "--version") {
      options.version = true;
      continue;
    }
    // "--name=value" or "--name value".
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (const auto* valued = std::ranges::find(kValued, name, &Valued::name);
        valued != std::end(kValued)) {
      // The value comes after "=", or from the next argument unless that one starts with '-'. "-"
      // itself is allowed, so "--batch -" gets "-".
      std::optional<std::string> value;
      if (equals != std::string_view::npos) {
        value = std::string(argument.substr(equals + 1));
      } else if (i + 1 < arguments.size() &&
                 (arguments[i + 1] == "-" || !arguments[i + 1].starts_with('-'))) {
        value = std::string(arguments[++i]);
      }
      // A missing value, or an empty one as in "--page=", gets the MissingValue message.
      if (!value || value->empty()) return MissingValue(name, valued->what);
      if (options.*valued->member) {
        return Usage("{option} 只能给一次。", "{option} is given twice.",
                     {{"option", std::string(name)}});
      }
      options.*valued->member = std::move(value);
      continue;
    }
    // Qt's own options, with one dash or two, belong to the window.
    const std::string_view bare = name.substr(name.starts_with("--") ? 2 : 1);
    if (const QtOption* qt = FindQtOption(bare)) {
      // Skips the separate value so it is not taken as the design file. On the last argument, the
      // increment just ends the loop.
      if (qt->takesValue && equals == std::string_view::npos) ++i;  // Qt reads the value
      continue;
    }
    return Usage("未知的选项“{option}”。", "unknown option \"{option}\".",
                 {{"option", std::string(argument)}});
  }

  // --help wins over --version, and both win over any run or file.
  if (options.help) return ShowHelp{};
  if (options.version) return ShowVersion{};
  // Counts how many of the windowless runs were asked for. At most one is allowed.
  const int runs = int(options.print.has_value()) + int(options.batch.has_value()) +
                   int(options.report.has_value());
  if (runs > 1) {
    return Usage("--print、--batch 与 --report 只能选一个。",
                 "--print, --batch and --report do not go together.", {});
  }
  // -o and --page mean nothing without --report. When both are given, -o is the one named.
  if (!options.report && (options.out || options.page)) {
    return Usage("{option} 只用于 --report。", "{option} goes only with --report.",
                 {{"option", options.out ? "-o" : "--page"}});
  }
  // The windowless runs take their file as an option value, so a bare file alongside one is an
  // error.
  if (runs == 1 && options.file) {
    return Usage("多余的参数“{argument}”。", "unexpected argument \"{argument}\".",
                 {{"argument", *options.file}});
  }
  if (options.print) return PrintDesign{*options.print};
  if (options.batch) return BatchDesigns{*options.batch};
  if (options.report) {
    // --report needs an output file.
    if (!options.out) return MissingValue("--report … -o", "file");
    if (!EndsWithIgnoringCase(*options.out, ".pdf") &&
        !EndsWithIgnoringCase(*options.out, ".html")) {
      return Usage("-o 的文件应以 .pdf 或 .html 结尾：“{out}”。",
                   "the file of -o ends in .pdf or .html: \"{out}\".", {{"out", *options.out}});
    }
    // The page defaults to "a4". Only "a4" and "letter" are accepted, and the check is
    // case-sensitive.
    const std::string page = options.page.value_or("a4");
    if (page != "a4" && page != "letter") {
      return Usage("--page 应为 a4 或 letter，而不是“{page}”。",
                   "--page is a4 or letter, not \"{page}\".", {{"page", page}});
    }
    // The bool is true for letter paper.
    return WriteReport{*options.report, *options.out, page == "letter"};
  }
  // With no run requested, the window opens, with or without a file.
  return OpenWindow{options.file};
}

std::string HelpText() {
  return "用法 (usage):\n"
         "  stagecalc [FILE]\n"
         "      打开窗口，可带一个设计文件 (open the window, with a design file if given)\n"
         "  stagecalc --print FILE\n"
         "      设计及其结果以 JSON 写到标准输出 (the design and its results as JSON on "
         "standard output)\n"
         "  stagecalc --batch IN.csv   (或 - 读标准输入 / or - for standard input)\n"
         "      CSV 每行一个设计，结果每行一个写到标准输出 (one design per CSV row in, one row "
         "of results per row out)\n"
         "  stagecalc --report FILE -o OUT.pdf|OUT.html [--page a4|letter]\n"
         "      写设计报告 (write the design's report)\n"
         "  stagecalc --help | --version\n"
         "\n"
         "退出状态 (exit status): 0 成功 (success); 1 文件或某行无法读取或计算 (a file or a "
         "row could not be read or calculated); 2 用法错误 (usage error).\n";
}

std::string VersionText(std::string_view version) {
  return "stagecalc " + std::string(version) + "\n";
}

std::string UsageErrorText(std::string_view message) {
  return "stagecalc: " + std::string(message) +
         "\n用法见 stagecalc --help (see stagecalc --help).\n";
}

std::filesystem::path PathOfUtf8(const std::string& file) {
  return std::filesystem::path(std::u8string(file.begin(), file.end()));
}

// Both alternatives are strings, so they are told apart by index: 0 holds the bytes and 1 the
// bilingual reason.
std::variant<std::string, std::string> ReadFileBytes(const std::string& file, std::size_t limit) {
  using Result = std::variant<std::string, std::string>;
  const auto why = [](std::string_view chinese, std::string_view english, const Values& values) {
    return Result(std::in_place_index<1>, Bilingual(chinese, english, values));
  };
  std::error_code error;
  const std::filesystem::path path = PathOfUtf8(file);
  // The error_code overload does not throw. A status that cannot be read is not "known", so
  // exists() is false and it is reported as no such file.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    return why("文件不存在。", "no such file.", {});
  }
  if (std::filesystem::is_directory(status)) {
    return why("这是一个文件夹，不是文件。", "this is a folder, not a file.", {});
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return why("无法打开此文件。", "the file cannot be opened.", {});
  std::string bytes;
  // Read up to one byte past the limit: a file that grows while read is still refused.
  bytes.resize(limit + 1);
  in.read(bytes.data(), std::streamsize(bytes.size()));
  if (in.bad()) return why("读取此文件时出错。", "the file could not be read.", {});
  // Shrinks to what was actually read. With a limit of 1000, a 1001-byte file reads 1001 bytes and
  // is refused below.
  bytes.resize(std::size_t(in.gcount()));
  if (bytes.size() > limit) {
    return why("文件超过 {limit} 字节，未读取。",
               "the file is over {limit} bytes and was not read.",
               {{"limit", FormatNumber(double(limit), kConventions)}});
  }
  return Result(std::in_place_index<0>, std::move(bytes));
}

int PrintDesignFile(const std::string& file, std::ostream& out, std::ostream& err) {
  const auto failed = [&](const std::string& why) {
    err << "stagecalc: " << file << ": " << why << '\n';
    return kExitFailure;
  };
  // kMaxDesignFileBytes caps what a design file may hold.
  std::variant<std::string, std::string> bytes = ReadFileBytes(file, kMaxDesignFileBytes);
  if (bytes.index() == 1) return failed(std::get<1>(bytes));
  std::variant<DesignInputs, DesignFileError> inputs =
      ReadDesignFile(std::get<0>(bytes), kConventions);
  if (const auto* error = std::get_if<DesignFileError>(&inputs)) return failed(error->message);
  DesignState state(kConventions);
  const DesignState::Outcome outcome = state.Replace(std::get<DesignInputs>(std::move(inputs)));
  // The report is written before the outcome is checked, so a design that failed to calculate is
  // still printed, and its error then goes to `err` with a failing exit.
  out << json::Write(DesignReport(state)) << '\n';
  // Flushes before testing the stream, so write errors from buffered output are seen.
  out.flush();
  if (!out)
    return failed(std::string(Bilingual("无法写出结果。", "the output could not be written.", {})));
  if (!outcome.calculated) return failed(outcome.error);
  return kExitSuccess;
}

int BatchDesignFile(const std::string& file, std::istream& standardInput, std::ostream& out,
                    std::ostream& err) {
  const auto say = [&](const std::string& why) {
    err << "stagecalc: " << file << ": " << why << '\n';
  };
  // Stays unopened when reading standard input.
  std::ifstream opened;
  if (file != "-") {
    // ReadFileBytes's checks, on a file read as a stream: a batch may be large.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathOfUtf8(file), error);
    if (!std::filesystem::exists(status)) {
      say(Bilingual("文件不存在。", "no such file.", {}));
      return kExitFailure;
    }
    if (std::filesystem::is_directory(status)) {
      say(Bilingual("这是一个文件夹，不是文件。", "this is a folder, not a file.", {}));
      return kExitFailure;
    }
    opened.open(PathOfUtf8(file), std::ios::binary);
    if (!opened) {
      say(Bilingual("无法打开此文件。", "the file cannot be opened.", {}));
      return kExitFailure;
    }
  }
  // "-" reads standard input. Any other name reads the file opened above.
  std::istream& in = file == "-" ? standardInput : opened;
  // RunBatch writes result rows to `out`. A header error comes back in place of a summary.
  const std::variant<BatchSummary, BatchHeaderError> result = RunBatch(in, out);
  out.flush();
  if (const auto* error = std::get_if<BatchHeaderError>(&result)) {
    say(error->message);
    // A bad header is reported with kExitUsage rather than kExitFailure.
    return kExitUsage;
  }
  const BatchSummary& summary = std::get<BatchSummary>(result);
  // A read error is checked only after the rows read so far have been written.
  if (in.bad()) {
    say(Bilingual("读取时出错；已写出读到的各行。",
                  "reading failed; the rows read so far are written.", {}));
    return kExitFailure;
  }
  if (!out) {
    say(Bilingual("无法写出结果。", "the output could not be written.", {}));
    return kExitFailure;
  }
  // Failed rows make the run fail, even though every row was written. The message gives counts and
  // the first failing line.
  if (summary.failed > 0) {
    say(Bilingual("{rows} 行中有 {failed} 行未能计算，原因见 error 列；第一处始于第 {line} 行。",
                  "{failed} of {rows} rows were not calculated; the error column says why. The "
                  "first starts on line {line}.",
                  {{"rows", FormatNumber(double(summary.rows), kConventions)},
                   {"failed", FormatNumber(double(summary.failed), kConventions)},
                   {"line", FormatNumber(double(summary.firstFailedLine), kConventions)}}));
    return kExitFailure;
  }
  return kExitSuccess;
}

}  // namespace stagecalc
