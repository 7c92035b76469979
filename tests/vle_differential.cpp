// SPDX-License-Identifier: Apache-2.0
// The compound pair's engineering against an independent model written here.
// Random pairs (seeded), at random pressures inside both compounds' Antoine
// ranges: ideal pairs of library compounds, the NRTL databank's pairs, and
// library compounds with random NRTL parameters. The model shares no code with
// calc: its own Antoine and NRTL in long double, bubble points by a bracketed
// root search in T, azeotropes by bisection on y − x, the binodal from the lower
// convex hull of the Gibbs energy of mixing refined to the common tangent, and
// the minimum reflux by brute force on its own curve.
//
//   vle_differential [count [seed [case]]]
//
// With a case number, only that case runs (as it does among the others).
//
// Exits non-zero when calc disagrees with the model, or fails where the model
// has an answer outside the classes the summary names.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/bubble_point.h"
#include "calc/compounds.h"
#include "calc/equilibrium.h"
#include "calc/liquid_split.h"
#include "calc/mccabe_thiele.h"
#include "calc/nrtl_databank.h"
#include "calc/pair_volatilities.h"
#include "tests/differential.h"

namespace stagecalc {
namespace {

using Real = long double;

constexpr double kTemperatureTolerance = 1e-6;  // K
constexpr double kAlphaTolerance = 1e-9;        // relative
constexpr double kAzeotropeTolerance = 1e-9;    // in x
constexpr double kBinodalTolerance = 1e-6;      // in x
constexpr double kCurveTolerance = 1e-9;        // in y
constexpr double kRefluxTolerance = 1e-6;       // relative
// Where |ln γ|, α·τ, |ln α| or −ln P passes this, a double's exp over- or
// underflows: calc cannot hold the liquid, so the model's answer is not compared.
constexpr Real kDoubleExponent = 700;
// A split the model finds this wide and calc misses is a disagreement; narrower
// ones lie below calc's grid (a step of 1e-3), which the header allows.
constexpr Real kSplitWorthFinding = 0.01;

using testing::Random;

// ---- The model, in long double.

Real Ln10() {
  return std::log(Real(10));
}

struct ModelAntoine {
  Real a = 0, b = 0, c = 0;
  // ln(P/Pa), −∞ at and below the pole.
  Real LnPascals(Real t) const {
    const Real shifted = t + c;
    if (!(shifted > 0)) return -INFINITY;
    return Ln10() * (a - b / shifted);
  }
  std::optional<Real> Boiling(Real lnP) const {
    const Real drop = a - lnP / Ln10();
    if (!(drop > 0)) return std::nullopt;
    const Real t = b / drop - c;
    if (!(t > 0) || !std::isfinite(t)) return std::nullopt;
    return t;
  }
};

struct ModelLiquid {
  bool ideal = true;
  Real a12 = 0, a21 = 0, b12 = 0, b21 = 0, alpha = 0;
  struct Ln {
    Real g1 = 0, g2 = 0;
    Real worst = 0;  // the largest |exponent| on the way: |α·τ| and |ln γ|
  };
  Ln LnGamma(Real x1, Real t) const {
    if (ideal) return {};
    const Real x2 = 1 - x1;
    const Real tau12 = a12 + b12 / t, tau21 = a21 + b21 / t;
    const Real e12 = -alpha * tau12, e21 = -alpha * tau21;
    const Real g12 = std::exp(e12), g21 = std::exp(e21);
    const Real s1 = x1 + x2 * g21, s2 = x2 + x1 * g12;
    Ln out;
    out.g1 = x2 * x2 * (tau21 * (g21 / s1) * (g21 / s1) + tau12 * g12 / (s2 * s2));
    out.g2 = x1 * x1 * (tau12 * (g12 / s2) * (g12 / s2) + tau21 * g21 / (s1 * s1));
    out.worst = std::max({std::fabs(e12), std::fabs(e21), std::fabs(out.g1), std::fabs(out.g2)});
    return out;
  }
  // The Gibbs energy of mixing /RT and its slope d/dx = ln a1 − ln a2, 0 < x < 1.
  Real Gibbs(Real x, Real t) const {
    const Ln l = LnGamma(x, t);
    return x * (std::log(x) + l.g1) + (1 - x) * (std::log1p(-x) + l.g2);
  }
  Real GibbsSlope(Real x, Real t) const {
    const Ln l = LnGamma(x, t);
    return std::log(x) + l.g1 - std::log1p(-x) - l.g2;
  }
};

// The root of f on [lo, hi], f(lo) and f(hi) of opposite signs: Illinois
// regula falsi with a bisection every fourth step, to the last bits.
template <class F>
Real Root(F f, Real lo, Real flo, Real hi, Real fhi) {
  int side = 0;
  for (int i = 0; i < 300; ++i) {
    Real t = i % 4 == 3 ? lo + (hi - lo) / 2 : (lo * fhi - hi * flo) / (fhi - flo);
    if (!(t > lo && t < hi)) t = lo + (hi - lo) / 2;
    if (!(t > lo && t < hi)) break;
    const Real ft = f(t);
    if (ft == 0) return t;
    if ((ft < 0) == (flo < 0)) {
      lo = t, flo = ft;
      if (side == 1) fhi /= 2;
      side = 1;
    } else {
      hi = t, fhi = ft;
      if (side == -1) flo /= 2;
      side = -1;
    }
  }
  return std::fabs(flo) < std::fabs(fhi) ? lo : hi;
}

struct ModelPoint {
  Real t = 0, y = 0, alpha = 1;
  bool heavyDry = false;  // T at or below the heavy's pole: α unbounded
  // The largest |exponent| there: ModelLiquid::Ln::worst, |ln α|, and −ln P
  // of either compound (a double's P underflows past 1e-308).
  Real worst = 0;
};

class Model {
 public:
  Model(ModelAntoine light, ModelAntoine heavy, ModelLiquid liquid, Real pascals)
      : light_(light), heavy_(heavy), liquid_(liquid), lnP_(std::log(pascals)) {
    t1_ = light_.Boiling(lnP_);
    t2_ = heavy_.Boiling(lnP_);
    floor_ = std::max({Real(0), -light_.c, -heavy_.c});
  }
  bool Boils() const { return t1_ && t2_; }
  const ModelLiquid& Liquid() const { return liquid_; }
  Real HeavyPole() const { return -heavy_.c; }

  // ln(x·γ1·P1 + (1 − x)·γ2·P2) − ln P.
  Real Excess(Real x, Real t) const {
    const ModelLiquid::Ln l = liquid_.LnGamma(x, t);
    const Real lnP1 = light_.LnPascals(t), lnP2 = heavy_.LnPascals(t);
    const Real light = x > 0 && lnP1 > -INFINITY ? std::exp(std::log(x) + l.g1 + lnP1) : 0;
    const Real heavy = x < 1 && lnP2 > -INFINITY ? std::exp(std::log1p(-x) + l.g2 + lnP2) : 0;
    return std::log(light + heavy) - lnP_;
  }

