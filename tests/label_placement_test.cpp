// SPDX-License-Identifier: Apache-2.0
#include "presentation/label_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "presentation/compound_pair.h"

namespace stagecalc {
namespace {

const PixelBox kPlot{0, 0, 2000, 100};

TEST(LabelPlacementTest, BoxesAndLines) {
  const PixelBox box{10, 10, 20, 10};
  const struct {
    PixelBox other;
    bool overlaps;
  } boxes[] = {
      {{30, 10, 5, 5}, false},    // edge to edge
      {{29, 19, 5, 5}, true},     // a corner inside
      {{12, 12, 2, 2}, true},     // within
      {{0, 0, 100, 100}, true},   // around
      {{10, 20, 20, 10}, false},  // below, touching
  };
  for (const auto& c : boxes) EXPECT_EQ(Overlaps(box, c.other), c.overlaps) << c.other.left;

  const struct {
    Polyline line;
    bool crosses;
  } lines[] = {
      {{{0, 0}, {40, 30}}, true},              // through it
      {{{0, 0}, {40, 0}}, false},              // above it
      {{{0, 10}, {40, 10}}, false},            // along its top edge
      {{{20, 15}, {50, 50}}, true},            // from inside
      {{{0, 40}, {20, 25}, {40, 40}}, false},  // a bend below it
      {{{0, 40}, {20, 15}, {40, 40}}, true},   // a bend into it
      {{{15, 0}, {15, 50}}, true},             // vertical, through
      {{{20, 15}}, true},                      // one point, inside
  };
  for (const auto& c : lines) {
    EXPECT_EQ(Crosses(box, c.line), c.crosses) << c.line.front().x << "," << c.line.front().y;
  }
}

TEST(LabelPlacementTest, KeptInsideThePlot) {
  const struct {
    PixelBox box, kept;
  } cases[] = {
      {{1990, 50, 30, 10}, {1970, 50, 30, 10}},  // past the right edge: the tangent pinch's label
      {{-5, -5, 30, 10}, {0, 0, 30, 10}},
      {{100, 95, 30, 10}, {100, 90, 30, 10}},
      {{100, 20, 30, 10}, {100, 20, 30, 10}},
      {{100, 20, 3000, 200}, {0, 0, 3000, 200}},  // larger than the plot
  };
  for (const auto& c : cases) EXPECT_EQ(KeptInside(c.box, kPlot), c.kept);
}

// The asymptote's label where no series runs: the first free place in order.
TEST(LabelPlacementTest, FirstFreeBoxAvoidsLinesAndLabels) {
  const std::vector<Polyline> series = {{{0, 10}, {1000, 40}, {2000, 44}}};  // falls to the right
  const PixelBox aboveRight{1900, 35, 80, 12}, belowRight{1900, 52, 80, 12},
      aboveLeft{20, 35, 80, 12};
  const std::vector<PixelBox> taken = {{1850, 60, 100, 10}};  // another label
  struct Case {
    std::vector<PixelBox> candidates;
    std::optional<PixelBox> chosen;
  };
  const Case cases[] = {
      {{aboveRight, aboveLeft}, aboveLeft},              // the series runs through the first
      {{aboveRight, belowRight, aboveLeft}, aboveLeft},  // the second is on a label
      {{aboveRight}, std::nullopt},
      {{{1990, 80, 80, 12}}, PixelBox{1920, 80, 80, 12}},  // kept inside, then free
  };
  for (const Case& c : cases) EXPECT_EQ(FirstFreeBox(c.candidates, kPlot, taken, series), c.chosen);
}

TEST(LabelPlacementTest, OneTwoFive) {
  std::vector<int> sequence = {1};
  while (sequence.back() < 1000) sequence.push_back(NextOneTwoFive(sequence.back()));
  EXPECT_EQ(sequence, (std::vector<int>{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}));
}

// Stage labels a `spacing` apart along a line, each `width` wide.
std::vector<std::optional<PixelBox>> Row(int count, double spacing, double width) {
  std::vector<std::optional<PixelBox>> boxes;
  for (int i = 0; i < count; ++i) boxes.push_back(PixelBox{10 + spacing * i, 40, width, 10});
  return boxes;
}
std::vector<int> Numbers(const ThinnedLabels& thinned) {
  std::vector<int> numbers;
  for (const ThinnedLabel& label : thinned.labels) numbers.push_back(label.number);
  return numbers;
}

TEST(LabelPlacementTest, ThinnedEvenlyAtTheLeastOneTwoFive) {
  std::vector<std::optional<PixelBox>> withFeed = Row(12, 8, 20);
  withFeed[6].reset();  // stage 7 is named by the feed's label
  std::vector<std::optional<PixelBox>> offEdge = Row(3, 30, 20);
  offEdge[2]->left = 2100;  // past the plot's right edge: moved in
  struct Case {
    const char* what;
    std::vector<std::optional<PixelBox>> wanted;
    std::vector<PixelBox> taken;
    int every;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"room for each", Row(5, 30, 20), {}, 1, {1, 2, 3, 4, 5}},
      {"every fifth", Row(12, 8, 20), {}, 5, {5, 10}},
      {"148 stages in a band", Row(148, 1, 20), {}, 20, {20, 40, 60, 80, 100, 120, 140}},
      {"the feed's stage has its own label", withFeed, {}, 5, {5, 10}},
      {"a label on xw is left out, k stays", Row(12, 8, 20), {{80, 40, 10, 10}}, 5, {5}},
      {"kept inside", offEdge, {}, 1, {1, 2, 3}},
      {"none shown", {std::nullopt, std::nullopt}, {}, 1, {}},
  };
  for (const Case& c : cases) {
    const ThinnedLabels thinned = ThinEvenly(c.wanted, kPlot, c.taken);
    EXPECT_EQ(thinned.every, c.every) << c.what;
    EXPECT_EQ(Numbers(thinned), c.numbers) << c.what;
    for (const ThinnedLabel& label : thinned.labels) {
      EXPECT_EQ(KeptInside(label.box, kPlot), label.box) << c.what;
    }
  }
}

// The T–x–y diagram's bubble and dew curves in a plot, as the pair's diagram
// maps them: x on [0, 1] left to right, T over its ticks' range bottom to top.
std::vector<Polyline> TxyCurves(const PairView& view, const PixelBox& plot) {
  double low = 1e300, high = -1e300;
  for (const BubblePoint& p : view.curve) {
    low = std::min(low, p.temperature.value_or(low));
    high = std::max(high, p.temperature.value_or(high));
  }
  const Ticks ticks = NiceTicks(low, high, 6);
  const LinearMap x(0, 1, plot.left, plot.left + plot.width);
  const LinearMap t(ticks.First(), ticks.Last(), plot.top + plot.height, plot.top);
  Polyline bubble, dew;
  for (const BubblePoint& p : view.curve) {
    if (!p.temperature) continue;
    bubble.push_back({x.ToPixel(p.x), t.ToPixel(*p.temperature)});
    dew.push_back({x.ToPixel(p.y), t.ToPixel(*p.temperature)});
  }
  return {bubble, dew};
}

// The legend of the pair's T–x–y diagram keeps off both curves, also where
// they meet at an azeotrope in the corner it used to take; and off the labels
// of xw, xf and xd along the plot's top.
TEST(LabelPlacementTest, LegendKeepsOffTheCurves) {
  PairForm ethanolWater;
  ethanolWater.light = "ethanol";
  ethanolWater.heavy = "water";
  ethanolWater.liquid = LiquidChoice::Nrtl;
  ethanolWater.a12 = "-0.8009";
  ethanolWater.a21 = "3.4578";
  ethanolWater.b12 = "246.18";
  ethanolWater.b21 = "-586.0809";
  ethanolWater.alpha = "0.3";
  PairForm benzeneToluene;
  benzeneToluene.light = "benzene";
  benzeneToluene.heavy = "toluene";
  const ColumnCompositions x{.xd = 0.975, .xf = 0.44, .xw = 0.0235};
  const double gap = 3;
  const struct {
    const char* what;
    PairForm form;
    PixelBox plot;
    double width, height;
  } cases[] = {
      {"ethanol/water, azeotrope at 0.89", ethanolWater, {52, 27, 370, 265}, 130, 34},
      {"ethanol/water, a small diagram", ethanolWater, {52, 27, 180, 150}, 120, 30},
      {"ethanol/water at 200 % font", ethanolWater, {100, 54, 740, 530}, 260, 68},
      {"benzene/toluene, ideal", benzeneToluene, {52, 27, 370, 265}, 130, 34},
  };
  for (const auto& c : cases) {
    const PairResult result = ComputePair(c.form, x, NumberConventions("."));
    ASSERT_TRUE(std::holds_alternative<PairView>(result)) << c.what;
    const std::vector<Polyline> curves = TxyCurves(std::get<PairView>(result), c.plot);
    std::vector<PixelBox> labels;
    for (const double at : {x.xw, x.xf, x.xd}) {
      labels.push_back(
          KeptInside({c.plot.left + at * c.plot.width + 2, c.plot.top + 2, 22, 17}, c.plot));
    }
    const std::optional<PixelBox> legend =
        LegendPlace(c.width, c.height, c.plot, gap, labels, curves);
    ASSERT_TRUE(legend.has_value()) << c.what;
    EXPECT_EQ(legend->width, c.width);
    EXPECT_EQ(legend->height, c.height);
    EXPECT_EQ(KeptInside(*legend, c.plot), *legend) << c.what;
    for (const Polyline& curve : curves) EXPECT_FALSE(Crosses(*legend, curve)) << c.what;
    for (const PixelBox& label : labels) EXPECT_FALSE(Overlaps(*legend, label)) << c.what;
  }
  // Where the legend used to stand, the bottom right corner, the curves of
  // ethanol/water run through it.
  const PixelBox plot = cases[0].plot;
  const std::vector<Polyline> curves =
      TxyCurves(std::get<PairView>(ComputePair(ethanolWater, x, NumberConventions("."))), plot);
  const PixelBox corner{plot.left + plot.width - 134, plot.top + plot.height - 38, 130, 34};
  EXPECT_TRUE(Crosses(corner, curves[0]) || Crosses(corner, curves[1]));
}

// The corners in order, then the grid; none when every place is crossed or the
// legend is larger than the plot.
TEST(LabelPlacementTest, LegendPlaceOrder) {
  const PixelBox plot{0, 0, 200, 100};
  const Polyline throughBottomRight{{150, 100}, {200, 60}};
  const Polyline throughRight{{170, 0}, {170, 100}};
  Polyline zigzag;  // every 5 px across the plot
  for (int i = 0; i <= 40; ++i) zigzag.push_back({5.0 * i, i % 2 == 0 ? 0.0 : 100.0});
  const struct {
    const char* what;
    std::vector<Polyline> lines;
    std::vector<PixelBox> taken;
    double width, height;
    std::optional<PixelBox> place;
  } cases[] = {
      {"free: bottom right", {}, {}, 40, 20, PixelBox{158, 78, 40, 20}},
      {"a line there: top right", {throughBottomRight}, {}, 40, 20, PixelBox{158, 2, 40, 20}},
      {"the right crossed: bottom left", {throughRight}, {}, 40, 20, PixelBox{2, 78, 40, 20}},
      {"the left corners taken too: the free place nearest a corner",
       {throughRight},
       {{0, 0, 50, 100}},
       40,
       20,
       PixelBox{127, 2, 40, 20}},
      {"crossed everywhere", {zigzag}, {}, 40, 20, std::nullopt},
      {"larger than the plot", {}, {}, 240, 20, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LegendPlace(c.width, c.height, plot, 2, c.taken, c.lines), c.place) << c.what;
  }
}

}  // namespace
}  // namespace stagecalc
