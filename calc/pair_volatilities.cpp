// SPDX-License-Identifier: Apache-2.0
#include "calc/pair_volatilities.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "calc/assessment.h"
#include "calc/liquid_split.h"
#include "calc/vapour_pressure.h"

namespace stagecalc {
namespace {

// Scan points for a non-ideal curve: fine enough that two azeotropes or a
// split region narrower than this are not plausible for a real pair.
constexpr int kScanIntervals = 64;
constexpr int kMaxRootSteps = 100;
constexpr double kRootTolerance = 1e-12;

bool SameConstants(const AntoineConstants& a, const AntoineConstants& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.tMin == b.tMin && a.tMax == b.tMax;
}

// The sign of y − x is the sign of α − 1, which has a limit at x = 0 and 1 too.
double Side(const BubblePoint& p) {
  return p.alpha - 1;
}

// The root of g on [a, b] where g(a) and g(b) differ in sign: the Illinois form of
// regula falsi, which keeps the bracket and converges superlinearly.
template <class G>
std::variant<BubblePoint, BubbleFailure> Root(G g, double a, BubblePoint pa, double b,
                                              BubblePoint pb, double (*value)(const BubblePoint&),
                                              double target) {
  double fa = value(pa) - target;
  double fb = value(pb) - target;
  int side = 0;
  for (int step = 0; step < kMaxRootSteps; ++step) {
    double c = (a * fb - b * fa) / (fb - fa);
    if (!(c > a && c < b)) c = a + (b - a) / 2;
    const BubbleResult r = g(c);
    if (const auto* failure = std::get_if<BubbleFailure>(&r)) return *failure;
    const BubblePoint pc = std::get<BubblePoint>(r);
    const double fc = value(pc) - target;
    if (fc == 0 || b - a <= kRootTolerance) return pc;
    if ((fc > 0) == (fb > 0)) {
      b = c;
      fb = fc;
      pb = pc;
      if (side == -1) fa /= 2;
      side = -1;
    } else {
      a = c;
      fa = fc;
      pa = pc;
      if (side == 1) fb /= 2;
      side = 1;
    }
    if (b - a <= kRootTolerance) return std::abs(fa) < std::abs(fb) ? pa : pb;
  }
  return std::abs(fa) < std::abs(fb) ? pa : pb;
}

// The liquids that split where they boil: the two liquids of the three-phase
// point (NRTL), or else the x range of the scan where one liquid fails.
struct BoilingSplit {
  double lean = 0;
  double rich = 0;
  std::optional<double> temperature = std::nullopt;  // the three-phase temperature
  double vapour = 0;                                 // its vapour's y
  bool Contains(double x) const { return x > lean && x < rich; }
};

// What one scan of the curve at a pressure finds.
struct Scan {
  std::vector<Azeotrope> azeotropes;
  std::optional<BoilingSplit> split;
};

std::variant<Scan, BubbleFailure> ScanCurve(const BinaryPair& pair, double pascals) {
  Scan scan;
  // Raoult: α = P1sat/P2sat equals 1 only where both compounds boil at P at one
  // temperature, so the curve stays on one side of y = x: nothing to scan. An
  // ideal liquid never splits either.
  if (std::holds_alternative<IdealLiquid>(pair.liquid)) return scan;
  // A table's own crossings of y = x and the stretch where its y falls, read off
  // its rows and curve: no bubble point to fail, and P plays no part.
  if (const auto* m = std::get_if<MeasuredEquilibrium>(&pair.liquid)) {
    for (const double x : m->Azeotropes()) {
      scan.azeotropes.push_back({.x = x, .temperature = m->Temperature(x), .pascals = pascals});
    }
    if (const auto falling = m->Falling()) {
      scan.split = BoilingSplit{.lean = falling->first, .rich = falling->second};
    }
    return scan;
  }
  const auto* nrtl = std::get_if<NrtlParameters>(&pair.liquid);
  const auto at = [&](double x) { return SolveBubblePoint(pair, pascals, x); };

  BubbleResult first = at(0.0);
  if (const auto* failure = std::get_if<BubbleFailure>(&first)) return *failure;
  BubblePoint previous = std::get<BubblePoint>(first);
  std::optional<std::pair<double, double>> unstable;  // the scan's x range where one liquid fails
  std::optional<BubblePoint> splitting;  // the first liquid that splits at its bubble point
  for (int i = 1; i <= kScanIntervals; ++i) {
    const double x = static_cast<double>(i) / kScanIntervals;
    const BubbleResult r = at(x);
    if (const auto* failure = std::get_if<BubbleFailure>(&r)) return *failure;
    const BubblePoint point = std::get<BubblePoint>(r);
    if ((Side(previous) > 0) != (Side(point) > 0) && Side(previous) != 0) {
      const auto root = Root(at, previous.x, previous, x, point, Side, 0.0);
      if (const auto* failure = std::get_if<BubbleFailure>(&root)) return *failure;
      const BubblePoint& p = std::get<BubblePoint>(root);
      if (p.x > 0 && p.x < 1) scan.azeotropes.push_back({p.x, p.temperature, pascals});
    }
    // A liquid inside the binodal but outside the spinodal is still stable to small
    // changes: only the tangent-plane test sees that it splits.
    const bool splits = nrtl != nullptr && x < 1 && point.temperature &&
                        !TangentPlaneStable(*nrtl, x, *point.temperature);
    if (point.y < previous.y || splits) {
      if (!unstable) unstable.emplace(previous.x, x);
      unstable->second = x;
      if (splits && !splitting) splitting = point;
    }
    previous = point;
  }
  if (!unstable) return scan;
  scan.split = BoilingSplit{.lean = unstable->first, .rich = unstable->second};
  if (!splitting) return scan;
  const ThreePhaseResult three =
      SolveThreePhasePoint(pair, pascals, *splitting->temperature, splitting->x);
  if (const auto* t = std::get_if<ThreePhasePoint>(&three)) {
    scan.split = BoilingSplit{t->split.lean, t->split.rich, t->temperature, t->vapour};
    for (Azeotrope& a : scan.azeotropes) {
      if (!t->split.Contains(a.x)) continue;
      a.heterogeneous = true;
      a.threePhaseTemperature = t->temperature;
      a.threePhaseVapour = t->vapour;
    }
  }
  return scan;
}

// An azeotrope that limits xd or xw. A heterogeneous one is said as it boils:
// its vapour's y at the three-phase temperature, not the one-liquid crossing
// inside the split, which no real liquid reaches.
PairFinding BeyondAzeotrope(PairFindingKind kind, const Azeotrope& a, double composition) {
  PairFinding finding{.kind = kind, .x = a.x, .temperature = a.temperature, .value = composition};
  if (a.heterogeneous && a.threePhaseTemperature && a.threePhaseVapour) {
    finding.x = *a.threePhaseVapour;
    finding.temperature = a.threePhaseTemperature;
    finding.heterogeneous = true;
  }
  return finding;
}

void AddRangeFindings(const ColumnVolatilities& v, const BinaryPair& pair,
                      std::vector<PairFinding>& findings) {
  const BubblePoint* points[] = {&v.distillate, &v.feed, &v.bottoms};
  const std::pair<int, const AntoineConstants*> compounds[] = {{1, &pair.light}, {2, &pair.heavy}};
  for (const auto& [number, antoine] : compounds) {
    std::optional<double> worst;
    double worstDistance = 0;
    for (const BubblePoint* p : points) {
      if (!p->temperature) continue;
      const double t = *p->temperature;
      const double distance = std::max(antoine->tMin - t, t - antoine->tMax);
      if (distance > worstDistance) {
        worstDistance = distance;
        worst = t;
      }
    }
    if (worst) {
      findings.push_back({.kind = PairFindingKind::OutsideAntoineRange,
                          .compound = number,
                          .temperature = worst,
                          .low = antoine->tMin,
                          .high = antoine->tMax});
    }
  }
}

}  // namespace

std::variant<std::vector<Azeotrope>, BubbleFailure> FindAzeotropes(const BinaryPair& pair,
                                                                   double pascals) {
  auto scan = ScanCurve(pair, pascals);
  if (const auto* failure = std::get_if<BubbleFailure>(&scan)) return *failure;
  return std::move(std::get<Scan>(scan).azeotropes);
}

std::variant<ColumnVolatilities, VolatilityFailure> ComputeColumnVolatilities(
    const BinaryPair& pair, const ColumnPressures& pressures, const ColumnCompositions& x) {
  using At = VolatilityFailure::At;
  ColumnVolatilities v;
  const std::tuple<BubblePoint*, double, double, At> points[] = {
      {&v.distillate, pressures.top, x.xd, At::Distillate},
      {&v.feed, pressures.Feed(), x.xf, At::Feed},
      {&v.bottoms, pressures.bottom, x.xw, At::Bottoms}};
  for (const auto& [point, pascals, composition, at] : points) {
    const BubbleResult r = SolveBubblePoint(pair, pascals, composition);
    if (const auto* failure = std::get_if<BubbleFailure>(&r))
      return VolatilityFailure{at, *failure};
    *point = std::get<BubblePoint>(r);
  }

  std::vector<PairFinding>& findings = v.findings;
  if (SameConstants(pair.light, pair.heavy)) {
    findings.push_back({.kind = PairFindingKind::SameCompound});
  } else if (v.AlphaF() < 1) {
    findings.push_back({.kind = PairFindingKind::LightIsHeavier, .value = v.AlphaF()});
  }

  // Each end of the column at its own pressure; the feed's mean pressure lies
  // between. A measured table is one curve, whatever the pressure.
  auto scanTop = ScanCurve(pair, pressures.top);
  if (const auto* failure = std::get_if<BubbleFailure>(&scanTop)) {
    return VolatilityFailure{At::Curve, *failure};
  }
  const Scan topScan = std::get<Scan>(std::move(scanTop));
  Scan bottomScan = topScan;
  v.azeotropes = topScan.azeotropes;
  if (pressures.bottom != pressures.top &&
      !std::holds_alternative<MeasuredEquilibrium>(pair.liquid)) {
    auto scan = ScanCurve(pair, pressures.bottom);
    if (const auto* failure = std::get_if<BubbleFailure>(&scan)) {
      return VolatilityFailure{At::Curve, *failure};
    }
    bottomScan = std::get<Scan>(std::move(scan));
    v.azeotropes.insert(v.azeotropes.end(), bottomScan.azeotropes.begin(),
                        bottomScan.azeotropes.end());
  }
  const std::vector<Azeotrope>& top = topScan.azeotropes;
  const std::vector<Azeotrope>& bottom = bottomScan.azeotropes;
  // The light side: the column's top cannot pass the first azeotrope above the feed.
  const auto above =
      std::ranges::find_if(top, [&](const Azeotrope& a) { return a.x > x.xf && a.x <= x.xd; });
  if (above != top.end()) {
    findings.push_back(BeyondAzeotrope(PairFindingKind::DistillateBeyondAzeotrope, *above, x.xd));
  }
  const auto below = std::find_if(bottom.rbegin(), bottom.rend(),
                                  [&](const Azeotrope& a) { return a.x < x.xf && a.x >= x.xw; });
  if (below != bottom.rend()) {
    findings.push_back(BeyondAzeotrope(PairFindingKind::BottomsBeyondAzeotrope, *below, x.xw));
  }
  if (const auto& split = topScan.split ? topScan.split : bottomScan.split) {
    findings.push_back({.kind = PairFindingKind::TwoLiquidPhases,
                        .x = split->lean,
                        .temperature = split->temperature,
                        .value = split->vapour,
                        .low = split->rich});
  }
  const std::tuple<ColumnPoint, double, const Scan*, const Scan*> designPoints[] = {
      {ColumnPoint::Distillate, x.xd, &topScan, &topScan},
      {ColumnPoint::Feed, x.xf, &topScan, &bottomScan},
      {ColumnPoint::Bottoms, x.xw, &bottomScan, &bottomScan}};
  for (const auto& [point, composition, first, second] : designPoints) {
    for (const Scan* scan : {first, second}) {
      if (!scan->split || !scan->split->Contains(composition)) continue;
      findings.push_back({.kind = PairFindingKind::CompositionInSplit,
                          .point = point,
                          .x = scan->split->lean,
                          .temperature = scan->split->temperature,
                          .value = composition,
                          .low = scan->split->rich});
      break;
    }
  }
  AddRangeFindings(v, pair, findings);
  const double larger = std::max(v.AlphaD(), v.AlphaW());
  const double smaller = std::min(v.AlphaD(), v.AlphaW());
  if (smaller > 0 && larger / smaller > kVolatilitySpreadLimit) {
    findings.push_back({.kind = PairFindingKind::VolatilitiesDiffer, .value = larger / smaller});
  }
  return v;
}

std::variant<ExactCurve, BubbleFailure> ComputeExactCurve(const BinaryPair& pair, double pascals) {
  struct Node {
    double x, alpha, y;
  };
  const auto at = [&](double x) -> std::variant<Node, BubbleFailure> {
    const BubbleResult r = SolveBubblePoint(pair, pascals, x);
    if (const auto* failure = std::get_if<BubbleFailure>(&r)) return *failure;
    const BubblePoint& p = std::get<BubblePoint>(r);
    if (!(p.alpha > 0) || !std::isfinite(p.alpha)) return BubbleFailure::VolatilityNotFinite;
    return Node{x, p.alpha, p.y};
  };
  constexpr int kStartPieces = 64;
  constexpr double kAlphaRatio = 1.25;
  constexpr double kLeastWidth = 0x1p-40;
  std::vector<Node> start;
  for (int i = 0; i <= kStartPieces; ++i) {
    auto node = at(static_cast<double>(i) / kStartPieces);
    if (const auto* failure = std::get_if<BubbleFailure>(&node)) return *failure;
    start.push_back(std::get<Node>(node));
  }
  ExactCurve curve;
  curve.knots.push_back({start.front().x, start.front().alpha});
  // Depth first from the left, so that knots come out in order of x.
  std::vector<std::pair<Node, Node>> pending;
  for (std::size_t i = start.size() - 1; i > 0; --i) pending.emplace_back(start[i - 1], start[i]);
  while (!pending.empty()) {
    const auto [low, high] = pending.back();
    pending.pop_back();
    const double mid = low.x + (high.x - low.x) / 2;
    auto node = at(mid);
    if (const auto* failure = std::get_if<BubbleFailure>(&node)) return *failure;
    const Node middle = std::get<Node>(node);
    const double alpha = low.alpha + (high.alpha - low.alpha) / 2;
    const double error = std::fabs(alpha * mid / (1 + (alpha - 1) * mid) - middle.y);
    // The middle alone can miss a piece where α changes by orders of magnitude
    // (a gas over a heavy liquid): y is near 1 at its middle on both, but not
    // near its ends. Such a piece is halved until α changes by a quarter at most.
    const bool steep =
        std::max(low.alpha, high.alpha) > kAlphaRatio * std::min(low.alpha, high.alpha);
    const bool room =
        high.x - low.x > kLeastWidth && curve.knots.size() + pending.size() < kMaxExactCurveKnots;
    if ((error > kExactCurveTolerance || steep) && room) {
      pending.emplace_back(middle, high);
      pending.emplace_back(low, middle);
      continue;
    }
    curve.worstMiddleError = std::max(curve.worstMiddleError, error);
    curve.knots.push_back({high.x, high.alpha});
  }
  return curve;
}

std::variant<std::vector<BubblePoint>, BubbleFailure> SampleEquilibriumCurve(const BinaryPair& pair,
                                                                             double pascals,
                                                                             int intervals) {
  intervals = std::clamp(intervals, 1, 10000);
  std::vector<BubblePoint> points;
  points.reserve(static_cast<std::size_t>(intervals) + 1);
  for (int i = 0; i <= intervals; ++i) {
    const BubbleResult r = SolveBubblePoint(pair, pascals, static_cast<double>(i) / intervals);
    if (const auto* failure = std::get_if<BubbleFailure>(&r)) return *failure;
    points.push_back(std::get<BubblePoint>(r));
  }
  return points;
}

BubbleResult SolveDewPoint(const BinaryPair& pair, double pascals, double y) {
  if (!(y >= 0 && y <= 1)) return BubbleFailure::CompositionOutsideUnitRange;
  const auto at = [&](double x) { return SolveBubblePoint(pair, pascals, x); };
  BubbleResult low = at(0.0);
  if (y == 0 || std::holds_alternative<BubbleFailure>(low)) return low;
  BubbleResult high = at(1.0);
  if (y == 1 || std::holds_alternative<BubbleFailure>(high)) return high;
  const auto vapour = [](const BubblePoint& p) { return p.y; };
  return Root(at, 0.0, std::get<BubblePoint>(low), 1.0, std::get<BubblePoint>(high), +vapour, y);
}

}  // namespace stagecalc