  ModelPoint PointAt(Real x, Real t) const {
    ModelPoint p;
    p.t = t;
    const ModelLiquid::Ln l = liquid_.LnGamma(x, t);
    p.worst = l.worst;
    const Real lnP1 = light_.LnPascals(t), lnP2 = heavy_.LnPascals(t);
    p.heavyDry = !(lnP2 > -INFINITY);
    if (p.heavyDry) {
      p.alpha = INFINITY;
      p.y = x > 0 ? 1 : 0;
      return p;
    }
    const Real lnAlpha = l.g1 + lnP1 - l.g2 - lnP2;
    p.alpha = std::exp(lnAlpha);
    p.worst = std::max({p.worst, std::fabs(lnAlpha), -lnP1, -lnP2});
    if (x == 0 || x == 1) {
      p.y = x;
    } else {
      // y = αx / (αx + 1 − x), from the terms' ratio.
      p.y = 1 / (1 + std::exp(std::log1p(-x) - std::log(x) - lnAlpha));
    }
    return p;
  }

  // Every temperature where the liquid x boils at P, found on a grid up to ten
  // times the higher boiling point and refined.
  std::vector<Real> Roots(Real x) const {
    if (x == 1) return {*t1_};
    if (x == 0) return {*t2_};
    const Real low = std::min(*t1_, *t2_), high = std::max(*t1_, *t2_);
    // From the lower pole, below which neither compound has a vapour pressure,
    // and again from the higher, where the second one starts to count.
    std::vector<Real> ts;
    for (const Real base : {std::max(Real(0), std::min(-light_.c, -heavy_.c)), floor_}) {
      const Real span = high - base;
      for (int i = 0; i <= 160; ++i) {
        ts.push_back(base + span * std::pow(Real(10), -6 + Real(i) * 8 / 160));
      }
    }
    for (int i = 0; i <= 40; ++i) ts.push_back(low + (high - low) * i / 40);
    std::sort(ts.begin(), ts.end());
    std::vector<Real> roots;
    Real previous = NAN, fPrevious = NAN;
    for (const Real t : ts) {
      const Real f = Excess(x, t);
      if (std::isnan(f)) continue;
      if (f == 0) {
        roots.push_back(t);
      } else if (!std::isnan(fPrevious) && fPrevious != 0 && (f > 0) != (fPrevious > 0)) {
        roots.push_back(Root([&](Real u) { return Excess(x, u); }, previous, fPrevious, t, f));
      }
      previous = t, fPrevious = f;
    }
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    return roots;
  }

  // The bubble point: a bracket from the pure boiling points, widened until the
  // sum changes sign across it, then refined.
  std::optional<ModelPoint> Bubble(Real x) const {
    if (!Boils()) return std::nullopt;
    if (x == 1) return PointAt(x, *t1_);
    if (x == 0) return PointAt(x, *t2_);
    const auto f = [&](Real t) { return Excess(x, t); };
    Real lo = std::min(*t1_, *t2_), hi = std::max(*t1_, *t2_);
    Real flo = f(lo), fhi = f(hi);
    for (int k = 0; !(flo < 0); ++k) {
      if (flo == 0) return PointAt(x, lo);
      if (k == 200 || std::isnan(flo)) return std::nullopt;
      hi = lo, fhi = flo;
      lo = floor_ + (lo - floor_) / 2;
      flo = f(lo);
    }
    for (int k = 0; !(fhi > 0); ++k) {
      if (fhi == 0) return PointAt(x, hi);
      if (k == 200 || std::isnan(fhi)) return std::nullopt;
      lo = hi, flo = fhi;
      hi *= 1.5;
      fhi = f(hi);
    }
    return PointAt(x, Root(f, lo, flo, hi, fhi));
  }

