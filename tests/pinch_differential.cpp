// SPDX-License-Identifier: Apache-2.0
// The minimum reflux against brute force: random designs (seeded), each solved
// by PinchMinimumReflux and by ComputeColumnView, and by a dense scan of the
// demand over [xw, xd] in long double with every local maximum refined.
// A result below the brute force's by more than 1e-9 (relative) is a missed
// pinch. Also checks that the implied q of each minimum gives it back.
//
//   pinch_differential [count [seed]]
//
// Exits non-zero when a pinch is missed or a round trip fails.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "calc/column_view.h"
#include "calc/equilibrium.h"
#include "calc/mccabe_thiele.h"
#include "tests/differential.h"

namespace stagecalc {
namespace {

using Real = long double;

constexpr double kTolerance = 1e-9;
// Reflux below this is compared absolutely: there the figures are differences
// of numbers near 1/w and keep only their absolute precision.
constexpr double kFloor = 1e-6;

using testing::Random;

enum Kind { kConstant, kVarying, kNarrow, kExtreme, kKinds };
const char* const kKindNames[kKinds] = {"constant α", "varying α", "narrow piece",
                                        "extreme purity"};

struct Design {
  Kind kind;
  double alphaD, alphaW, alphaF, xd, xf, xw, q;
};

Design Draw(Random& rnd, Kind kind) {
  Design d{};
  d.kind = kind;
  for (;;) {
    d.alphaD = rnd.LogBetween(1.02, 12);
    d.alphaW = rnd.LogBetween(1.02, 12);
    d.alphaF = rnd.LogBetween(1.02, 12);
    if (kind == kConstant) d.alphaW = d.alphaF = d.alphaD;
    d.xd = 1 - rnd.LogBetween(1e-4, 0.45);
    d.xw = rnd.LogBetween(1e-4, 0.45);
    if (kind == kExtreme) {
      const std::uint64_t which = rnd.Next() % 3;
      if (which != 1) d.xd = 1 - rnd.LogBetween(1e-10, 1e-8);
      if (which != 0) d.xw = rnd.LogBetween(1e-10, 1e-8);
    }
    // Half the feeds anywhere, half within a few scan cells of an end, where
    // a corner or a tangent is narrow.
    d.xf = rnd.Between(d.xw, d.xd);
    if (rnd.Uniform() < 0.5) {
      const double gap = (d.xd - d.xw) * rnd.LogBetween(1e-3, 0.3);
      d.xf = rnd.Uniform() < 0.5 ? d.xd - gap : d.xw + gap;
    }
    if (kind == kNarrow || (kind == kExtreme && rnd.Uniform() < 0.3)) {
      // A piece a hundredth of a 200-point scan cell wide, or narrower.
      const double width = (d.xd - d.xw) / 20000 * rnd.LogBetween(1e-3, 1);
      d.xf = rnd.Uniform() < 0.5 ? d.xd - width : d.xw + width;
    }
    const double u = rnd.Uniform();
    d.q = u < 0.1    ? 1.0
          : u < 0.2  ? 0.0
          : u < 0.3  ? (rnd.Uniform() < 0.5 ? -1 : 1) * rnd.LogBetween(2, 1e4)
          : u < 0.65 ? rnd.Between(-0.5, 1.5)
                     : rnd.Between(-3, 4);
    if (!(d.xw < d.xf && d.xf < d.xd)) continue;
    const Equilibrium e = kind == kConstant
                              ? Equilibrium(d.alphaD)
                              : Equilibrium(d.xw, d.alphaW, d.xf, d.alphaF, d.xd, d.alphaD);
    if (e.Rises()) return d;
  }
}

// ---- The brute-force model, in long double. A point is held as x and 1 − x,
// each built from an exact end and an offset, so that both stay precise.
struct P {
  Real x, z;
};

class Brute {
 public:
  explicit Brute(const Design& d)
      : d_(d), xd_{d.xd, 1 - Real(d.xd)}, xf_{d.xf, 1 - Real(d.xf)}, xw_{d.xw, 1 - Real(d.xw)} {}

