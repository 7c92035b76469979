// SPDX-License-Identifier: Apache-2.0
#include "calc/mccabe_thiele.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace stagecalc {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The one relative margin by which pinches are told apart: a pinch away from
// the feed line must demand this much more reflux than the feed line's to count
// as one; a typed minimum reflux this close to a corner's or tangent's is that
// pinch's, and this close to the minimum at q = 1 or q = 0 it is that q. It is
// far above the rounding of the candidates' reflux (about 1e-13 even with xd
// within 1e-8 of 1) and far below any difference between designs that matters.
constexpr double kMargin = 1e-9;
// Steps of a bracketed root search. Regula falsi (Illinois) usually takes a
// dozen; the bisections it falls back on reach adjacent doubles within this
// even from a bracket spanning [1e-300, 1].
constexpr int kRootSteps = 1100;
// Room for the points of an ordinary staircase (up to 31 stages) at once.
constexpr std::size_t kReservedPoints = 64;

// The least positive root of a·x² + b·x − c = 0 with c > 0, where the left side
// first turns positive, computed without cancellation on either side of b = 0.
double FirstRoot(double a, double b, double c) {
  const double root = std::sqrt(std::fmax(b * b + 4 * a * c, 0.0));
  return b >= 0 ? 2 * c / (b + root) : (root - b) / (2 * a);
}

// A composition held both as x and as z = 1 − x. Near 1 the doubles are too
// coarse in x for a pinch a few 1e-9 from the top; z keeps them apart.
struct Point {
  double x = 0, z = 1;
};
Point FromX(double x) {
  return {x, 1 - x};  // exact for x >= 0.5
}
Point FromZ(double z) {
  return {1 - z, z};
}
// a.x − b.x, from the complements when both lie in the upper half.
double Minus(Point a, Point b) {
  return a.x >= 0.5 && b.x >= 0.5 ? b.z - a.z : a.x - b.x;
}

// A stretch of x within one half of [0, 1] on which α is linear, searched in x
// in the lower half and in z in the upper. `cuts` are its ends and the
// inflection points of the curve between them, in rising x: between two, y''
// keeps its sign.
struct Segment {
  Point lo, hi;
  Point anchor;  // where α is alpha0
  double alpha0 = 0, slope = 0;
  std::array<Point, 4> cuts{};
  int cutCount = 0;
  bool Upper() const { return lo.x >= 0.5; }
  double Coordinate(Point p) const { return Upper() ? p.z : p.x; }
  Point At(double u) const { return Upper() ? FromZ(u) : FromX(u); }
};

// The curve at a point: α, D = 1 + (α − 1)x, (α − 1)x(1 − x), the height
// above the diagonal w = y − x = (α − 1)x(1 − x)/D, and D²·dw/dx. Each is free
// of cancellation near either end: 1 − y = (1 − x)/D needs no y.
struct Shape {
  Point p;
  double alpha = 0, d = 0, axz = 0, w = 0, dw = 0;
  double Y() const { return p.x >= 0.5 ? 1 - p.z / d : p.x + w; }
};

Shape ShapeAt(const Segment& g, Point p) {
  const double a = g.alpha0 + g.slope * Minus(p, g.anchor);
  const double x = p.x, z = p.z, s = g.slope;
  const double d = 1 + (a - 1) * x;
  const double axz = (a - 1) * x * z;
  // d/dx of (α − 1)x(1 − x)/D with α' = s, times D², with 1 − 2x as z − x.
  const double dw = s * x * z * d + (a - 1) * ((z - x) - (a - 1) * x * x - s * x * x * z);
  return {p, a, d, axz, axz / d, dw};
}