 private:
  ModelAntoine light_, heavy_;
  ModelLiquid liquid_;
  Real lnP_;
  std::optional<Real> t1_, t2_;
  Real floor_ = 0;
};

// ---- The model's binodal: the lower convex hull of g(x) on a fine grid; each
// edge that bridges a bulge of g is refined to the common tangent by iterating
// its slope s: the points of slope s on either stable branch (bisection, g′
// rising there), then s from the chord between them. The chord's slope is
// stationary at the common tangent, so the iteration converges quadratically.
struct ModelSplit {
  Real lean = 0, rich = 0;
};

const std::vector<Real>& SplitGrid() {
  static const std::vector<Real> grid = [] {
    std::vector<Real> xs;
    for (int i = 1; i < 2500; ++i) xs.push_back(Real(i) / 2500);
    // Down to 1e-30 on the lean side, where a liquid with γ∞ of 1e20 still
    // dissolves, and to 1 − 1e-18, the last long double below 1 to hold.
    for (int k = 21; k <= 240; ++k) {
      const Real z = std::pow(Real(10), -Real(k) / 8);
      xs.push_back(z);
      if (k <= 144) xs.push_back(1 - z);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
  }();
  return grid;
}

std::vector<ModelSplit> ModelSplits(const ModelLiquid& liquid, Real t) {
  const std::vector<Real>& xs = SplitGrid();
  const std::size_t n = xs.size();
  std::vector<Real> g(n), slope(n);
  for (std::size_t k = 0; k < n; ++k) {
    const ModelLiquid::Ln l = liquid.LnGamma(xs[k], t);
    const Real lnX = std::log(xs[k]), lnRest = std::log1p(-xs[k]);
    g[k] = xs[k] * (lnX + l.g1) + (1 - xs[k]) * (lnRest + l.g2);
    slope[k] = lnX + l.g1 - lnRest - l.g2;
  }
  std::vector<std::size_t> hull;
  for (std::size_t k = 0; k < n; ++k) {
    while (hull.size() >= 2) {
      const std::size_t i = hull[hull.size() - 2], j = hull.back();
      const Real turn = (xs[j] - xs[i]) * (g[k] - g[i]) - (g[j] - g[i]) * (xs[k] - xs[i]);
      if (turn > 0) break;
      hull.pop_back();
    }
    hull.push_back(k);
  }
  std::vector<ModelSplit> splits;
  for (std::size_t h = 1; h < hull.size(); ++h) {
    const std::size_t i = hull[h - 1], j = hull[h];
    if (j - i < 2) continue;
    Real height = 0;
    for (std::size_t k = i + 1; k < j; ++k) {
      height = std::max(height, g[k] - g[i] - (g[j] - g[i]) * (xs[k] - xs[i]) / (xs[j] - xs[i]));
    }
    if (!(height > 1e-13L)) continue;
    // The stable branches, where g′ rises: from a little beyond each vertex
    // to the grid's last point before g′ turns (the spinodal).
    std::size_t top = i;
    while (top + 1 < j && slope[top + 1] > slope[top]) ++top;
    std::size_t bottom = j;
    while (bottom - 1 > i && slope[bottom - 1] < slope[bottom]) --bottom;
    std::size_t from = i;
    for (int s = 0; s < 2 && from > 0 && slope[from - 1] < slope[from]; ++s) --from;
    std::size_t to = j;
    for (int s = 0; s < 2 && to + 1 < n && slope[to + 1] > slope[to]; ++s) ++to;
    const Real leanLow = from == 0 ? xs[0] / 1000 : xs[from];
    const Real richHigh = to + 1 == n ? 1 - (1 - xs[n - 1]) / 1000 : xs[to];
    const auto onBranch = [&](Real lo, Real hi, Real s) -> std::optional<Real> {
      if (!(liquid.GibbsSlope(lo, t) <= s && liquid.GibbsSlope(hi, t) >= s)) return std::nullopt;
      for (int step = 0; step < 200; ++step) {
        const Real mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) break;
        (liquid.GibbsSlope(mid, t) < s ? lo : hi) = mid;
      }
      return lo + (hi - lo) / 2;
    };
    Real s = (g[j] - g[i]) / (xs[j] - xs[i]);
    std::optional<Real> a, b;
    for (int iteration = 0; iteration < 60; ++iteration) {
      a = onBranch(leanLow, xs[top], s);
      b = onBranch(xs[bottom], richHigh, s);
      if (!a || !b) break;
      const Real next = (liquid.Gibbs(*b, t) - liquid.Gibbs(*a, t)) / (*b - *a);
      const bool done = std::fabs(next - s) <= 1e-17L * std::max(Real(1), std::fabs(s));
      s = next;
      if (done) break;
    }
    if (a && b) splits.push_back({*a, *b});
  }
  return splits;
}

// The least height of g above its tangent at x over trial liquids z (a grid,
// uniform and logarithmic towards the ends): negative where x splits.
Real TangentPlaneLeast(const ModelLiquid& liquid, Real x, Real t) {
  static const std::vector<Real> trials = [] {
    std::vector<Real> zs;
    for (int i = 1; i < 400; ++i) zs.push_back(Real(i) / 400);
    for (int k = 6; k <= 24; ++k) {
      zs.push_back(std::pow(Real(10), -Real(k) / 2));
      zs.push_back(1 - std::pow(Real(10), -Real(k) / 2));
    }
    return zs;
  }();
  const Real gx = liquid.Gibbs(x, t), sx = liquid.GibbsSlope(x, t);
  Real least = 0;
  for (const Real z : trials) least = std::min(least, liquid.Gibbs(z, t) - gx - sx * (z - x));
  return least;
}

// ---- The model's minimum reflux on its own curve. Per mole of distillate,
// F = f = (xd − xw)/(xf − xw), L = R, V = R + 1, L′ = R + q·f, V′ = R + 1 − (1 − q)·f.
// A point (x, y) of the curve above the diagonal lies on or above the
// rectifying line for R ≥ Rr = (xd − y)/(y − x), and on or above the stripping
// line (V′ > 0) for R ≥ Rs = (q·f·x − (f − 1)·xw − y + (1 − q)·f·y)/(y − x). The
// operating lines are the lower of the two, so the least R that keeps them under
// the curve on [xw, xd] is the largest min(Rr, Rs) there; the lines' meeting
// point must also lie under the curve (R ≥ Rr at the feed line's first crossing
// of it), and V′ ≥ 0 needs R ≥ (1 − q)·f − 1.
class BruteReflux {
 public:
  BruteReflux(const Model& model, double xd, double xf, double xw, double q)
      : model_(model), xd_(xd), xf_(xf), xw_(xw), q_(q), f_((xd_ - xw_) / (xf_ - xw_)) {}

  struct Answer {
    Real r = 0;
    Real scanAt = 0;  // where min(Rr, Rs) is largest on [xw, xd]
  };
  std::optional<Answer> MinimumReflux() const {
    const std::optional<std::pair<Real, Real>> scan = LargestDemand();
    const std::optional<Real> crossing = FeedCrossing();
    if (!scan || !crossing) return std::nullopt;
    return Answer{std::max({scan->first, Rectifying(*crossing), Flow(), Real(0)}), scan->second};
  }

  // How far the minimum moves when the whole curve moves by ±δ in y, to first
  // order: the largest demand held where it was, the feed line's crossing found
  // again. The pair's curve is promised within 1e-9 of the model's, so its Rmin
  // may differ by this much for δ = 1e-9, however precise the pinch.
  Real Sensitivity(const Answer& a, Real delta) const {
    Real worst = 0;
    for (const Real shift : {delta, -delta}) {
      shift_ = shift;
      const std::optional<Real> crossing = FeedCrossing();
      const Real moved = std::max(
          {Demand(a.scanAt), crossing ? Rectifying(*crossing) : Real(NAN), Flow(), Real(0)});
      shift_ = 0;
      worst = std::max(worst, std::fabs(moved - a.r));
    }
    return worst;
  }

 private:
  Real Flow() const { return (1 - q_) * f_ - 1; }
  std::optional<Real> Y(Real x) const {
    const std::optional<ModelPoint> p = model_.Bubble(x);
    if (!p || p->heavyDry) return std::nullopt;
    return p->y + shift_;
  }
  Real Rectifying(Real x) const {
    const std::optional<Real> y = Y(x);
    return y ? (xd_ - *y) / (*y - x) : Real(NAN);
  }
  Real Demand(Real x) const {
    const std::optional<Real> y = Y(x);
    if (!y) return NAN;
    const Real rectifying = (xd_ - *y) / (*y - x);
    const Real stripping = (q_ * f_ * x - (f_ - 1) * xw_ - *y + (1 - q_) * f_ * *y) / (*y - x);
    return std::min(rectifying, stripping);
  }

