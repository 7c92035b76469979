// SPDX-License-Identifier: Apache-2.0
// The design file: its JSON reader and writer, every input saved under one
// locale and opened under another, and the files it refuses.
#include "presentation/design_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "calc/calc_error.h"
#include "presentation/json.h"

namespace stagecalc {

// Failures show the texts that differ, by key.
void PrintTo(const DesignInputs& inputs, std::ostream* out) {
  // gtest finds this overload by argument-dependent lookup for DesignInputs. It prints one row of
  // kDesignInputs per line, as key and quoted text, so a failed EXPECT_EQ on two input sets shows
  // which texts differ.
  for (const InputRow& row : kDesignInputs)
    *out << "\n  " << row.key << ": \"" << inputs.Text(row.input) << '"';
}

namespace {

// Error messages are checked by a part of their text, not the whole, so wording around the part
// may change.
bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Comparing bit patterns rather than doubles tells -0 from +0, which EXPECT_EQ on doubles treats
// as equal.
std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

// ---- JSON ----

struct StringCase {
  // The JSON text of one string value, its quotes included.
  std::string json;
  std::string expected;  // the string's UTF-8
};

TEST(JsonTest, ReadsEscapesAndSurrogatePairsAsUtf8) {
  const StringCase cases[] = {
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u0041\u00e9\u4E2D")", "A\u00E9\u4E2D"},
      {R"("\ud83d\ude00")", "\U0001F600"},                   // a surrogate pair: one code point
      {R"("\uDBFF\uDFFF")", "\U0010FFFF"},                   // the last one
      {R"("\u0000")", std::string(1, '\0')},                 // NUL is a character like any
      {"\"\xE4\xB8\xAD\xF0\x9F\x98\x80\"", "中\U0001F600"},  // UTF-8 as is
      {"\"\xEF\xBF\xBF\"", "\uFFFF"},
  };
  // ASSERT_* inside the loop returns from the test at the first failing case, so the dereference
  // below never sees a null.
  for (const StringCase& c : cases) {
    const auto parsed = json::Parse(c.json);
    ASSERT_TRUE(std::holds_alternative<json::Value>(parsed)) << c.json;
    const std::string* text = std::get<json::Value>(parsed).AsString();
    ASSERT_NE(text, nullptr) << c.json;
    EXPECT_EQ(*text, c.expected) << c.json;
  }
}

struct RefusedJson {
  std::string json;
  std::size_t line, column;
  std::string what;  // a part of the reason
};

// Each text is refused with a ParseError that names its line, its column and a reason.
TEST(JsonTest, RefusesWhatRfc8259DoesNotAllowAndSaysWhere) {
  const RefusedJson cases[] = {
      {"", 1, 1, "a value expected"},
      {"  \n ", 2, 2, "the end of the text"},
      {"01", 1, 2, "leading zero"},
      {"-01", 1, 3, "leading zero"},
      {"-", 1, 2, "a digit"},
      {"1.", 1, 3, "a digit"},
      {"1e+", 1, 4, "a digit"},
      {".5", 1, 1, "a value"},
      {"+1", 1, 1, "a value"},
      {"NaN", 1, 1, "a value"},
      {"Infinity", 1, 1, "a value"},
      {"tru", 1, 1, "a value"},
      {"[1,]", 1, 4, "trailing comma"},
      {"{\"a\": 1,\n}", 2, 1, "trailing comma"},
      {"[1 2]", 1, 4, "',' or ']'"},
      {"{1: 2}", 1, 2, "a key"},
      {"{\"a\" 1}", 1, 6, "':'"},
      {"{\"a\": 1,\n \"a\": 2}", 2, 2, "duplicate key \"a\""},
      {"[1] x", 1, 5, "text after the value"},
      {"{} {}", 1, 4, "text after the value"},
      {"\"abc", 1, 5, "unterminated string"},
      {"\"a\nb\"", 1, 3, "line break"},
      {"\"a\tb\"", 1, 3, "control character"},
      {R"("\x")", 1, 3, "unknown escape"},
      {R"("\u12G4")", 1, 6, "hexadecimal digit"},
      {R"("\ud83d")", 1, 2, "lone high surrogate"},
      {R"("\ud83dx")", 1, 2, "lone high surrogate"},
      {R"("\ud83d\u0041")", 1, 2, "lone high surrogate"},
      {R"("\ude00\ud83d")", 1, 2, "lone low surrogate"},
      {"\"\x80\"", 1, 2, "invalid UTF-8"},              // a continuation byte alone
      {"\"\xC0\xAF\"", 1, 2, "invalid UTF-8"},          // overlong '/'
      {"\"\xE0\x80\xAF\"", 1, 2, "invalid UTF-8"},      // overlong, three bytes
      {"\"\xED\xA0\x80\"", 1, 2, "invalid UTF-8"},      // an encoded surrogate
      {"\"\xF4\x90\x80\x80\"", 1, 2, "invalid UTF-8"},  // beyond U+10FFFF
      {"\"\xE4\xB8\"", 1, 2, "invalid UTF-8"},          // cut short
      {"\"\xFF\"", 1, 2, "invalid UTF-8"},
      {"\xE4\xB8\xAD", 1, 1, "byte 0xE4"},  // outside a string
  };
  // A null error means the text was accepted, and ASSERT_NE ends the test there.
  for (const RefusedJson& c : cases) {
    const auto parsed = json::Parse(c.json);
    const auto* error = std::get_if<json::ParseError>(&parsed);
    ASSERT_NE(error, nullptr) << c.json;
    EXPECT_EQ(error->line, c.line) << c.json << ": " << error->what;
    EXPECT_EQ(error->column, c.column) << c.json << ": " << error->what;
    EXPECT_TRUE(Contains(error->what, c.what)) << c.json << ": " << error->what;
  }
}

// nested(n) gives n '[' followed by n ']', a depth of exactly n.
TEST(JsonTest, NestsUpToTheLimitAndNoDeeper) {
  const auto nested = [](std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
  };
  // 64 levels are accepted. The 65th '[' at column 65 is the one refused.
  EXPECT_TRUE(std::holds_alternative<json::Value>(json::Parse(nested(64))));
  const auto deep = json::Parse(nested(65));
  ASSERT_TRUE(std::holds_alternative<json::ParseError>(deep));
  EXPECT_EQ(std::get<json::ParseError>(deep).column, 65U);
  EXPECT_TRUE(Contains(std::get<json::ParseError>(deep).what, "nesting deeper than 64"));
  // Far beyond: refused at the limit, not by running out of stack.
  EXPECT_TRUE(std::holds_alternative<json::ParseError>(json::Parse(std::string(1 << 20, '['))));
  // With 2 as Parse's second argument, this text of three levels (object, array, object) is
  // refused, though it is far below 64.
  EXPECT_TRUE(std::holds_alternative<json::ParseError>(json::Parse("{\"a\": [{}]}", 2)));
}

TEST(JsonTest, KeepsEachValueAndItsLine) {
  const auto parsed = json::Parse(
      "\xEF\xBB\xBF{\n"
      "  \"n\": -0,\n"
      "  \"big\": 1e400,\n"
      "  \"list\": [true, false,\n null],\n"
      "  \"o\": {}\n"
      "}");
  ASSERT_TRUE(std::holds_alternative<json::Value>(parsed));
  const json::Value& root = std::get<json::Value>(parsed);
  EXPECT_EQ(root.line, 1U);
  ASSERT_NE(root.Find("n"), nullptr);
  // A Number keeps its source text, so "-0" keeps its sign and "1e400" parses though no double
  // holds it.
  EXPECT_EQ(root.Find("n")->AsNumber()->text, "-0");
  EXPECT_EQ(root.Find("n")->line, 2U);
  EXPECT_EQ(root.Find("big")->AsNumber()->text, "1e400");  // kept, though beyond the doubles
  const json::Array& list = *root.Find("list")->AsArray();
  ASSERT_EQ(list.size(), 3U);
  EXPECT_EQ(std::get<bool>(list[0].data), true);
  EXPECT_EQ(list[2].line, 5U);
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(list[2].data));
  EXPECT_TRUE(root.Find("o")->AsObject()->empty());
  EXPECT_EQ(root.Find("missing"), nullptr);
  // Find on a value that is no object gives null rather than failing.
  EXPECT_EQ(list[0].Find("n"), nullptr);  // not an object
}

