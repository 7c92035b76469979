// SPDX-License-Identifier: Apache-2.0
#include "presentation/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "presentation/design_file.h"
#include "presentation/design_print.h"
#include "presentation/json.h"

namespace stagecalc {
namespace {

// Takes the vector by value so that each test can pass a braced list of string literals directly.
// The views point into those literals, which last for the whole program.
CommandLine Parse(std::vector<std::string_view> arguments) {
  return ParseCommandLine(arguments);
}

// Returns the message of a UsageError, or a placeholder that none of the expected fragments
// contain. If a request parses to another alternative, the Contains check then fails with a
// readable message instead of throwing bad_variant_access.
std::string UsageOf(const CommandLine& line) {
  const auto* usage = std::get_if<UsageError>(&line);
  return usage != nullptr ? usage->message : std::string("(no usage error)");
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

TEST(CommandLineTest, EachRequestIsReadWithItsArguments) {
  using V = std::vector<std::string_view>;
  // With no arguments the window opens empty: fileToOpen holds no value.
  EXPECT_EQ(std::get<OpenWindow>(Parse({})).fileToOpen, std::nullopt);
  EXPECT_EQ(std::get<OpenWindow>(Parse({"a.stagecalc"})).fileToOpen, "a.stagecalc");
  // Qt's own options, with their values, stay for the window.
  EXPECT_EQ(std::get<OpenWindow>(
                Parse(V{"-platform", "offscreen", "-reverse", "--style=fusion", "a.stagecalc"}))
                .fileToOpen,
            "a.stagecalc");
  // After "--", arguments are no longer read as options, so a file name that starts with a dash
  // still reaches the window.
  EXPECT_EQ(std::get<OpenWindow>(Parse({"--", "-a.stagecalc"})).fileToOpen, "-a.stagecalc");
  EXPECT_EQ(std::get<PrintDesign>(Parse({"--print", "a.stagecalc"})).file, "a.stagecalc");
  // In the "=" form, everything after the sign is the file, spaces included.
  EXPECT_EQ(std::get<PrintDesign>(Parse({"--print=a b.stagecalc"})).file, "a b.stagecalc");
  EXPECT_EQ(std::get<BatchDesigns>(Parse({"--batch", "-"})).file, "-");
  // The options come in any order after the request. The extension "A.PDF" is accepted in
  // capitals, and "--page letter" sets the letter flag.
  const WriteReport report =
      std::get<WriteReport>(Parse({"--report", "a.stagecalc", "-o", "A.PDF", "--page", "letter"}));
  EXPECT_EQ(report.designFile, "a.stagecalc");
  EXPECT_EQ(report.out, "A.PDF");
  EXPECT_TRUE(report.letter);
  // Without --page, letter stays false, and -o may come before --report.
  EXPECT_FALSE(std::get<WriteReport>(Parse({"-o", "r.html", "--report", "a"})).letter);
  EXPECT_TRUE(std::holds_alternative<ShowHelp>(Parse({"--help"})));
  // A help option wins over an otherwise complete request, wherever it stands.
  EXPECT_TRUE(std::holds_alternative<ShowHelp>(Parse({"--print", "a", "-h"})));
  EXPECT_TRUE(std::holds_alternative<ShowVersion>(Parse({"--version"})));
}

TEST(CommandLineTest, AUsageErrorNamesWhatIsWrong) {
  // Each case pairs the arguments with a fragment its message must contain. The test does not
  // compare whole messages.
  const std::pair<std::vector<std::string_view>, std::string_view> cases[] = {
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"-x", "a"}, "unknown option \"-x\""},
      {{"--print"}, "--print needs a file"},
      {{"--print", "--batch", "b.csv"}, "--print needs a file"},
      {{"--batch="}, "--batch needs a file"},
      {{"--print", "a", "--print", "b"}, "--print is given twice"},
      {{"--print", "a", "--batch", "b"}, "do not go together"},
      {{"--print", "a", "b"}, "unexpected argument \"b\""},
      {{"a", "b"}, "only one design file opens: \"a\" and \"b\""},
      {{"-o", "r.pdf"}, "-o goes only with --report"},
      {{"--report", "a"}, "needs a file"},
      {{"--report", "a", "-o", "r.docx"}, "ends in .pdf or .html: \"r.docx\""},
      {{"--report", "a", "-o", "r.pdf", "--page", "a5"}, "a4 or letter, not \"a5\""},
  };
  for (const auto& [arguments, message] : cases) {
    const std::string usage = UsageOf(Parse(arguments));
    // arguments.front() names the failing case. Every case has at least one argument.
    EXPECT_TRUE(Contains(usage, message)) << arguments.front() << ": " << usage;
  }
}

// Each test gets its own temporary folder, named after the test. SetUp creates it, and TearDown
// removes it with everything written inside.
class CommandLineFileTest : public ::testing::Test {
 protected:
  // One folder per test, so that suites running side by side do not meet.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("stagecalc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The file's path in UTF-8, as the command line hands it on.
  std::string Write(std::string_view name, std::string_view bytes) {
    // PathOfUtf8 reads the name as UTF-8, so names like "empty αw.stagecalc" keep their characters
    // on systems whose native path encoding differs.
    const std::filesystem::path path = folder / PathOfUtf8(std::string(name));
    // The temporary stream is flushed and closed at the end of this statement, before anything
    // reads the file. Binary mode writes the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    const std::u8string utf8 = path.u8string();
    // The char8_t string is copied byte for byte into a std::string, the form in which the
    // command-line functions take paths.
    return std::string(utf8.begin(), utf8.end());
  }
};

// A design file the program writes prints as its report, with exit 0; one that
// does not calculate prints too, and says why with exit 1; a file that cannot be
// read prints nothing, and the message names it.
TEST_F(CommandLineFileTest, PrintReadsADesignFileAndNamesItInEveryMessage) {
  // The defaults use the comma as decimal separator, so "2,11" is read as 2.11, as the JSON report
  // checks below.
  DesignInputs inputs = DesignInputs::Defaults(",");
  inputs.Set(Input::AlphaW, "2,11");
  inputs.Set(Input::AlphaF, "2,3");
  const std::string good = Write("good.stagecalc", WriteDesignFile(inputs, ",", "1.0.0", nullptr));
  std::ostringstream out, err;
  EXPECT_EQ(PrintDesignFile(good, out, err), kExitSuccess);
  EXPECT_EQ(err.str(), "");
  auto parsed = json::Parse(out.str());
  ASSERT_TRUE(std::holds_alternative<json::Value>(parsed)) << out.str();
  const json::Value& report = std::get<json::Value>(parsed);
  EXPECT_EQ(json::ToDouble(*report.Find("inputs")->Find("alpha_w")->AsNumber()), 2.11);
  EXPECT_NE(report.Find("results")->Find("n"), nullptr);

  // An empty αw stops the calculation. The file still prints, with "results": null, but the exit
  // is a failure and err names the file and the empty field.
  inputs.Set(Input::AlphaW, "");
  const std::string empty =
      Write("empty αw.stagecalc", WriteDesignFile(inputs, ",", "1.0.0", nullptr));
  std::ostringstream out2, err2;
  EXPECT_EQ(PrintDesignFile(empty, out2, err2), kExitFailure);
  EXPECT_TRUE(Contains(out2.str(), "\"results\": null")) << out2.str();
  EXPECT_TRUE(Contains(err2.str(), empty + ": ")) << err2.str();
  EXPECT_TRUE(Contains(err2.str(), "αw is empty")) << err2.str();

  // Four kinds of unreadable input: a path that does not exist, the folder itself, a file one byte
  // over kMaxDesignFileBytes, and JSON cut off before its closing brace.
  const std::pair<std::string, std::string_view> unreadable[] = {
      {(folder / "missing.stagecalc").string(), "no such file"},
      {folder.string(), "a folder"},
      {Write("big.stagecalc", std::string(kMaxDesignFileBytes + 1, ' ')), "over 1048576 bytes"},
      {Write("bad.stagecalc", "{\"format\": 1"), "bad.stagecalc: "},
  };
  for (const auto& [file, message] : unreadable) {
    std::ostringstream out3, err3;
    EXPECT_EQ(PrintDesignFile(file, out3, err3), kExitFailure) << file;
    EXPECT_EQ(out3.str(), "");
    // Every message starts with the program name, then the path exactly as it was passed.
    EXPECT_TRUE(err3.str().starts_with("stagecalc: " + file + ": ")) << err3.str();
    EXPECT_TRUE(Contains(err3.str(), message)) << err3.str();
  }
}

// The records of a CSV text: its line ends outside quotes.
std::size_t RecordCount(std::string_view csv) {
  // Counts line ends outside quotes. A doubled quote inside a quoted field flips the flag twice,
  // so it stays correct. A last record with no line end is not counted.
  std::size_t records = 0;
  bool quoted = false;
  for (const char c : csv) {
    if (c == '"') quoted = !quoted;
    if (c == '\n' && !quoted) ++records;
  }
  return records;
}

// Exit 0 when every row calculated, 1 when any did not (all written), 2 for a
// header that names no input; standard input for "-".
TEST_F(CommandLineFileTest, BatchExitsByItsWorstRow) {
  const std::string good = Write("good.csv", "alpha_w,alpha_f\n2.11,2.3\n");
  // Three data rows; the middle one has "x" where αw's number belongs.
  const std::string bad = Write("bad.csv", "alpha_w,alpha_f\n2.11,2.3\nx,2.3\n2.11,2.3\n");
  // "alpha" is not an input's key, so the header alone is a usage error.
  const std::string header = Write("header.csv", "alpha_w,alpha\n");
  struct Case {
    std::string file;
    std::string standardInput;
    int exit;
    // Includes the header: good.csv gives 2, and bad.csv gives 4 because its failed row is still
    // written.
    std::size_t lines;  // written, header included
    std::string_view message;
  };
  const Case cases[] = {
      {good, "", kExitSuccess, 2, ""},
      {"-", "alpha_w,alpha_f\n2.11,2.3\n", kExitSuccess, 2, ""},
      {bad, "", kExitFailure, 4, "1 of 3 rows were not calculated"},
      {header, "", kExitUsage, 0, "\"alpha\", is not an input's key"},
      {(folder / "none.csv").string(), "", kExitFailure, 0, "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Only the "-" case reads this stream; the others get an empty one that they ignore.
    std::istringstream in(c.standardInput);
    std::ostringstream out, err;
    EXPECT_EQ(BatchDesignFile(c.file, in, out, err), c.exit);
    EXPECT_EQ(RecordCount(out.str()), c.lines);
    // An empty expected message means err must stay empty.
    if (c.message.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      EXPECT_TRUE(err.str().starts_with("stagecalc: " + c.file + ": ")) << err.str();
      EXPECT_TRUE(Contains(err.str(), c.message)) << err.str();
    }
  }
}

}  // namespace
}  // namespace stagecalc