  // The largest min(Rr, Rs) on [xw, xd], and where.
  std::optional<std::pair<Real, Real>> LargestDemand() const {
    const Real length = xd_ - xw_;
    std::vector<Real> xs;
    for (int i = 0; i <= 240; ++i) xs.push_back(xw_ + length * i / 240);
    for (int j = 4; j <= 48; ++j) {
      const Real off = length * std::pow(Real(10), -Real(j) / 4);
      xs.push_back(xw_ + off);
      xs.push_back(xd_ - off);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Real> ds;
    for (const Real x : xs) {
      ds.push_back(Demand(x));
      if (std::isnan(ds.back())) return std::nullopt;
    }
    Real best = -INFINITY, at = xs.front();
    const auto keep = [&](Real x, Real d) {
      if (d > best) best = d, at = x;
    };
    for (std::size_t i = 0; i < xs.size(); ++i) {
      keep(xs[i], ds[i]);
      const std::size_t lo = i == 0 ? 0 : i - 1, hi = std::min(i + 1, xs.size() - 1);
      if (ds[i] < ds[lo] || ds[i] < ds[hi] || lo == hi) continue;
      // Golden section for the local maximum between the neighbours.
      const auto [c, e] =
          testing::GoldenSectionMaximum([&](Real at) { return Demand(at); }, xs[lo], xs[hi], 90);
      keep(c.x, c.f);
      keep(e.x, e.f);
    }
    return std::pair{best, at};
  }

  // The feed line q·x + (1 − q)·y = xf from (xf, xf) to where it first meets
  // the curve: towards x = 0 for q < 1, towards x = 1 for q > 1.
  std::optional<Real> FeedCrossing() const {
    if (q_ == 1) return Real(xf_);
    const auto feed = [&](Real x) -> Real {
      const std::optional<Real> y = Y(x);
      return y ? q_ * x + (1 - q_) * *y - xf_ : Real(NAN);
    };
    const bool down = q_ < 1;
    const Real span = down ? Real(xf_) : 1 - Real(xf_);
    std::vector<Real> offsets;
    for (int i = 1; i <= 400; ++i) offsets.push_back(span * i / 400);
    for (int j = 4; j <= 48; ++j) {
      offsets.push_back(span * std::pow(Real(10), -Real(j) / 4));
      offsets.push_back(span - span * std::pow(Real(10), -Real(j) / 4));
    }
    std::sort(offsets.begin(), offsets.end());
    const auto at = [&](Real off) { return down ? xf_ - off : xf_ + off; };
    const Real start = feed(at(span * 1e-15L));
    if (std::isnan(start)) return std::nullopt;
    Real inside = span * 1e-15L;
    for (const Real off : offsets) {
      const Real value = feed(at(off));
      if (std::isnan(value)) return std::nullopt;
      if ((value > 0) == (start > 0) && value != 0) {
        inside = off;
        continue;
      }
      Real in = inside, out = off;
      for (int k = 0; k < 200; ++k) {
        const Real mid = in + (out - in) / 2;
        if (!(mid > in && mid < out)) break;
        const Real v = feed(at(mid));
        ((v > 0) == (start > 0) && v != 0 ? in : out) = mid;
      }
      return at(out);
    }
    return at(span);
  }

  const Model& model_;
  Real xd_, xf_, xw_, q_, f_;
  mutable Real shift_ = 0;
};

// ---- The cases.

enum Kind { kIdeal, kDatabank, kRandomNrtl, kKinds };
const char* const kKindNames[kKinds] = {"ideal", "databank NRTL", "random NRTL"};

struct Case {
  long index = 0;
  Kind kind = kIdeal;
  const Compound* light = nullptr;
  const Compound* heavy = nullptr;
  double pascals = 0;
  BinaryPair pair;
  ModelLiquid liquid;
  std::string_view source;
};

std::string Describe(const Case& c) {
  char text[640];
  int n = std::snprintf(
      text, sizeof text, "case %ld (%s): light %s (%.*s), heavy %s (%.*s), P %.17g Pa", c.index,
      kKindNames[c.kind], std::string(c.light->cas).c_str(), static_cast<int>(c.light->name.size()),
      c.light->name.data(), std::string(c.heavy->cas).c_str(),
      static_cast<int>(c.heavy->name.size()), c.heavy->name.data(), c.pascals);
  if (const auto* p = std::get_if<NrtlParameters>(&c.pair.liquid)) {
    n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n),
                       ", NRTL a12 %.17g a21 %.17g b12 %.17g b21 %.17g alpha %.17g", p->a12, p->a21,
                       p->b12, p->b21, p->alpha);
  }
  std::string out(text);
  if (!c.source.empty()) out += " [" + std::string(c.source) + "]";
  return out;
}

ModelAntoine ModelOf(const AntoineConstants& k) {
  return {k.a, k.b, k.c};
}

// A pressure at which both compounds boil inside their Antoine ranges,
// preferring 1 kPa to 1 MPa; nullopt when the ranges share none.
std::optional<double> DrawPressure(Random& rnd, const Compound& one, const Compound& two) {
  const auto pressure = [](const AntoineConstants& k, double t) {
    return static_cast<double>(std::exp(ModelOf(k).LnPascals(t)));
  };
  const AntoineConstants& a = one.antoine;
  const AntoineConstants& b = two.antoine;
  if (!(a.b > 0 && b.b > 0 && a.tMax > a.tMin && b.tMax > b.tMin)) return std::nullopt;
  const double lo = std::max(pressure(a, a.tMin), pressure(b, b.tMin));
  const double hi = std::min(pressure(a, a.tMax), pressure(b, b.tMax));
  if (!(lo > 0 && hi > lo * 1.001)) return std::nullopt;
  const double preferredLo = std::max(lo, 1e3), preferredHi = std::min(hi, 1e6);
  if (preferredHi > preferredLo * 1.001) return rnd.LogBetween(preferredLo, preferredHi);
  return rnd.LogBetween(lo, hi);
}

Case Draw(Random& rnd, long index, Kind kind) {
  const std::span<const Compound> table = CompoundTable();
  const std::span<const NrtlTableRow> rows = NrtlTable();
  for (;;) {
    Case c;
    c.index = index;
    c.kind = kind;
    const NrtlTableRow* row = nullptr;
    const Compound* one;
    const Compound* two;
    if (kind == kDatabank) {
      row = &rows[rnd.Below(rows.size())];
      one = CompoundByCas(row->cas1);
      two = CompoundByCas(row->cas2);
      if (one == nullptr || two == nullptr) continue;
    } else {
      one = &table[rnd.Below(table.size())];
      two = &table[rnd.Below(table.size())];
    }
    if (one == two) continue;
    const std::optional<double> pascals = DrawPressure(rnd, *one, *two);
    if (!pascals) continue;
    c.pascals = *pascals;
    // The light compound boils first at P.
    const Real lnP = std::log(Real(c.pascals));
    const std::optional<Real> tOne = ModelOf(one->antoine).Boiling(lnP);
    const std::optional<Real> tTwo = ModelOf(two->antoine).Boiling(lnP);
    if (!tOne || !tTwo || *tOne == *tTwo) continue;
    const bool oneLight = *tOne < *tTwo;
    c.light = oneLight ? one : two;
    c.heavy = oneLight ? two : one;
    c.pair.light = c.light->antoine;
    c.pair.heavy = c.heavy->antoine;
    if (kind == kDatabank) {
      const std::optional<NrtlDatabankEntry> entry = FindNrtlParameters(c.light->cas, c.heavy->cas);
      if (!entry) {
        std::cout << "databank pair not found: " << Describe(c) << '\n';
        std::exit(1);
      }
      c.pair.liquid = entry->parameters;
      c.source = entry->source;
      // The model reads the row itself: τ = A / (R·T), R in cal/(mol·K).
      const Real r = 1.98721L;
      const bool asListed = row->cas1 == c.light->cas;
      c.liquid = {.ideal = false,
                  .b12 = (asListed ? row->a12 : row->a21) / r,
                  .b21 = (asListed ? row->a21 : row->a12) / r,
                  .alpha = row->alpha};
    } else if (kind == kRandomNrtl) {
      // Half with a = 0, as the databank gives them, half with a up to ±3.
      const bool withA = rnd.Uniform() < 0.5;
      const NrtlParameters p{.a12 = withA ? rnd.Between(-3, 3) : 0.0,
                             .a21 = withA ? rnd.Between(-3, 3) : 0.0,
                             .b12 = rnd.Between(-1500, 2500),
                             .b21 = rnd.Between(-1500, 2500),
                             .alpha = rnd.Between(0.1, 0.5)};
      c.pair.liquid = p;
      c.liquid = {
          .ideal = false, .a12 = p.a12, .a21 = p.a21, .b12 = p.b12, .b21 = p.b21, .alpha = p.alpha};
    }
    return c;
  }
}

// ---- Tallies.

struct Stat {
  long compared = 0, failed = 0;
  double worst = 0;
  long worstCase = -1;
  void Add(double error, double tolerance, long index) {
    ++compared;
    if (error > worst) worst = error, worstCase = index;
    if (!(error <= tolerance)) ++failed;
  }
};

struct KindTally {
  long pairs = 0;
  Stat temperature, alpha, azeotrope, binodal, curve, reflux;
  long azeotropePairs = 0, azeotropesFound = 0, azeotropeCountOff = 0, splitsFound = 0, curves = 0,
       designs = 0;
  long failures = 0;  // calc failed where the model answers, or counts differ
  std::map<std::string, long> skipped;
};

class Checker {
 public:
  explicit Checker(std::uint64_t seed) : seed_(seed) {}

