// SPDX-License-Identifier: Apache-2.0
#include "calc/reflux_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "calc/assessment.h"
#include "calc/stage_model.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

// The second worked example (αd, αw and αf distinct), at an R/Rmin.
StageInputs Example(std::string rRatio = "1.66") {
  // The R/Rmin is kept as text, the way it would be typed, so a test can pass back exactly the
  // string that parses to a given double.
  return testing::With(&StageInputs::RRatio, std::move(rRatio),
                       testing::WorkedExample("2.11", "2.3"));
}

// std::to_chars without a precision writes the shortest text that parses back to the same double,
// so Example(Shortest(r)) reproduces r bit for bit. Thirty-two characters hold any such form.
std::string Shortest(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// Compares the bit patterns rather than using ==. This tells 0.0 from -0.0 and treats identical
// NaNs as equal, which is the strictness "to the last bit" needs.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A point at R/Rmin = r is what the window gives when r is typed in.
void ExpectAsTyped(const RefluxPoint& point) {
  // Runs the full stage calculation again from the typed text, with a full stop as the decimal
  // sign. A curve point must equal that result exactly, not just approximately.
  const StageResults typed = ComputeStages(Example(Shortest(point.RRatio)), ".");
  EXPECT_TRUE(SameBits(point.N, typed.N)) << "R/Rmin = " << Shortest(point.RRatio);
  EXPECT_TRUE(SameBits(point.NFeed, typed.NFeed)) << "R/Rmin = " << Shortest(point.RRatio);
}

TEST(RefluxCurveTest, PointsAreTheCalculationToTheLastBit) {
  const StageCalculation c = ComputeStageCalculation(Example(), ".");
  // The ratios run from a hair above the minimum reflux out to 1e6, on both sides of the default
  // 1.66.
  for (const double r : {1.0001, 1.01, 1.1, 1.3, 1.66, 2.5, 7.0, 40.0, 1e6}) {
    ExpectAsTyped(StagesAtRefluxRatio(c, r));
  }
  const auto curve = ComputeRefluxCurve(c);
  ASSERT_TRUE(curve);
  for (const CurveSegment& segment : curve->segments) {
    // Every 23rd point, plus the last one, samples each segment without recomputing all of its
    // points.
    for (std::size_t i = 0; i < segment.points.size(); i += 23) ExpectAsTyped(segment.points[i]);
    ExpectAsTyped(segment.points.back());
  }
}

TEST(RefluxCurveTest, SpansTheFitsRange) {
  const auto curve = ComputeRefluxCurve(ComputeStageCalculation(Example(), "."));
  ASSERT_TRUE(curve);
  ASSERT_EQ(curve->segments.size(), 1U);
  const CurveSegment& range = curve->segments.front();
  EXPECT_TRUE(range.inFitRange);
  // The range is half open: the first point has X at or above kFitRangeLow. Yet one ulp lower, via
  // nextafter toward 0, X falls below it. So the first point is the smallest such ratio.
  EXPECT_EQ(range.points.size(), std::size_t(kCurvePointsInFitRange));
  EXPECT_GE(range.points.front().X, kFitRangeLow);
  EXPECT_LT(StagesAtRefluxRatio(ComputeStageCalculation(Example(), "."),
                                std::nextafter(range.points.front().RRatio, 0.0))
                .X,
            kFitRangeLow);
  // At the high end the reverse holds: the last point stays below kFitRangeHigh, while
  // fitHighRatio itself already reaches it.
  EXPECT_LT(range.points.back().X, kFitRangeHigh);
  EXPECT_GE(StagesAtRefluxRatio(ComputeStageCalculation(Example(), "."), curve->fitHighRatio).X,
            kFitRangeHigh);
  // Denser where it is steep: more points below R/Rmin = 1.5 than above it.
  const auto steep = std::ranges::count_if(range.points, [](auto& p) { return p.RRatio < 1.5; });
  // More than half of the points fall below R/Rmin = 1.5, because N changes fastest just above the
  // minimum reflux.
  EXPECT_GT(steep, kCurvePointsInFitRange / 2);
  for (std::size_t i = 1; i < range.points.size(); ++i) {
    EXPECT_LT(range.points[i - 1].RRatio, range.points[i].RRatio);
    // A non-strict check, so neighbouring points may share an N but N may never rise.
    EXPECT_GE(range.points[i - 1].N, range.points[i].N);  // more reflux, fewer stages
  }
}

TEST(RefluxCurveTest, NminIsTheAsymptote) {
  const StageCalculation c = ComputeStageCalculation(Example(), ".");
  const auto curve = ComputeRefluxCurve(c);
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->nMin, c.results.NMin);
  const RefluxPoint& last = curve->segments.back().points.back();
  EXPECT_GT(last.N, curve->nMin);
  // The last point must close at least 90% of the gap that the first point leaves above Nmin.
  EXPECT_LT(last.N - curve->nMin, 0.1 * (curve->segments.front().points.front().N - curve->nMin));
}

