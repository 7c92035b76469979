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

AxisRange ZoomRange(AxisRange view, double anchor, double factor, AxisRange limits,
                    double minWidth) {
  const double width =
      std::clamp(view.Width() * factor, std::min(minWidth, limits.Width()), limits.Width());
  AxisRange zoomed;
  zoomed.low = anchor - (anchor - view.low) * (width / view.Width());
  // At the limits' own width, limits.high − width may round below limits.low.
  zoomed.low = std::clamp(zoomed.low, limits.low, std::max(limits.low, limits.high - width));
  zoomed.high = zoomed.low + width;
  return zoomed;
}

AxisRange PanToInclude(AxisRange view, double value) {
  // Far out (R/Rmin of 1e29) a narrow view's width is below one step of the
  // doubles there; it keeps that one step rather than collapsing to a point.
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (value < view.low)
    return {value, std::max(value + view.Width(), std::nextafter(value, kInfinity))};
  if (value > view.high) {
    return {std::min(value - view.Width(), std::nextafter(value, -kInfinity)), value};
  }
  return view;
}

double StepOnDecimalGrid(double value, int steps, int decimals) {
  assert(decimals >= 0 && decimals <= 22);  // 10^decimals exact
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  const double nearest = std::round(scaled);
  // Within rounding of a grid value (1.66 × 100 is 165.99999999999997), it is on it.
  const bool onGrid = std::abs(scaled - nearest) <= 1e-9 * std::max(1.0, std::abs(scaled));
  const double from = onGrid ? nearest : steps > 0 ? std::floor(scaled) : std::ceil(scaled);
  return (from + steps) / scale;
}

double RoundToResolution(double value, double resolution) {
  assert(resolution > 0 && std::isfinite(resolution));
  int exponent = static_cast<int>(std::floor(std::log10(resolution)));
  int mantissa = 1;
  for (const int m : {5, 2, 1}) {
    if (Decimal(1, m, exponent) <= resolution) {
      mantissa = m;
      break;
    }
    if (m == 1) --exponent;  // log10 rounded up across a power of ten
  }
  const double step = Decimal(1, mantissa, exponent);
  // A grid finer than the doubles about the value (a view one double wide, far
  // out) has the value on it already; its count of steps would not fit an integer.
  if (!(std::abs(value / step) < 0x1p53)) return value;
  return Decimal(std::llround(value / step), mantissa, exponent);
}

LinearMap::LinearMap(double value0, double value1, double pixel0, double pixel1)
    : value0_(value0), pixel0_(pixel0), scale_((pixel1 - pixel0) / (value1 - value0)) {
  assert(value1 != value0);
}

PixelBox CentredSquare(const PixelBox& box) {
  const double side = std::max(0.0, std::min(box.width, box.height));
  return {.left = box.left + (box.width - side) / 2,
          .top = box.top + (box.height - side) / 2,
          .width = side,
          .height = side};
}

}  // namespace stagecalc