  void Run(Random& rnd, const Case& c);
  int Summary(long count) const;

 private:
  void Fail(const Case& c, const std::string& what) {
    ++tally_[current_].failures;
    if (shown_++ < 30) std::cout << "FAIL " << what << "\n  " << Describe(c) << '\n';
  }
  void Skip(const std::string& why) { ++tally_[current_].skipped[why]; }
  void Note(const Case& c, const std::string& why, const std::string& what) {
    if (tally_[current_].skipped[why]++ < 2)
      std::cout << "note: " << why << ": " << what << "\n  " << Describe(c) << '\n';
  }
  void CheckBubble(const Case& c, const Model& m, double x, bool& ambiguous, bool& dry);
  void CheckAzeotropes(const Case& c, const Model& m, std::vector<Real>& xs,
                       std::vector<ModelPoint>& points, bool& clean);
  void CheckSplit(const Case& c, double kelvin);
  void CheckCurve(Random& rnd, const Case& c, const Model& m, const std::vector<Real>& xs,
                  const std::vector<ModelPoint>& points);
  void CheckReflux(Random& rnd, const Case& c, const Model& m, const Equilibrium& e,
                   const std::vector<Real>& xs, const std::vector<ModelPoint>& points);

  std::uint64_t seed_;
  Kind current_ = kIdeal;
  KindTally tally_[kKinds];
  int shown_ = 0;
};

std::string Number(const std::string& label, double value) {
  char text[40];
  std::snprintf(text, sizeof text, " %.17g", value);
  return label + text;
}

const char* FailureName(BubbleFailure f) {
  switch (f) {
    case BubbleFailure::CompositionOutsideUnitRange:
      return "CompositionOutsideUnitRange";
    case BubbleFailure::PressureNotPositive:
      return "PressureNotPositive";
    case BubbleFailure::NoSaturationTemperature:
      return "NoSaturationTemperature";
    case BubbleFailure::ActivityNotFinite:
      return "ActivityNotFinite";
    case BubbleFailure::NoBracket:
      return "NoBracket";
    case BubbleFailure::NotConverged:
      return "NotConverged";
    case BubbleFailure::VolatilityNotFinite:
      return "VolatilityNotFinite";
    case BubbleFailure::HeavyBelowAntoinePole:
      return "HeavyBelowAntoinePole";
    case BubbleFailure::LightVapourPressureZero:
      return "LightVapourPressureZero";
  }
  return "?";
}

// The bubble point at x: T and α against every root the model sees.
void Checker::CheckBubble(const Case& c, const Model& m, double x, bool& ambiguous, bool& dry) {
  KindTally& t = tally_[c.kind];
  const BubbleResult calc = SolveBubblePoint(c.pair, c.pascals, x);
  const std::vector<Real> roots = m.Roots(x);
  if (roots.empty()) {
    if (std::holds_alternative<BubblePoint>(calc)) {
      Fail(c, Number("bubble point: calc answers, the model finds no root at x", x));
    } else {
      Skip("bubble point skipped: calc fails, and the model finds no root either");
    }
    return;
  }
  if (roots.size() > 1) {
    ambiguous = true;
    Skip("bubble point: the model's sum meets P more than once (calc's T against the nearest)");
  }
  Real worst = 0;
  for (const Real r : roots) worst = std::max(worst, m.PointAt(x, r).worst);
  if (worst > kDoubleExponent) {
    ambiguous = true;
    Skip("bubble point skipped: γ, G, P or α beyond a double's range");
    return;
  }
  if (const auto* failure = std::get_if<BubbleFailure>(&calc)) {
    // No α to compare where the heavy has no vapour pressure at the model's
    // lowest root; any other failure must not hide a root above the pole.
    if (roots.front() <= m.HeavyPole() &&
        (*failure == BubbleFailure::HeavyBelowAntoinePole || roots.back() <= m.HeavyPole())) {
      dry = true;
      if (*failure == BubbleFailure::HeavyBelowAntoinePole) {
        Skip("bubble point skipped: heavy below its Antoine pole (calc says so, the model agrees)");
      } else {
        Note(c,
             std::string("bubble point skipped: heavy below its Antoine pole, but calc says ") +
                 FailureName(*failure),
             Number("x", x) + Number(", the model's T", static_cast<double>(roots.front())) +
                 Number(", the heavy's pole", static_cast<double>(m.HeavyPole())));
      }
      return;
    }
    std::string all;
    for (const Real r : roots) all += Number(" T", static_cast<double>(r));
    Fail(c, std::string("bubble point: calc fails (") + FailureName(*failure) +
                "), the model boils at" + all +
                Number(" (heavy's pole", static_cast<double>(m.HeavyPole())) + Number("), x", x));
    return;
  }
  const BubblePoint& p = std::get<BubblePoint>(calc);
  const double tc = p.temperature.value_or(NAN);
  Real nearest = roots.front();
  for (const Real r : roots) {
    if (std::fabs(r - tc) < std::fabs(nearest - tc)) nearest = r;
  }
  if (nearest != roots.front()) {
    std::string all;
    for (const Real r : roots) all += Number(" T", static_cast<double>(r));
    Note(c, "bubble point: calc took a root above the model's lowest", Number("x", x) + all);
  }
  const ModelPoint mp = m.PointAt(x, nearest);
  if (mp.heavyDry) {
    Fail(c, Number("bubble point: calc answers below the heavy's pole at x", x));
    return;
  }
  const double dt = std::fabs(static_cast<double>(nearest) - tc);
  double da = std::fabs(static_cast<double>((p.alpha - mp.alpha) / mp.alpha));
  if (!(da <= kAlphaTolerance)) {
    // An α of 1e200 moves by 1e-9 for a few 1e-12 K: judged at calc's own T,
    // whose agreement is checked on its own.
    const ModelPoint there = m.PointAt(x, tc);
    const double again = std::fabs(static_cast<double>((p.alpha - there.alpha) / there.alpha));
    if (again <= kAlphaTolerance) {
      Skip("bubble α passed at calc's own T (α this steep in T)");
      da = again;
    }
  }
  t.temperature.Add(dt, kTemperatureTolerance, c.index);
  t.alpha.Add(da, kAlphaTolerance, c.index);
  if (!(dt <= kTemperatureTolerance) || !(da <= kAlphaTolerance)) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "bubble point at x %.17g: calc T %.12f α %.15g, model T %.12Lf α %.15Lg", x, tc,
                  p.alpha, nearest, mp.alpha);
    ++tally_[c.kind].failures;
    if (shown_++ < 30) std::cout << "FAIL " << text << "\n  " << Describe(c) << '\n';
  }
}