// A root of f between the points a and b of g, where f(a) and f(b) are of
// opposite signs: regula falsi with the Illinois halving, bisecting whenever
// four steps have not halved the bracket; to a relative 2ε in g's coordinate.
template <typename F>
Point Root(const Segment& g, F f, Point pa, Point pb, double fa, double fb) {
  double a = g.Coordinate(pa), b = g.Coordinate(pb);
  double checked = std::fabs(b - a);
  int kept = 0;  // +1: a was kept by the last step, −1: b was
  for (int i = 0; i < kRootSteps; ++i) {
    const double lo = std::fmin(a, b), hi = std::fmax(a, b);
    double c = b - fb * (b - a) / (fb - fa);
    if (i % 4 == 3) {
      if (hi - lo > checked / 2) c = lo + (hi - lo) / 2;
      checked = hi - lo;
    }
    if (!(c > lo && c < hi)) c = lo + (hi - lo) / 2;
    if (!(c > lo && c < hi)) break;  // adjacent doubles
    const double fc = f(g.At(c));
    if (fc == 0) return g.At(c);
    if ((fc > 0) == (fb > 0)) {
      b = c, fb = fc;
      if (kept == 1) fa /= 2;
      kept = 1;
    } else {
      a = c, fa = fc;
      if (kept == -1) fb /= 2;
      kept = -1;
    }
    if (std::fabs(b - a) <= 2 * kEpsilon * std::fmax(std::fabs(a), std::fabs(b))) break;
  }
  return g.At(a + (b - a) / 2);
}

// Calls found(p, rise) for each root of f among `points` (rising x) and between
// them, where f changes sign at most once between neighbours: rise is +1 where
// f turns positive with rising x, −1 where it turns negative, 0 at a point
// where it is zero.
template <typename F, typename Found>
void EachRoot(const Segment& g, const Point* points, int count, F f, Found found) {
  double before = f(points[0]);
  if (before == 0) found(points[0], 0);
  for (int i = 1; i < count; ++i) {
    const double after = f(points[i]);
    if (after == 0) {
      found(points[i], 0);
    } else if (before != 0 && (before > 0) != (after > 0)) {
      found(Root(g, f, points[i - 1], points[i], before, after), after > 0 ? 1 : -1);
    }
    before = after;
  }
}

// The roots of f on g, where f'' (whose sign is f_turn's) keeps its sign
// between g's cuts: f's turning points, where `turn` vanishes, split each arc
// into stretches on which f is monotone.
template <typename F, typename Turn, typename Found>
void EachRootOnArcs(const Segment& g, F f, Turn turn, Found found) {
  std::array<Point, 8> points{};
  int count = 0;
  points[count++] = g.cuts[0];
  for (int i = 1; i < g.cutCount; ++i) {
    EachRoot(g, &g.cuts[i - 1], 2, turn, [&](Point p, int rise) {
      if (rise != 0) points[count++] = p;
    });
    points[count++] = g.cuts[i];
  }
  EachRoot(g, points.data(), count, f, found);
}

// Where the lines would clear the curve even at a negative reflux, none is
// needed; where a feed as extreme as the largest numbers puts the pinch within
// rounding of the diagonal, the reflux is the largest number.
MinimumReflux Bounded(MinimumReflux m) {
  m.r = std::clamp(m.r, 0.0, kLargest);
  return m;
}

double FiniteQ(double q) {
  return std::clamp(q, std::numeric_limits<double>::lowest(), kLargest);
}

// The minimum reflux of a design at any feed condition, from a finite set of
// candidate points on the curve.
//
// A point x of [xw, xd] demands Rr(x) = (xd − x)/w − 1 of the rectifying line
// from (xd, xd), and Rs(x) = (ρ − 1)(x − xw)/w + (1 − q)ρ − 1 with
// ρ = (xd − xw)/(xf − xw) of the stripping line from (xw, xw) (none where that
// line never reaches the feed line ahead). It is cleared once either line
// passes below it, so its demand is min(Rr, Rs), and Rmin(q) is the largest
// demand over [xw, xd], or the reflux through the feed line's first meeting
// with the curve if that is more. On each piece where α is linear, Rr and Rs
// are smooth, so min(Rr, Rs) is largest at an end of a piece (xw, xf, xd),
// where Rr = Rs (the point is on the feed line: a crossing), or at an interior
// maximum of Rr or Rs, a stationary point. Rr is an increasing function of the
// slope from (xd, xd) to the point and Rs a decreasing one of the slope from
// (xw, xw), so those are the points where a line from (xd, xd) or (xw, xw)
// touches the curve. Along an arc where y'' keeps its sign, the slope to a
// fixed point outside it is stationary at most once (there its derivative's
// derivative is y''), so each arc between inflection points holds at most one
// touching point from each end, found by its sign change; Rr peaks only on
// convex arcs, Rs likewise. The crossings are the roots of
// (x − xf) + (1 − q)(y − x), at most two per arc around its one turning point.
// Rr and the stationary points do not depend on q: they are found once.
class Pinches {
 public:
  Pinches(const Equilibrium& e, const Separation& s);
  MinimumReflux At(double q) const;
  ImpliedFeed FeedFor(double rMin) const;

