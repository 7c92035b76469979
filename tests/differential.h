// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace stagecalc::testing {

// What the differential tests share, none of it the project's own code.

// splitmix64: the differential tests draw the same cases on every platform for
// a seed.
struct Random {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
  double Between(double a, double b) { return a + (b - a) * Uniform(); }
  double LogBetween(double a, double b) { return a * std::pow(b / a, Uniform()); }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
};

// A point a search probed, with the function's value there.
template <class Real>
struct Probe {
  Real x, f;
};

// Golden section for a local maximum of f on [l, r], `steps` rounds, no
// derivative: a brute force's refinement. Gives the two last points probed.
template <class Real, class F>
std::pair<Probe<Real>, Probe<Real>> GoldenSectionMaximum(F f, Real l, Real r, int steps) {
  const Real ratio = (std::sqrt(Real(5)) - 1) / 2;
  Real c = r - ratio * (r - l), e = l + ratio * (r - l);
  Real fc = f(c), fe = f(e);
  for (int k = 0; k < steps; ++k) {
    if (fc >= fe) {
      r = e, e = c, fe = fc;
      c = r - ratio * (r - l), fc = f(c);
    } else {
      l = c, c = e, fc = fe;
      e = l + ratio * (r - l), fe = f(e);
    }
  }
  return {{c, fc}, {e, fe}};
}

}  // namespace stagecalc::testing
