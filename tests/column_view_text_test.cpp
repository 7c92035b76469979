// SPDX-License-Identifier: Apache-2.0
#include "presentation/column_view_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/stage_model.h"
#include "tests/worked_example.h"

namespace stagecalc {
namespace {

using testing::With;
using testing::WorkedExample;

StageCalculation Calculate(const StageInputs& inputs) {
  return ComputeStageCalculation(inputs, NumberConventions{});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ColumnViewTextTest, FeedConditionNamedByQ) {
  const struct {
    double q;
    const char* name;
  } cases[] = {
      {1.2, "过冷液体进料 (subcooled liquid feed)"},
      {1.0, "饱和液体进料 (saturated liquid feed)"},
      {0.5, "部分汽化进料 (partly vaporised feed)"},
      {0.0, "饱和蒸汽进料 (saturated vapour feed)"},
      {-0.3, "过热蒸汽进料 (superheated vapour feed)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FeedConditionName(c.q), c.name) << c.q;
}

TEST(ColumnViewTextTest, HeadingOfTheWorkedExampleNamesTheImpliedFeedInTheLocalesNotation) {
  const StageCalculation calculation = Calculate(WorkedExample());
  const ColumnView view =
      ComputeColumnView(calculation, std::nullopt, EquilibriumChoice::AlongColumn);
  EXPECT_EQ(ColumnViewHeading(view, FeedSource::ImpliedByRmin, calculation, ","),
            "q = 0,383，由 Rmin = 2,11 推得 (implied by Rmin = 2,11): 部分汽化进料 "
            "(partly vaporised feed)");
  EXPECT_EQ(ColumnViewHeading(view, FeedSource::Typed, calculation, "."),
            "q = 0.383132721301238: 部分汽化进料 (partly vaporised feed)，此进料状态的 Rmin = 2.11 "
            "(Rmin at this q)");
}

TEST(ColumnViewTextTest, ADesignNoFeedConditionFitsSaysSoAndAsksForAQ) {
  const StageCalculation calculation = Calculate(With(&StageInputs::RMin, "-1"));
  const ColumnView view =
      ComputeColumnView(calculation, std::nullopt, EquilibriumChoice::AlongColumn);
  const std::string heading = ColumnViewHeading(view, FeedSource::ImpliedByRmin, calculation, ".");
  EXPECT_NE(heading.find("cannot be built at any feed condition"), std::string::npos) << heading;
  EXPECT_NE(heading.find("Type a q"), std::string::npos) << heading;
  EXPECT_EQ(StaircaseSentence(view, "."), "");
}

TEST(ColumnViewTextTest, InvalidDesignSaysWhichConditionFails) {
  const StageCalculation calculation = Calculate(With(&StageInputs::XF, "0.99"));
  const ColumnView view =
      ComputeColumnView(calculation, std::nullopt, EquilibriumChoice::AlongColumn);
  const std::string heading = ColumnViewHeading(view, FeedSource::ImpliedByRmin, calculation, ".");
  EXPECT_NE(heading.find("No McCabe–Thiele diagram"), std::string::npos) << heading;
  EXPECT_NE(heading.find("0 < xw < xf < xd < 1"), std::string::npos) << heading;
}

TEST(ColumnViewTextTest, StaircaseSentenceGivesTheCountOrWhyThereIsNone) {
  const StageCalculation calculation = Calculate(WorkedExample());
  const ColumnView stepped =
      ComputeColumnView(calculation, std::nullopt, EquilibriumChoice::AlongColumn);
  EXPECT_EQ(StaircaseSentence(stepped, "."),
            "逐板图解：11.58 块理论板（不含再沸器），自塔顶第 7 块板进料。\n"
            "(Stepped: 11.58 theoretical stages (reboiler excluded), feed on stage 7 from the "
            "top.)");
  // A feed far colder than the implied one needs more than the design's reflux.
  const ColumnView pinched = ComputeColumnView(calculation, -3.0, EquilibriumChoice::AlongColumn);
  EXPECT_NE(StaircaseSentence(pinched, ".").find("not above the minimum reflux"), std::string::npos)
      << StaircaseSentence(pinched, ".");
}

// Where the operating lines meet decides where the feed enters; every way the
// staircase ends has its sentence (the first row once ended the program).
TEST(ColumnViewTextTest, StaircaseSentenceForEveryEnd) {
  const StageInputs crash{.AlphaD = "4.612530768515426",
                          .AlphaW = "3.419038",
                          .AlphaF = "3.549864674973467",
                          .XD = "0.7",
                          .XW = "0.22586365141387857",
                          .XF = "0.2886646",
                          .RRatio = "3.20971593",
                          .RMin = "7"};
  const struct {
    const char* name;
    StageInputs inputs;
    double q;
    const char* says;
  } cases[] = {
      // At this R the operating lines would meet below xw, where V′ < 0: the flow
      // limit puts the minimum above R.
      {"lines would meet below xw", crash, -5, "vapour V′ would be zero or negative"},
      {"lines would meet below xw, colder", crash, -7, "vapour V′ would be zero or negative"},
      {"between the sections", WorkedExample(), 1, "from the top."},
      {"below the minimum", WorkedExample(), -3, "not above the minimum reflux"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnView view =
        ComputeColumnView(Calculate(c.inputs), c.q, EquilibriumChoice::AlongColumn);
    const std::string sentence = StaircaseSentence(view, ".");
    EXPECT_NE(sentence.find(c.says), std::string::npos) << sentence;
    EXPECT_FALSE(ColumnViewSummary(view, FeedSource::Typed, Calculate(c.inputs), ".").empty());
  }
}

// The typed Rmin written from Rmin(q) is that minimum to rounding: the view does
// not call the pinch's demand above it, and a typed q needs no implied one.
TEST(ColumnViewTextTest, AMinimumWrittenFromTheViewIsNotCalledBelowThePinch) {
  const StageCalculation first = Calculate(WorkedExample());
  const ColumnView atOne = ComputeColumnView(first, 1.0, EquilibriumChoice::AlongColumn);
  ASSERT_TRUE(atOne.minimum);
  StageInputs inputs = WorkedExample();
  // What "Rmin ← q" writes, 15 significant digits, may read back a little below it.
  inputs.RMin = FormatNumber(atOne.minimum->r * (1 - 1e-14), NumberConventions{});
  const StageCalculation written = Calculate(inputs);
  const ColumnView view = ComputeColumnView(written, 1.0, EquilibriumChoice::AlongColumn);
  EXPECT_EQ(MethodsSpread(view, ".").find("above the Rmin"), std::string::npos)
      << MethodsSpread(view, ".");
  // A typed Rmin that fixes no q says nothing of it once q is typed.
  const StageCalculation negative = Calculate(With(&StageInputs::RMin, "-1"));
  const ColumnView typed = ComputeColumnView(negative, 1.0, EquilibriumChoice::AlongColumn);
  EXPECT_EQ(ColumnViewHeading(typed, FeedSource::Typed, negative, ".").find("feed condition:"),
            std::string::npos);
}

// Where the flows, not the curve, bound the minimum, the heading says so.
TEST(ColumnViewTextTest, AFlowLimitedMinimumIsNamed) {
  const StageInputs nearBottoms{.AlphaD = "2.5",
                                .AlphaW = "2.5",
                                .AlphaF = "2.5",
                                .XD = "0.7",
                                .XW = "0.225",
                                .XF = "0.29",
                                .RRatio = "1.3",
                                .RMin = "7"};
  const StageCalculation calculation = Calculate(nearBottoms);
  const ColumnView view = ComputeColumnView(calculation, 0.0, EquilibriumChoice::AlongColumn);
  ASSERT_TRUE(view.minimum);
  EXPECT_EQ(view.minimum->limit, MinimumRefluxLimit::StrippingVapour);
  const std::string heading = ColumnViewHeading(view, FeedSource::Typed, calculation, ".");
  EXPECT_NE(heading.find("a limit of the flows, not a pinch"), std::string::npos) << heading;
}

// The copy, the table and the summary are three readings of one view: they
// must agree with it and with each other.
TEST(ColumnViewTextTest, CopiedTableHoldsTheViewsFiguresInOrderThenThePoints) {
  const StageCalculation calculation = Calculate(WorkedExample());
  const ColumnView view =
      ComputeColumnView(calculation, std::nullopt, EquilibriumChoice::AlongColumn);
  const NumberConventions comma(",");
  const std::vector<std::string> lines = Lines(ColumnViewTable(view, comma));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"q", FormatNumber(*view.q, comma)},
      {"Rmin at q", FormatNumber(view.minimum->r, comma)},
      {"R", "3,5026"},
      {"stages stepped", FormatNumber(*view.nStepped, comma)},
      {"feed stage stepped", "7"},
      {"Nmin stepped", FormatNumber(*view.nMinStepped, comma)},
      {"N this fit", "12,6607507100019"},
      {"N Eduljee", FormatNumber(*view.nEduljee, comma)},
      {"N Molokanov", FormatNumber(*view.nMolokanov, comma)},
      {"feed stage this fit", "8"},
      {"feed stage Kirkbride", "8"},
      // The data sheet at the view's q: D/F = 0.4165/0.9515.
      {"D/F", FormatNumber(0.4165 / 0.9515, comma)},
      {"B/F", FormatNumber(0.535 / 0.9515, comma)},
      {"L/D", "3,5026"},
      {"V/D", "4,5026"},
  };
  ASSERT_GT(lines.size(), expected.size() + 2);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i], expected[i].first + "\t" + expected[i].second);
  }
  const std::size_t sheetBelowFeed = 2;  // L′/B and V′/B, at the implied q
  EXPECT_TRUE(lines[expected.size()].starts_with("L′/B\t"));
  EXPECT_EQ(lines[expected.size() + sheetBelowFeed], "");
  EXPECT_EQ(lines[expected.size() + sheetBelowFeed + 1], "x\ty");
  EXPECT_EQ(lines.size(), expected.size() + sheetBelowFeed + 2 + view.staircase->points.size());
  EXPECT_EQ(lines[expected.size() + sheetBelowFeed + 2], "0,975\t0,975");

  // The table of methods shows the same figures, rounded for reading.
  const std::vector<MethodRow> rows = MethodRows(view, comma);
  EXPECT_EQ(rows[3].value, FormatRounded(*view.nStepped, 4, comma));
  EXPECT_EQ(rows[6].value, "7");
  EXPECT_NE(ColumnViewSummary(view, FeedSource::ImpliedByRmin, calculation, comma)
                .find(MethodsSpread(view, comma)),
            std::string::npos);
}

TEST(ColumnViewTextTest, AbsentFiguresAreEmptyCells) {
  const StageCalculation calculation = Calculate(WorkedExample());
  const ColumnView pinched = ComputeColumnView(calculation, -3.0, EquilibriumChoice::AlongColumn);
  const std::vector<std::string> lines = Lines(ColumnViewTable(pinched, "."));
  EXPECT_EQ(lines[3], "stages stepped\t");
  EXPECT_EQ(lines[4], "feed stage stepped\t");
}

}  // namespace
}  // namespace stagecalc