TEST(JsonTest, NumbersConvertExactlyOrNotAtAll) {
  struct NumberCase {
    std::string text;
    std::optional<double> expected;
  };
  const NumberCase cases[] = {
      {"-0", -0.0},
      {"0", 0.0},
      {"0.1", 0.1},
      {"2.46", 2.46},
      {"-1e-05", -1e-05},
      {"1E+2", 100.0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"5e-324", 5e-324},  // the least subnormal
      {"1e400", std::nullopt},
      {"-1e400", std::nullopt},
      {"1.8e308", std::nullopt},
      {"1e-400", std::nullopt},  // not zero, yet below every double
      {"nan", std::nullopt},     // a built Number, not one read
      {"inf", std::nullopt},
      {"1x", std::nullopt},
      {"", std::nullopt},
  };
  for (const NumberCase& c : cases) {
    // The braces build a Number from the case's text alone.
    const std::optional<double> got = json::ToDouble({c.text});
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (got) {
      // Reached only when both have a value, which the ASSERT above guarantees. Bits makes -0 and
      // 0 distinct results.
      EXPECT_EQ(Bits(*got), Bits(*c.expected)) << c.text;
    }
  }
}

// Value::Of writes the fewest digits that read back to the same double. The exponent has a sign
// and at least two digits (1e-07, 1e+21). A non-finite double becomes null, since JSON has no
// number for it.
TEST(JsonTest, WritesEachDoubleInDigitsThatReadBackAsIt) {
  struct Written {
    double value;
    std::string text;  // empty: null
  };
  const Written cases[] = {
      {0.1, "0.1"},
      {2.46, "2.46"},
      {-0.0, "-0"},
      {1e21, "1e+21"},
      {1e-7, "1e-07"},
      {5e-324, "5e-324"},
      {0.1 + 0.2, "0.30000000000000004"},
      {std::numeric_limits<double>::infinity(), ""},
      {std::numeric_limits<double>::quiet_NaN(), ""},
  };
  for (const Written& c : cases) {
    const json::Value value = json::Value::Of(c.value);
    if (c.text.empty()) {
      EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(value.data)) << c.value;
    } else {
      ASSERT_NE(value.AsNumber(), nullptr);
      EXPECT_EQ(value.AsNumber()->text, c.text);
    }
  }
  // The integer overload writes plain digits with no exponent or point.
  EXPECT_EQ(json::Value::Of(-42LL).AsNumber()->text, "-42");
  // Random bit patterns, every finite one back to the same bits.
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    // Write each double, read its text back, and require identical bits.
    const std::optional<double> back = json::ToDouble(*json::Value::Of(value).AsNumber());
    ASSERT_TRUE(back) << value;
    ASSERT_EQ(Bits(*back), Bits(value)) << value;
  }
}

