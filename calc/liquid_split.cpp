// SPDX-License-Identifier: Apache-2.0
#include "calc/liquid_split.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "calc/vapour_pressure.h"

namespace stagecalc {
namespace {

// One grid serves the convex hull of the Gibbs energy of mixing and the
// tangent-plane test: uniform in steps of 1/1000, plus points 10^-k from each
// end, k = 3.25 … 12 in quarters, where a nearly pure phase lies. A split
// narrower than a step would not matter to a column.
constexpr int kUniformGrid = 1000;
constexpr double kTangentTolerance = -1e-9;
// A hull edge bridges a split where the Gibbs energy it skips rises this far above it.
constexpr double kBridgeHeight = 1e-12;
constexpr int kMaxBisections = 200;
constexpr int kMaxOuterSteps = 200;
constexpr int kMaxThreePhaseSteps = 100;
constexpr double kMaxTemperatureStep = 10;  // K
constexpr double kTemperatureTolerance = 1e-10;

const std::vector<double>& Grid() {
  static const std::vector<double> grid = [] {
    std::vector<double> xs;
    for (int i = 1; i < kUniformGrid; ++i) xs.push_back(static_cast<double>(i) / kUniformGrid);
    for (int quarter = 13; quarter <= 48; ++quarter) {
      const double z = std::pow(10.0, -quarter / 4.0);
      xs.push_back(z);
      xs.push_back(1 - z);
    }
    std::ranges::sort(xs);
    return xs;
  }();
  return grid;
}

// A hull edge over a split: its two vertices, as indices into the grid.
struct Bridge {
  std::size_t lean;
  std::size_t rich;
};

struct LnActivities {
  double a1;
  double a2;
};

LnActivities Activities(const NrtlParameters& p, double x, double kelvin) {
  const LnActivityCoefficients g = NrtlLnActivity(p, x, kelvin);
  return {std::log(x) + g.ln1, std::log1p(-x) + g.ln2};
}

// Bisection for the x in (lo, hi) where `above(x)` turns from false to true, to
// the last bits of x; the ends themselves are never evaluated (ln x is −∞ at 0).
template <class Above>
double Bisect(double lo, double hi, Above above) {
  for (int step = 0; step < kMaxBisections; ++step) {
    const double mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi || hi - lo <= 1e-17 * hi) break;
    (above(mid) ? hi : lo) = mid;
  }
  return lo + (hi - lo) / 2;
}

// The least tangent-plane distance over the grid, from the activities at x; it
// stops at the first distance below `enough`, which already decides stability.
std::optional<double> LeastDistance(const NrtlParameters& p, LnActivities at, double kelvin,
                                    double enough) {
  double least = 0;
  bool any = false;
  const auto visit = [&](double z) {
    const LnActivities trial = Activities(p, z, kelvin);
    const double d = z * (trial.a1 - at.a1) + (1 - z) * (trial.a2 - at.a2);
    if (!std::isfinite(d)) return false;
    least = any ? std::min(least, d) : d;
    any = true;
    return least < enough;
  };
  for (const double z : Grid()) {
    if (visit(z)) return least;
  }
  if (!any) return std::nullopt;
  return least;
}

}  // namespace

std::optional<double> TangentPlaneDistance(const NrtlParameters& p, double x, double kelvin) {
  if (x <= 0 || x >= 1) return 0.0;
  const LnActivities at = Activities(p, x, kelvin);
  if (!std::isfinite(at.a1) || !std::isfinite(at.a2)) return std::nullopt;
  return LeastDistance(p, at, kelvin, -HUGE_VAL);
}

bool TangentPlaneStable(const NrtlParameters& p, double x, double kelvin) {
  if (x <= 0 || x >= 1) return true;
  const LnActivities at = Activities(p, x, kelvin);
  if (!std::isfinite(at.a1) || !std::isfinite(at.a2)) return true;
  const std::optional<double> d = LeastDistance(p, at, kelvin, kTangentTolerance);
  return !d || *d >= kTangentTolerance;
}

