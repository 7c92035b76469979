// SPDX-License-Identifier: Apache-2.0
#include "calc/mccabe_thiele.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace stagecalc {
namespace {

// Points of the scans that look for tangent pinches and for the first crossing
// of a line with a curve whose α varies.
constexpr int kScanPoints = 200;
// Halvings that narrow any bracket within [0, 1] to adjacent doubles, down to
// the smallest: an ordinary one needs about 55 and stops there.
constexpr int kBisections = 1100;
// A tangent pinch must demand this much more reflux (relative) than the feed
// line's pinch to count as one; below it the two are the same point.
constexpr double kTangentMargin = 1e-9;
// Room for the points of an ordinary staircase (up to 31 stages) at once.
constexpr std::size_t kReservedPoints = 64;
// How far (relative to max(1, |q|)) on either side of an implied q its minimum
// reflux is looked at, and the least relative change there that shows it moves.
constexpr double kFlatProbe = 1e-6;
constexpr double kFlatMargin = 1e-10;

// The reflux whose rectifying line from (xd, xd) passes through p, p above the diagonal.
double RefluxThrough(const Separation& s, DiagramPoint p) {
  return (s.xd - p.y) / (p.y - p.x);
}

// The least positive root of a·x² + b·x − c = 0 with c > 0, where the left side
// first turns positive, computed without cancellation on either side of b = 0.
double FirstRoot(double a, double b, double c) {
  const double root = std::sqrt(std::fmax(b * b + 4 * a * c, 0.0));
  return b >= 0 ? 2 * c / (b + root) : (root - b) / (2 * a);
}

// The first x at which f changes sign going from `from` to `to` (f(from) > 0),
// found on a grid and narrowed by bisection to the last bit; `to` when none.
template <typename F>
double FirstCrossing(F f, double from, double to) {
  double inside = from;
  for (int i = 1; i <= kScanPoints; ++i) {
    const double x = i == kScanPoints ? to : from + (to - from) * i / kScanPoints;
    if (!(f(x) > 0)) {
      double outside = x;
      for (int k = 0; k < kBisections; ++k) {
        const double mid = inside + (outside - inside) / 2;
        if (mid == inside || mid == outside) break;
        (f(mid) > 0 ? inside : outside) = mid;
      }
      return outside;
    }
    inside = x;
  }
  return to;
}

// Where the feed line first meets the equilibrium curve, going up from (xf, xf).
DiagramPoint FeedMeetsCurve(const Equilibrium& e, const Separation& s, double q) {
  if (e.Constant()) {
    // q·x + (1 − q)·αx/(1 + (α − 1)x) = xf, cleared of its denominator and
    // divided by max(1, |q|) so that no coefficient overflows.
    const double alpha = e.Alpha(0);
    const double scale = std::fmax(1.0, std::fabs(q));
    const double x =
        FirstRoot(q / scale * (alpha - 1), alpha / scale - (alpha - 1) * (q / scale + s.xf / scale),
                  s.xf / scale);
    return {x, e.Vapour(x)};
  }
  if (q == 1) return {s.xf, e.Vapour(s.xf)};
  // Along the feed line from xf, where its height above the diagonal is
  // (xf − x)/(1 − q), to where it leaves the unit square above the curve (x = 0
  // or y = 1). Parametrised by x, so that a feed line nearly parallel to the
  // diagonal (|q| large) is followed without cancellation.
  const double end = q > 1   ? (q - 1 + s.xf) / q
                     : q > 0 ? std::fmax(0.0, (s.xf - (1 - q)) / q)
                             : 0.0;
  const double x =
      FirstCrossing([&](double x) { return e.Vapour(x) - x - (s.xf - x) / (1 - q); }, s.xf, end);
  return {x, e.Vapour(x)};
}

// The least reflux at which the operating lines of feed q pass on or below
// (x, y(x)): the rectifying line's, or the stripping line's when that is less;
// and which line it is.
std::pair<double, PinchSection> RefluxToClear(const Equilibrium& e, const Separation& s, double q,
                                              double x) {
  const DiagramPoint p{x, e.Vapour(x)};
  const double rectifying = RefluxThrough(s, p);
  // The stripping line from (xw, xw) through p meets the feed line at
  // (xw, xw) + u·(p − (xw, xw)); where it never does ahead, no reflux lifts it
  // above p.
  const double dx = p.x - s.xw, dy = p.y - s.xw;
  const double along = q * dx + (1 - q) * dy;
  double stripping = -std::numeric_limits<double>::infinity();
  if (along > 0) {
    const double u = (s.xf - s.xw) / along;
    stripping = (s.xd - (s.xw + u * dy)) / (u * (dy - dx));
  }
  return stripping < rectifying ? std::pair{stripping, PinchSection::Stripping}
                                : std::pair{rectifying, PinchSection::Rectifying};
}

// Where the lines would clear the curve even at a negative reflux, none is
// needed; where a feed as extreme as the largest numbers puts the pinch within
// rounding of the diagonal, the reflux is the largest number.
MinimumReflux Bounded(MinimumReflux m) {
  m.r = std::clamp(m.r, 0.0, std::numeric_limits<double>::max());
  return m;
}

// The maximum of f on [a, b] near a local maximum, by golden-section search.
template <typename F>
double GoldenMaximum(F f, double a, double b) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double c = b - ratio * (b - a), d = a + ratio * (b - a);
  double fc = f(c), fd = f(d);
  for (int i = 0; i < 100 && c < d; ++i) {
    if (fc >= fd) {
      b = d, d = c, fd = fc;
      c = b - ratio * (b - a), fc = f(c);
    } else {
      a = c, c = d, fc = fd;
      d = a + ratio * (b - a), fd = f(d);
    }
  }
  return fc >= fd ? c : d;
}

}  // namespace

