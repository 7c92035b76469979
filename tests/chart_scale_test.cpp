// SPDX-License-Identifier: Apache-2.0
#include "presentation/chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "presentation/chart_text.h"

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
      {1, 1.7e308, 9, {0, 5e307, 1e308, 1.5e308}},  // 2e308 is beyond the doubles
  };
  for (const Case& c : cases) {
    const Ticks ticks = NiceTicks(c.low, c.high, c.maxCount);
    EXPECT_EQ(ticks.values, c.expected) << c.low << " to " << c.high << ", " << c.maxCount;
    EXPECT_LE(int(ticks.values.size()), c.maxCount);
    EXPECT_LE(ticks.First(), c.low);
    if (c.high < 1e308) {
      EXPECT_GE(ticks.Last(), c.high);  // else no tick above it is a double
    }
  }
}

TEST(ChartScaleTest, MinorTicksDivideEachStepOnRoundValues) {
  struct Case {
    double low, high;
    int maxCount;
    std::vector<double> minor;
  };
  const Case cases[] = {
      {1, 2, 3, {1.1, 1.2, 1.3, 1.4, 1.6, 1.7, 1.8, 1.9}},  // step 0.5: in five
      {0, 4, 3, {0.5, 1, 1.5, 2.5, 3, 3.5}},                // step 2: in four
      {1, 1.8, 5, {1.05, 1.1, 1.15, 1.25, 1.3, 1.35, 1.45, 1.5, 1.55, 1.65, 1.7, 1.75}},  // 0.2
      {0, 10, 3, {1, 2, 3, 4, 6, 7, 8, 9}},  // step 5: in five
  };
  for (const Case& c : cases) {
    const Ticks ticks = NiceTicks(c.low, c.high, c.maxCount);
    EXPECT_EQ(ticks.minor, c.minor) << c.low << " to " << c.high << ", step " << ticks.step;
  }
}

// Where reflux is chosen: from 1 to about max(2, 1.5 × the design), to a tick.
TEST(ChartScaleTest, DefaultRefluxRatioRange) {
  struct Case {
    double design;
    double wholeHigh;
    AxisRange expected;
  };
  const Case cases[] = {
      {1.66, 14.27, {1, 2.6}},  // 1.5 × 1.66 = 2.49, up to the tick of step 0.2
      {1.2, 14.27, {1, 2}},     // at least to 2
      {1.01, 14.27, {1, 2}},
      {0.5, 14.27, {1, 2}},  // below the minimum reflux: the range where reflux is chosen
      {-1, 14.27, {1, 2}},
      {5, 14.27, {1, 8}},  // 7.5, to the tick of step 1
      {20, 20, {1, 20}},   // never beyond the whole range's own ticks
      {1e6, 1e6, {1, 1e6}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultRefluxRatioRange(c.design, {1, c.wholeHigh}, 9), c.expected) << c.design;
  }
}

// The keys step R/Rmin by 0.01 (or 0.1) and land on round values.
TEST(ChartScaleTest, StepOnDecimalGridLandsOnRoundValues) {
  struct Case {
    double from;
    int steps, decimals;
    double expected;
  };
  const Case cases[] = {
      {1.66, 1, 2, 1.67},  {1.66, -1, 2, 1.65},   // 1.66 × 100 is 165.99999999999997
      {1.663, 1, 2, 1.67}, {1.663, -1, 2, 1.66},  // off the grid: to the next value on it
      {1.663, 1, 1, 1.7},  {1.663, -1, 1, 1.6},   {1.7, 1, 1, 1.8},
      {0.29, 1, 2, 0.3},   {1.0149, -1, 2, 1.01}, {14.27, 3, 2, 14.3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepOnDecimalGrid(c.from, c.steps, c.decimals), c.expected)
        << c.from << " by " << c.steps << " at " << c.decimals << " decimals";
  }
  // Stepping on and on stays on the grid: 100 steps up from 1 are 2, exactly.
  double value = 1;
  for (int i = 0; i < 100; ++i) value = StepOnDecimalGrid(value, 1, 2);
  EXPECT_EQ(value, 2.0);
}

TEST(ChartScaleTest, RoundToResolution) {
  struct Case {
    double value, resolution, expected;
  };
  const Case cases[] = {
      {1.66318, 0.0023, 1.664},  // a grid of 0.002
      {1.66318, 0.001, 1.663},
      {1.66318, 0.0049, 1.664},
      {1.66318, 0.006, 1.665},
      {12.3456, 0.04, 12.34},
      {250.3, 3, 250},
      {0.3000000001, 0.01, 0.3},
      // A pixel finer than the doubles there (a view one double wide, far out): kept as it is.
      {1e29, 2.5e10, 1e29},
      {-1e29, 1e10, -1e29},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToResolution(c.value, c.resolution), c.expected)
        << c.value << " at " << c.resolution;
  }
}

