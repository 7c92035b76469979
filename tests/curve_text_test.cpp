// SPDX-License-Identifier: Apache-2.0
#include "presentation/curve_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include "calc/stage_model.h"
#include "presentation/chart_text.h"
#include "presentation/curve_model.h"
#include "presentation/table_text.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

// Locales as the window hands them over: a full stop, a comma, Arabic digits
// written with "." in ASCII (ar_EG), and with "," (ar_LB).
NumberConventions German() {
  NumberConventions c(",");
  c.groupSeparator = ".";
  return c;
}
NumberConventions Arabic(std::string_view latinSeparator, std::string_view latinGroup) {
  NumberConventions c("\u066B", U'\u0660', "\u061C-");
  c.groupSeparator = "\u066C";
  c.latinDecimalSeparator = latinSeparator;
  c.latinGroupSeparator = latinGroup;
  return c;
}
const NumberConventions kFullStop(".");
const NumberConventions kGerman = German();
const NumberConventions kEgyptian = Arabic(".", ",");
const NumberConventions kLebanese = Arabic(",", ".");

TEST(CurveTextTest, TableNumbersAreAsciiWithTheLocalesSeparator) {
  struct Case {
    double value;
    const NumberConventions* conventions;
    TableDigits digits;
    const char* text;
  };
  const Case cases[] = {
      {12.660750710001876, &kFullStop, TableDigits::Fifteen, "12.6607507100019"},
      {12.660750710001876, &kGerman, TableDigits::Fifteen, "12,6607507100019"},
      {12.660750710001876, &kEgyptian, TableDigits::Fifteen, "12.6607507100019"},
      {12.660750710001876, &kLebanese, TableDigits::Fifteen, "12,6607507100019"},
      {-2.5e-7, &kEgyptian, TableDigits::Fifteen, "-2.5E-07"},
      {12.660750710001876, &kEgyptian, TableDigits::RoundTrip, "12.660750710001876"},
      {1.015, &kGerman, TableDigits::RoundTrip, "1,015"},
      {0.1 + 0.2, &kLebanese, TableDigits::RoundTrip, "0,30000000000000004"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTableNumber(c.value, *c.conventions, c.digits), c.text);
  }
}

TEST(CurveTextTest, ASpreadsheetInTheLocaleReadsItAndRRminTypedBackGivesTheRow) {
  for (const NumberConventions* conventions : {&kFullStop, &kGerman, &kEgyptian, &kLebanese}) {
    const std::string_view separator = conventions->LatinDigits().decimalSeparator;
    SCOPED_TRACE(separator);
    // The worked example as the window's default texts: in the locale's own digits.
    StageInputs inputs = testing::WorkedExample();
    for (std::string* text : {&inputs.AlphaD, &inputs.AlphaW, &inputs.AlphaF, &inputs.XD,
                              &inputs.XW, &inputs.XF, &inputs.RRatio, &inputs.RMin}) {
      *text = LocalizeNumberText(*text, *conventions);
    }
    const StageCalculation c = ComputeStageCalculation(inputs, *conventions);
    const auto curve = ComputeRefluxCurve(c);
    ASSERT_TRUE(curve);
    std::istringstream table(CurveTable(c, *curve, AxisRange{1, 2.6}, *conventions));
    std::string line;
    std::getline(table, line);
    EXPECT_EQ(line, DesignCaption(c.quantities, *conventions));
    std::getline(table, line);
    EXPECT_EQ(line,
              "R/Rmin 精确值，键入窗口即得该行 (exact: typed into the window, it gives this row)"
              "\tR\tN\tN进料\t⌈N⌉\t进料板 (feed stage) ⌈N进料⌉ + 1");
    int rows = 0;
    while (std::getline(table, line)) {
      ++rows;
      std::istringstream cells(line);
      std::string rRatio, r, n, nFeed, stages, feedStage;
      for (std::string* cell : {&rRatio, &r, &n, &nFeed, &stages, &feedStage}) {
        std::getline(cells, *cell, '\t');
      }
      // ASCII digits and the separator a spreadsheet in the locale takes.
      for (std::string cell : {rRatio, r, n, nFeed, stages, feedStage}) {
        if (const auto at = cell.find(separator); at != std::string::npos) {
          cell.erase(at, separator.size());
        }
        EXPECT_TRUE(std::ranges::all_of(cell, [](char ch) {
          return std::string_view("0123456789+-E").find(ch) != std::string_view::npos;
        })) << line;
      }
      // R/Rmin typed into the window gives the row's N.
      StageInputs typed = inputs;
      typed.RRatio = rRatio;
      EXPECT_EQ(FormatTableNumber(ComputeStages(typed, *conventions).N, *conventions), n) << line;
      EXPECT_NO_THROW(ParseNumber(nFeed, *conventions));
      EXPECT_NO_THROW(ParseNumber(r, *conventions));
    }
    EXPECT_GE(rows, kLeastCurveTableRows);
  }
}

