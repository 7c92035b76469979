// SPDX-License-Identifier: Apache-2.0
#include "calc/mccabe_thiele.h"

#include <gtest/gtest.h>

#include <cmath>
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
  };
  for (const auto& c : cases) {
    const ImpliedFeed implied = FeedConditionForMinimumReflux(c.e, c.s, c.rMin);
    EXPECT_FALSE(implied.q.has_value()) << c.name;
    EXPECT_EQ(implied.none, c.none) << c.name;
  }
  // Constant α: every positive Rmin has its q, however small or large.
  for (const double rMin : {1e-6, 0.01, 1.1, 100.0, 1e6}) {
    EXPECT_TRUE(FeedConditionForMinimumReflux(Equilibrium(2.5), kAnchor, rMin).q) << rMin;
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
// at a large reflux (q between −R and 0), above xd only for q < −R, which needs
// more than the minimum reflux there; given an understated minimum, the staircase
// still steps. Either way it counts, and says which section is missing.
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
      {"below xw", nearBottoms, -5, 22.5, false, FeedEntry::Reboiler, 0},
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