  Real MinimumReflux() const {
    Real best = Rectifying(FirstCrossing());
    best = std::max(best, PieceMaximum(xw_, xf_));
    best = std::max(best, PieceMaximum(xf_, xd_));
    // The stripping vapour V′ = (R + 1)·D − (1 − q)·F is never negative.
    best = std::max(best, (1 - Real(d_.q)) * Minus(xd_, xw_) / Minus(xf_, xw_) - 1);
    return std::max(best, Real(0));
  }

 private:
  static Real Minus(P a, P b) { return a.x >= 0.5L && b.x >= 0.5L ? b.z - a.z : a.x - b.x; }
  Real Alpha(P p) const {
    if (Minus(p, xw_) <= 0) return d_.alphaW;
    if (Minus(p, xd_) >= 0) return d_.alphaD;
    if (Minus(p, xf_) < 0)
      return d_.alphaW + (d_.alphaF - Real(d_.alphaW)) * Minus(p, xw_) / Minus(xf_, xw_);
    return d_.alphaF + (d_.alphaD - Real(d_.alphaF)) * Minus(p, xf_) / Minus(xd_, xf_);
  }
  // y − x and 1 − y.
  void Curve(P p, Real& w, Real& yBar) const {
    const Real a = Alpha(p), denominator = 1 + (a - 1) * p.x;
    w = (a - 1) * p.x * p.z / denominator;
    yBar = p.z / denominator;
  }
  // The rectifying line from (xd, xd) through the point: (xd − y)/(y − x).
  Real Rectifying(P p) const {
    Real w, yBar;
    Curve(p, w, yBar);
    return (yBar - xd_.z) / w;
  }
  // The least reflux whose operating lines pass on or below the point: the
  // rectifying line's, or the stripping line's through the point and (xw, xw),
  // met by the rectifying line on the feed line.
  Real Demand(P p) const {
    Real w, yBar;
    Curve(p, w, yBar);
    const Real rectifying = (yBar - xd_.z) / w;
    const Real dx = Minus(p, xw_), dy = dx + w;
    const Real along = d_.q * dx + (1 - Real(d_.q)) * dy;
    Real stripping = -INFINITY;
    if (along > 0) {
      const Real u = Minus(xf_, xw_) / along;
      stripping = (Minus(xd_, xw_) - u * dy) / (u * w);
    }
    return std::min(rectifying, stripping);
  }
  Real Feed(P p) const {
    Real w, yBar;
    Curve(p, w, yBar);
    const Real dx = Minus(p, xf_);
    return d_.q * dx + (1 - Real(d_.q)) * (dx + w);
  }

  // 10^(−j/perDecade), from a table: the scans use a few hundred per design.
  static Real Decades(int j, int perDecade) {
    static const std::vector<Real> table = [] {
      std::vector<Real> powers(601 * 3);
      for (std::size_t k = 0; k < powers.size(); ++k) powers[k] = std::pow(Real(10), -Real(k) / 6);
      return powers;
    }();
    return table[static_cast<std::size_t>(j * (6 / perDecade))];
  }

  // Offsets from one end of a scan over a length, crowding that end down to
  // 1e-15 of it; with `even`, also evenly spaced over the nearer half.
  static std::vector<Real> Offsets(Real length, int even) {
    std::vector<Real> out;
    for (int i = 0; i <= even / 2; ++i) out.push_back(length * i / even);
    for (int j = 6; j <= 6 * 15; ++j) out.push_back(length * Decades(j, 6));
    return out;
  }