// Copy over the range on show: round R/Rmin on the ticks' grid, 20 to 50 of
// them, the design's own row among them, each typed back giving its row.
TEST(CurveTextTest, CopyOfTheRangeShownAtRoundSteps) {
  const StageCalculation c = ComputeStageCalculation(testing::WorkedExample(), kFullStop);
  const auto curve = ComputeRefluxCurve(c);
  ASSERT_TRUE(curve);
  struct Case {
    AxisRange shown;
    const NumberConventions* conventions;
    int rows;
    std::vector<std::string> first;  // the first rows' R/Rmin
  };
  const Case cases[] = {
      {{1, 2.6}, &kFullStop, 32 + 1, {"1.05", "1.1", "1.15"}},  // 0.05 apart, and 1.66
      {{1, 2.6}, &kGerman, 32 + 1, {"1,05", "1,1", "1,15"}},
      {{1.6, 1.7}, &kFullStop, 21, {"1.6", "1.605", "1.61"}},  // 1.66 is on the grid
      {{1, 16}, &kFullStop, 26 + 1, {"1.5", "1.66", "2"}},     // the curve ends at 14.27
      {{3, 4}, &kFullStop, 21 + 1, {"1.66", "3", "3.05"}},     // the design outside the range
  };
  for (const Case& c2 : cases) {
    SCOPED_TRACE(c2.shown.low);
    std::istringstream table(CurveTable(c, *curve, c2.shown, *c2.conventions));
    std::string line;
    std::getline(table, line);
    EXPECT_EQ(line, DesignCaption(c.quantities, *c2.conventions));
    std::getline(table, line);
    EXPECT_EQ(line,
              "R/Rmin 精确值，键入窗口即得该行 (exact: typed into the window, it gives this row)"
              "\tR\tN\tN进料\t⌈N⌉\t进料板 (feed stage) ⌈N进料⌉ + 1");
    std::vector<std::string> ratios;
    bool designRow = false;
    while (std::getline(table, line)) {
      std::istringstream cells(line);
      std::string rRatio, r, n, nFeed, stages, feedStage;
      for (std::string* cell : {&rRatio, &r, &n, &nFeed, &stages, &feedStage}) {
        std::getline(cells, *cell, '\t');
      }
      ratios.push_back(rRatio);
      StageInputs typed = testing::WorkedExample();
      for (std::string* text : {&typed.AlphaD, &typed.AlphaW, &typed.AlphaF, &typed.XD, &typed.XW,
                                &typed.XF, &typed.RMin}) {
        *text = LocalizeNumberText(*text, *c2.conventions);
      }
      typed.RRatio = rRatio;
      const StageResults results = ComputeStages(typed, *c2.conventions);
      EXPECT_EQ(n, FormatTableNumber(results.N, *c2.conventions)) << line;
      EXPECT_EQ(stages, FormatTableNumber(std::ceil(results.N), *c2.conventions)) << line;
      EXPECT_EQ(feedStage, FormatTableNumber(std::ceil(results.NFeed) + 1, *c2.conventions))
          << line;
      EXPECT_EQ(r, FormatTableNumber(2.11 * ParseNumber(rRatio, *c2.conventions), *c2.conventions))
          << line;
      designRow = designRow || ParseNumber(rRatio, *c2.conventions) == 1.66;
    }
    EXPECT_EQ(std::ssize(ratios), c2.rows);
    EXPECT_TRUE(designRow);
    ASSERT_GE(ratios.size(), c2.first.size());
    EXPECT_EQ(std::vector(ratios.begin(), ratios.begin() + std::ssize(c2.first)), c2.first);
  }
}

