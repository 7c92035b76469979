// SPDX-License-Identifier: Apache-2.0
#include "presentation/diagram_scale.h"

#include <gtest/gtest.h>

#include "calc/stage_model.h"
#include "presentation/diagram_text.h"
#include "tests/worked_example.h"

namespace stagecalc {
namespace {

// Compares all four bounds with EXPECT_DOUBLE_EQ, which allows a few units in the last place, and
// tags each failure with `what` so that a failing row of the table below names itself.
void ExpectSquare(const SquareView& shown, const SquareView& expected, const char* what) {
  EXPECT_DOUBLE_EQ(shown.x.low, expected.x.low) << what;
  EXPECT_DOUBLE_EQ(shown.x.high, expected.x.high) << what;
  EXPECT_DOUBLE_EQ(shown.y.low, expected.y.low) << what;
  EXPECT_DOUBLE_EQ(shown.y.high, expected.y.high) << what;
}

// The rows are worked from the unit square. Zooming `whole` by 0.5 about (0.8, 0.4) gives x from
// 0.8 − 0.5·0.8 = 0.4 to 0.8 + 0.5·0.2 = 0.9 and y from 0.2 to 0.7, so the point stays 80 % and 40
// % of the way across. `corner` panned by (−0.25, −0.5) lands at [0.5, 0.75] × [0.25, 0.5], while
// a pan of +0.2 would leave [0, 1] and is refused.
TEST(DiagramScaleTest, ZoomAndPanStaySquareWithinTheUnitSquare) {
  const SquareView whole;
  const SquareView corner{{0.75, 1}, {0.75, 1}};
  const struct {
    const char* what;
    SquareView shown, expected;
  } cases[] = {
      {"zoomed about a point, which keeps its place",
       ZoomSquare(whole, 0.8, 0.4, 0.5),
       {{0.4, 0.9}, {0.2, 0.7}}},
      {"zoomed out past the edge: moved, not squeezed",
       ZoomSquare(corner, 1, 1, 2),
       {{0.5, 1}, {0.5, 1}}},
      {"never wider than the diagram", ZoomSquare(corner, 0.9, 0.9, 100), whole},
      {"never narrower than the least side",
       ZoomSquare(whole, 0.5, 0.5, 1e-9),
       {{0.5 - kLeastDiagramSide / 2, 0.5 + kLeastDiagramSide / 2},
        {0.5 - kLeastDiagramSide / 2, 0.5 + kLeastDiagramSide / 2}}},
      {"panned", PanSquare(corner, -0.25, -0.5), {{0.5, 0.75}, {0.25, 0.5}}},
      {"panned past the edge", PanSquare(corner, 0.2, 0), corner},
      {"about a box, the longer side and a margin",
       SquareAround({0.2, 0.3}, {0.5, 0.55}, 0.1),
       {{0.19, 0.31}, {0.465, 0.585}}},
  };
  for (const auto& c : cases) ExpectSquare(c.shown, c.expected, c.what);
}

// The ends of the worked example's staircase: each view holds its corner and
// its stages, and is much smaller than the diagram.
TEST(DiagramScaleTest, EndViewsHoldTheirCornerAndStages) {
  // The corners 0.975 and 0.0235 used below are the worked example's xd and xw.
  const ColumnView view = ComputeColumnView(ComputeStageCalculation(testing::WorkedExample(), "."),
                                            std::nullopt, EquilibriumChoice::AlongColumn);
  ASSERT_TRUE(view.staircase);
  const std::vector<DiagramPoint>& points = view.staircase->points;
  const struct {
    DiagramEnd end;
    double corner;
    DiagramPoint stage;
  } ends[] = {{DiagramEnd::Top, 0.975, points[2 * kStagesAtAnEnd - 1]},
              {DiagramEnd::Bottom, 0.0235, points[points.size() - 2 * kStagesAtAnEnd + 1]}};
  for (const auto& e : ends) {
    const SquareView shown = EndView(view, e.end);
    // A side under 0.9 is what makes an end view a close-up rather than nearly the whole diagram.
    EXPECT_LT(shown.Side(), 0.9);
    EXPECT_DOUBLE_EQ(shown.x.Width(), shown.y.Width());
    EXPECT_TRUE(shown.x.Contains(e.corner) && shown.y.Contains(e.corner));
    EXPECT_TRUE(shown.x.Contains(e.stage.x) && shown.y.Contains(e.stage.y));
  }
  // With no staircase there is nothing to frame, so the bottom end falls back to the fixed square
  // [0, 0.1] × [0, 0.1].
  ColumnView none = view;
  none.staircase.reset();
  ExpectSquare(EndView(none, DiagramEnd::Bottom), {{0, 0.1}, {0, 0.1}}, "no staircase");
}

TEST(DiagramScaleTest, CaptionNamesDesignQAndCount) {
  const StageCalculation c = ComputeStageCalculation(testing::WorkedExample(), ".");
  ColumnView view = ComputeColumnView(c, 0.5, EquilibriumChoice::AlongColumn);
  // This set count is rounded to two decimals in the caption, 11.6251 → 11,63, and printed with
  // the "," separator passed to DiagramCaption, as are αd, Rmin and q.
  view.nStepped = 11.6251;
  const std::string caption = DiagramCaption(c.quantities, view, ",");
  EXPECT_TRUE(caption.starts_with("设计 (design): αd = 2,46;")) << caption;
  EXPECT_TRUE(caption.ends_with("; Rmin = 2,11; q = 0,5; 逐板 (stepped) N = 11,63")) << caption;
  view.nStepped.reset();
  EXPECT_TRUE(DiagramCaption(c.quantities, view, ",").ends_with("N = — (无 none)"));
  // The digits are counted from U+0660, so 140 is written U+0661 U+0664 U+0660.
  EXPECT_EQ(StageNumberText(140, NumberConventions("\u066B", U'\u0660', "-")),
            "\u0661\u0664\u0660");
}

}  // namespace
}  // namespace stagecalc