DiagramPoint FeedLineMeetsRectifying(const Separation& s, double q, double r) {
  const double m = r / (r + 1);
  const double b = s.xd / (r + 1);
  const double y = (q * b + m * s.xf) / (q - m * (q - 1));
  return {(y - b) / m, y};
}

OperatingLines MakeOperatingLines(const Separation& s, double q, double r) {
  const DiagramPoint feed = FeedLineMeetsRectifying(s, q, r);
  return OperatingLines{.separation = s,
                        .r = r,
                        .feed = feed,
                        .rectifyingSlope = r / (r + 1),
                        .strippingSlope = (feed.y - s.xw) / (feed.x - s.xw)};
}

double UnderwoodMinimumReflux(double alpha, const Separation& s, double q) {
  // α·xf/(α − θ) + (1 − xf)/(1 − θ) = 1 − q, cleared of its denominators:
  // (1 − q)θ² + [α·xf + 1 − xf − (1 − q)(α + 1)]θ − qα = 0. The left side rises
  // from −∞ to +∞ on (1, α), so exactly one root lies there.
  const double a = 1 - q;
  const double b = alpha * s.xf + 1 - s.xf - (1 - q) * (alpha + 1);
  const double c = -q * alpha;
  double theta;
  if (a == 0) {
    theta = -c / b;
  } else {
    const double root = std::sqrt(std::fmax(b * b - 4 * a * c, 0.0));
    const double big = -(b + std::copysign(root, b)) / 2;
    const double roots[] = {big / a, c / big};
    theta = (roots[0] > 1 && roots[0] < alpha) ? roots[0] : roots[1];
  }
  return alpha * s.xd / (alpha - theta) + (1 - s.xd) / (1 - theta) - 1;
}

MinimumReflux PinchMinimumReflux(const Equilibrium& e, const Separation& s, double q) {
  const DiagramPoint crossing = FeedMeetsCurve(e, s, q);
  MinimumReflux best{.r = RefluxThrough(s, crossing), .pinch = crossing};
  // A curve of constant α is concave: the lines can touch it only at the feed line.
  if (e.Constant()) return Bounded(best);

  // Scan (xw, xd) for the reflux each point demands, and refine each local
  // maximum: a tangent pinch is one that demands more than the feed line's.
  const auto demand = [&](double x) { return RefluxToClear(e, s, q, x).first; };
  const double step = (s.xd - s.xw) / (kScanPoints + 1);
  const auto gridX = [&](int i) { return s.xw + step * i; };
  double previous = -std::numeric_limits<double>::infinity();
  double current = demand(gridX(1));
  const double feedReflux = best.r;
  for (int i = 1; i <= kScanPoints; ++i) {
    const double next =
        i < kScanPoints ? demand(gridX(i + 1)) : -std::numeric_limits<double>::infinity();
    if (current >= previous && current >= next) {
      const double x = GoldenMaximum(demand, gridX(i - 1), gridX(i + 1));
      const auto [r, section] = RefluxToClear(e, s, q, x);
      if (r > best.r && r > feedReflux + kTangentMargin * std::fabs(feedReflux)) {
        best =
            MinimumReflux{.r = r, .pinch = {x, e.Vapour(x)}, .tangent = true, .section = section};
      }
    }
    previous = current;
    current = next;
  }
  return Bounded(best);
}