 private:
  enum class Kind { Knot, Inflection, RectifyingPeak, StrippingPeak };
  struct Fixed {
    Shape shape;
    Kind kind = Kind::Knot;
    double rectifying = 0;
  };

  double Rectifying(const Shape& h) const { return Minus(xd_, h.p) / h.w - 1; }
  double Stripping(const Shape& h, double q) const {
    const double dx = Minus(h.p, xw_);
    if (!(dx + (1 - q) * h.w > 0)) return -kInfinity;
    return sigma_ * dx / h.w + (1 - q) * (1 + sigma_) - 1;
  }
  // D² times the derivative of the slope from (xd, xd), with the sign of −Rr'.
  double RectifyingTouch(const Shape& h) const { return h.dw * Minus(xd_, h.p) + h.axz * h.d; }
  // D² times that of the slope from (xw, xw), with the sign of Rs'.
  double StrippingTouch(const Shape& h) const { return h.axz * h.d - Minus(h.p, xw_) * h.dw; }
  // The feed line's first meeting with the curve going up from (xf, xf).
  Shape FirstCrossing(double q) const;
  // Calls found(shape) at each crossing of the feed line of q with segment g.
  template <typename Found>
  void Crossings(const Segment& g, double q, Found found) const;
  // Whether Rr has a local maximum at a fixed point: the flat stretches of
  // Rmin(q) are where one holds the minimum.
  bool RectifyingPeaks(const Fixed& f) const;
  const Segment& SegmentAt(Point p, bool below) const;

  Separation s_;
  Point xd_, xf_, xw_;
  double sigma_ = 0;  // ρ − 1 = (xd − xf)/(xf − xw), kept apart: ρ may be within 1e-8 of 1
  std::vector<Segment> segments_;
  std::size_t columnBegin_ = 0, columnEnd_ = 0;  // the segments within [xw, xd]
  std::vector<Fixed> fixed_;
};