TEST(JsonTest, WritesIndentedEscapedUtf8ThatParsesBack) {
  const json::Value value = json::Object{
      {"text", "a\"b\\c\n\t\x01\x1F/中\U0001F600"},
      {"bad", "x\xFFy"},  // not UTF-8: written as U+FFFD
      {"list", json::Array{true, nullptr, json::Value::Of(2.5), json::Array{}, json::Object{}}},
  };
  const std::string written = json::Write(value);
  EXPECT_EQ(written,
            "{\n"
            "  \"text\": \"a\\\"b\\\\c\\n\\t\\u0001\\u001f/中\U0001F600\",\n"
            "  \"bad\": \"x\uFFFDy\",\n"
            "  \"list\": [\n"
            "    true,\n"
            "    null,\n"
            "    2.5,\n"
            "    [],\n"
            "    {}\n"
            "  ]\n"
            "}");
  // Parsing the output and writing it again gives the same text, so a saved file is stable through
  // open and save.
  const auto parsed = json::Parse(written);
  ASSERT_TRUE(std::holds_alternative<json::Value>(parsed));
  EXPECT_EQ(json::Write(std::get<json::Value>(parsed)), written);
  EXPECT_EQ(*std::get<json::Value>(parsed).Find("text")->AsString(),
            "a\"b\\c\n\t\x01\x1F/中\U0001F600");
}

// ---- The design file ----