TEST(RefluxCurveTest, ADesignOutsideTheRangeWidensItInSegmentsOfTheirOwn) {
  struct Case {
    const char* rRatio;
    std::vector<bool> inFitRange;  // per segment, in order
    bool designOnCurve;
  };
  const Case cases[] = {
      {"1.66", {true}, true},
      {"1.005", {false, false, true}, true},  // below the pole, between it and 0.01, the range
      {"1.012", {false, true}, true},         // between the pole and X = 0.01
      {"20", {true, false}, true},            // X ≈ 0.93
      {"0.5", {true}, false},                 // below the minimum reflux: no curve reaches it
      {"-1", {true}, false},  // R = -2.11 < -1 makes X = 3.80 > 0, yet no curve reaches it
  };
  // For each case, every point's X must agree with its segment's flag. All points of a segment
  // must also lie on one side of Y = 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rRatio);
    const auto curve = ComputeRefluxCurve(ComputeStageCalculation(Example(c.rRatio), "."));
    ASSERT_TRUE(curve);
    std::vector<bool> pattern;
    for (const CurveSegment& segment : curve->segments) {
      pattern.push_back(segment.inFitRange);
      for (const RefluxPoint& p : segment.points) {
        EXPECT_EQ(p.X >= kFitRangeLow && p.X < kFitRangeHigh, segment.inFitRange);
        EXPECT_EQ(p.Y > 1, segment.points.front().Y > 1);  // never across the pole
      }
    }
    EXPECT_EQ(pattern, c.inFitRange);
    EXPECT_EQ(curve->designOnCurve, c.designOnCurve);
    // When the design extends the curve below the range, the curve starts exactly at the design's
    // R/Rmin.
    if (c.designOnCurve && !curve->segments.front().inFitRange) {
      EXPECT_EQ(curve->segments.front().points.front().RRatio, curve->design.RRatio);
    }
  }
  // A negative Rmin gives no curve at all, whatever the R/Rmin.
  EXPECT_FALSE(ComputeRefluxCurve(ComputeStageCalculation(
      [] {
        StageInputs i = Example();
        i.RMin = "-1";
        return i;
      }(),
      ".")));
}

TEST(RefluxCurveTest, FewerThanTwoPointsAreRefused) {
  const StageCalculation c = ComputeStageCalculation(Example(), ".");
  // Counts of 1, 0 and any negative, down to the smallest int, throw. Two is the least accepted
  // count, and gives just the two ends.
  for (const int count : {1, 0, -1, std::numeric_limits<int>::min()}) {
    EXPECT_THROW(ComputeRefluxCurve(c, count), std::invalid_argument) << count;
  }
  const auto ends = ComputeRefluxCurve(c, 2);
  ASSERT_TRUE(ends);
  ASSERT_EQ(ends->segments.size(), 1U);
  EXPECT_EQ(ends->segments.front().points.size(), 2U);
}

// A design a few ulps outside the fit's range widens the curve by a point or
// two, not by a run of dozens on (nearly) the same R/Rmin.
TEST(RefluxCurveTest, ADesignJustOutsideTheRangeAddsNoRunOfPoints) {
  const auto reference = ComputeRefluxCurve(ComputeStageCalculation(Example(), "."));
  ASSERT_TRUE(reference);
  struct Case {
    const char* name;
    double boundary;
    double direction;
    int ulps;
  };
  const Case cases[] = {
      {"above X = 0.90 by an ulp", reference->fitHighRatio, HUGE_VAL, 1},
      {"above X = 0.90 by 3 ulps", reference->fitHighRatio, HUGE_VAL, 3},
      {"below X = 0.01 by an ulp", reference->fitLowRatio, 0.0, 1},
      {"below X = 0.01 by 5 ulps", reference->fitLowRatio, 0.0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double design = c.boundary;
    // Steps c.ulps doubles away from the boundary: toward HUGE_VAL goes upward, toward 0.0 goes
    // downward.
    for (int i = 0; i < c.ulps; ++i) design = std::nextafter(design, c.direction);
    const auto curve = ComputeRefluxCurve(ComputeStageCalculation(Example(Shortest(design)), "."));
    ASSERT_TRUE(curve);
    ASSERT_TRUE(curve->designOnCurve);
    // The window is 64 ulps, measured at the boundary. Points inside it count as crowding the
    // boundary, and at most three are allowed.
    const double near = 64 * std::abs(std::nextafter(c.boundary, HUGE_VAL) - c.boundary);
    int nearBoundary = 0;
    double previous = 0;
    for (const CurveSegment& segment : curve->segments) {
      for (const RefluxPoint& p : segment.points) {
        // R/Rmin must rise strictly across all segments taken together, so no two points repeat a
        // ratio.
        EXPECT_GT(p.RRatio, previous);
        previous = p.RRatio;
        nearBoundary += std::abs(p.RRatio - c.boundary) <= near;
      }
    }
    EXPECT_LE(nearBoundary, 3);
  }
}

// A column whose fit's range no double reaches has no curve, and says why.
TEST(RefluxCurveTest, NoCurveSaysWhy) {
  struct Case {
    const char* rMin;
    const char* rRatio;
    NoCurveReason reason;
  };
  const Case cases[] = {
      {"-1", "1.66", NoCurveReason::MinimumRefluxNotPositive},
      {"1e-310", "1e308", NoCurveReason::FitRangeBeyondNumbers},  // subnormal: R/Rmin overflows
      {"4.9e-324", "1e308", NoCurveReason::FitRangeBeyondNumbers},
      {"1e308", "1.66", NoCurveReason::FitRangeBeyondNumbers},  // R = Rmin × R/Rmin overflows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rMin);
    // Each case swaps in its Rmin on top of the example at its R/Rmin. The reason must also match
    // when no curve exists.
    const StageCalculation calculation =
        ComputeStageCalculation(testing::With(&StageInputs::RMin, c.rMin, Example(c.rRatio)), ".");
    EXPECT_FALSE(ComputeRefluxCurve(calculation));
    EXPECT_EQ(WhyNoRefluxCurve(calculation), c.reason);
  }
}

}  // namespace
}  // namespace stagecalc
