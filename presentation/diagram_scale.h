// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "calc/column_view.h"
#include "presentation/chart_scale.h"
#include "presentation/diagram_text.h"

namespace stagecalc {

// The part of the x–y diagram on show: a square, its two axes on one scale so
// the diagonal keeps its 45°, within the unit square. Every change passes
// through Resolvable, so neither axis collapses.
struct SquareView {
  AxisRange x{0, 1}, y{0, 1};
  double Side() const { return x.Width(); }
  friend bool operator==(const SquareView&, const SquareView&) = default;
};

// The narrowest the diagram zooms to: a ten-thousandth of the unit square,
// where the steps of a 1,000-stage staircase near its pinch still part.
inline constexpr double kLeastDiagramSide = 1e-4;

// `view` scaled by `factor` (below 1 zooms in) about the point (ax, ay),
// which keeps its place on the screen.
SquareView ZoomSquare(const SquareView& view, double ax, double ay, double factor);
// `view` moved by (dx, dy), its side kept, no further than the unit square's edges.
SquareView PanSquare(const SquareView& view, double dx, double dy);
// The least square about the box `x` × `y`, widened by `margin` of its side on
// each side, within the unit square.
SquareView SquareAround(AxisRange x, AxisRange y, double margin);

// How many stages an end's view takes in: enough to read the steps' shape,
// few enough that a 148-stage staircase parts into single steps.
inline constexpr int kStagesAtAnEnd = 6;
// The view of one end of the column magnified: the corner at (xd, xd) with the
// first kStagesAtAnEnd stages, or the one at (xw, xw) with the last; without a
// staircase, a tenth of the diagram about the corner.
SquareView EndView(const ColumnView& view, DiagramEnd end);

}  // namespace stagecalc
