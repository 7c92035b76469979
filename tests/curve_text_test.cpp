// SPDX-License-Identifier: Apache-2.0
#include "presentation/curve_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "calc/stage_model.h"

namespace stagecalc {
namespace {

TEST(CurveTextTest, TabSeparatedWithAHeaderAndOneRowAPoint) {
  const StageInputs inputs{"2,46", "2,46", "2,46", "0,975", "0,0235", "0,44", "1,66", "2,11"};
  const StageCalculation c = ComputeStageCalculation(inputs, ",");
  const auto curve = ComputeRefluxCurve(c);
  ASSERT_TRUE(curve);
  std::istringstream table(CurveTable(*curve, ","));
  std::string line;
  std::getline(table, line);
  EXPECT_EQ(line, "R/Rmin\tN\tN进料\tX\t拟合范围内 (in the fit's range)");
  int rows = 0;
  while (std::getline(table, line)) {
    ++rows;
    // Every cell reads as a number in the locale, and R/Rmin reproduces the row.
    std::istringstream cells(line);
    std::string rRatio, n, nFeed, x, inRange;
    std::getline(cells, rRatio, '\t');
    std::getline(cells, n, '\t');
    std::getline(cells, nFeed, '\t');
    std::getline(cells, x, '\t');
    std::getline(cells, inRange, '\t');
    StageInputs typed = inputs;
    typed.RRatio = rRatio;
    EXPECT_EQ(FormatNumber(ComputeStages(typed, ",").N, ","), n) << line;
    EXPECT_NO_THROW(ParseNumber(nFeed, ","));
    EXPECT_NO_THROW(ParseNumber(x, ","));
    EXPECT_EQ(inRange, "1");
  }
  EXPECT_EQ(rows, kCurvePointsInFitRange);
}

}  // namespace
}  // namespace stagecalc
