// SPDX-License-Identifier: Apache-2.0
// The datasheet's content, without Qt: what it says of each input, which
// inputs its results belong to, the order of its findings, and HTML that
// carries any text as text.
#include "presentation/datasheet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "presentation/design_state.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The texts as a comma locale types them.
StageInputs Comma(StageInputs texts) {
  for (std::string* text : {&texts.AlphaD, &texts.AlphaW, &texts.AlphaF, &texts.XD, &texts.XW,
                            &texts.XF, &texts.RRatio, &texts.RMin}) {
    std::ranges::replace(*text, '.', ',');
  }
  return texts;
}

class DatasheetTest : public ::testing::Test {
 protected:
  void Type(const StageInputs& texts) {
    for (const FieldRow& row : kForm1Fields) {
      if (row.input != nullptr) state.Edit(row.quantity, texts.*row.input);
    }
  }

  Datasheet Sheet(std::string_view fileName = "design.stagecalc") const {
    auto made = MakeDatasheet(state, fileName, "2026-01-02", "1.0.0");
    if (auto* why = std::get_if<std::string>(&made)) ADD_FAILURE() << *why;
    return std::get<Datasheet>(std::move(made));
  }

  const DatasheetLine& InputNamed(const Datasheet& sheet, std::string_view name) const {
    const auto found = std::ranges::find(sheet.inputs, name, &DatasheetLine::name);
    EXPECT_NE(found, sheet.inputs.end()) << name;
    return *found;
  }

  // A comma locale, so that a number written in C notation anywhere shows.
  DesignState state{","};
};

// Where each input came from, in the locale's notation: typed, implied by
// Rmin, or the pair's; the results as the window writes them.
TEST_F(DatasheetTest, EachInputSaysWhereItCameFrom) {
  Type(Comma(testing::WorkedExample()));
  ASSERT_TRUE(state.Calculate().calculated);
  Datasheet sheet = Sheet();
  EXPECT_EQ(InputNamed(sheet, "xd").value, "0,975");
  EXPECT_EQ(InputNamed(sheet, "xd").unit, "mol/mol");
  EXPECT_EQ(InputNamed(sheet, "αd").source, "输入 (typed)");
  EXPECT_EQ(InputNamed(sheet, "q").value, "0,383");  // as the McCabe–Thiele view shows it
  EXPECT_EQ(InputNamed(sheet, "q").source, "由 Rmin 推得 (implied by Rmin)");
  EXPECT_EQ(sheet.results.at(1).value, state.Text(Quantity::N));
  EXPECT_EQ(sheet.results.at(1).value, "12,6607507100019");
  EXPECT_TRUE(Contains(sheet.reading, "feed on stage 8 from the top"));
  EXPECT_FALSE(sheet.pair);

  state.Edit(Input::FeedCondition, "1");
  EXPECT_EQ(InputNamed(Sheet(), "q").source, "输入 (typed)");

  state.Edit(Input::LightCompound, "benzene");
  state.Edit(Input::HeavyCompound, "甲苯");
  ASSERT_TRUE(state.UseVolatilitiesFromPair().calculated);
  sheet = Sheet();
  EXPECT_EQ(InputNamed(sheet, "αf").source, "由物系 (from the pair)");
  ASSERT_TRUE(sheet.pair);
  EXPECT_EQ(sheet.pair->inputs.at(0).value, "苯 (benzene), CAS 71-43-2");
  EXPECT_EQ(sheet.pair->inputs.at(2).value, "101,325 kPa");
  ASSERT_EQ(sheet.pair->sources.size(), 2U);  // the library's and the databank's
  EXPECT_TRUE(Contains(sheet.pair->sources[1], "Artistic License 2.0"));
  // Typed NRTL parameters are no longer the databank's.
  state.Edit(Input::NrtlB12, "300");
  sheet = Sheet();
  ASSERT_TRUE(sheet.pair);
  EXPECT_EQ(sheet.pair->sources.at(1), "NRTL 参数为输入值 (NRTL parameters as typed)");
}

// After an edit the results belong to the last calculation's inputs: the
// sheet shows those and says so. Warnings come first and withhold the column
// to build, as the note does.
TEST_F(DatasheetTest, StaleResultsKeepTheirInputsAndWarningsComeFirst) {
  Type(Comma(testing::WorkedExample()));
  ASSERT_TRUE(state.Calculate().calculated);
  state.Edit(Input::AlphaD, "3");
  Datasheet sheet = Sheet();
  EXPECT_EQ(InputNamed(sheet, "αd").value, "2,46");
  EXPECT_EQ(sheet.stale, StaleResultsText());

  // At q = 1 the typed Rmin lies above Rmin(q), information the state finds
  // first; R/Rmin = 100 puts X outside the fit's range, a warning.
  state.Edit(Input::AlphaD, "2,46");
  state.Edit(Input::FeedCondition, "1");
  state.Edit(Input::RRatio, "100");
  ASSERT_TRUE(state.Calculate().calculated);
  ASSERT_EQ(state.Findings().front().kind, FindingKind::MinimumRefluxAbovePinch);
  sheet = Sheet();
  EXPECT_TRUE(sheet.stale.empty());
  ASSERT_GE(sheet.findings.size(), 2U);
  EXPECT_TRUE(std::ranges::is_partitioned(sheet.findings, &DatasheetFinding::warning));
  EXPECT_TRUE(sheet.findings.front().warning);
  EXPECT_TRUE(Contains(sheet.findings.back().text, "more than 1 % above"));
  EXPECT_TRUE(Contains(sheet.reading, "no column is read off"));

  EXPECT_TRUE(std::holds_alternative<std::string>(
      MakeDatasheet(DesignState(","), "", "2026-01-02", "1.0.0")));
}

// A name or a text with markup in it is shown, never read as markup.
TEST_F(DatasheetTest, HtmlShowsTextAsText) {
  Type(Comma(testing::WorkedExample()));
  ASSERT_TRUE(state.Calculate().calculated);
  const std::string html =
      DatasheetHtml(Sheet("<img src=x>&.stagecalc"), {}, DatasheetPage::A4, {});
  EXPECT_TRUE(Contains(html, "&lt;img src=x&gt;&amp;.stagecalc"));
  EXPECT_FALSE(Contains(html, "<img src=x>"));
  EXPECT_FALSE(Contains(html, "@font-face"));  // no font given: none named
}

}  // namespace
}  // namespace stagecalc