Pinches::Pinches(const Equilibrium& e, const Separation& s)
    : s_(s),
      xd_(FromX(s.xd)),
      xf_(FromX(s.xf)),
      xw_(FromX(s.xw)),
      sigma_(Minus(xd_, xf_) / Minus(xf_, xw_)) {
  const std::vector<Equilibrium::Piece> pieces = e.Pieces();
  std::vector<double> bounds = {0.0, 0.5, 1.0, s.xw, s.xf, s.xd};
  bounds.reserve(bounds.size() + 2 * pieces.size());
  for (const Equilibrium::Piece& piece : pieces) {
    bounds.push_back(std::clamp(piece.x0, 0.0, 1.0));
    bounds.push_back(std::clamp(piece.x1, 0.0, 1.0));
  }
  std::sort(bounds.begin(), bounds.end());
  const std::size_t count = std::unique(bounds.begin(), bounds.end()) - bounds.begin();
  segments_.reserve(count);
  // The bounds and the pieces both rise: one pass pairs each segment with the
  // last piece that holds its middle (a curve may have tens of thousands).
  // Every piece's ends are bounds, so a middle lies inside exactly one piece.
  std::size_t next = 0;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const double mid = bounds[i] + (bounds[i + 1] - bounds[i]) / 2;
    const auto holds = [mid](const Equilibrium::Piece& p) {
      return p.x0 < p.x1 && p.x0 <= mid && mid <= p.x1;
    };
    while (next + 1 < pieces.size() && !holds(pieces[next])) ++next;
    const Equilibrium::Piece* piece = holds(pieces[next]) ? &pieces[next] : &pieces[0];
    Segment g{.lo = FromX(bounds[i]),
              .hi = FromX(bounds[i + 1]),
              .anchor = FromX(piece->x0),
              .alpha0 = piece->alpha0,
              .slope = piece->slope};
    g.cuts[g.cutCount++] = g.lo;
    if (g.slope != 0) {
      // y'' has the sign of s(1 − x)D − (α + s·x(1 − x))(α − 1 + s·x), a cubic
      // in x led by s²x³ whose one turning point below x = 1 is at
      // 1 − x = √(1 − x + α/s) (the same anywhere on α's line).
      const auto curvature = [&g](Point p) {
        const Shape h = ShapeAt(g, p);
        const double s = g.slope;
        return s * p.z * h.d - (h.alpha + s * p.x * p.z) * (h.alpha - 1 + s * p.x);
      };
      std::array<Point, 3> points{g.lo, g.hi, g.hi};
      int n = 2;
      const double square = g.anchor.z + g.alpha0 / g.slope;
      if (square > 0) {
        const Point turn = FromZ(std::sqrt(square));
        if (turn.x > g.lo.x && turn.x < g.hi.x) points = {g.lo, turn, g.hi}, n = 3;
      }
      EachRoot(g, points.data(), n, curvature, [&g](Point p, int rise) {
        if (rise != 0) g.cuts[g.cutCount++] = p;
      });
    }
    g.cuts[g.cutCount++] = g.hi;
    if (g.lo.x < s.xw) columnBegin_ = segments_.size() + 1;
    if (g.hi.x <= s.xd) columnEnd_ = segments_.size() + 1;
    segments_.push_back(g);
  }

  // The candidates that do not move with q: the knots, the inflection points
  // (a touching point missed by a hair lies next to one) and the peaks of Rr
  // and Rs.
  fixed_.reserve(16);
  const auto add = [this](const Segment& g, Point p, Kind kind) {
    const Shape h = ShapeAt(g, p);
    fixed_.push_back(Fixed{.shape = h, .kind = kind, .rectifying = Rectifying(h)});
  };
  for (std::size_t i = columnBegin_; i < columnEnd_; ++i) {
    const Segment& g = segments_[i];
    add(g, g.lo, Kind::Knot);
    for (int k = 1; k + 1 < g.cutCount; ++k) add(g, g.cuts[k], Kind::Inflection);
    EachRoot(
        g, g.cuts.data(), g.cutCount,
        [this, &g](Point p) { return RectifyingTouch(ShapeAt(g, p)); },
        [&](Point p, int rise) {
          if (rise > 0) add(g, p, Kind::RectifyingPeak);
        });
    EachRoot(
        g, g.cuts.data(), g.cutCount, [this, &g](Point p) { return StrippingTouch(ShapeAt(g, p)); },
        [&](Point p, int rise) {
          if (rise < 0) add(g, p, Kind::StrippingPeak);
        });
  }
  if (columnEnd_ > columnBegin_) add(segments_[columnEnd_ - 1], xd_, Kind::Knot);
}

const Segment& Pinches::SegmentAt(Point p, bool below) const {
  // The segments rise and touch: the first whose top lies above p (at or above
  // it, for the one below p).
  const auto found = std::ranges::partition_point(segments_, [&](const Segment& g) {
    return below ? g.hi.x < p.x : g.hi.x <= p.x;
  });
  if (found == segments_.end()) return below ? segments_.front() : segments_.back();
  const Segment& g = *found;
  if (below ? g.lo.x < p.x && p.x <= g.hi.x : g.lo.x <= p.x && p.x < g.hi.x) return g;
  return below ? segments_.front() : segments_.back();
}

template <typename Found>
void Pinches::Crossings(const Segment& g, double q, Found found) const {
  // (x − xf) + (1 − q)(y − x) times D and scaled by 1/max(1, |q|), so that no
  // term overflows; its slope (times D²) has one root per arc, since its second
  // derivative is (1 − q)y''.
  const double scale = std::fmax(1.0, std::fabs(q));
  const double unit = 1 / scale, lift = (1 - q) / scale;
  EachRootOnArcs(
      g,
      [&](Point p) {
        const Shape h = ShapeAt(g, p);
        return Minus(p, xf_) * h.d * unit + lift * h.axz;
      },
      [&](Point p) {
        const Shape h = ShapeAt(g, p);
        return h.d * h.d * unit + lift * h.dw;
      },
      [&](Point p, int) { found(ShapeAt(g, p)); });
}

