// SPDX-License-Identifier: Apache-2.0
#include "calc/mccabe_thiele.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace stagecalc {
namespace {

// The published anchor: α 2.5, xd 0.95, xw 0.05, xf 0.5.
const Separation kAnchor{.xd = 0.95, .xf = 0.5, .xw = 0.05};
// A column small enough to step by hand: α 4, xd 0.9, xw 0.1, xf 0.5.
const Separation kSmall{.xd = 0.9, .xf = 0.5, .xw = 0.1};
// Strongly varying volatility: 3 at the bottom, 2 at the feed, 1.1 at the top,
// where the curve creeps towards the diagonal: a tangent pinch near xd.
const Separation kNearTop{.xd = 0.95, .xf = 0.4, .xw = 0.05};
const Equilibrium kFallingToTop(0.05, 3.0, 0.4, 2.0, 0.95, 1.1);
// Volatility 1.3 at the bottom rising to 5 at the top: the stripping line pinches.
const Separation kNearBottom{.xd = 0.9, .xf = 0.3, .xw = 0.02};
const Equilibrium kRisingToTop(0.02, 1.3, 0.3, 2.5, 0.9, 5.0);
// Volatility 6 at the bottom, 2 at a feed near the top, 10 at the top: the
// curve has a corner at xf where lines from (xw, xw) touch it.
const Separation kCornerSeparation{.xd = 0.999, .xf = 0.993, .xw = 0.16};
const Equilibrium kCornerAtFeed(0.16, 6, 0.993, 2, 0.999, 10);
// Volatility 3 up to a feed near the top, then 1.05 at xd: a tangent pinch just below xd.
const Separation kTangentSeparation{.xd = 0.999, .xf = 0.995, .xw = 0.01};
const Equilibrium kTangentNearTop(0.01, 3, 0.995, 3, 0.999, 1.05);
// A corner at xf, α falling to it and rising steeply after it, that the
// rectifying line touches for every q up to 1.
const Separation kHeldCornerSeparation{.xd = 0.95, .xf = 0.5, .xw = 0.05};
const Equilibrium kHeldCorner(0.05, 4, 0.5, 1.5, 0.95, 20);
const Separation kPure{.xd = 1 - 1e-9, .xf = 1 - 3e-9, .xw = 1e-9};
const Separation kNearlyPureSeparation{
    .xd = 0.99999999979694798, .xf = 0.99676880336032536, .xw = 1.2233414230542006e-10};
const Equilibrium kNearlyPure(1.2233414230542006e-10, 1.7950251125899892, 0.99676880336032536,
                              5.2776942002389582, 0.99999999979694798, 1.0312679285767468);

double Relative(double a, double b) {
  return std::fabs(a - b) / std::fabs(b);
}

// The operating lines' path (stripping below the feed intersection, rectifying
// above) at reflux r, at its highest above the curve over [xw, xd].
double WorstClearance(const Equilibrium& e, const Separation& s, double q, double r) {
  const OperatingLines lines = MakeOperatingLines(s, q, r);
  double worst = -1;
  for (int i = 0; i <= 20000; ++i) {
    const double x = s.xw + (s.xd - s.xw) * i / 20000;
    const double line = x >= lines.feed.x ? lines.Rectifying(x) : lines.Stripping(x);
    worst = std::fmax(worst, line - e.Vapour(x));
  }
  return worst;
}

TEST(FeedLineTest, MeetsTheRectifyingLineForAnyFeedCondition) {
  const double r = 2;
  for (const double q : {1.0, 0.0, 0.5, 1.5, -0.5, 1 + 1e-12, 1 - 1e-12}) {
    const DiagramPoint p = FeedLineMeetsRectifying(kSmall, q, r);
    EXPECT_NEAR(q * p.x + (1 - q) * p.y, kSmall.xf, 1e-15) << "q = " << q;  // on the feed line
    EXPECT_NEAR(p.y, kSmall.xd + r / (r + 1) * (p.x - kSmall.xd), 1e-15) << "q = " << q;
  }
  // Saturated liquid enters at x = xf, saturated vapour at y = xf.
  EXPECT_EQ(FeedLineMeetsRectifying(kSmall, 1, r).x, 0.5);
  EXPECT_NEAR(FeedLineMeetsRectifying(kSmall, 0, r).y, 0.5, 1e-16);
}

TEST(MinimumRefluxTest, PinchAgreesWithUnderwoodForConstantVolatility) {
  const struct {
    double alpha;
    Separation s;
  } designs[] = {{2.5, kAnchor}, {2.46, {.xd = 0.975, .xf = 0.44, .xw = 0.0235}}, {4, kSmall}};
  for (const auto& d : designs) {
    // The same curve, also through the general path (α linear between equal knots).
    const Equilibrium curves[] = {Equilibrium(d.alpha),
                                  Equilibrium(d.s.xw, d.alpha, d.s.xf, d.alpha, d.s.xd, d.alpha)};
    for (const double q : {1.0, 0.0, 0.5, 1.2, -0.3}) {
      const double underwood = UnderwoodMinimumReflux(d.alpha, d.s, q);
      for (const Equilibrium& e : curves) {
        const MinimumReflux pinch = PinchMinimumReflux(e, d.s, q);
        EXPECT_LT(Relative(pinch.r, underwood), 1e-12)
            << "α = " << d.alpha << ", q = " << q << (e.Constant() ? "" : ", general path");
        EXPECT_FALSE(pinch.tangent);
        // The pinch is where the feed line meets the curve.
        EXPECT_NEAR(q * pinch.pinch.x + (1 - q) * pinch.pinch.y, d.s.xf, 1e-13);
        EXPECT_NEAR(pinch.pinch.y, e.Vapour(pinch.pinch.x), 1e-15);
      }
    }
  }
}

TEST(MinimumRefluxTest, PublishedAnchor) {
  EXPECT_NEAR(UnderwoodMinimumReflux(2.5, kAnchor, 1), 1.1, 1e-14);
  EXPECT_NEAR(PinchMinimumReflux(Equilibrium(2.5), kAnchor, 1).r, 1.1, 1e-14);
  // At q = 1 Underwood reduces to [xd/xf − α(1 − xd)/(1 − xf)]/(α − 1).
  const double xd = kAnchor.xd, xf = kAnchor.xf;
  for (const double alpha : {1.2, 2.5, 4.0, 10.0}) {
    const double closed = (xd / xf - alpha * (1 - xd) / (1 - xf)) / (alpha - 1);
    EXPECT_LT(Relative(UnderwoodMinimumReflux(alpha, kAnchor, 1), closed), 1e-14) << alpha;
  }
}

TEST(MinimumRefluxTest, TangentPinchesWithStronglyVaryingVolatility) {
  const struct {
    const char* name;
    const Equilibrium& e;
    Separation s;
    double q;
    PinchSection section;
  } cases[] = {{"rectifying, q = 1", kFallingToTop, kNearTop, 1, PinchSection::Rectifying},
               {"rectifying, q = 0.5", kFallingToTop, kNearTop, 0.5, PinchSection::Rectifying},
               {"stripping, q = 1", kRisingToTop, kNearBottom, 1, PinchSection::Stripping},
               {"stripping, q = 0", kRisingToTop, kNearBottom, 0, PinchSection::Stripping}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MinimumReflux m = PinchMinimumReflux(c.e, c.s, c.q);
    EXPECT_TRUE(m.tangent);
    EXPECT_EQ(m.section, c.section);
    // Away from the feed line, and a true minimum: just below it the lines cut
    // the curve, at it and above they do not.
    EXPECT_GT(std::fabs(c.q * m.pinch.x + (1 - c.q) * m.pinch.y - c.s.xf), 0.01);
    EXPECT_GT(WorstClearance(c.e, c.s, c.q, m.r * (1 - 1e-6)), 0);
    EXPECT_LE(WorstClearance(c.e, c.s, c.q, m.r), 1e-14);
  }
  // At q = 1 the feed line's own pinch, (0.4, 0.8/1.4), asks for R = 2.21 only:
  // a search that stopped there would step through the curve near the top.
  const MinimumReflux top = PinchMinimumReflux(kFallingToTop, kNearTop, 1);
  EXPECT_NEAR(top.pinch.x, 0.8726, 1e-4);
  EXPECT_NEAR(top.r, 2.6793, 1e-4);
  EXPECT_GT(WorstClearance(kFallingToTop, kNearTop, 1, 2.5), 0);
}

// Minimum refluxes worked out independently: the demand scanned densely at 50
// digits over each piece of α, every local maximum refined, and the feed
// line's first crossing found by bisection.
TEST(MinimumRefluxTest, AgainstIndependentValues) {
  // Pieces of α a hundredth of a 200-point scan cell wide, at the top and at the bottom.
  const double top = (0.999 - 0.16) / 20000 * 0.5, bottom = (0.95 - 0.02) / 20000 * 0.3;
  const struct {
    const char* name;
    double alphaD, alphaW, alphaF, xd, xf, xw, q;
    double r;
    std::optional<double> tangentAt;  // where a pinch away from the feed line touches
  } rows[] = {
      {"corner at xf, subcooled", 10, 6, 2, 0.999, 0.993, 0.16, 1.52, 0.19658251215894211, 0.993},
      {"corner at xf, less subcooled", 10, 6, 2, 0.999, 0.993, 0.16, 1.51, 0.20665454097046673,
       0.993},
      {"rectifying tangent near xd", 1.05, 3, 3, 0.999, 0.995, 0.01, 0, 0.47210729132634902,
       0.99843324469255343},
      {"narrow top piece, q 0", 10, 6, 2, 0.999, 0.999 - top, 0.16, 0, 0.020486180626137057, {}},
      {"narrow top piece, q -1", 10, 6, 2, 0.999, 0.999 - top, 0.16, -1, 1.0000531249253108, {}},
      {"narrow top piece, α falling into it",
       1.05,
       3,
       3,
       0.999,
       0.999 - top,
       0.01,
       0,
       0.010303538534870236,
       {}},
      {"narrow bottom piece, q 1", 6, 8, 1.5, 0.95, 0.02 + bottom, 0.02, 1, 94.780720282578613, {}},
      // At q = 0 the corner at xf asks 94.78, less than the flow limit F/D − 1.
      {"narrow bottom piece, corner at xf",
       6,
       8,
       1.5,
       0.95,
       0.02 + bottom,
       0.02,
       0,
       (0.95 - 0.02) / bottom - 1,
       {}},
      // The feed line meets the curve below xw: the line through that crossing
      // (R = 100.64 and 260.25) would need negative stripping vapour; the flow
      // limit V′ = 0, R = (1 − q)·F/D − 1, holds instead.
      {"narrow bottom piece, crossing below xw",
       6,
       8,
       1.5,
       0.95,
       0.02 + bottom,
       0.02,
       -1,
       2 * (0.95 - 0.02) / bottom - 1,
       {}},
      {"narrow bottom piece, α rising from it",
       1.5,
       1.2,
       9,
       0.95,
       0.02 + bottom,
       0.02,
       0.5,
       0.5 * (0.95 - 0.02) / bottom - 1,
       {}},
      {"xd 2e-10 from 1, tangent 7e-8 below it", 1.0312679285767468, 1.7950251125899892,
       5.2776942002389582, 0.99999999979694798, 0.99676880336032536, 1.2233414230542006e-10,
       0.14950317791458634, 31.792719738406215, 0.99999992920532384},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Equilibrium e(row.xw, row.alphaW, row.xf, row.alphaF, row.xd, row.alphaD);
    const Separation s{.xd = row.xd, .xf = row.xf, .xw = row.xw};
    const MinimumReflux m = PinchMinimumReflux(e, s, row.q);
    EXPECT_LT(Relative(m.r, row.r), 1e-9) << m.r;
    EXPECT_EQ(m.tangent, row.tangentAt.has_value());
    if (row.tangentAt) {
      EXPECT_NEAR(m.pinch.x, *row.tangentAt, 1e-9);
    }
  }
}

// Within 1e-8 of pure, the pinch is found from 1 − x, not from x: constant α,
// by its closed form and by the general path, against exact values.
TEST(MinimumRefluxTest, ExtremePuritiesKeepTheirPrecision) {
  const struct {
    double alpha, xd, xf, xw, q, r;
  } rows[] = {
      {1.05, 1 - 1e-9, 1 - 3e-9, 1e-9, 1, 13.000000299052026},
      {1.05, 1 - 1e-9, 1 - 3e-9, 1e-9, 0, 13.333333622049548},
      {1.01, 1 - 2e-9, 1 - 5e-9, 0.5, 0.5, 59.799998962563501},
      {1.2, 1 - 1e-8, 1 - 3e-8, 0.3, 2, 2.6666667437458876},
      {1.002, 1 - 1e-9, 1 - 1.5e-9, 0.1, 0, 166.66667925297782},
  };
  for (const auto& row : rows) {
    const Separation s{.xd = row.xd, .xf = row.xf, .xw = row.xw};
    for (const Equilibrium& e :
         {Equilibrium(row.alpha),
          Equilibrium(row.xw, row.alpha, row.xf, row.alpha, row.xd, row.alpha)}) {
      EXPECT_LT(Relative(PinchMinimumReflux(e, s, row.q).r, row.r), 1e-12)
          << "α " << row.alpha << ", q " << row.q << (e.Constant() ? "" : ", general path");
    }
  }
}

TEST(ImpliedFeedTest, RoundTripOverATable) {
  const struct {
    const char* name;
    Equilibrium e;
    Separation s;
    std::vector<double> qs;
  } designs[] = {
      {"anchor", Equilibrium(2.5), kAnchor, {-2, -0.3, 0, 0.383, 1, 1.2, 5}},
      {"α 4", Equilibrium(4), kSmall, {-0.5, 0, 0.5, 1, 1.5}},
      {"α rising to the top", kRisingToTop, kNearBottom, {-2, -0.3, 0, 0.383, 1, 1.2}},
      // Below q ≈ 0.1: from there on the tangent pinch holds Rmin still.
      {"α falling to the top", kFallingToTop, kNearTop, {-2, -0.3, 0}},
      // A crossing near xf below q = 1, the corner at xf held by the stripping line above.
      {"corner at xf", kCornerAtFeed, kCornerSeparation, {-3, -0.3, 0.5, 0.9, 1, 1.2, 1.52}},
      // The tangent near xd holds Rmin from about q = −0.1 on.
      {"tangent near xd", kTangentNearTop, kTangentSeparation, {-3, -1, -0.3}},
      // The tangent 7e-8 below xd holds Rmin from about q = −30 on.
      {"xd 2e-10 from 1", kNearlyPure, kNearlyPureSeparation, {-1000, -100}},
      {"α 1.05, xd 1e-9 from 1", Equilibrium(1.05), kPure, {-1, 0, 0.5, 1, 2}},
  };
  for (const auto& d : designs) {
    for (const double q : d.qs) {
      const double rMin = PinchMinimumReflux(d.e, d.s, q).r;
      const ImpliedFeed implied = FeedConditionForMinimumReflux(d.e, d.s, rMin);
      ASSERT_TRUE(implied.q.has_value()) << d.name << ", q = " << q;
      EXPECT_NEAR(*implied.q, q, 1e-9 * std::fmax(1, std::fabs(q))) << d.name;
    }
  }
}

// Where the feed line meets the curve below xw, the line through that crossing
// would need negative stripping vapour: Rmin(q) is the flow limit V′ = 0, the
// view is told so, and the implied q of that Rmin is the q it came from.
TEST(MinimumRefluxTest, NeverNeedsNegativeStrippingVapour) {
  const Separation nearBottoms{.xd = 0.7, .xf = 0.29, .xw = 0.225};
  const struct {
    const char* name;
    Equilibrium e;
    Separation s;
    double q;
    MinimumRefluxLimit limit;
  } cases[] = {
      {"superheated, feed near the bottoms", Equilibrium(2.5), nearBottoms, -5,
       MinimumRefluxLimit::StrippingVapour},
      {"saturated vapour, feed near the bottoms", Equilibrium(2.5), nearBottoms, 0,
       MinimumRefluxLimit::StrippingVapour},
      {"partly vaporised, α along the column", kRisingToTop, nearBottoms, 0.5,
       MinimumRefluxLimit::StrippingVapour},
      {"saturated liquid: V′ ≥ 0 at any R", Equilibrium(2.5), nearBottoms, 1,
       MinimumRefluxLimit::Pinch},
      {"saturated vapour, the pinch above the flow limit", Equilibrium(1.3), nearBottoms, 0,
       MinimumRefluxLimit::Pinch},
      {"anchor, saturated vapour", Equilibrium(2.5), kAnchor, 0, MinimumRefluxLimit::Pinch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MinimumReflux m = PinchMinimumReflux(c.e, c.s, c.q);
    EXPECT_EQ(m.limit, c.limit);
    // V′/F = (R + 1)·D/F − (1 − q) at Rmin: never negative, zero at the flow limit.
    const double distillate = (c.s.xf - c.s.xw) / (c.s.xd - c.s.xw);
    const double vapour = (m.r + 1) * distillate - (1 - c.q);
    EXPECT_GE(vapour, -1e-12);
    if (c.limit == MinimumRefluxLimit::StrippingVapour) {
      EXPECT_NEAR(vapour, 0, 1e-12);
      EXPECT_EQ(m.pinch.x, c.s.xw);
      // The lines meet below the curve, clearing it: the flows bound R, not the curve.
      EXPECT_GT(c.e.Vapour(m.pinch.x), m.pinch.y);
    }
    const ImpliedFeed implied = FeedConditionForMinimumReflux(c.e, c.s, m.r);
    ASSERT_TRUE(implied.q.has_value());
    EXPECT_NEAR(*implied.q, c.q, 1e-9 * std::fmax(1, std::fabs(c.q)));
  }
}

TEST(ImpliedFeedTest, WhenNoFeedConditionGivesTheMinimumReflux) {
  const struct {
    const char* name;
    const Equilibrium& e;
    Separation s;
    double rMin;
    NoFeedCondition none;
  } cases[] = {
      {"Rmin zero", Equilibrium(2.5), kAnchor, 0, NoFeedCondition::MinimumRefluxNotPositive},
      {"Rmin negative", kFallingToTop, kNearTop, -1, NoFeedCondition::MinimumRefluxNotPositive},
      // The tangent pinch holds the minimum reflux at this value for every q
      // from about 0.1 to beyond 10: the value does not tell which.
      {"at the tangent pinch", kFallingToTop, kNearTop,
       PinchMinimumReflux(kFallingToTop, kNearTop, 1).r, NoFeedCondition::PinchIndependentOfFeed},
      {"at the tangent near xd", kTangentNearTop, kTangentSeparation, 0.47210729132634902,
       NoFeedCondition::PinchIndependentOfFeed},
      // The corner's reflux, and within the margin of it.
      {"at a corner", kHeldCorner, kHeldCornerSeparation,
       PinchMinimumReflux(kHeldCorner, kHeldCornerSeparation, 0.5).r,
       NoFeedCondition::PinchIndependentOfFeed},
      {"just above a corner", kHeldCorner, kHeldCornerSeparation,
       PinchMinimumReflux(kHeldCorner, kHeldCornerSeparation, 0.5).r * (1 + 5e-10),
       NoFeedCondition::PinchIndependentOfFeed},
      {"just below a corner", kHeldCorner, kHeldCornerSeparation,
       PinchMinimumReflux(kHeldCorner, kHeldCornerSeparation, 0.5).r * (1 - 5e-10),
       NoFeedCondition::PinchIndependentOfFeed},
  };
  for (const auto& c : cases) {
    const ImpliedFeed implied = FeedConditionForMinimumReflux(c.e, c.s, c.rMin);
    EXPECT_FALSE(implied.q.has_value()) << c.name;
    EXPECT_EQ(implied.none, c.none) << c.name;
  }
  // Beyond the margin, the ends of the corner's flat stretch: the corner holds
  // Rmin = 3.5 for every q up to 1 and gives way to a crossing below q ≈ −1.126.
  const double corner = PinchMinimumReflux(kHeldCorner, kHeldCornerSeparation, 0.5).r;
  EXPECT_NEAR(corner, 3.5, 1e-14);
  const ImpliedFeed above =
      FeedConditionForMinimumReflux(kHeldCorner, kHeldCornerSeparation, corner * (1 + 1e-8));
  const ImpliedFeed below =
      FeedConditionForMinimumReflux(kHeldCorner, kHeldCornerSeparation, corner * (1 - 1e-8));
  ASSERT_TRUE(above.q && below.q);
  EXPECT_NEAR(*above.q, -1.126, 1e-3);
  EXPECT_GT(*below.q, 1);
  EXPECT_LT(*below.q, 1 + 1e-7);
  // Constant α: every positive Rmin has its q, however small or large.
  for (const double rMin : {1e-6, 0.01, 1.1, 100.0, 1e6}) {
    EXPECT_TRUE(FeedConditionForMinimumReflux(Equilibrium(2.5), kAnchor, rMin).q) << rMin;
  }
}

// The minimum at q = 1 or q = 0, typed back (to within the margin), gives that
// q exactly: the feed is named saturated liquid or vapour, not nearly so.
TEST(ImpliedFeedTest, MinimaOfSaturatedFeedsGiveThoseFeedsExactly) {
  const struct {
    const char* name;
    const Equilibrium& e;
    Separation s;
  } designs[] = {
      {"anchor", Equilibrium(2.5), kAnchor},
      {"α rising to the top", kRisingToTop, kNearBottom},
      {"corner at xf", kCornerAtFeed, kCornerSeparation},
      {"α 1.05, xd 1e-9 from 1", Equilibrium(1.05), kPure},
      {"α 1.05 along the column, xd 1e-9 from 1",
       Equilibrium(kPure.xw, 1.05, kPure.xf, 1.05, kPure.xd, 1.05), kPure},
  };
  for (const auto& d : designs) {
    for (const double q : {1.0, 0.0}) {
      const double rMin = PinchMinimumReflux(d.e, d.s, q).r;
      for (const double factor : {1.0, 1 + 5e-10, 1 - 5e-10}) {
        const ImpliedFeed implied = FeedConditionForMinimumReflux(d.e, d.s, rMin * factor);
        ASSERT_TRUE(implied.q.has_value()) << d.name;
        EXPECT_EQ(*implied.q, q) << d.name << ", Rmin × " << factor;
      }
      // Beyond the margin the q is its own.
      const ImpliedFeed off = FeedConditionForMinimumReflux(d.e, d.s, rMin * (1 + 1e-7));
      ASSERT_TRUE(off.q.has_value()) << d.name;
      EXPECT_LT(*off.q, q) << d.name;
    }
  }
}

// Stage by stage, α 4, xd 0.9, xw 0.1, xf 0.5: the liquid leaving each stage.
TEST(StaircaseTest, ConstantVolatilityDesignsCheckedByHand) {
  const struct {
    const char* name;
    double q, r;
    DiagramPoint feed;  // where the feed line meets the rectifying line
    double x[5];        // the liquid leaving stages 1 to 5
    int feedStage;
    double stages;  // (5 − 1) + (x4 − xw)/(x4 − x5) − 1
  } cases[] = {
      {"saturated liquid, q = 1",
       1,
       1,
       {0.5, 0.7},
       {0.692307692, 0.494033413, 0.358642472, 0.192406451, 0.072654463},
       2,
       3.771648573505},
      {"saturated vapour, q = 0",
       0,
       2,
       {0.3, 0.5},
       {0.692307692, 0.443946188, 0.269410095, 0.163522915, 0.068410737},
       3,
       3.667873625550},
      {"subcooled liquid, q = 1.5",
       1.5,
       1,
       {0.58, 0.74},
       {0.692307692, 0.494033413, 0.294452560, 0.122945500, 0.036193489},
       2,
       3.264495308287},
      {"superheated vapour, q = -0.5",
       -0.5,
       3,
       {0.26, 0.42},
       {0.692307692, 0.421109902, 0.227479204, 0.120934691, 0.039690495},
       3,
       3.257676143758},
  };
  const Equilibrium e(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OperatingLines lines = MakeOperatingLines(kSmall, c.q, c.r);
    EXPECT_NEAR(lines.feed.x, c.feed.x, 1e-15);
    EXPECT_NEAR(lines.feed.y, c.feed.y, 1e-15);
    const Staircase st = StepStages(e, kSmall, c.q, c.r, PinchMinimumReflux(e, kSmall, c.q));
    ASSERT_EQ(st.stop, StaircaseStop::ReachedBottoms);
    ASSERT_EQ(st.wholeStages, 5);
    ASSERT_EQ(st.points.size(), 10U);  // (xd, xd), then two corners a stage, one for the last
    EXPECT_EQ(st.points[0].x, 0.9);
    EXPECT_EQ(st.points[0].y, 0.9);
    for (int n = 1; n <= 5; ++n) {
      const DiagramPoint corner = st.points[2 * n - 1];
      EXPECT_NEAR(corner.x, c.x[n - 1], 5e-10) << "stage " << n;
      EXPECT_NEAR(corner.y, e.Vapour(corner.x), 1e-15);  // on the curve
      if (n < 5) {                                       // then down to the line of its section
        const double below =
            n < c.feedStage ? lines.Rectifying(corner.x) : lines.Stripping(corner.x);
        EXPECT_NEAR(st.points[2 * n].y, below, 1e-15);
      }
    }
    EXPECT_EQ(st.feedStage, c.feedStage);
    ASSERT_TRUE(st.stages.has_value());
    EXPECT_NEAR(*st.stages, c.stages, 1e-11);
  }
}

TEST(StaircaseTest, TotalRefluxAgreesWithFenske) {
  const struct {
    double alpha;
    Separation s;
  } designs[] = {{2.46, {.xd = 0.975, .xf = 0.44, .xw = 0.0235}},
                 {2.5, kAnchor},
                 {4, kSmall},
                 {1.2, {.xd = 0.99, .xf = 0.5, .xw = 0.01}},
                 {1.05, {.xd = 0.9, .xf = 0.5, .xw = 0.1}}};
  for (const auto& d : designs) {
    const Separation& s = d.s;
    // Fenske in the window's convention (reboiler excluded).
    const double fenske = std::log(s.xd / (1 - s.xd) * (1 - s.xw) / s.xw) / std::log(d.alpha) - 1;
    const Staircase st = StepTotalReflux(Equilibrium(d.alpha), s);
    ASSERT_TRUE(st.stages.has_value()) << d.alpha;
    EXPECT_EQ(std::floor(*st.stages), std::floor(fenske)) << d.alpha;
    EXPECT_LT(std::fabs(*st.stages - fenske), 0.15) << d.alpha;
    EXPECT_FALSE(st.feedStage.has_value());
  }
}

// The operating lines can meet outside [xw, xd]: below xw for a superheated feed
// (q between −R and 0) at a reflux below the flow limit V′ = 0, above xd only
// for q < −R, which needs more than the minimum reflux there; given an
// understated minimum, the staircase still steps. Either way it counts, and says which section is
// missing.
TEST(StaircaseTest, LinesMeetingBeyondEitherEnd) {
  const Equilibrium e(2.5);
  // A feed close to the bottoms, as in a stripping-heavy design.
  const Separation nearBottoms{.xd = 0.7, .xf = 0.29, .xw = 0.225};
  const struct {
    const char* name;
    Separation s;
    double q, r;
    bool understated;
    FeedEntry entry;
    int feedStage;  // 0: the reboiler
  } cases[] = {
      {"between", kAnchor, 1, 3, false, FeedEntry::BetweenSections, 5},
      // Below the flow limit R = 6·F/D − 1 = 42.8, where V′ < 0.
      {"below xw", nearBottoms, -5, 22.5, true, FeedEntry::Reboiler, 0},
      {"above xd", kAnchor, -4, 1, true, FeedEntry::TopStage, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MinimumReflux m = c.understated ? MinimumReflux{} : PinchMinimumReflux(e, c.s, c.q);
    ASSERT_GT(c.r, m.r);
    const Staircase st = StepStages(e, c.s, c.q, c.r, m);
    ASSERT_EQ(st.stop, StaircaseStop::ReachedBottoms);
    EXPECT_EQ(st.feedEntry, c.entry);
    EXPECT_EQ(st.feedStage, c.feedStage == 0 ? st.wholeStages : c.feedStage);
  }
}

TEST(StaircaseTest, ParallelLinesStopWithAReasonAndNoPoints) {
  // q = R/(R + 1)·(q − 1) has the feed line parallel to the rectifying line:
  // slope q/(q − 1) = R/(R + 1) at q = −R.
  const double r = 3;
  const Staircase st = StepStages(Equilibrium(2.5), kAnchor, -r, r, MinimumReflux{});
  EXPECT_EQ(st.stop, StaircaseStop::LinesDoNotMeet);
  for (const DiagramPoint& p : st.points) {
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST(StaircaseTest, StopsAndSaysWhy) {
  const Equilibrium e(2.5);
  const MinimumReflux atOne = PinchMinimumReflux(e, kAnchor, 1);
  // A minimum reflux claimed lower than the true one: the lines cross the curve
  // and the steps close in on the crossing until they make no progress.
  const MinimumReflux understated{.r = 0, .pinch = {}};
  // Volatility 1.01 needs more than a thousand stages even at twice Rmin.
  const Separation hard{.xd = 0.99, .xf = 0.5, .xw = 0.01};
  const Equilibrium close(1.01);
  const MinimumReflux hardMinimum = PinchMinimumReflux(close, hard, 1);
  const struct {
    const char* name;
    Staircase st;
    StaircaseStop stop;
  } cases[] = {
      {"R at the minimum", StepStages(e, kAnchor, 1, atOne.r, atOne),
       StaircaseStop::AtOrBelowMinimum},
      {"R below the minimum", StepStages(e, kAnchor, 1, 0.5, atOne),
       StaircaseStop::AtOrBelowMinimum},
      {"lines across the curve", StepStages(e, kAnchor, 1, 0.5, understated),
       StaircaseStop::NoProgress},
      {"over a thousand stages", StepStages(close, hard, 1, 2 * hardMinimum.r, hardMinimum),
       StaircaseStop::TooManyStages},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.st.stop, c.stop);
    EXPECT_FALSE(c.st.stages.has_value());
    EXPECT_FALSE(c.st.feedStage.has_value());
    EXPECT_LE(c.st.wholeStages, kMaxStaircaseStages);
    EXPECT_LE(c.st.points.size(), 2U * kMaxStaircaseStages + 1);
  }
  // Just above the minimum the count is finite and large, the pinch zone's stages.
  const Staircase near = StepStages(e, kAnchor, 1, atOne.r * (1 + 1e-6), atOne);
  ASSERT_EQ(near.stop, StaircaseStop::ReachedBottoms);
  EXPECT_GT(*near.stages, 30);
}

}  // namespace
}  // namespace stagecalc

namespace stagecalc {
namespace {

// Subnormal compositions put the knots closer than a slope of α can be held in
// a double: α steps there, and the minimum reflux stays a number.
TEST(MinimumRefluxTest, KnotsCloserThanTheDoublesHoldASlope) {
  const Separation tiny{
      .xd = 2.0473749487898237e-314, .xf = 6.2193383691669246e-317, .xw = 8.1086053795465383e-320};
  const Equilibrium e(tiny.xw, 3.4190374836398401, tiny.xf, 3.5498646749734668, tiny.xd,
                      4.612530768515426);
  for (const Equilibrium::Piece& piece : e.Pieces()) EXPECT_TRUE(std::isfinite(piece.slope));
  for (const double q : {-2.0, 0.0, 1.0, 3.0}) {
    const MinimumReflux m = PinchMinimumReflux(e, tiny, q);
    EXPECT_TRUE(std::isfinite(m.r)) << q;
    EXPECT_TRUE(std::isfinite(m.pinch.x) && std::isfinite(m.pinch.y)) << q;
  }
}

}  // namespace
}  // namespace stagecalc
