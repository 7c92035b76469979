// SPDX-License-Identifier: Apache-2.0
#include "presentation/calculate_command.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/calc_error.h"
#include "presentation/calc_error_text.h"

namespace stagecalc {
namespace {

// An in-memory window that records every access.
class FakeWindow : public TextFields {
 public:
  // The transparent comparator lets find() take a string_view field name without building a
  // string; Text7 to Text11 start empty.
  std::map<std::string, std::string, std::less<>> texts{
      {"Text1", "2.46"}, {"Text2", "0.975"}, {"Text3", "0.0235"}, {"Text4", "0.44"},
      {"Text5", "1.66"}, {"Text6", "2.11"},  {"Text7", ""},       {"Text8", ""},
      {"Text9", ""},     {"Text10", ""},     {"Text11", ""},
  };
  // Mutable because FieldText is const yet must log each read.
  mutable std::vector<std::string> reads;
  std::vector<std::string> writes;

  std::string FieldText(std::string_view field) const override {
    reads.emplace_back(field);
    return texts.find(field)->second;
  }
  void ReplaceFieldText(std::string_view field, const std::string& text) override {
    writes.emplace_back(field);
    texts.find(field)->second = text;
  }
};

class CalculateCommandTest : public ::testing::Test {
 protected:
  FakeWindow window;
  // Text10 and Text11 start empty, which stops the calculation as "αw is empty"; filling both lets
  // it run.
  void FillVolatilities() {
    window.texts["Text11"] = "2.46";
    window.texts["Text10"] = "2.46";
  }
};

// Checks the exact order of reads and writes, that a result field's typed text is overwritten, and
// that running twice changes nothing.
TEST_F(CalculateCommandTest, WritesResultsIntoTheirFieldsInOrder) {
  FillVolatilities();
  window.texts["Text8"] = "typed by the user";
  RunCalculate(window, ".");

  EXPECT_EQ(window.reads, (std::vector<std::string>{"Text2", "Text1", "Text11", "Text10", "Text3",
                                                    "Text5", "Text6", "Text4"}));
  EXPECT_EQ(window.writes, (std::vector<std::string>{"Text8", "Text7", "Text9"}));
  EXPECT_EQ(window.texts["Text8"], "12.6607507100019");
  EXPECT_EQ(window.texts["Text7"], "7.21023472708955");
  EXPECT_EQ(window.texts["Text9"], "6.49665826494305");

  const auto first = window.texts;
  RunCalculate(window, ".");
  EXPECT_EQ(window.texts, first);
}

TEST_F(CalculateCommandTest, InputsAreNeverRewritten) {
  FillVolatilities();
  // Blanks and an exponent still read as 2.46, but the field keeps the text as typed.
  window.texts["Text1"] = "  2.460e0 ";
  const auto before = window.texts;
  RunCalculate(window, ".");
  for (const char* input :
       {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text10", "Text11"}) {
    EXPECT_EQ(window.texts[input], before.at(input)) << input;
  }
}

// Every "." in every field becomes ","; with "," as the separator the results are written with
// commas too.
TEST_F(CalculateCommandTest, CommaLocaleWritesCommas) {
  for (auto& [name, text] : window.texts) {
    std::replace(text.begin(), text.end(), '.', ',');
  }
  window.texts["Text11"] = window.texts["Text10"] = "2,46";
  RunCalculate(window, ",");
  EXPECT_EQ(window.texts["Text8"], "12,6607507100019");
}

// Each case resets the window and puts a stale Nmin in place; even a failure after N is computed
// must leave every field, stale result included, as it was.
TEST_F(CalculateCommandTest, FailureWritesNothing) {
  struct Case {
    const char* name;
    const char* field;
    const char* text;
    const char* message;  // start of the report
  };
  const Case cases[] = {
      {"start-up state: αw empty", "Text10", "", "类型不匹配 (type mismatch)：αw"},
      {"late failure after N is computed", "Text4", "abc", "类型不匹配 (type mismatch)：xf"},
      {"arithmetic failure", "Text5", "1", "除数为零 (division by zero)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window = FakeWindow();
    FillVolatilities();
    window.texts["Text7"] = "old Nmin";
    window.texts[c.field] = c.text;
    const auto before = window.texts;
    try {
      RunCalculate(window, ".");
      ADD_FAILURE() << "no CalcError";
    } catch (const CalcError& error) {
      // The report is built from the inputs read again from the window.
      const std::string message = CalcErrorMessage(error, ReadInputs(window), ".");
      EXPECT_TRUE(message.starts_with(c.message)) << message;
    }
    EXPECT_TRUE(window.writes.empty());
    EXPECT_EQ(window.texts, before);
  }
}

}  // namespace
}  // namespace stagecalc