namespace {

// The edges of the lower convex hull of g(x)/RT = x ln a1 + (1 − x) ln a2 on the
// grid that pass beneath it: one per split.
std::variant<std::vector<Bridge>, SplitFailure> Bridges(const NrtlParameters& p, double kelvin) {
  const std::vector<double>& xs = Grid();
  std::vector<double> g;
  g.reserve(xs.size());
  for (const double x : xs) {
    const LnActivities a = Activities(p, x, kelvin);
    g.push_back(x * a.a1 + (1 - x) * a.a2);
    if (!std::isfinite(g.back())) return SplitFailure::ActivityNotFinite;
  }
  // The lower convex hull, by Andrew's monotone chain over the sorted grid.
  std::vector<std::size_t> hull;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    while (hull.size() >= 2) {
      const std::size_t i = hull[hull.size() - 2];
      const std::size_t j = hull.back();
      if ((xs[j] - xs[i]) * (g[k] - g[i]) - (g[j] - g[i]) * (xs[k] - xs[i]) > 0) break;
      hull.pop_back();
    }
    hull.push_back(k);
  }
  std::vector<Bridge> bridges;
  for (std::size_t h = 1; h < hull.size(); ++h) {
    const std::size_t i = hull[h - 1];
    const std::size_t j = hull[h];
    double height = 0;
    for (std::size_t k = i + 1; k < j; ++k) {
      height = std::max(height, g[k] - g[i] - (g[j] - g[i]) * (xs[k] - xs[i]) / (xs[j] - xs[i]));
    }
    if (height > kBridgeHeight) bridges.push_back({i, j});
  }
  return bridges;
}

}  // namespace

SplitResult SolveLiquidSplit(const NrtlParameters& p, double kelvin, std::optional<double> near) {
  // Which split: the hull's bridges over the grid say where g(x) is not convex.
  auto found = Bridges(p, kelvin);
  if (const auto* failure = std::get_if<SplitFailure>(&found)) return *failure;
  const std::vector<Bridge>& bridges = std::get<std::vector<Bridge>>(found);
  if (bridges.empty()) return SplitFailure::Miscible;
  const std::vector<double>& xs = Grid();
  const auto distance = [&](const Bridge& b) {
    return near ? std::max({0.0, xs[b.lean] - *near, *near - xs[b.rich]})
                : xs[b.lean] - xs[b.rich];  // the widest first
  };
  const Bridge bridge = *std::ranges::min_element(
      bridges, [&](const Bridge& a, const Bridge& b) { return distance(a) < distance(b); });

  // Its unstable region [s1, s2]: the first and last grid points under it where ln a1 falls.
  const auto falls = [&](double x) { return NrtlActivitySlope(p, x, kelvin) <= 0; };
  std::size_t first = 0;
  std::size_t last = 0;
  for (std::size_t k = bridge.lean + 1; k < bridge.rich; ++k) {
    if (!falls(xs[k])) continue;
    if (first == 0) first = k;
    last = k;
  }
  if (first == 0) return SplitFailure::NoEqualArea;  // narrower than the grid's step
  const double s1 = Bisect(xs[first - 1], xs[first], falls);
  const double s2 = Bisect(xs[last], xs[last + 1], [&](double x) { return !falls(x); });
  // The stable branches reach one grid step beyond the hull's vertices, where g is convex.
  const double leanEnd = bridge.lean == 0 ? 0.0 : xs[bridge.lean - 1];
  const double richEnd = bridge.rich + 1 == xs.size() ? 1.0 : xs[bridge.rich + 1];

  const auto lnA1 = [&](double x) { return Activities(p, x, kelvin).a1; };
  // Each stable branch read backwards: the x with ln a1(x) = a.
  const auto lean = [&](double a) {
    return Bisect(leanEnd, s1, [&](double x) { return lnA1(x) >= a; });
  };
  const auto rich = [&](double a) {
    return Bisect(s2, richEnd, [&](double x) { return lnA1(x) >= a; });
  };
  const auto mismatch = [&](double a) {
    return Activities(p, lean(a), kelvin).a2 - Activities(p, rich(a), kelvin).a2;
  };
  // The activities both branches reach (ln a1 = 0 at the pure liquid).
  double lo = std::max(lnA1(s2), leanEnd == 0 ? -HUGE_VAL : lnA1(leanEnd));
  double hi = std::min(lnA1(s1), richEnd == 1 ? 0.0 : lnA1(richEnd));
  if (!std::isfinite(lo) || !std::isfinite(hi)) return SplitFailure::ActivityNotFinite;
  if (!(lo < hi)) return SplitFailure::NoEqualArea;
  double flo = mismatch(lo);
  double fhi = mismatch(hi);
  if (!(flo < 0 && fhi > 0)) return SplitFailure::NoEqualArea;
  // Illinois regula falsi on a: the mismatch rises with a and the bracket holds.
  int side = 0;
  for (int i = 0; i < kMaxOuterSteps && hi - lo > 4e-16 * std::max(1.0, std::abs(lo)); ++i) {
    double a = (lo * fhi - hi * flo) / (fhi - flo);
    if (!(a > lo && a < hi)) a = lo + (hi - lo) / 2;
    const double fa = mismatch(a);
    if (fa == 0) {
      lo = hi = a;
      break;
    }
    if (!std::isfinite(fa)) return SplitFailure::ActivityNotFinite;
    if (fa > 0) {
      hi = a;
      fhi = fa;
      if (side == -1) flo /= 2;
      side = -1;
    } else {
      lo = a;
      flo = fa;
      if (side == 1) fhi /= 2;
      side = 1;
    }
  }
  const double a = std::abs(flo) < std::abs(fhi) ? lo : hi;
  const LiquidSplit split{lean(a), rich(a)};
  if (!(split.lean > 0 && split.lean < split.rich && split.rich < 1)) {
    return SplitFailure::NoEqualArea;
  }
  if (!TangentPlaneStable(p, split.lean, kelvin)) return SplitFailure::FailsTangentPlaneTest;
  return split;
}

