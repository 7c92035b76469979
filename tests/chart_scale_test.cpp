// SPDX-License-Identifier: Apache-2.0
#include "presentation/chart_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace stagecalc {
namespace {

TEST(ChartScaleTest, NiceTicksOnATableOfRanges) {
  struct Case {
    double low, high;
    int maxCount;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {0, 10, 6, {0, 2, 4, 6, 8, 10}},
      {0, 10, 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {1, 14.3, 8, {0, 5, 10, 15}},  // steps of 2 would need 9 ticks
      {1.0149, 9.9, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {7.21, 47.5, 6, {0, 10, 20, 30, 40, 50}},
      {0.1, 0.35, 6, {0.1, 0.15, 0.2, 0.25, 0.3, 0.35}},
      {0.1, 0.3, 3, {0.1, 0.2, 0.3}},
      {-3, 2, 6, {-3, -2, -1, 0, 1, 2}},
      {12.66, 12.66, 5, {11, 12, 13, 14}},  // a flat range still gets an axis
      {0, 0, 3, {-1, 0, 1}},
  };
  for (const Case& c : cases) {
    const Ticks ticks = NiceTicks(c.low, c.high, c.maxCount);
    EXPECT_EQ(ticks.values, c.expected) << c.low << " to " << c.high << ", " << c.maxCount;
    EXPECT_LE(int(ticks.values.size()), c.maxCount);
    EXPECT_LE(ticks.First(), c.low);
    EXPECT_GE(ticks.Last(), c.high);
  }
}

TEST(ChartScaleTest, TickValuesAreTheNearestDoublesToTheirDecimals) {
  const Ticks ticks = NiceTicks(0, 0.7, 8);
  ASSERT_EQ(ticks.values.size(), 8U);
  EXPECT_EQ(ticks.values[3], 0.3);  // not 0.1 * 3 = 0.30000000000000004
  EXPECT_EQ(ticks.values[7], 0.7);
}

TEST(ChartScaleTest, LinearMapBothWays) {
  const LinearMap y(0, 50, 300, 20);  // values up, pixels down
  EXPECT_DOUBLE_EQ(y.ToPixel(0), 300);
  EXPECT_DOUBLE_EQ(y.ToPixel(50), 20);
  EXPECT_DOUBLE_EQ(y.ToPixel(25), 160);
  EXPECT_DOUBLE_EQ(y.ToValue(160), 25);
  const LinearMap x(1, 15, 60, 620);
  EXPECT_DOUBLE_EQ(x.ToValue(x.ToPixel(1.66)), 1.66);
}

}  // namespace
}  // namespace stagecalc