Shape Pinches::FirstCrossing(double q) const {
  if (q == 1) return ShapeAt(SegmentAt(xf_, false), xf_);
  // Going up the feed line from (xf, xf) is going down in x for q < 1 and up
  // for q > 1; it leaves the square above the curve, so a crossing comes first.
  const bool down = q < 1;
  std::optional<Shape> first;
  const auto nearer = [&](const Shape& h) {
    if (down ? h.p.x < s_.xf && (!first || h.p.x > first->p.x)
             : h.p.x > s_.xf && (!first || h.p.x < first->p.x)) {
      first = h;
    }
  };
  if (down) {
    for (std::size_t i = segments_.size(); i-- > 0 && !first;) {
      if (segments_[i].lo.x < s_.xf) Crossings(segments_[i], q, nearer);
    }
  } else {
    for (std::size_t i = 0; i < segments_.size() && !first; ++i) {
      if (segments_[i].hi.x > s_.xf) Crossings(segments_[i], q, nearer);
    }
  }
  return first ? *first : ShapeAt(SegmentAt(xf_, false), xf_);
}

MinimumReflux Pinches::At(double q) const {
  // The fixed candidates, and the crossings: the first, and any within [xw, xd].
  const Fixed* peak = nullptr;
  double peakR = -kInfinity;
  PinchSection section = PinchSection::Rectifying;
  for (const Fixed& f : fixed_) {
    const double stripping = Stripping(f.shape, q);
    const double r = std::fmin(f.rectifying, stripping);
    if (r > peakR) {
      peak = &f, peakR = r;
      section = stripping < f.rectifying ? PinchSection::Stripping : PinchSection::Rectifying;
    }
  }
  Shape crossing = FirstCrossing(q);
  double crossingR = Rectifying(crossing);
  if (q != 1) {
    for (std::size_t i = columnBegin_; i < columnEnd_; ++i) {
      Crossings(segments_[i], q, [&](const Shape& h) {
        const double r = std::fmin(Rectifying(h), Stripping(h, q));
        if (r > crossingR) crossing = h, crossingR = r;
      });
    }
  }
  if (peak && peakR > crossingR + kMargin * std::fabs(crossingR)) {
    return Bounded(MinimumReflux{.r = peakR,
                                 .pinch = {peak->shape.p.x, peak->shape.Y()},
                                 .tangent = true,
                                 .section = section});
  }
  return Bounded(MinimumReflux{.r = crossingR, .pinch = {crossing.p.x, crossing.Y()}});
}

bool Pinches::RectifyingPeaks(const Fixed& f) const {
  if (f.kind == Kind::RectifyingPeak) return true;
  if (f.kind != Kind::Knot || f.shape.p.x >= s_.xd) return false;
  // At a knot Rr may turn with a corner: it peaks if it does not rise away
  // from the knot on either side.
  const Shape below = ShapeAt(SegmentAt(f.shape.p, true), f.shape.p);
  const Shape above = ShapeAt(SegmentAt(f.shape.p, false), f.shape.p);
  return RectifyingTouch(below) <= 0 && RectifyingTouch(above) >= 0;
}