ThreePhaseResult SolveThreePhasePoint(const BinaryPair& pair, double pascals, double startKelvin,
                                      double x) {
  const auto* nrtl = std::get_if<NrtlParameters>(&pair.liquid);
  if (nrtl == nullptr) return SplitFailure::Miscible;
  if (!(pascals > 0) || !std::isfinite(pascals) || !std::isfinite(startKelvin)) {
    return SplitFailure::NoThreePhasePoint;
  }
  struct Trial {
    ThreePhasePoint point;
    double residual = 0;  // ln(bubble pressure / P)
    double slope = 0;     // d ln(bubble pressure)/dT with the activities held fixed
  };
  // The split followed from one temperature to the next by the middle of the last.
  double near = x;
  const auto evaluate = [&](double kelvin) -> std::variant<Trial, SplitFailure> {
    const SplitResult s = SolveLiquidSplit(*nrtl, kelvin, near);
    if (const auto* failure = std::get_if<SplitFailure>(&s)) return *failure;
    const LiquidSplit split = std::get<LiquidSplit>(s);
    const auto p1 = AntoineVapourPressure(pair.light, kelvin);
    const auto p2 = AntoineVapourPressure(pair.heavy, kelvin);
    if (!p1 || !p2) return SplitFailure::NoThreePhasePoint;
    const ActivityCoefficients g = NrtlActivity(*nrtl, split.lean, kelvin);
    const double light = split.lean * g.gamma1 * p1->pascals;
    const double heavy = (1 - split.lean) * g.gamma2 * p2->pascals;
    const double y = light / (light + heavy);
    const auto dLn = [&](const AntoineConstants& k) {
      const double shifted = kelvin + k.c;
      return std::numbers::ln10 * k.b / (shifted * shifted);
    };
    Trial t{.point = {split, kelvin, y},
            .residual = std::log((light + heavy) / pascals),
            .slope = y * dLn(pair.light) + (1 - y) * dLn(pair.heavy)};
    if (!std::isfinite(t.residual) || !(t.slope > 0)) return SplitFailure::ActivityNotFinite;
    return t;
  };

  auto first = evaluate(startKelvin);
  if (const auto* failure = std::get_if<SplitFailure>(&first)) return *failure;
  Trial good = std::get<Trial>(first);
  // The bubble pressure rises with T: keep the temperatures known to lie below and above.
  double below = 0;
  double above = HUGE_VAL;
  for (int i = 0; i < kMaxThreePhaseSteps; ++i) {
    (good.residual < 0 ? below : above) = good.point.temperature;
    if (good.residual == 0) return good.point;
    const double step =
        std::clamp(-good.residual / good.slope, -kMaxTemperatureStep, kMaxTemperatureStep);
    if (std::abs(step) < kTemperatureTolerance) return good.point;
    double next = good.point.temperature + step;
    // Newton heads for the side not yet seen, so leaving the bracket means both are known.
    if (!(next > below && next < above)) {
      if (!std::isfinite(above) || !(below > 0)) return SplitFailure::NotConverged;
      next = below + (above - below) / 2;
    }
    auto trial = evaluate(next);
    // No split there (past the critical solution temperature): come back halfway.
    while (std::holds_alternative<SplitFailure>(trial) &&
           std::abs(next - good.point.temperature) >= kTemperatureTolerance &&
           ++i < kMaxThreePhaseSteps) {
      next = good.point.temperature + (next - good.point.temperature) / 2;
      trial = evaluate(next);
    }
    if (const auto* failure = std::get_if<SplitFailure>(&trial)) {
      return *failure == SplitFailure::Miscible ? SplitFailure::NoThreePhasePoint : *failure;
    }
    good = std::get<Trial>(trial);
    near = (good.point.split.lean + good.point.split.rich) / 2;
  }
  return SplitFailure::NotConverged;
}

}  // namespace stagecalc
