// SPDX-License-Identifier: Apache-2.0
#include "presentation/chart_scale.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace stagecalc {
namespace {

// k × mantissa × 10^exponent as the double nearest that decimal, read as a
// typed number is: from_chars rounds once, correctly, on every platform, where
// std::pow(10, n) need not be exact (MinGW's is an ulp off near 10^307).
double Decimal(long long k, int mantissa, int exponent) {
  char text[48];
  // One place kept back for the 'e' (the digits need at most 20 of them).
  char* end = std::to_chars(text, text + sizeof text - 1, k * mantissa).ptr;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, exponent).ptr;
  double value = 0;
  if (std::from_chars(text, end, value).ec == std::errc::result_out_of_range) {
    value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;  // beyond the doubles
    if (k * mantissa < 0) value = -value;
  }
  return value;
}

// The minor step under a major step of mantissa × 10^exponent, and how many
// minor steps make a major one.
struct MinorStep {
  int mantissa, exponent, perMajor;
};
MinorStep MinorStepUnder(int mantissa, int exponent) {
  switch (mantissa) {
    case 1:
      return {2, exponent - 1, 5};
    case 2:
      return {5, exponent - 1, 4};
    default:
      return {1, exponent, 5};
  }
}

}  // namespace

Ticks NiceTicks(double low, double high, int maxCount) {
  assert(maxCount >= 2 && std::isfinite(low) && std::isfinite(high));
  if (high < low) std::swap(low, high);
  if (high == low) {  // a flat range still gets an axis around it
    const double pad = low == 0 ? 1 : std::abs(low) / 10;
    low -= pad;
    high += pad;
  }
  // A few ulps apart, both ends would fall on one step and the steps' counts
  // beyond a long long.
  const AxisRange wide = Resolvable({low, high}, 0);
  low = wide.low;
  high = wide.high;
  const int startExponent = static_cast<int>(std::floor(std::log10((high - low) / maxCount)));
  for (int exponent = startExponent;; ++exponent) {
    for (const int mantissa : {1, 2, 5}) {
      const double step = Decimal(1, mantissa, exponent);
      const auto first = static_cast<long long>(std::floor(low / step));
      const auto last = static_cast<long long>(std::ceil(high / step));
      if (last - first + 1 > maxCount) continue;
      Ticks ticks{.step = step, .values = {}, .minor = {}};
      // Near the largest double the tick above `high` may not exist; the axis
      // then ends on the last one that does.
      for (long long k = first; k <= last; ++k) {
        const double value = Decimal(k, mantissa, exponent);
        if (!std::isfinite(value)) break;
        ticks.values.push_back(value);
      }
      const MinorStep minor = MinorStepUnder(mantissa, exponent);
      const long long lastMinor =
          first * minor.perMajor + (std::ssize(ticks.values) - 1) * minor.perMajor;
      for (long long j = first * minor.perMajor; j < lastMinor; ++j) {
        if (j % minor.perMajor != 0)
          ticks.minor.push_back(Decimal(j, minor.mantissa, minor.exponent));
      }
      return ticks;
    }
  }
}

AxisRange ToTick(AxisRange range, int maxTicks) {
  return {range.low, NiceTicks(range.low, range.high, maxTicks).Last()};
}

AxisRange DefaultRefluxRatioRange(double designRatio, AxisRange whole, int maxTicks) {
  constexpr double kLeast = 2, kBeyondDesign = 1.5;
  const double wanted = designRatio > 1 ? std::max(kLeast, kBeyondDesign * designRatio) : kLeast;
  return ToTick({whole.low, std::min(wanted, whole.high)}, maxTicks);
}

double LeastWidthAt(double at, double leastWidth) {
  // Never so narrow that a pixel's share overflows the scale of a map.
  constexpr double kTiniest = 1e-280;
  const double relative = kLeastRelativeWidth * std::abs(at);
  return std::max({leastWidth, std::isfinite(relative) ? relative : 0.0, kTiniest});
}

AxisRange Resolvable(AxisRange range, double leastWidth) {
  constexpr double kMax = std::numeric_limits<double>::max();
  double low = range.low, high = range.high;
  if (std::isnan(low)) low = std::isnan(high) ? 0 : high;
  if (std::isnan(high)) high = low;
  low = std::clamp(low, -kMax, kMax);
  high = std::clamp(high, -kMax, kMax);
  if (high < low) std::swap(low, high);
  const double least = LeastWidthAt(std::max(std::abs(low), std::abs(high)), leastWidth);
  if (!(high - low >= least)) {
    const double middle = low / 2 + high / 2;  // no overflow near the largest doubles
    low = middle - least / 2;
    high = low + least;
    if (high > kMax) {
      high = kMax;
      low = high - least;
    }
  }
  return {low, high};
}