// The grid the model scans its curve on: both ends, 1/128 steps, and points
// 10^(−k/4) from each end.
std::vector<Real> CurveGrid() {
  std::vector<Real> xs;
  for (int i = 0; i <= 128; ++i) xs.push_back(Real(i) / 128);
  for (int k = 7; k <= 48; ++k) {
    const Real z = std::pow(Real(10), -Real(k) / 4);
    xs.push_back(z);
    xs.push_back(1 - z);
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

// Azeotropes: the model's by bisection on y − x (α − 1 at the ends) between the
// grid's points, against FindAzeotropes. Two roots within one of calc's 64
// scan cells, or a turn of α − 1 that nearly touches 0, is a near-tangent
// double root: which of 0 and 2 crossings either finder sees there is a matter
// of rounding, so the case is skipped.
void Checker::CheckAzeotropes(const Case& c, const Model& m, std::vector<Real>& xs,
                              std::vector<ModelPoint>& points, bool& clean) {
  KindTally& t = tally_[c.kind];
  xs = CurveGrid();
  points.clear();
  for (const Real x : xs) {
    const std::optional<ModelPoint> p = m.Bubble(x);
    if (!p || p->heavyDry || p->worst > kDoubleExponent) {
      clean = false;
      Skip("azeotropes skipped: the model's curve lacks a point (pole or range)");
      return;
    }
    points.push_back(*p);
  }
  const auto side = [&](Real x) -> Real {
    const std::optional<ModelPoint> p = m.Bubble(x);
    if (!p) return NAN;
    return x == 0 || x == 1 ? p->alpha - 1 : p->y - x;
  };
  std::vector<Real> roots;
  bool nearTangent = false;
  for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
    const Real a = points[k].alpha - 1, b = points[k + 1].alpha - 1;
    if ((a > 0) != (b > 0) && a != 0) {
      Real lo = xs[k], hi = xs[k + 1];
      const bool loAbove = a > 0;
      for (int step = 0; step < 200; ++step) {
        const Real mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) break;
        ((side(mid) > 0) == loAbove ? lo : hi) = mid;
      }
      const Real root = lo + (hi - lo) / 2;
      if (root > 0 && root < 1) roots.push_back(root);
    }
    // A turn of α − 1 towards 0 between grid points without a crossing.
    if (k > 0 && (a > 0) == (points[k - 1].alpha - 1 > 0) && (a > 0) == (b > 0) &&
        std::fabs(a) <= std::fabs(points[k - 1].alpha - 1) && std::fabs(a) <= std::fabs(b)) {
      const Real ratio = (std::sqrt(Real(5)) - 1) / 2;
      Real l = xs[k - 1], r = xs[k + 1];
      const auto size = [&](Real x) {
        const std::optional<ModelPoint> p = m.Bubble(x);
        return p ? std::fabs(p->alpha - 1) : Real(INFINITY);
      };
      Real u = r - ratio * (r - l), v = l + ratio * (r - l);
      Real fu = size(u), fv = size(v);
      for (int i = 0; i < 60; ++i) {
        if (fu <= fv) {
          r = v, v = u, fv = fu;
          u = r - ratio * (r - l), fu = size(u);
        } else {
          l = u, u = v, fu = fv;
          v = l + ratio * (r - l), fv = size(v);
        }
      }
      if (std::min(fu, fv) < 1e-6L) nearTangent = true;
    }
  }
  for (std::size_t i = 1; i < roots.size(); ++i) {
    if (roots[i] - roots[i - 1] < 1.0L / 64) nearTangent = true;
  }
  if (nearTangent) {
    clean = false;
    Skip("azeotropes skipped: near-tangent double root");
    return;
  }
  const auto calc = FindAzeotropes(c.pair, c.pascals);
  if (const auto* failure = std::get_if<BubbleFailure>(&calc)) {
    Fail(c, std::string("azeotropes: calc fails (") + FailureName(*failure) +
                "), the model's curve has every point");
    clean = false;
    return;
  }
  // A crossing within 1e-9 of a pure end is the end itself to calc, whose
  // roots are solved to 1e-12: no column meets it. Left out on both sides.
  const auto atEnd = [](double x) { return x < 1e-9 || x > 1 - 1e-9; };
  std::vector<Azeotrope> found;
  for (const Azeotrope& a : std::get<std::vector<Azeotrope>>(calc)) {
    if (!atEnd(a.x)) found.push_back(a);
  }
  if (std::erase_if(roots, [&](Real x) { return atEnd(static_cast<double>(x)); }) > 0) {
    Skip("azeotropes: a root within 1e-9 of a pure end left out");
  }
  ++t.azeotropePairs;
  t.azeotropesFound += static_cast<long>(roots.size());
  if (found.size() != roots.size()) {
    ++t.azeotropeCountOff;
    std::string text = "azeotropes: calc finds " + std::to_string(found.size()) + " (";
    for (const Azeotrope& a : found) text += Number("x", a.x) + " ";
    text += "), the model " + std::to_string(roots.size()) + " (";
    for (const Real r : roots) text += Number("x", static_cast<double>(r)) + " ";
    Fail(c, text + ")");
    clean = false;
    return;
  }
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const double dx = std::fabs(found[i].x - static_cast<double>(roots[i]));
    t.azeotrope.Add(dx, kAzeotropeTolerance, c.index);
    if (!(dx <= kAzeotropeTolerance)) {
      Fail(c, Number("azeotrope: calc x", found[i].x) +
                  Number(", model x", static_cast<double>(roots[i])));
    }
  }
}

