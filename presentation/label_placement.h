// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "presentation/chart_scale.h"

namespace stagecalc {

// Where a chart's labels go: free of each other, of the lines drawn and inside
// the plot. Boxes and lines in pixels; the chart measures its texts, this
// decides. No Qt, so every rule is tested on tables of boxes.

struct PixelPoint {
  double x = 0, y = 0;
};
using Polyline = std::vector<PixelPoint>;

// Whether two boxes share more than an edge.
bool Overlaps(const PixelBox& a, const PixelBox& b);
// Whether any segment of `line` passes through `box`.
bool Crosses(const PixelBox& box, std::span<const PixelPoint> line);
// `box` moved by the least that brings it inside `plot`; one larger than the
// plot keeps its top left corner there.
PixelBox KeptInside(PixelBox box, const PixelBox& plot);

// The first of `candidates`, each kept inside `plot`, that overlaps none of
// `taken` and that no line of `lines` crosses; nullopt when none is free.
std::optional<PixelBox> FirstFreeBox(std::span<const PixelBox> candidates, const PixelBox& plot,
                                     std::span<const PixelBox> taken,
                                     std::span<const Polyline> lines = {});

// Where a legend `width` × `height` goes inside `plot`: `gap` in from its edges,
// `gap` clear of every line of `lines` and box of `taken`. The corners first
// (bottom right, top right, bottom left, top left), then places on a grid
// across the plot, the nearest a corner first, so that it keeps to the edges;
// nullopt when none is free, and the chart sets it outside the plot.
std::optional<PixelBox> LegendPlace(double width, double height, const PixelBox& plot, double gap,
                                    std::span<const PixelBox> taken,
                                    std::span<const Polyline> lines);

// Labels numbered 1 to n (stages), thinned evenly: every k-th of them, k the
// least of 1, 2, 5, 10, 20, 50, … at which no two overlap. A label kept inside
// the plot that lands on a box of `taken` (another label: the feed's, the
// pinch's, the axis's) is left out whatever k is, and does not make k larger.
struct ThinnedLabel {
  int number = 0;
  PixelBox box;
  friend bool operator==(const ThinnedLabel&, const ThinnedLabel&) = default;
};
struct ThinnedLabels {
  int every = 1;
  std::vector<ThinnedLabel> labels;  // in increasing number
};
// wanted[i]: the box label i + 1 would take, nullopt where it is not shown
// (out of view, or named by a label of its own).
ThinnedLabels ThinEvenly(std::span<const std::optional<PixelBox>> wanted, const PixelBox& plot,
                         std::span<const PixelBox> taken);

// The next of 1, 2, 5, 10, 20, 50, … after `k`.
int NextOneTwoFive(int k);

}  // namespace stagecalc
