// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <vector>

namespace stagecalc {

// Axis ticks at "nice" steps (1, 2 or 5 times a power of ten): at most
// `maxCount` of them, the first at or below `low` and the last at or above
// `high`, so the axis runs from tick to tick. Between them, minor ticks divide
// each step in five (in four for a step of 2 × 10^k), so they fall on round
// values too: 0.2 between ticks 1 apart, 0.5 between ticks 2 apart.
struct Ticks {
  double step = 1;
  std::vector<double> values;  // each the double nearest its decimal (0.3, not 0.1 × 3)
  std::vector<double> minor;   // from the first tick to the last, none on a tick
  double First() const { return values.front(); }
  double Last() const { return values.back(); }
};
Ticks NiceTicks(double low, double high, int maxCount);

// A closed interval of values on an axis.
struct AxisRange {
  double low = 0, high = 1;
  double Width() const { return high - low; }
  bool Contains(double value) const { return value >= low && value <= high; }
  friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

// A shown range is never narrower than a billionth of its magnitude: millions
// of doubles wide at any size (R/Rmin near 1e32 too), so each pixel of even a
// large figure reads its own value, and ticks written to 15 digits differ.
inline constexpr double kLeastRelativeWidth = 1e-9;

// The least width a range about `at` may be shown with: `leastWidth`, or
// kLeastRelativeWidth of its magnitude where that is wider; never zero.
double LeastWidthAt(double at, double leastWidth);

// `range` as it can be shown: finite, ordered, at least LeastWidthAt its
// magnitude (widened about its middle), no wider than `limits` and moved, not
// squeezed, into them. Every range a chart shows passes through here, so no
// axis collapses whatever the keys, the wheel or the numbers ask.
AxisRange Resolvable(AxisRange range, double leastWidth, AxisRange limits);
AxisRange Resolvable(AxisRange range, double leastWidth);

// The R/Rmin axis a trade-off chart opens on, where reflux is chosen: from 1
// to about max(2, 1.5 × the design's R/Rmin), up to the tick at or above it,
// but no further than `whole` (the whole computed range) asks for.
AxisRange DefaultRefluxRatioRange(double designRatio, AxisRange whole, int maxTicks);

// `range` from its low end up to its tick at or above its high end.
AxisRange ToTick(AxisRange range, int maxTicks);

// `view` scaled by `factor` (below 1 zooms in) about `anchor`, which keeps its
// place on the axis; then moved, not squeezed, back into `limits`, and never
// narrower than LeastWidthAt(anchor, minWidth) nor wider than `limits`.
AxisRange ZoomRange(AxisRange view, double anchor, double factor, AxisRange limits,
                    double minWidth);

// `view` moved by the least that brings `value` into it, its width kept, but
// never narrower than LeastWidthAt(value, leastWidth): a view of width 5 taken
// out to 1e32 keeps a width that numbers there can show.
AxisRange PanToInclude(AxisRange view, double value, double leastWidth = 0);

// A grid step of 1, 2 or 5 × 10^exponent: the ticks', and the keys' and the
// cursor's, so that every value they land on is a short decimal.
struct GridStep {
  int mantissa = 1;  // 1, 2 or 5
  int exponent = 0;
  double Value() const;  // the double nearest the decimal
  GridStep Times10() const { return {mantissa, exponent + 1}; }
  friend bool operator==(const GridStep&, const GridStep&) = default;
};
// The coarsest grid step no coarser than `resolution` (> 0, finite).
GridStep StepNoCoarserThan(double resolution);
// The coarser of two steps.
GridStep Coarser(GridStep a, GridStep b);
// `value` on the grid of `step`, the nearest; the double nearest its decimal.
// A value too large for the grid to hold as a count of steps stays as it is.
double RoundToStep(double value, GridStep step);
// `steps` steps (negative: down) of `step` from `value`, landing on multiples
// of it: from 1.663 one step of 0.01 up is 1.67, down 1.66.
double StepOnGrid(double value, int steps, GridStep step);

// `steps` steps (negative: down) of 10^-decimals from `value`, landing on
// multiples of it: 1.66 and 1.663 both step up to 1.67, 1.663 down to 1.66.
// The result is the double nearest its decimal.
double StepOnDecimalGrid(double value, int steps, int decimals);

// `value` rounded to the coarsest grid of 1, 2 or 5 × 10^k no coarser than
// `resolution` (what one pixel spans): what a pointer there can mean, written
// in as few digits as it deserves. The result is the double nearest its decimal.
double RoundToResolution(double value, double resolution);

// A linear map from values to pixels; pixels may run the other way (a y axis).
// Total: values that span nothing are first made Resolvable, and pixels that
// span nothing map every value to `pixel0` and every pixel back to the
// first value, so no span gives an infinite or NaN coordinate.
class LinearMap {
 public:
  LinearMap(double value0, double value1, double pixel0, double pixel1);
  double ToPixel(double value) const { return pixel0_ + (value - value0_) * scale_; }
  double ToValue(double pixel) const { return value0_ + (pixel - pixel0_) * inverse_; }

 private:
  double value0_, pixel0_, scale_, inverse_;
};

// A rectangle on the chart, in pixels.
struct PixelBox {
  double left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PixelBox&) const = default;
};

// The largest square inside `box`, centred in it: the plot of a diagram whose
// two axes share one scale (the x–y diagram, whose diagonal runs at 45°).
PixelBox CentredSquare(const PixelBox& box);

}  // namespace stagecalc
