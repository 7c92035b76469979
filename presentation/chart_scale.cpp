// SPDX-License-Identifier: Apache-2.0
#include "presentation/chart_scale.h"

#include <cassert>
#include <cmath>

namespace stagecalc {
namespace {

// k × mantissa × 10^exponent, formed so that the result is the double nearest
// the decimal: dividing by an exact power of ten rounds once.
double Decimal(long long k, int mantissa, int exponent) {
  const double whole = static_cast<double>(k * mantissa);
  return exponent >= 0 ? whole * std::pow(10.0, exponent) : whole / std::pow(10.0, -exponent);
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
      Ticks ticks{.step = step, .values = {}};
      for (long long k = first; k <= last; ++k)
        ticks.values.push_back(Decimal(k, mantissa, exponent));
      return ticks;
    }
  }
}

LinearMap::LinearMap(double value0, double value1, double pixel0, double pixel1)
    : value0_(value0), pixel0_(pixel0), scale_((pixel1 - pixel0) / (value1 - value0)) {
  assert(value1 != value0);
}

}  // namespace stagecalc