// The binodal at T where calc finds a split: both liquids against the model's
// split over the same x; a wide split of the model's that calc misses fails too.
void Checker::CheckSplit(const Case& c, double kelvin) {
  KindTally& t = tally_[c.kind];
  const auto& p = std::get<NrtlParameters>(c.pair.liquid);
  const std::vector<ModelSplit> model = ModelSplits(c.liquid, kelvin);
  const SplitResult calc = SolveLiquidSplit(p, kelvin);
  t.splitsFound += static_cast<long>(model.size());
  if (const auto* failure = std::get_if<SplitFailure>(&calc)) {
    for (const ModelSplit& s : model) {
      if (s.rich - s.lean < kSplitWorthFinding) {
        Skip("binodal skipped: the model's split narrower than 0.01, calc none");
        continue;
      }
      char text[200];
      std::snprintf(text, sizeof text,
                    "binodal at T %.17g: calc finds none (%d), the model x′ %.12Lg x″ %.12Lg",
                    kelvin, static_cast<int>(*failure), s.lean, s.rich);
      Fail(c, text);
    }
    return;
  }
  const LiquidSplit& s = std::get<LiquidSplit>(calc);
  const auto match = std::ranges::find_if(
      model, [&](const ModelSplit& m) { return m.lean < s.rich && m.rich > s.lean; });
  if (match == model.end()) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "binodal at T %.17g: calc x′ %.12g x″ %.12g, the model no split there", kelvin,
                  s.lean, s.rich);
    Fail(c, text);
    return;
  }
  const double d = std::max(std::fabs(s.lean - static_cast<double>(match->lean)),
                            std::fabs(s.rich - static_cast<double>(match->rich)));
  t.binodal.Add(d, kBinodalTolerance, c.index);
  if (!(d <= kBinodalTolerance)) {
    char text[240];
    std::snprintf(text, sizeof text,
                  "binodal at T %.17g: calc x′ %.15g x″ %.15g, model x′ %.15Lg x″ %.15Lg", kelvin,
                  s.lean, s.rich, match->lean, match->rich);
    Fail(c, text);
  }
}

// The exact curve: Equilibrium::Make(knots).Vapour(x) against the model's y.
void Checker::CheckCurve(Random& rnd, const Case& c, const Model& m, const std::vector<Real>& xs,
                         const std::vector<ModelPoint>& points) {
  KindTally& t = tally_[c.kind];
  const auto calc = ComputeExactCurve(c.pair, c.pascals);
  if (const auto* failure = std::get_if<BubbleFailure>(&calc)) {
    Fail(c, std::string("exact curve: calc fails (") + FailureName(*failure) +
                "), the model's curve has every point");
    return;
  }
  const ExactCurve& curve = std::get<ExactCurve>(calc);
  if (curve.worstMiddleError > kExactCurveTolerance) {
    // The curve says itself that it stopped short of its tolerance.
    Skip("exact curve skipped: calc reports it stopped short of its tolerance");
    return;
  }
  auto made = Equilibrium::Make(curve.knots);
  if (const auto* error = std::get_if<KnotError>(&made)) {
    Fail(c, "exact curve: knots refused, kind " + std::to_string(static_cast<int>(error->kind)) +
                " at " + std::to_string(error->knot));
    return;
  }
  const Equilibrium& e = std::get<Equilibrium>(made);
  ++t.curves;
  bool differs = false;
  for (int i = 0; i < 24; ++i) {
    const double x = i < 16   ? rnd.Uniform()
                     : i < 20 ? rnd.LogBetween(1e-12, 1e-2)
                              : 1 - rnd.LogBetween(1e-12, 1e-2);
    const std::optional<ModelPoint> p = m.Bubble(x);
    if (!p) {
      Fail(c, Number("exact curve: the model has no bubble point at x", x));
      continue;
    }
    const double dy = std::fabs(e.Vapour(x) - static_cast<double>(p->y));
    t.curve.Add(dy, kCurveTolerance, c.index);
    if (!(dy <= kCurveTolerance)) {
      differs = true;
      char text[320];
      const BubbleResult own = SolveBubblePoint(c.pair, c.pascals, x);
      const double ownY =
          std::holds_alternative<BubblePoint>(own) ? std::get<BubblePoint>(own).y : NAN;
      std::snprintf(text, sizeof text,
                    "exact curve at x %.17g: calc's curve y %.17g (%zu knots), calc's bubble point "
                    "y %.17g, model y %.17Lg",
                    x, e.Vapour(x), curve.knots.size(), ownY, p->y);
      Fail(c, text);
    }
  }
  if (differs) {
    Skip("minimum reflux skipped: the pair's curve already differs");
    return;
  }
  // The view draws no diagram on a curve that does not rise (a split its scan
  // may not reach): no minimum reflux is asked of it.
  if (!e.Rises()) {
    Skip("minimum reflux skipped: the pair's curve does not rise");
    return;
  }
  // The curve costs the most: two designs on each.
  for (int design = 0; design < 2; ++design) CheckReflux(rnd, c, m, e, xs, points);
}