ImpliedFeed Pinches::FeedFor(double rMin) const {
  // A fixed point holding the minimum with its rectifying demand does so for
  // every q up to the one whose feed line passes through it: a flat stretch
  // of Rmin(q). It is one where Rr peaks there and nothing else demands more
  // at that q's right end.
  for (const Fixed& f : fixed_) {
    if (std::fabs(f.rectifying - rMin) > kMargin * rMin || !RectifyingPeaks(f)) continue;
    const double q = FiniteQ(1 + Minus(f.shape.p, xf_) / f.shape.w);
    if (At(q).r <= f.rectifying * (1 + kMargin)) {
      return ImpliedFeed{.q = std::nullopt, .none = NoFeedCondition::PinchIndependentOfFeed};
    }
  }
  for (const double q : {1.0, 0.0}) {
    if (std::fabs(At(q).r - rMin) <= kMargin * rMin)
      return ImpliedFeed{.q = q, .none = std::nullopt};
  }

  // Otherwise Rmin(q) falls through rMin at one q, where the pinch is a
  // crossing on the rectifying line of rMin, or a fixed point that the
  // stripping line holds. Each such q has Rmin(q) >= rMin; Rmin never rises
  // with q, so the largest is the one.
  double best = -kInfinity;
  double topX = -1, topQ = 1;  // the rectifying line's first meeting, going down from xd
  const double lift = 1 / (rMin + 1);
  for (std::size_t i = 0; i < columnEnd_; ++i) {
    const Segment& g = segments_[i];
    EachRootOnArcs(
        g,
        [&](Point p) {
          const Shape h = ShapeAt(g, p);
          return Minus(xd_, p) * h.d * lift - h.axz;
        },
        [&](Point p) {
          const Shape h = ShapeAt(g, p);
          return -h.d * h.d * lift - h.dw;
        },
        [&](Point p, int) {
          // Through the point on the line (its height there is the curve's, but
          // the line's follows x more gently).
          const double q = FiniteQ(1 + Minus(p, xf_) / (Minus(xd_, p) * lift));
          if (p.x > topX) topX = p.x, topQ = q;
          // Below xw a crossing counts only as the feed line's first.
          if (q > best && (p.x >= s_.xw || Rectifying(FirstCrossing(q)) >= rMin * (1 - kMargin))) {
            best = q;
          }
        });
  }
  for (const Fixed& f : fixed_) {
    const double dx = Minus(f.shape.p, xw_), w = f.shape.w;
    const double q = 1 - (rMin + 1 - sigma_ * dx / w) / (1 + sigma_);
    // The stripping line holds the point where its demand is below the
    // rectifying line's; at q's close to the feed line through the point the
    // two q's differ by rounding only, the demands plainly.
    if (rMin <= f.rectifying && dx + (1 - q) * w > 0 && q > best) best = q;
  }
  if (!(best > -kInfinity)) best = topQ;
  return ImpliedFeed{.q = FiniteQ(best), .none = std::nullopt};
}