AxisRange Resolvable(AxisRange range, double leastWidth, AxisRange limits) {
  limits = Resolvable(limits, leastWidth);
  range = Resolvable(range, leastWidth);
  const double width = range.Width();
  if (!(width < limits.Width())) return limits;
  if (range.low < limits.low) return {limits.low, std::min(limits.high, limits.low + width)};
  if (range.high > limits.high) return {std::max(limits.low, limits.high - width), limits.high};
  return range;
}

AxisRange ZoomRange(AxisRange view, double anchor, double factor, AxisRange limits,
                    double minWidth) {
  view = Resolvable(view, minWidth);
  const double width = std::max(view.Width() * factor, LeastWidthAt(anchor, minWidth));
  const double low = anchor - (anchor - view.low) * (width / view.Width());
  return Resolvable({low, low + width}, minWidth, limits);
}

AxisRange PanToInclude(AxisRange view, double value, double leastWidth) {
  const double width = std::max(view.Width(), LeastWidthAt(value, leastWidth));
  if (value < view.low) return {value, value + width};
  if (value > view.high) return {value - width, value};
  return Resolvable(view, leastWidth);
}

double GridStep::Value() const {
  return Decimal(1, mantissa, exponent);
}

GridStep StepNoCoarserThan(double resolution) {
  assert(resolution > 0 && std::isfinite(resolution));
  int exponent = static_cast<int>(std::floor(std::log10(resolution)));
  for (;; --exponent) {  // log10 may round up across a power of ten: once more below
    for (const int mantissa : {5, 2, 1}) {
      if (Decimal(1, mantissa, exponent) <= resolution) return {mantissa, exponent};
    }
  }
}

GridStep Coarser(GridStep a, GridStep b) {
  return a.Value() >= b.Value() ? a : b;
}

namespace {
// Beyond this many steps from zero a grid's count is no longer exact in a double.
constexpr double kMostSteps = 0x1p52;
}  // namespace

double RoundToStep(double value, GridStep step) {
  const double count = std::round(value / step.Value());
  if (!(std::abs(count) < kMostSteps)) return value;
  return Decimal(static_cast<long long>(count), step.mantissa, step.exponent);
}

double StepOnGrid(double value, int steps, GridStep step) {
  const double scaled = value / step.Value();
  if (!(std::abs(scaled) < kMostSteps)) return value;
  const double nearest = std::round(scaled);
  // Within rounding of a grid value (1.66 / 0.01 is 166.00000000000003), it is on it.
  const double slack = std::min(0.25, 1e-9 * std::max(1.0, std::abs(scaled)));
  const bool onGrid = std::abs(scaled - nearest) <= slack;
  const double from = onGrid ? nearest : steps > 0 ? std::floor(scaled) : std::ceil(scaled);
  return Decimal(static_cast<long long>(from) + steps, step.mantissa, step.exponent);
}

double StepOnDecimalGrid(double value, int steps, int decimals) {
  return StepOnGrid(value, steps, GridStep{.mantissa = 1, .exponent = -decimals});
}

double RoundToResolution(double value, double resolution) {
  return RoundToStep(value, StepNoCoarserThan(resolution));
}

LinearMap::LinearMap(double value0, double value1, double pixel0, double pixel1) : pixel0_(pixel0) {
  if (!(value1 != value0)) {  // spans nothing (or NaN): the least span about it
    const AxisRange wide = Resolvable({value0, value1}, 0);
    value0 = wide.low;
    value1 = wide.high;
  }
  value0_ = value0;
  const double values = value1 - value0, pixels = pixel1 - pixel0;
  scale_ = pixels / values;
  inverse_ = pixels != 0 ? values / pixels : 0;
  if (!std::isfinite(scale_)) scale_ = 0;
  if (!std::isfinite(inverse_)) inverse_ = 0;
}

PixelBox CentredSquare(const PixelBox& box) {
  const double side = std::max(0.0, std::min(box.width, box.height));
  return {.left = box.left + (box.width - side) / 2,
          .top = box.top + (box.height - side) / 2,
          .width = side,
          .height = side};
}

}  // namespace stagecalc
