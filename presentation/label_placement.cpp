// SPDX-License-Identifier: Apache-2.0
#include "presentation/label_placement.h"

#include <algorithm>
#include <utility>

namespace stagecalc {
namespace {

// The inequalities are strict, so a point on an edge is not inside.
bool Inside(const PixelBox& box, PixelPoint p) {
  return p.x > box.left && p.x < box.left + box.width && p.y > box.top &&
         p.y < box.top + box.height;
}

// Whether the segment from `a` to `b` passes through the box's inside (Liang–Barsky).
bool SegmentCrosses(const PixelBox& box, PixelPoint a, PixelPoint b) {
  // An endpoint inside settles the question. This also covers a segment lying wholly inside the
  // box.
  if (Inside(box, a) || Inside(box, b)) return true;
  // The segment is a + t·(b − a) for t from 0 to 1. Each side gives the condition p·t ≤ q: where p
  // < 0 the segment enters across that side, and where p > 0 it leaves. Example: box (0, 0, 10,
  // 10), a = (−5, 5), b = (15, 5). The segment enters at t = 0.25 and leaves at t = 0.75, so it
  // crosses.
  const double dx = b.x - a.x, dy = b.y - a.y;
  double enter = 0, leave = 1;
  const std::pair<double, double> sides[] = {{-dx, a.x - box.left},
                                             {dx, box.left + box.width - a.x},
                                             {-dy, a.y - box.top},
                                             {dy, box.top + box.height - a.y}};
  for (const auto& [p, q] : sides) {
    if (p == 0) {
      if (q <= 0) return false;  // parallel to this side and outside it (or along it)
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    // Equality also counts as a miss, so a segment that only grazes a corner or an edge does not
    // cross.
    if (enter >= leave) return false;
  }
  return true;
}

}  // namespace

bool Overlaps(const PixelBox& a, const PixelBox& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// A one-point line is tested as a point. An empty line has no segments and never crosses.
bool Crosses(const PixelBox& box, std::span<const PixelPoint> line) {
  if (line.size() == 1) return Inside(box, line.front());
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (SegmentCrosses(box, line[i - 1], line[i])) return true;
  }
  return false;
}

PixelBox KeptInside(PixelBox box, const PixelBox& plot) {
  // min is applied before max, so when the box is wider than the plot, the max puts it at
  // plot.left. With plot left 0, width 100, a box at left 90 with width 20 moves to min(90, 80) =
  // 80.
  box.left = std::max(plot.left, std::min(box.left, plot.left + plot.width - box.width));
  box.top = std::max(plot.top, std::min(box.top, plot.top + plot.height - box.height));
  return box;
}

std::optional<PixelBox> FirstFreeBox(std::span<const PixelBox> candidates, const PixelBox& plot,
                                     std::span<const PixelBox> taken,
                                     std::span<const Polyline> lines) {
  for (const PixelBox& candidate : candidates) {
    // The box is clamped before it is tested, and the clamped box is what gets returned.
    const PixelBox box = KeptInside(candidate, plot);
    const auto onBox = [&](const PixelBox& other) { return Overlaps(box, other); };
    const auto onLine = [&](const Polyline& line) { return Crosses(box, line); };
    if (std::ranges::none_of(taken, onBox) && std::ranges::none_of(lines, onLine)) return box;
  }
  return std::nullopt;
}

std::optional<PixelBox> LegendPlace(double width, double height, const PixelBox& plot, double gap,
                                    std::span<const PixelBox> taken,
                                    std::span<const Polyline> lines) {
  // The box with its gap around it must lie within the plot.
  const double w = width + 2 * gap, h = height + 2 * gap;
  // The negated test also rejects a NaN size.
  if (!(w <= plot.width && h <= plot.height)) return std::nullopt;
  // `right` and `bottom` are the last left and top edges at which the padded box still fits.
  const double left = plot.left, right = plot.left + plot.width - w;
  const double top = plot.top, bottom = plot.top + plot.height - h;
  std::vector<PixelBox> candidates = {
      {right, bottom, w, h}, {right, top, w, h}, {left, bottom, w, h}, {left, top, w, h}};
  // The grid's step: a quarter of the legend's height, so a free gap of about
  // the legend's size between two curves is found.
  const double step = std::max(1.0, height / 4);
  std::vector<PixelBox> grid;
  // Each coordinate is clamped to its last value, so the last row and column sit exactly on the
  // far edge. With top 0, bottom 10 and step 4, y takes 0, 4, 8 and 10.
  for (double y = top;; y = std::min(y + step, bottom)) {
    for (double x = left;; x = std::min(x + step, right)) {
      grid.push_back({x, y, w, h});
      if (x >= right) break;
    }
    if (y >= bottom) break;
  }
  // The sum of the distances to the nearest vertical and the nearest horizontal edge. It is 0 at
  // every corner.
  const auto fromCorner = [&](const PixelBox& b) {
    return std::min(b.left - left, right - b.left) + std::min(b.top - top, bottom - b.top);
  };
  // A stable sort keeps row-by-row order among places at equal distance.
  std::ranges::stable_sort(grid, {}, fromCorner);
  candidates.insert(candidates.end(), grid.begin(), grid.end());
  const std::optional<PixelBox> free = FirstFreeBox(candidates, plot, taken, lines);
  if (!free) return std::nullopt;
  // The found box is padded, so it is moved in by the gap and given back its unpadded size.
  return PixelBox{free->left + gap, free->top + gap, width, height};
}

int NextOneTwoFive(int k) {
  int power = 1;
  while (power * 10 <= k) power *= 10;
  const int leading = k / power;
  return leading < 2 ? 2 * power : leading < 5 ? 5 * power : 10 * power;
}

ThinnedLabels ThinEvenly(std::span<const std::optional<PixelBox>> wanted, const PixelBox& plot,
                         std::span<const PixelBox> taken) {
  // Each label where it would stand, kept inside the plot; those on a taken box never fit.
  std::vector<ThinnedLabel> candidates;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (!wanted[i]) continue;
    const PixelBox box = KeptInside(*wanted[i], plot);
    const auto onBox = [&](const PixelBox& other) { return Overlaps(box, other); };
    if (std::ranges::none_of(taken, onBox)) {
      // Labels are numbered from 1, so wanted[0] is label 1.
      candidates.push_back({.number = static_cast<int>(i) + 1, .box = box});
    }
  }
  const int count = static_cast<int>(wanted.size());
  // `every` steps through 1, 2, 5, 10 and so on.
  for (int every = 1;; every = NextOneTwoFive(every)) {
    ThinnedLabels thinned{.every = every, .labels = {}};
    for (const ThinnedLabel& label : candidates) {
      // Only labels whose number is a multiple of `every` are kept.
      if (label.number % every == 0) thinned.labels.push_back(label);
    }
    bool apart = true;
    for (std::size_t i = 0; apart && i < thinned.labels.size(); ++i) {
      for (std::size_t j = i + 1; apart && j < thinned.labels.size(); ++j) {
        apart = !Overlaps(thinned.labels[i].box, thinned.labels[j].box);
      }
    }
    // Once `every` exceeds `count`, no label number is a multiple of it, so the list is empty and
    // the loop ends. With 4 labels that overlap at every = 1 and 2, `every` = 5 returns no labels.
    if (apart || every > count) return thinned;
  }
}

}  // namespace stagecalc
