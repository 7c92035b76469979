// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <vector>

namespace stagecalc {

// Axis ticks at "nice" steps (1, 2 or 5 times a power of ten): at most
// `maxCount` of them, the first at or below `low` and the last at or above
// `high`, so the axis runs from tick to tick.
struct Ticks {
  double step = 1;
  std::vector<double> values;  // each the double nearest its decimal (0.3, not 0.1 × 3)
  double First() const { return values.front(); }
  double Last() const { return values.back(); }
};
Ticks NiceTicks(double low, double high, int maxCount);

// A linear map from values to pixels; pixels may run the other way (a y axis).
class LinearMap {
 public:
  LinearMap(double value0, double value1, double pixel0, double pixel1);
  double ToPixel(double value) const { return pixel0_ + (value - value0_) * scale_; }
  double ToValue(double pixel) const { return value0_ + (pixel - pixel0_) / scale_; }

 private:
  double value0_, pixel0_, scale_;
};

}  // namespace stagecalc