// Newton steps on f (with slope `slope` in x) from p, in z: p lies in the
// upper half, where a root from x alone is as coarse as the doubles near 1.
template <typename F, typename Slope>
Point PolishInZ(Point p, F f, Slope slope) {
  for (int i = 0; i < 3; ++i) {
    const double step = f(p) / slope(p);
    const Point next = FromZ(p.z + step);
    if (!(next.z > 0 && next.z <= 0.5)) break;
    p = next;
  }
  return p;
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

namespace {

// F/D = (xd − xw)/(xf − xw) from the material balance.
double FeedPerDistillate(const Separation& s) {
  return (s.xd - s.xw) / (s.xf - s.xw);
}

// The reflux at which V′ = (R + 1)·D − (1 − q)·F is zero.
double StrippingVapourLimit(const Separation& s, double q) {
  return (1 - q) * FeedPerDistillate(s) - 1;
}

// The pinch on the curve alone.
MinimumReflux CurvePinch(const Equilibrium& e, const Separation& s, double q) {
  if (!e.Constant()) return Pinches(e, s).At(q);
  // A curve of constant α is concave: the lines can touch it only at the feed
  // line, whose meeting with it is a quadratic's root.
  const double alpha = e.Alpha(0);
  const Point xf = FromX(s.xf);
  Point p = xf;
  if (q != 1) {
    // q·x + (1 − q)·αx/(1 + (α − 1)x) = xf, cleared of its denominator and
    // divided by max(1, |q|) so that no coefficient overflows.
    const double scale = std::fmax(1.0, std::fabs(q));
    p = FromX(FirstRoot(q / scale * (alpha - 1),
                        alpha / scale - (alpha - 1) * (q / scale + s.xf / scale), s.xf / scale));
    if (p.x > 0.5) {
      const Segment whole{.lo = FromX(0), .hi = FromX(1), .anchor = FromX(0), .alpha0 = alpha};
      const double unit = 1 / scale, lift = (1 - q) / scale;
      p = PolishInZ(
          p,
          [&](Point p) {
            const Shape h = ShapeAt(whole, p);
            return Minus(p, xf) * unit + lift * h.w;
          },
          [&](Point p) {
            const Shape h = ShapeAt(whole, p);
            return unit + lift * h.dw / (h.d * h.d);
          });
    }
  }
  // D and the height w alone: this runs on every keystroke.
  const double d = 1 + (alpha - 1) * p.x, w = (alpha - 1) * p.x * p.z / d;
  return Bounded(MinimumReflux{.r = Minus(FromX(s.xd), p) / w - 1,
                               .pinch = {p.x, p.x >= 0.5 ? 1 - p.z / d : p.x + w}});
}

// The q of the pinch on the curve alone.
ImpliedFeed CurveFeedCondition(const Equilibrium& e, const Separation& s, double rMin) {
  if (!e.Constant()) return Pinches(e, s).FeedFor(rMin);
  // The rectifying line of rMin meets the concave curve once below xd, at the
  // pinch; the feed line through (xf, xf) and that point gives q.
  // αx = (b + m·x)(1 + (α − 1)x) with b = xd/(R + 1), cleared.
  const double alpha = e.Alpha(0);
  const Point xd = FromX(s.xd), xf = FromX(s.xf);
  const double m = rMin / (rMin + 1), b = s.xd / (rMin + 1), lift = 1 / (rMin + 1);
  Point p = FromX(FirstRoot(-m * (alpha - 1), alpha - m - b * (alpha - 1), b));
  if (p.x > 0.5) {
    const Segment whole{.lo = FromX(0), .hi = FromX(1), .anchor = FromX(0), .alpha0 = alpha};
    // The line's height above the diagonal, (xd − x)/(R + 1), less the curve's.
    p = PolishInZ(
        p, [&](Point p) { return Minus(xd, p) * lift - ShapeAt(whole, p).w; },
        [&](Point p) {
          const Shape h = ShapeAt(whole, p);
          return -lift - h.dw / (h.d * h.d);
        });
  }
  const double q = FiniteQ(1 + Minus(p, xf) / (Minus(xd, p) * lift));
  // Rmin(q) is smooth here and moves with q: a typed Rmin within the margin of
  // the minimum at q = 1 or q = 0 puts q far closer to it than 1e-3. Only there
  // is the end's minimum worked out (this runs on every keystroke).
  const auto reflux = [&](Point p) {
    return Minus(xd, p) * (1 + (alpha - 1) * p.x) / ((alpha - 1) * p.x * p.z) - 1;
  };
  if (std::fabs(q - 1) < 1e-3 && std::fabs(reflux(xf) - rMin) <= kMargin * rMin) {
    return ImpliedFeed{.q = 1.0, .none = std::nullopt};
  }
  if (std::fabs(q) < 1e-3) {
    // Saturated vapour meets the curve at y = xf.
    const double under = alpha - (alpha - 1) * s.xf;
    if (std::fabs(reflux(Point{s.xf / under, alpha * (1 - s.xf) / under}) - rMin) <=
        kMargin * rMin) {
      return ImpliedFeed{.q = 0.0, .none = std::nullopt};
    }
  }
  return ImpliedFeed{.q = q, .none = std::nullopt};
}

}  // namespace

MinimumReflux PinchMinimumReflux(const Equilibrium& e, const Separation& s, double q) {
  MinimumReflux m = CurvePinch(e, s, q);
  const double flow = StrippingVapourLimit(s, q);
  if (flow > m.r && q < 1) {
    // The lines meet on x = xw, on the feed line: (xf − q·xw)/(1 − q) = xw + (xf − xw)/(1 − q).
    m = Bounded(MinimumReflux{.r = flow,
                              .pinch = {s.xw, s.xw + (s.xf - s.xw) / (1 - q)},
                              .limit = MinimumRefluxLimit::StrippingVapour});
  }
  return m;
}

ImpliedFeed FeedConditionForMinimumReflux(const Equilibrium& e, const Separation& s, double rMin) {
  if (!(rMin > 0) || !std::isfinite(rMin)) {
    return ImpliedFeed{.q = std::nullopt, .none = NoFeedCondition::MinimumRefluxNotPositive};
  }
  // Both limits fall with q, so Rmin(q) = max(pinch, flow) reaches rMin at the
  // larger of their two q's.
  const double flowQ = FiniteQ(1 - (rMin + 1) / FeedPerDistillate(s));
  const ImpliedFeed pinch = CurveFeedCondition(e, s, rMin);
  if (pinch.q) return *pinch.q >= flowQ ? pinch : ImpliedFeed{.q = flowQ, .none = std::nullopt};
  // A pinch that holds over a range of q: the flow limit fixes q only where it
  // lies beyond that range, the pinch there asking less.
  if (pinch.none == NoFeedCondition::PinchIndependentOfFeed &&
      CurvePinch(e, s, flowQ).r < rMin * (1 - kMargin)) {
    return ImpliedFeed{.q = flowQ, .none = std::nullopt};
  }
  return pinch;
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