const NumberConventions kC(".");
// A comma decimal separator with '.' for grouping, so a C-notation "2.46" read by mistake would
// show as a wrong value.
const NumberConventions kGerman = [] {
  NumberConventions c(",");
  c.groupSeparator = ".";
  return c;
}();
const NumberConventions kArabic("\u066B", U'\u0660', "\u061C-");  // ar_EG, as Qt gives it

struct Locale {
  std::string_view name;
  const NumberConventions* conventions;
};
// The design file tests save under each of these and open under each, nine pairs in all.
const Locale kLocales[] = {{"C", &kC}, {"de_DE", &kGerman}, {"ar_EG", &kArabic}};

// CalcError from ParseNumber becomes nullopt, so a text such as "abc" counts as having no value.
std::optional<double> NumberOf(std::string_view text, const NumberConventions& conventions) {
  try {
    return ParseNumber(text, conventions);
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

// Every input set, away from a new design's: numbers in C notation made the
// locale's, among them awkward ones (more digits than needed, -0, the ends of
// the doubles, one that is no number, one out of its range).
DesignInputs EveryInputSet(const NumberConventions& conventions) {
  // All written in C notation; the loop below converts only the number rows to the locale's
  // notation.
  const std::pair<Input, std::string_view> texts[] = {
      {Input::AlphaD, "2.460"},
      {Input::AlphaW, "2.1"},
      {Input::AlphaF, "0.30000000000000004"},
      {Input::XD, "1.5"},  // beyond 0–1: saved as text only
      {Input::XW, "1E-05"},
      {Input::XF, "0.44"},
      {Input::RRatio, "1.66"},
      {Input::RMin, "0"},
      {Input::FeedCondition, "-0"},
      {Input::Equilibrium, "compound_pair"},
      {Input::VolatilitySource, "compound_pair"},
      {Input::LightCompound, "Benzene"},
      {Input::HeavyCompound, "甲苯"},
      {Input::Pressure, "1.7976931348623157E+308"},
      {Input::BottomPressure, ""},
      {Input::PressureUnit, "mmHg"},
      {Input::LiquidModel, "nrtl"},
      {Input::NrtlA12, "abc"},
      {Input::NrtlA21, "-1.5"},
      {Input::NrtlB12, "5E-324"},
      {Input::NrtlB21, "-123456.789"},
      {Input::NrtlAlpha, "0.3"},
      {Input::MeasuredTable, "x\ty\n0,1\t0,2\r\n\"引号\" \\ \x01"},
  };
  // Starting from the defaults keeps any input not listed at the new design's text.
  DesignInputs inputs = DesignInputs::Defaults(conventions);
  for (const auto& [input, text] : texts) {
    // Tokens, compound names and the measured table are stored as typed; localizing them would
    // change their text.
    const bool number = RowOf(input).kind == InputKind::Number;
    inputs.Set(input, number ? LocalizeNumberText(text, conventions) : std::string(text));
  }
  return inputs;
}

// Each end of the range is open or closed as its flag says: with low 0 not included, 0 is out, as
// the "out of range > 0" case below expects.
bool InRange(double value, const NumberRange& range) {
  return (range.lowIncluded ? value >= range.low : value > range.low) &&
         (range.highIncluded ? value <= range.high : value < range.high);
}

// A refused file is recorded as a failure and gives empty inputs, so the test goes on to report
// the differing texts.
DesignInputs Read(std::string_view file, const NumberConventions& opening) {
  auto read = ReadDesignFile(file, opening);
  if (const auto* error = std::get_if<DesignFileError>(&read)) {
    ADD_FAILURE() << error->message;
    return {};
  }
  return std::get<DesignInputs>(read);
}

// For each pair, a text that is no number, or whose value is outside its row's range, must open
// unchanged. A number in range must read back, in the opening locale's notation, to the very bits
// it had when saved.
TEST(DesignFileTest, EveryInputOpensUnderEveryLocaleWithTheSameValue) {
  for (const Locale& saving : kLocales) {
    const DesignInputs saved = EveryInputSet(*saving.conventions);
    const std::string file = WriteDesignFile(saved, *saving.conventions, "1.0.0", nullptr);
    for (const Locale& opening : kLocales) {
      SCOPED_TRACE(std::string(saving.name) + " to " + std::string(opening.name));
      const DesignInputs opened = Read(file, *opening.conventions);
      // Compares the conventions' addresses: only the same locale must give identical inputs.
      if (saving.conventions == opening.conventions) {
        EXPECT_EQ(opened, saved);
      }
      for (const InputRow& row : kDesignInputs) {
        const std::string& before = saved.Text(row.input);
        const std::string& after = opened.Text(row.input);
        // Read under the saving locale, the notation the text was written in.
        const std::optional<double> value = NumberOf(before, *saving.conventions);
        if (row.kind != InputKind::Number) {
          EXPECT_EQ(after, before) << row.key;
        } else if (!value || !InRange(*value, row.range)) {
          EXPECT_EQ(after, before) << row.key;  // no value saved: the text as it was
        } else {
          // The opened text may be rewritten for the opening locale, so it is read under that one.
          const std::optional<double> reread = NumberOf(after, *opening.conventions);
          ASSERT_TRUE(reread) << row.key << ": " << after;
          EXPECT_EQ(Bits(*reread), Bits(*value)) << row.key << ": " << before << " -> " << after;
        }
      }
    }
  }
}

// Under German a number is saved twice: the text as typed ("2,46") and the value in JSON's own
// notation (2.46). An empty text, as alpha_w, gets no value member.
TEST(DesignFileTest, ANumberTakesTheOpeningLocalesNotation) {
  const std::string german = WriteDesignFile(DesignInputs::Defaults(kGerman), kGerman, "1.0.0", {});
  EXPECT_TRUE(Contains(german,
                       "    \"alpha_d\": {\n"
                       "      \"text\": \"2,46\",\n"
                       "      \"value\": 2.46\n"
                       "    },\n"
                       "    \"alpha_w\": {\n"
                       "      \"text\": \"\"\n"
                       "    },\n"))
      << german;
  // Opened under C, the saved value is written anew in C notation.
  EXPECT_EQ(Read(german, kC).Text(Input::AlphaD), "2.46");
  EXPECT_EQ(Read(german, kArabic).Text(Input::AlphaD), "\u0662\u066B\u0664\u0666");  // ٢٫٤٦
  // A text that reads as its value in both keeps its digits: "2.460" under C
  // is ASCII digits with the Latin separator under ar_EG.
  DesignInputs typed = DesignInputs::Defaults(kC);
  typed.Set(Input::AlphaD, "2.460");
  EXPECT_EQ(Read(WriteDesignFile(typed, kC, "1.0.0", {}), kArabic).Text(Input::AlphaD), "2.460");
  EXPECT_EQ(Read(WriteDesignFile(typed, kC, "1.0.0", {}), kGerman).Text(Input::AlphaD), "2,46");
}

// A file as a user might edit it: the inputs' members start on line 5.
std::string FileWith(std::string_view inputs, std::string_view version = "1") {
  return "{\n"
         "  \"format\": \"stagecalc-design\",\n"
         "  \"version\": " +
         std::string(version) +
         ",\n"
         "  \"inputs\": {\n" +
         std::string(inputs) +
         "\n  }\n"
         "}\n";
}

// Inputs the file leaves out keep their defaults. The "program" member and whatever "results"
// holds are accepted and do not reach the inputs.
TEST(DesignFileTest, AFileMayLeaveInputsOutAndKeepsResultsToItself) {
  const std::string file =
      "{\"format\": \"stagecalc-design\", \"version\": 1, \"program\": {\"name\": \"x\"},\n"
      " \"inputs\": {\"x_d\": {\"value\": 0.98},\n"
      "  \"light\": {\"text\": \"toluene\", \"cas\": \"71-43-2\"},\n"
      "  \"heavy\": {\"cas\": \"108-88-3\"}, \"x_f\": {\"text\": \"0,5\"},\n"
      "  \"q\": {\"text\": \"0\", \"value\": -0}},\n"
      " \"results\": {\"anything\": [1, \"x\", null]}}";
  // Opened under German, so the value 0.98 becomes the text "0,98".
  const DesignInputs opened = Read(file, kGerman);
  DesignInputs expected = DesignInputs::Defaults(kGerman);
  expected.Set(Input::XD, "0,98");                // no text: the value's
  expected.Set(Input::LightCompound, "benzene");  // the text names another: the CAS's
  expected.Set(Input::HeavyCompound, "toluene");
  expected.Set(Input::XF, "0,5");
  expected.Set(Input::FeedCondition, "-0");  // "0" reads as +0: the value's own text
  EXPECT_EQ(opened, expected);
}

// " BENZENE ", with spaces and in capitals, still names one library compound and is saved with its
// CAS number. A formula several compounds share names none and gets no "cas". The text itself is
// saved as typed, since the file opens back equal to the inputs.
TEST(DesignFileTest, SavesACompoundByCasWhenItsTextNamesOne) {
  DesignInputs inputs = DesignInputs::Defaults(kC);
  inputs.Set(Input::LightCompound, " BENZENE ");
  inputs.Set(Input::HeavyCompound, "C6H12");  // a formula several compounds share
  const std::string file = WriteDesignFile(inputs, kC, "1.0.0", {});
  const auto parsed = json::Parse(file);
  ASSERT_TRUE(std::holds_alternative<json::Value>(parsed));
  const json::Value& saved = *std::get<json::Value>(parsed).Find("inputs");
  EXPECT_EQ(*saved.Find("light")->Find("cas")->AsString(), "71-43-2");
  EXPECT_EQ(saved.Find("heavy")->Find("cas"), nullptr);
  EXPECT_EQ(Read(file, kC), inputs);
}

// key is the input the error concerns, empty for faults of the file as a whole. line is 0 for the
// size check, which comes before any parsing.
struct RefusedFile {
  std::string_view what;
  std::string file;
  std::string key;
  std::size_t line;
  std::string part;  // of the message
};

TEST(DesignFileTest, RefusesFilesItCannotTakeAndSaysWhere) {
  const std::string written = WriteDesignFile(DesignInputs::Defaults(kC), kC, "1.0.0", {});
  // Half a valid file ends mid-JSON. The error is on the line where the text stops: its newline
  // count plus one.
  const std::string cut = written.substr(0, written.size() / 2);
  const std::size_t cutLines = std::ranges::count(cut, '\n') + 1;
  // Each of these counts two in UTF-16, as the field counts.
  std::string faces;
  // 5001 characters, each two UTF-16 units, make 10002 units, over the field's 10000 though only
  // 5001 code points.
  for (int i = 0; i < 5001; ++i) faces += "\U0001F600";
  std::string padded = FileWith("");
  // Padded to exactly kMaxDesignFileBytes the file is still read; the one space pushed next makes
  // it refused as 1048577 bytes.
  padded.append(kMaxDesignFileBytes - padded.size(), ' ');
  EXPECT_TRUE(std::holds_alternative<DesignInputs>(ReadDesignFile(padded, kC)));
  padded.push_back(' ');
  const RefusedFile cases[] = {
      {"not JSON", "stagecalc", "", 1, "not valid JSON at column 1"},
      {"truncated", cut, "", cutLines, "not valid JSON"},
      {"not an object", "[]", "", 1, "top level must be an object"},
      {"other format", "{\"format\": \"csv\", \"version\": 1, \"inputs\": {}}", "format", 1,
       "\"format\" must be \"stagecalc-design\""},
      {"no format", "{\"version\": 1,\n\"inputs\": {}}", "format", 1, "not a stagecalc design"},
      {"newer version", FileWith("", "2"), "version", 3,
       "文件的格式版本为 2，本程序只能读取版本 1 及以前的文件。"},
      {"far newer version", FileWith("", "99999999999999999999999"), "version", 3,
       "version 99999999999999999999999;"},
      {"version not whole", FileWith("", "1.0"), "version", 3, "whole number from 1"},
      {"version zero", FileWith("", "0"), "version", 3, "whole number from 1"},
      {"version as text", FileWith("", "\"1\""), "version", 3, "whole number from 1"},
      {"no inputs", "{\"format\": \"stagecalc-design\", \"version\": 1}", "", 1,
       "\"inputs\" is missing"},
      {"unknown top key", FileWith("").insert(2, "\"input\": {},\n"), "", 2,
       "unknown key \"input\" (the keys are format, version, program, inputs, results)"},
      {"out of range", FileWith("    \"x_d\": {\"text\": \"1.5\", \"value\": 1.5}"), "x_d", 5,
       "设计文件第 5 行，\"x_d\"：值 1.5 超出范围 0–1。\n"
       "(Design file line 5, \"x_d\": the value 1.5 is out of range 0–1.)"},
      {"zero for a positive", FileWith("\n\n\"alpha_d\": {\"value\": 0}"), "alpha_d", 7,
       "out of range > 0"},
      {"beyond the doubles", FileWith("\"q\": {\"value\": 1e400}"), "q", 5,
       "the value 1e400 is beyond the range of a double"},
      {"unknown input", FileWith("\"x_d\": {},\n\"x_e\": {}"), "x_e", 6, "no input"},
      {"unknown member", FileWith("\"x_d\": {\"txt\": \"1\"}"), "x_d", 5,
       "unknown key \"txt\" (the keys are text, value)"},
      {"unknown CAS", FileWith("\"light\": {\"text\": \"x\",\n\"cas\": \"1-23-4\"}"), "light", 6,
       "unknown compound: the library has no compound of CAS number 1-23-4"},
      {"unknown token", FileWith("\"equilibrium\": \"along\""), "equilibrium", 5,
       "\"along\" is none of along_column, constant_mean, compound_pair"},
      {"number row as a number", FileWith("\"x_d\": 0.5"), "x_d", 5,
       "expected an object {…}, found a number"},
      {"text as a number", FileWith("\"x_d\": {\n\"text\": 0.5}"), "x_d", 6,
       "expected a string, found a number"},
      {"value as text", FileWith("\"x_d\": {\"value\": \"0.5\"}"), "x_d", 5,
       "expected a number, found a string"},
      {"token as a number", FileWith("\"liquid_model\": 1"), "liquid_model", 5,
       "expected a string"},
      {"table as null", FileWith("\"measured_table\": null"), "measured_table", 5, "found null"},
      {"compound as text", FileWith("\"light\": \"benzene\""), "light", 5, "expected an object"},
      {"cas as a number", FileWith("\"light\": {\"cas\": 71432}"), "light", 5, "expected a string"},
      {"inputs as an array", "{\"format\": \"stagecalc-design\", \"version\": 1,\n\"inputs\": []}",
       "inputs", 2, "expected an object {…}, found an array"},
      {"duplicate key", FileWith("\"x_d\": {},\n\"x_d\": {}"), "", 6, "duplicate key \"x_d\""},
      {"deep nesting", FileWith("").insert(2, "\"results\": " + std::string(80, '[')), "", 2,
       "nesting deeper than 64"},
      {"text too long", FileWith("\"r_min\": {\"text\": \"" + std::string(10001, '1') + "\"}"),
       "r_min", 5, "the text has 10001 characters, more than the 10000 the field holds"},
      {"text too long in UTF-16", FileWith("\"r_min\": {\"text\": \"" + faces + "\"}"), "r_min", 5,
       "10002 characters"},
      {"over 1 MiB", padded, "", 0, "the file has 1048577 bytes, more than the 1048576"},
  };
  // Each file must be refused with the stated key and line, and a message that holds the given
  // part.
  for (const RefusedFile& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = ReadDesignFile(c.file, kC);
    const auto* error = std::get_if<DesignFileError>(&read);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->key, c.key);
    EXPECT_EQ(error->line, c.line);
    EXPECT_TRUE(Contains(error->message, c.part)) << error->message;
  }
}

// The line number, the value and the ends of the range in the message are all written in the
// opening locale's digits and separator.
TEST(DesignFileTest, SaysItsNumbersInTheOpeningLocalesDigits) {
  const auto read =
      ReadDesignFile(FileWith("\"x_d\": {\"text\": \"1.5\", \"value\": 1.5}"), kArabic);
  ASSERT_TRUE(std::holds_alternative<DesignFileError>(read));
  EXPECT_EQ(std::get<DesignFileError>(read).message,
            "设计文件第 \u0665 行，\"x_d\"：值 \u0661\u066B\u0665 超出范围 \u0660–\u0661。\n"
            "(Design file line \u0665, \"x_d\": the value \u0661\u066B\u0665 is out of range "
            "\u0660–\u0661.)");
}

}  // namespace
}  // namespace stagecalc