// The saved figures' caption and the copied table's first line: the eight
// inputs, in the locale's notation, each reading back as the number used.
TEST(CurveTextTest, DesignCaptionNamesTheEightInputs) {
  const NumberConventions arabic("٫", U'٠', "\u061C-");
  struct Case {
    StageInputs inputs;
    const NumberConventions* conventions;
    std::string caption;
  };
  const NumberConventions stop("."), comma(",");
  const Case cases[] = {
      {testing::WorkedExample("2.11", "2.3"), &stop,
       "设计 (design): αd = 2.46; αw = 2.11; αf = 2.3; xd = 0.975; xw = 0.0235; xf = 0.44; "
       "R/Rmin = 1.66; Rmin = 2.11"},
      {StageInputs{"2,46", "2,46", "2,46", "0,975", "0,0235", "0,44", "-1", "1E-310"}, &comma,
       "设计 (design): αd = 2,46; αw = 2,46; αf = 2,46; xd = 0,975; xw = 0,0235; xf = 0,44; "
       "R/Rmin = -1; Rmin = 1E-310"},
      {testing::WorkedExample("0.1234567890123456789"), &stop,  // every digit a double holds
       "设计 (design): αd = 2.46; αw = 0.12345678901234568; αf = 2.46; xd = 0.975; xw = 0.0235; "
       "xf = 0.44; R/Rmin = 1.66; Rmin = 2.11"},
      {StageInputs{"٢٫٤٦", "٢٫٤٦", "٢٫٤٦", "٠٫٩٧٥", "٠٫٠٢٣٥", "٠٫٤٤", "١٫٦٦", "٢٫١١"}, &arabic,
       "设计 (design): αd = ٢٫٤٦; αw = ٢٫٤٦; αf = ٢٫٤٦; xd = ٠٫٩٧٥; xw = ٠٫٠٢٣٥; xf = ٠٫٤٤; "
       "R/Rmin = ١٫٦٦; Rmin = ٢٫١١"},
  };
  for (const Case& c : cases) {
    const std::string caption =
        DesignCaption(ComputeStageCalculation(c.inputs, *c.conventions).quantities, *c.conventions);
    EXPECT_EQ(caption, c.caption);
  }
}

// A range reads left to right in every script: the dash between two
// Arabic-Indic numbers is held in place by a left-to-right mark on each side.
TEST(CurveTextTest, RangesReadLeftToRight) {
  EXPECT_EQ(RangeText("1.1", "1.5"), "1.1\u200E–\u200E1.5");
  EXPECT_EQ(UsualBandText(","), "常用 R/Rmin 1,1\u200E–\u200E1,5 (usual choice)");
  EXPECT_EQ(UsualBandText(NumberConventions("٫", U'٠', "\u061C-")),
            "常用 R/Rmin ١٫١\u200E–\u200E١٫٥ (usual choice)");
}

TEST(CurveTextTest, NoCurveSaysWhy) {
  const auto text = [](const char* rMin, const char* rRatio) {
    const StageCalculation c = ComputeStageCalculation(
        testing::With(&StageInputs::RMin, rMin, testing::With(&StageInputs::RRatio, rRatio)), ".");
    return NoCurveText(WhyNoRefluxCurve(c), c.quantities, ".");
  };
  EXPECT_TRUE(text("-1", "1.66").starts_with("Rmin = -1 ≤ 0"));
  const std::string subnormal = text("1E-310", "1E308");
  EXPECT_TRUE(subnormal.starts_with("Rmin = 1E-310："));
  EXPECT_NE(subnormal.find("lies beyond the numbers"), std::string::npos);
}

}  // namespace
}  // namespace stagecalc

namespace stagecalc {
namespace {

// What the curve window reads goes through its model: the design's own R/Rmin
// gives the window's N to the bit, and where the model fails there is no point.
TEST(CurveModelTest, ReadsTheCurveAsTheWindowDoes) {
  const StageCalculation c = ComputeStageCalculation(testing::WorkedExample(), kFullStop);
  const CurveModel model(c);
  ASSERT_TRUE(model.Curve());
  EXPECT_TRUE(model.NoCurveMessage(kFullStop).empty());
  ASSERT_TRUE(model.PointAt(1.66));
  EXPECT_EQ(model.PointAt(1.66)->N, c.results.N);
  EXPECT_FALSE(model.PointAt(1.0));  // X = 0: the fit divides by zero
  EXPECT_EQ(model.Table({1, 2.6}, kFullStop), CurveTable(c, *model.Curve(), {1, 2.6}, kFullStop));
}

}  // namespace
}  // namespace stagecalc