// Rmin on the pair's curve for a design inside a stretch where the model's y
// rises and stays above the diagonal, one liquid throughout.
void Checker::CheckReflux(Random& rnd, const Case& c, const Model& m, const Equilibrium& e,
                          const std::vector<Real>& xs, const std::vector<ModelPoint>& points) {
  KindTally& t = tally_[c.kind];
  // The longest run of grid points above the diagonal with y rising between them.
  std::size_t bestFrom = 0, bestTo = 0;
  for (std::size_t from = 0; from < xs.size();) {
    if (!(points[from].alpha > 1)) {
      ++from;
      continue;
    }
    std::size_t to = from;
    while (to + 1 < xs.size() && points[to + 1].alpha > 1 && points[to + 1].y > points[to].y) ++to;
    if (xs[to] - xs[from] > xs[bestTo] - xs[bestFrom]) bestFrom = from, bestTo = to;
    from = to + 1;
  }
  const double lo = static_cast<double>(xs[bestFrom]), hi = static_cast<double>(xs[bestTo]);
  if (!(hi - lo > 0.02)) {
    Skip("minimum reflux skipped: no stretch above the diagonal");
    return;
  }
  double u[3] = {rnd.Between(lo, hi), rnd.Between(lo, hi), rnd.Between(lo, hi)};
  std::sort(u, u + 3);
  double xw = u[0], xf = u[1], xd = u[2];
  if (hi == 1 && rnd.Uniform() < 0.3) xd = 1 - rnd.LogBetween(1e-7, 1e-2);
  if (lo == 0 && rnd.Uniform() < 0.3) xw = rnd.LogBetween(1e-7, 1e-2);
  if (xw == 0) xw = 1e-9;
  if (xd == 1) xd = 1 - 1e-9;
  if (!(xw < xf && xf < xd) || xd - xw < 1e-3 || xf - xw < 1e-6 || xd - xf < 1e-6) {
    Skip("minimum reflux skipped: design too narrow");
    return;
  }
  const double v = rnd.Uniform();
  const double q = v < 0.1 ? 1.0 : v < 0.2 ? 0.0 : rnd.Between(-1, 2);
  // One liquid throughout: the tangent plane at each liquid's bubble point.
  if (!c.liquid.ideal) {
    for (int i = 0; i <= 32; ++i) {
      const Real x = xw + (Real(xd) - xw) * i / 32;
      const std::optional<ModelPoint> p = m.Bubble(x);
      if (!p || TangentPlaneLeast(c.liquid, x, p->t) < -1e-10L) {
        Skip("minimum reflux skipped: the stretch splits in two liquids");
        return;
      }
    }
  }
  const BruteReflux model(m, xd, xf, xw, q);
  const std::optional<BruteReflux::Answer> brute = model.MinimumReflux();
  if (!brute) {
    Skip("minimum reflux skipped: the model's curve lacks a point");
    return;
  }
  const MinimumReflux ours = PinchMinimumReflux(e, Separation{.xd = xd, .xf = xf, .xw = xw}, q);
  ++t.designs;
  const double b = static_cast<double>(brute->r);
  const double scale = std::max(b, 1e-6);
  double d = std::fabs(ours.r - b) / scale;
  if (!(d <= kRefluxTolerance)) {
    // Beyond 1e-6 only by what the curve's own 1e-9 in y allows.
    const double allowed = static_cast<double>(model.Sensitivity(*brute, kCurveTolerance)) / scale;
    if (d <= kRefluxTolerance + allowed) {
      Skip("minimum reflux passed once the curve's 1e-9 in y is allowed");
      d = 0;
    }
  }
  t.reflux.Add(d, kRefluxTolerance, c.index);
  if (!(d <= kRefluxTolerance)) {
    char text[260];
    std::snprintf(text, sizeof text,
                  "minimum reflux xd %.17g xf %.17g xw %.17g q %.17g: calc %.15g (limit %d), brute "
                  "force %.15g",
                  xd, xf, xw, q, ours.r, static_cast<int>(ours.limit), b);
    Fail(c, text);
  }
}

void Checker::Run(Random& rnd, const Case& c) {
  current_ = c.kind;
  KindTally& t = tally_[c.kind];
  ++t.pairs;
  const Model m(ModelOf(c.pair.light), ModelOf(c.pair.heavy), c.liquid, c.pascals);
  bool ambiguous = false, dry = false;
  double bubbleXs[8] = {0, 1, 0, 0, 0, 0, 0, 0};
  for (int i = 2; i < 8; ++i) {
    bubbleXs[i] = i < 5    ? rnd.Uniform()
                  : i == 5 ? rnd.LogBetween(1e-12, 1e-2)
                           : 1 - rnd.LogBetween(1e-12, 1e-2);
  }
  for (const double x : bubbleXs) CheckBubble(c, m, x, ambiguous, dry);
  if (ambiguous || dry) {
    Skip("curve checks skipped: several roots, a pole or a double's range");
    return;
  }
  std::vector<Real> xs;
  std::vector<ModelPoint> points;
  bool clean = true;
  CheckAzeotropes(c, m, xs, points, clean);
  if (!c.liquid.ideal) {
    const std::optional<ModelPoint> p = m.Bubble(rnd.Uniform());
    if (p) CheckSplit(c, static_cast<double>(p->t));
    const double t1 =
        c.light->antoine.b / (c.light->antoine.a - std::log10(c.pascals)) - c.light->antoine.c;
    const double t2 =
        c.heavy->antoine.b / (c.heavy->antoine.a - std::log10(c.pascals)) - c.heavy->antoine.c;
    CheckSplit(c, rnd.Between(t1 - 30, t2 + 30));
  }
  // A pair's exact curve takes tens of milliseconds: every tenth pair.
  if (clean && c.index % 10 == 0) CheckCurve(rnd, c, m, xs, points);
}

int Checker::Summary(long count) const {
  std::cout.precision(3);
  std::cout << "seed " << seed_ << ", " << count << " pairs\n";
  long failures = 0;
  const auto stat = [](const char* name, const Stat& s) {
    std::cout << "    " << name << ": " << s.compared << " compared, " << s.failed << " off, worst "
              << s.worst;
    if (s.worstCase >= 0) std::cout << " (case " << s.worstCase << ')';
    std::cout << '\n';
  };
  for (int k = 0; k < kKinds; ++k) {
    const KindTally& t = tally_[k];
    failures += t.failures;
    std::cout << "  " << kKindNames[k] << ": " << t.pairs << " pairs, " << t.failures
              << " failures; " << t.azeotropePairs << " pairs scanned for azeotropes ("
              << t.azeotropesFound << " found), " << t.splitsFound << " splits, " << t.curves
              << " exact curves, " << t.designs << " reflux designs\n";
    stat("bubble T (K)", t.temperature);
    stat("bubble α (relative)", t.alpha);
    stat("azeotrope x", t.azeotrope);
    stat("binodal x′, x″", t.binodal);
    stat("exact curve y", t.curve);
    stat("Rmin (relative)", t.reflux);
    for (const auto& [why, n] : t.skipped) std::cout << "    " << why << ": " << n << '\n';
  }
  return failures == 0 ? 0 : 1;
}

// Each case draws from its own stream, so that one can be run alone.
int Run(long count, std::uint64_t seed, long only) {
  Checker checker(seed);
  for (long n = only >= 0 ? only : 0; n < (only >= 0 ? only + 1 : count); ++n) {
    Random rnd{seed * 0x100000001b3ULL + static_cast<std::uint64_t>(n)};
    rnd.Next();
    const Kind kind = static_cast<Kind>(n % kKinds);
    const Case c = Draw(rnd, n, kind);
    checker.Run(rnd, c);
  }
  return checker.Summary(only >= 0 ? 1 : count);
}

}  // namespace
}  // namespace stagecalc

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 2000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const long only = argc > 3 ? std::atol(argv[3]) : -1;
  return stagecalc::Run(count, seed, only);
}