ImpliedFeed FeedConditionForMinimumReflux(const Equilibrium& e, const Separation& s, double rMin) {
  if (!(rMin > 0) || !std::isfinite(rMin)) {
    return ImpliedFeed{.q = std::nullopt, .none = NoFeedCondition::MinimumRefluxNotPositive};
  }
  // The rectifying line of rMin first meets the curve, going down from xd, at
  // the pinch; the feed line through (xf, xf) and that point gives q.
  // Its height above the diagonal, (xd − x)/(R + 1), is kept apart: at a large
  // reflux the line runs within rounding of the diagonal.
  const auto gap = [&](double x) { return (s.xd - x) / (rMin + 1); };
  double x;
  if (e.Constant()) {
    // αx = (b + m·x)(1 + (α − 1)x) with b = xd/(R + 1), cleared.
    const double alpha = e.Alpha(0);
    const double m = rMin / (rMin + 1);
    const double b = s.xd / (rMin + 1);
    x = FirstRoot(-m * (alpha - 1), alpha - m - b * (alpha - 1), b);
  } else {
    x = FirstCrossing([&](double x) { return e.Vapour(x) - (x + gap(x)); }, s.xd, 0.0);
  }
  const auto feedThrough = [&](double x) { return (x + gap(x) - s.xf) / gap(x); };
  double q = feedThrough(x);
  // An Rmin near the largest numbers asks for a q beyond them: the nearest is given.
  q = std::clamp(q, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
  if (e.Constant()) return ImpliedFeed{.q = q, .none = std::nullopt};

  const auto rMinAt = [&](double q) { return PinchMinimumReflux(e, s, q).r; };
  if (rMinAt(q) > rMin * (1 + kTangentMargin)) {
    // Something else pinches first at that q (the stripping line, or the feed
    // line meeting the curve lower down): the feed's meeting point moves up the
    // rectifying line, and q with it, until the minimum reflux falls to rMin.
    double low = x, high = std::nextafter(s.xd, 0.0);
    for (int k = 0; k < kBisections; ++k) {
      const double mid = low + (high - low) / 2;
      if (mid == low || mid == high) break;
      (rMinAt(feedThrough(mid)) > rMin ? low : high) = mid;
    }
    q = feedThrough(high);
  }
  // Where Rmin(q) is flat, rMin does not tell q: the pinch holds on either side.
  const double nearby = kFlatProbe * std::fmax(1.0, std::fabs(q));
  if (!(rMinAt(q - nearby) > rMin * (1 + kFlatMargin)) ||
      !(rMinAt(q + nearby) < rMin * (1 - kFlatMargin))) {
    return ImpliedFeed{.q = std::nullopt, .none = NoFeedCondition::PinchIndependentOfFeed};
  }
  return ImpliedFeed{.q = q, .none = std::nullopt};
}

namespace {

// Steps from (xd, xd) down to xw; `next` gives the operating line's y below a
// stage's liquid, `feedX` the x at or below which the stripping line takes over.
// Only finite points are kept: a step that leaves the numbers stops the count.
template <typename NextY>
Staircase Step(const Equilibrium& e, const Separation& s, double feedX, NextY next) {
  Staircase st;
  st.points.reserve(kReservedPoints);
  st.points.push_back({s.xd, s.xd});
  double xAbove = s.xd, y = s.xd;
  bool stripping = false;
  const auto stopWithoutCount = [&st](StaircaseStop stop) {
    st.stop = stop;
    st.feedStage.reset();
    return st;
  };
  for (int n = 1; n <= kMaxStaircaseStages; ++n) {
    const double x = e.Liquid(y);
    if (!std::isfinite(x) || !(x < xAbove)) return stopWithoutCount(StaircaseStop::NoProgress);
    st.points.push_back({x, y});
    st.wholeStages = n;
    if (!stripping && x <= feedX) {
      stripping = true;
      st.feedStage = n;
    }
    if (x <= s.xw) {
      st.stop = StaircaseStop::ReachedBottoms;
      st.stages = (n - 1) + (xAbove - s.xw) / (xAbove - x) - 1;
      return st;
    }
    y = next(x, stripping);
    if (!std::isfinite(y)) return stopWithoutCount(StaircaseStop::NoProgress);
    st.points.push_back({x, y});
    xAbove = x;
  }
  return stopWithoutCount(StaircaseStop::TooManyStages);
}

}  // namespace

Staircase StepStages(const Equilibrium& e, const Separation& s, double q, double r,
                     const MinimumReflux& minimum) {
  Staircase st;
  st.points.push_back({s.xd, s.xd});
  if (!(r > minimum.r)) {
    st.stop = StaircaseStop::AtOrBelowMinimum;
    return st;
  }
  const OperatingLines lines = MakeOperatingLines(s, q, r);
  if (!std::isfinite(lines.feed.x) || !std::isfinite(lines.feed.y) ||
      !std::isfinite(lines.strippingSlope)) {
    st.stop = StaircaseStop::LinesDoNotMeet;
    return st;
  }
  st = Step(e, s, lines.feed.x, [&](double x, bool stripping) {
    return stripping ? lines.Stripping(x) : lines.Rectifying(x);
  });
  if (st.stop != StaircaseStop::ReachedBottoms) return st;
  if (lines.feed.x >= s.xd) {
    st.feedEntry = FeedEntry::TopStage;
  } else if (lines.feed.x <= s.xw || !st.feedStage) {
    // The bottoms are reached on the rectifying line: the feed goes to the reboiler.
    st.feedEntry = FeedEntry::Reboiler;
    st.feedStage = st.wholeStages;
  }
  return st;
}

Staircase StepTotalReflux(const Equilibrium& e, const Separation& s) {
  Staircase st =
      Step(e, s, -std::numeric_limits<double>::infinity(), [](double x, bool) { return x; });
  return st;
}

}  // namespace stagecalc