TEST(ChartScaleTest, ZoomKeepsTheAnchorAndStaysWithinTheLimits) {
  const AxisRange limits{1, 16};
  struct Case {
    AxisRange view;
    double anchor, factor;
    AxisRange expected;
  };
  const Case cases[] = {
      {{1, 3}, 2, 0.5, {1.5, 2.5}},  // the anchor keeps its place
      {{1, 3}, 1, 0.5, {1, 2}},
      {{1, 3}, 3, 2, {1, 5}},                 // zoomed out past the low limit: moved, not squeezed
      {{10, 16}, 16, 4, {1, 16}},             // never wider than the limits
      {{1, 1.1}, 1.05, 0.1, {1.025, 1.075}},  // never narrower than the least width
  };
  for (const Case& c : cases) {
    const AxisRange zoomed = ZoomRange(c.view, c.anchor, c.factor, limits, 0.05);
    EXPECT_DOUBLE_EQ(zoomed.low, c.expected.low) << c.view.low << "–" << c.view.high;
    EXPECT_DOUBLE_EQ(zoomed.high, c.expected.high) << c.view.low << "–" << c.view.high;
  }
  // Out to the limits' width, where 1e32 − (1e32 − 1) rounds to 0, below the low limit.
  const AxisRange wide = ZoomRange({1, 2e31}, 1, 10, {1, 1e32}, 0.05);
  EXPECT_DOUBLE_EQ(wide.low, 1);
  EXPECT_DOUBLE_EQ(wide.high, 1e32);
  EXPECT_EQ(PanToInclude({1, 2.6}, 3), (AxisRange{1.4, 3}));
  EXPECT_EQ(PanToInclude({2, 3}, 1.5), (AxisRange{1.5, 2.5}));
  EXPECT_EQ(PanToInclude({1, 2.6}, 2), (AxisRange{1, 2.6}));
}

// Near R/Rmin of 1e32 a view of width 5 spans no double at all; every range
// shown keeps a billionth of its magnitude (millions of ulps) at least.
TEST(ChartScaleTest, ShownRangesNeverCollapse) {
  constexpr double kMax = std::numeric_limits<double>::max();
  const AxisRange farOut{1, 1e32};
  struct Case {
    const char* what;
    AxisRange range;
    double leastWidth;
    AxisRange limits;
    AxisRange expected;
  };
  const Case cases[] = {
      {"a width of 5 at 9e31 is no width",
       {9e31 - 5, 9e31},
       0.05,
       farOut,
       {8.9999999955e31, 9.0000000045e31}},
      {"wide enough already", {1, 2.6}, 0.05, farOut, {1, 2.6}},
      {"widened about its middle, then moved into the limits", {1, 1}, 0.05, {1, 16}, {1, 1.05}},
      {"reversed", {3, 2}, 0.05, {1, 16}, {2, 3}},
      {"wider than the limits", {-5, 50}, 0.05, {1, 16}, {1, 16}},
      {"beyond the top", {15, 20}, 0.05, {1, 16}, {11, 16}},
      {"at the largest double", {kMax, kMax}, 0, {0, kMax}, {kMax - kMax * 1e-9, kMax}},
  };
  for (const Case& c : cases) {
    const AxisRange shown = Resolvable(c.range, c.leastWidth, c.limits);
    EXPECT_DOUBLE_EQ(shown.low, c.expected.low) << c.what;
    EXPECT_DOUBLE_EQ(shown.high, c.expected.high) << c.what;
    EXPECT_LT(shown.low, shown.high) << c.what;
  }
  const AxisRange nowhere = Resolvable({std::nan(""), std::nan("")}, 0);
  EXPECT_TRUE(std::isfinite(nowhere.low) && nowhere.low < nowhere.high);

  // The keys and the wheel reach these through PanToInclude and ZoomRange.
  struct Move {
    const char* what;
    AxisRange result, expected;
  };
  const Move moves[] = {
      {"End from the opening view", PanToInclude({1, 6}, 9e31, 0.05), {8.999999991e31, 9e31}},
      {"Home from far out",
       PanToInclude({9e31 - 9e22, 9e31}, 1.25, 0.05),
       {1.25, 1.25 + (9e31 - (9e31 - 9e22))}},  // its width kept
      {"zoomed in all the way far out",
       ZoomRange(farOut, 9e31, 1e-40, farOut, 0.05),
       {8.9999999919e31, 9.0000000009e31}},
      // The least width is the anchor's, not the whole range's: near 1 it is 0.05.
      {"zoomed in near 1", ZoomRange({1, 2}, 1.5, 1e-3, farOut, 0.05), {1.475, 1.525}},
  };
  for (const Move& m : moves) {
    EXPECT_DOUBLE_EQ(m.result.low, m.expected.low) << m.what;
    EXPECT_DOUBLE_EQ(m.result.high, m.expected.high) << m.what;
  }
}

