// SPDX-License-Identifier: Apache-2.0
#include "presentation/diagram_scale.h"

#include <algorithm>

namespace stagecalc {
namespace {

constexpr AxisRange kUnit{0, 1};
constexpr double kEndMargin = 0.12;
constexpr double kCornerSide = 0.1;  // an end's view without a staircase

// A range of width `side` about `middle`, within the unit.
AxisRange Across(double middle, double side) {
  return Resolvable({middle - side / 2, middle + side / 2}, kLeastDiagramSide, kUnit);
}

}  // namespace

SquareView ZoomSquare(const SquareView& view, double ax, double ay, double factor) {
  return {ZoomRange(view.x, ax, factor, kUnit, kLeastDiagramSide),
          ZoomRange(view.y, ay, factor, kUnit, kLeastDiagramSide)};
}

SquareView PanSquare(const SquareView& view, double dx, double dy) {
  const auto moved = [](AxisRange r, double d) {
    return Resolvable({r.low + d, r.high + d}, kLeastDiagramSide, kUnit);
  };
  return {moved(view.x, dx), moved(view.y, dy)};
}

SquareView SquareAround(AxisRange x, AxisRange y, double margin) {
  const double side = std::max(x.Width(), y.Width()) * (1 + 2 * margin);
  return {Across(x.low / 2 + x.high / 2, side), Across(y.low / 2 + y.high / 2, side)};
}

SquareView EndView(const ColumnView& view, DiagramEnd end) {
  const Separation& s = view.separation;
  const double corner = end == DiagramEnd::Top ? s.xd : s.xw;
  if (!view.staircase || view.staircase->points.size() < 2) {
    return {Across(corner, kCornerSide), Across(corner, kCornerSide)};
  }
  // Stage n's corner is points[2n - 1]; the top's view runs from (xd, xd) to
  // stage kStagesAtAnEnd's, the bottom's from the last stages' to (xw, xw).
  const std::vector<DiagramPoint>& points = view.staircase->points;
  const std::size_t count = std::min(points.size(), std::size_t{2 * kStagesAtAnEnd});
  const auto first = end == DiagramEnd::Top ? points.begin() : points.end() - count;
  AxisRange x{corner, corner}, y{corner, corner};
  for (auto p = first; p != first + count; ++p) {
    x = {std::min(x.low, p->x), std::max(x.high, p->x)};
    y = {std::min(y.low, p->y), std::max(y.high, p->y)};
  }
  return SquareAround(x, y, kEndMargin);
}

}  // namespace stagecalc