  // The largest demand on [a, b]: scanned from both ends, each local maximum
  // refined by golden section between its neighbours.
  Real PieceMaximum(P a, P b) const {
    const Real length = Minus(b, a);
    struct Sample {
      Real along;  // from a, for the order
      bool fromB;
      Real offset;
      Real demand;
    };
    std::vector<Sample> samples;
    for (const Real off : Offsets(length, 400)) {
      for (const bool fromB : {false, true}) {
        const P p = fromB ? P{b.x - off, b.z + off} : P{a.x + off, a.z - off};
        samples.push_back({fromB ? length - off : off, fromB, off, Demand(p)});
      }
    }
    std::sort(samples.begin(), samples.end(),
              [](const Sample& l, const Sample& r) { return l.along < r.along; });
    // Coincident samples would make a bracket of no width.
    samples.erase(std::unique(samples.begin(), samples.end(),
                              [&](const Sample& l, const Sample& r) {
                                return r.along - l.along <= 1e-12L * length;
                              }),
                  samples.end());
    Real best = -INFINITY;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      best = std::max(best, samples[i].demand);
      const std::size_t lo = i == 0 ? 0 : i - 1, hi = std::min(i + 1, samples.size() - 1);
      if (samples[i].demand < samples[lo].demand || samples[i].demand < samples[hi].demand) {
        continue;
      }
      // Golden section in the offset from the nearer end of the bracket.
      const bool fromB = samples[lo].along + samples[hi].along > length;
      const auto offsetOf = [&](const Sample& s) {
        return s.fromB == fromB ? s.offset : length - s.offset;
      };
      const auto at = [&](Real off) {
        return Demand(fromB ? P{b.x - off, b.z + off} : P{a.x + off, a.z - off});
      };
      const auto [c, e] =
          testing::GoldenSectionMaximum(at, offsetOf(samples[lo]), offsetOf(samples[hi]), 120);
      best = std::max({best, c.f, e.f});
    }
    return best;
  }

  // Up the feed line from (xf, xf): down in x for q < 1, up for q > 1. The
  // samples crowd xf and the far end (x → 0, or 1 − x → 0).
  P FirstCrossing() const {
    if (d_.q == 1) return xf_;
    const bool down = d_.q < 1;
    const Real span = down ? xf_.x : xf_.z;
    // A point `off` from xf, or `near` from the far end.
    const auto fromXf = [&](Real off) {
      return down ? P{xf_.x - off, xf_.z + off} : P{xf_.x + off, xf_.z - off};
    };
    const auto fromEnd = [&](Real near) { return down ? P{near, 1 - near} : P{1 - near, near}; };
    struct Sample {
      Real off;  // from xf, for the order
      bool end;
      Real t;
    };
    std::vector<Sample> samples;
    for (const Real off : Offsets(span, 800)) samples.push_back({off, false, off});
    for (int i = 1; i < 400; ++i) samples.push_back({span - span * i / 800, true, span * i / 800});
    for (int j = 1; j <= 2 * 300; ++j) {
      const Real near = span * Decades(j, 2);
      samples.push_back({span - near, true, near});
    }
    std::sort(samples.begin(), samples.end(),
              [](const Sample& l, const Sample& r) { return l.off < r.off; });
    const auto point = [&](const Sample& s) { return s.end ? fromEnd(s.t) : fromXf(s.t); };
    const Real start = Feed(fromXf(span * 1e-18L));
    for (std::size_t i = 1; i < samples.size(); ++i) {
      if ((Feed(point(samples[i])) > 0) == (start > 0)) continue;
      // Bisect in whichever parameter is precise for both ends of the bracket.
      const Sample& inside = samples[i - 1];
      const Sample& outside = samples[i];
      const bool end = inside.end && outside.end;
      Real in = end ? inside.t : inside.off, out = end ? outside.t : outside.off;
      if (!end && inside.end) in = span - inside.t;
      const auto at = [&](Real t) { return end ? fromEnd(t) : fromXf(t); };
      for (int k = 0; k < 400; ++k) {
        const Real mid = end ? std::sqrt(in * out) : in + (out - in) / 2;
        if (mid == in || mid == out) break;
        ((Feed(at(mid)) > 0) == (start > 0) ? in : out) = mid;
      }
      return at(out);
    }
    return fromEnd(0);
  }