TEST(ChartScaleTest, LinearMapIsTotal) {
  struct Case {
    double value0, value1, pixel0, pixel1;
    double value, pixel;  // `value` lands on `pixel`
  };
  const Case cases[] = {
      {9e31, 9e31, 0, 600, 9e31, 300},  // no span: the least one about it
      {0, 0, 0, 600, 0, 300},
      {1, 2, 50, 50, 1.5, 50},  // no pixels: all on one
      {9e31 - 4.5e22, 9e31 + 4.5e22, 0, 900, 9e31, 450},
  };
  for (const Case& c : cases) {
    const LinearMap map(c.value0, c.value1, c.pixel0, c.pixel1);
    EXPECT_NEAR(map.ToPixel(c.value), c.pixel, 1e-6) << c.value0 << " to " << c.value1;
    EXPECT_TRUE(std::isfinite(map.ToValue(c.pixel + 10))) << c.value0 << " to " << c.value1;
  }
}

// The cursor's and the keys' grid: 1, 2 or 5 × 10^k, at any magnitude.
TEST(ChartScaleTest, GridSteps) {
  struct Chosen {
    double resolution;
    GridStep step;
  };
  const Chosen chosen[] = {
      {0.0023, {2, -3}}, {0.001, {1, -3}}, {0.0099, {5, -3}}, {1.5e20, {1, 20}}, {7, {5, 0}}};
  for (const Chosen& c : chosen) EXPECT_EQ(StepNoCoarserThan(c.resolution), c.step) << c.resolution;
  EXPECT_EQ(Coarser({1, -2}, {5, -3}), (GridStep{1, -2}));
  EXPECT_EQ(Coarser({1, -2}, {2, 20}), (GridStep{2, 20}));

  struct Stepped {
    double from;
    int steps;
    GridStep step;
    double expected;
  };
  const Stepped stepped[] = {
      {9e31, -1, {1, 20}, 8.99999999999e31},  // a key far out
      {9e31, 1, {1, -2}, 9e31},               // 0.01 is nothing there: no count of steps holds it
      {1.663, 1, {1, -2}, 1.67},
      {1.663, -1, {2, -3}, 1.662},
      {1.66, 10, {1, -2}, 1.76},
  };
  for (const Stepped& c : stepped) {
    EXPECT_EQ(StepOnGrid(c.from, c.steps, c.step), c.expected) << c.from << " by " << c.steps;
  }
  EXPECT_EQ(RoundToStep(1.0103540540937204, {2, -3}), 1.01);
  EXPECT_EQ(RoundToStep(8.99999999957e31, {1, 20}), 8.99999999957e31);
}

// Ticks far out differ in their labels: as many digits as the step asks.
TEST(ChartScaleTest, TickTextsTellNeighboursApart) {
  const NumberConventions arabic("\u066B", U'\u0660', "\u061C-");
  struct Case {
    double value, step;
    const NumberConventions* conventions;
    const char* text;
  };
  const NumberConventions stop(".");
  const Case cases[] = {
      {1.05, 0.05, &stop, "1.05"},
      {0.30000000000000004, 0.1, &stop, "0.3"},
      {100, 20, &stop, "100"},  // not 1E+02
      {1e6, 2e5, &stop, "1000000"},
      {9.00000002e31, 1e22, &stop, "9.00000002E+31"},
      {9.00000003e31, 1e22, &stop, "9.00000003E+31"},
      {0, 0.5, &stop, "0"},
      {-0.5, 0.5, &stop, "-0.5"},
      {1.2, 0.2, &arabic, "\u0661\u066B\u0662"},
  };
  for (const Case& c : cases) EXPECT_EQ(TickText(c.value, c.step, *c.conventions), c.text);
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

TEST(ChartScaleTest, CentredSquareIsTheLargestSquareInTheMiddle) {
  const struct {
    PixelBox box, square;
  } cases[] = {
      {{10, 20, 300, 200}, {60, 20, 200, 200}},  // wide: centred across
      {{0, 0, 120, 400}, {0, 140, 120, 120}},    // tall: centred down
      {{5, 5, 50, 50}, {5, 5, 50, 50}},          // already square
      {{0, 0, -10, 40}, {-5, 20, 0, 0}},         // no room: an empty square, no negative side
  };
  for (const auto& c : cases) EXPECT_EQ(CentredSquare(c.box), c.square);
}

}  // namespace
}  // namespace stagecalc