  Design d_;
  P xd_, xf_, xw_;
};

struct Tally {
  long designs = 0, missed = 0, above = 0;
  double worstBelow = 0, worstAbove = 0;
};

std::string Describe(const Design& d) {
  char text[320];
  std::snprintf(text, sizeof text, "αd %.17g αw %.17g αf %.17g xd %.17g xf %.17g xw %.17g q %.17g",
                d.alphaD, d.alphaW, d.alphaF, d.xd, d.xf, d.xw, d.q);
  return text;
}

int Run(long count, std::uint64_t seed) {
  Random rnd{seed};
  Tally tally[kKinds];
  long viewDiffers = 0, roundTrips = 0, roundTripsOff = 0, noFeed = 0;
  int shown = 0;
  for (long n = 0; n < count; ++n) {
    const Kind kind = static_cast<Kind>(n % kKinds);
    const Design d = Draw(rnd, kind);
    const Separation s{.xd = d.xd, .xf = d.xf, .xw = d.xw};
    StageCalculation calculation;
    calculation.quantities = StageQuantities{.AlphaD = d.alphaD,
                                             .AlphaW = d.alphaW,
                                             .AlphaF = d.alphaF,
                                             .XD = d.xd,
                                             .XW = d.xw,
                                             .XF = d.xf,
                                             .RRatio = 1.5,
                                             .RMin = 1,
                                             .AlphaM = std::sqrt(d.alphaD * d.alphaW)};
    const ColumnView view = ComputeColumnView(calculation, d.q, EquilibriumChoice::AlongColumn);
    const Equilibrium& e = view.equilibrium;
    const MinimumReflux ours = PinchMinimumReflux(e, s, d.q);
    if (!view.minimum || view.minimum->r != ours.r) ++viewDiffers;

    const double brute = static_cast<double>(Brute(d).MinimumReflux());
    const double scale = std::fmax(brute, kFloor);
    const double below = (brute - ours.r) / scale;
    Tally& t = tally[kind];
    ++t.designs;
    t.worstBelow = std::fmax(t.worstBelow, below);
    t.worstAbove = std::fmax(t.worstAbove, -below);
    if (below > kTolerance) {
      ++t.missed;
      if (shown++ < 10) {
        std::cout << "missed: " << Describe(d) << "\n  ours " << ours.r << ", brute force " << brute
                  << '\n';
      }
    }
    if (-below > kTolerance) {
      ++t.above;
      if (shown++ < 10) {
        std::cout << "above: " << Describe(d) << "\n  ours " << ours.r << ", brute force " << brute
                  << '\n';
      }
    }

    // The implied q of that minimum gives it back, or holds it over a range of q.
    if (ours.r > kFloor) {
      const ImpliedFeed implied = FeedConditionForMinimumReflux(e, s, ours.r);
      if (implied.q) {
        ++roundTrips;
        const double back = PinchMinimumReflux(e, s, *implied.q).r;
        if (std::fabs(back - ours.r) > kTolerance * ours.r) {
          ++roundTripsOff;
          if (shown++ < 10) {
            std::cout << "round trip: " << Describe(d) << "\n  Rmin " << ours.r << ", implied q "
                      << *implied.q << ", Rmin there " << back << '\n';
          }
        }
      } else {
        ++noFeed;
      }
    }
  }
  std::cout.precision(3);
  long missed = 0;
  std::cout << "seed " << seed << ", " << count << " designs\n";
  for (int k = 0; k < kKinds; ++k) {
    const Tally& t = tally[k];
    missed += t.missed;
    std::cout << "  " << kKindNames[k] << ": " << t.designs << " designs, " << t.missed
              << " missed, " << t.above << " above; worst below " << t.worstBelow
              << ", worst above " << t.worstAbove << '\n';
  }
  std::cout << "  view's minimum differs: " << viewDiffers << '\n'
            << "  implied q: " << roundTrips << " round trips, " << roundTripsOff << " off; "
            << noFeed << " held over a range of q\n";
  return missed == 0 && roundTripsOff == 0 && viewDiffers == 0 ? 0 : 1;
}

}  // namespace
}  // namespace stagecalc

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 5000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  return stagecalc::Run(count, seed);
}
