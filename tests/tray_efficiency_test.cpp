// SPDX-License-Identifier: Apache-2.0
#include "calc/column/tray_efficiency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace stagecalc {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(OConnellTest, BothFitsAcrossAndBeyondTheirRange) {
  struct Case {
    double alpha, viscosity;
    double powerLaw, logarithmic;  // to 4 digits, worked by hand
    bool outside;
  };
  const Case cases[] = {
      {2.5, 0.4, 0.4920, 0.5100, false},   // α·μ = 1: the fits' constants themselves
      {2.0, 0.05, 0.8649, 0.8350, false},  // 0.1, the lower end, inside
      {4.0, 2.5, 0.2799, 0.1850, false},   // 10, the upper end, inside
      {3.0, 0.1, 0.6608, 0.6799, false},   // 0.3
      {1.0, 0.05, 1.0250, 0.9328, true},   // 0.05: the power law passes 100 %
      {8.0, 2.5, 0.2362, 0.0872, true},    // 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("α·μ = " + std::to_string(c.alpha * c.viscosity));
    const auto result = OConnellOverallEfficiency(c.alpha, c.viscosity);
    const auto* e = std::get_if<OConnellEfficiency>(&result);
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->alphaTimesViscosityMillipascalSeconds, c.alpha * c.viscosity);
    EXPECT_NEAR(e->powerLawFraction, c.powerLaw, 0.00005);
    EXPECT_NEAR(e->logarithmicFraction, c.logarithmic, 0.00005);
    EXPECT_EQ(e->outsideCorrelation, c.outside);
  }
}

TEST(OConnellTest, RefusesWhatHasNoLogarithm) {
  using enum TrayFailure;
  EXPECT_EQ(OConnellOverallEfficiency(0, 0.3),
            TrayResult<OConnellEfficiency>(VolatilityNotPositive));
  EXPECT_EQ(OConnellOverallEfficiency(kNaN, 0.3),
            TrayResult<OConnellEfficiency>(VolatilityNotPositive));
  EXPECT_EQ(OConnellOverallEfficiency(2, -0.3),
            TrayResult<OConnellEfficiency>(ViscosityNotPositive));
  EXPECT_EQ(OConnellOverallEfficiency(2, kInfinity),
            TrayResult<OConnellEfficiency>(ViscosityNotPositive));
  // Each finite and positive, their product not.
  EXPECT_EQ(OConnellOverallEfficiency(1e200, 1e200),
            TrayResult<OConnellEfficiency>(VolatilityNotPositive));
  EXPECT_EQ(OConnellOverallEfficiency(1e-200, 1e-200),
            TrayResult<OConnellEfficiency>(ViscosityNotPositive));
}

TEST(TrayEfficiencyHelpersTest, MeanVolatilityAndMixtureViscosity) {
  EXPECT_DOUBLE_EQ(std::get<double>(MeanRelativeVolatility(2.46, 2.11)), std::sqrt(2.46 * 2.11));
  EXPECT_DOUBLE_EQ(std::get<double>(MeanRelativeVolatility(4, 9)), 6);
  EXPECT_DOUBLE_EQ(std::get<double>(MeanRelativeVolatility(1e200, 1e200)), 1e200);
  EXPECT_EQ(MeanRelativeVolatility(0, 2), TrayResult<double>(TrayFailure::VolatilityNotPositive));

  // The geometric mean at x = 0.5, each pure viscosity at its end.
  EXPECT_DOUBLE_EQ(std::get<double>(LiquidMixtureViscosity(0.5, 0.3, 0.6)), std::sqrt(0.18));
  EXPECT_DOUBLE_EQ(std::get<double>(LiquidMixtureViscosity(1, 0.3, 0.6)), 0.3);
  EXPECT_DOUBLE_EQ(std::get<double>(LiquidMixtureViscosity(0, 0.3, 0.6)), 0.6);
  EXPECT_EQ(LiquidMixtureViscosity(1.1, 0.3, 0.6),
            TrayResult<double>(TrayFailure::FractionOutsideUnitRange));
  EXPECT_EQ(LiquidMixtureViscosity(0.5, 0, 0.6),
            TrayResult<double>(TrayFailure::ViscosityNotPositive));
}

TEST(ActualTraysTest, CountsAndFeedTrays) {
  struct Case {
    double stages, feedStage, efficiency;
    int trays, feedTray;
    bool feedToReboiler;
  };
  const Case cases[] = {
      {12, 6, 0.6, 20, 10, false},
      // 30.000000000000004 and 6.000000000000001 in double: whole all the same.
      {21, 7, 0.7, 30, 10, false},
      {4.2, 4.2, 0.7, 6, 6, false},
      {12.1, 6.5, 0.6, 21, 11, false},  // 20.17 trays, feed on 10.83
      {10, 1, 1, 10, 1, false},         // ideal trays
      {10, 0.4, 0.5, 20, 1, false},     // a feed above the first whole stage: the top tray
      // A staircase's fractional N with the feed on its last whole stage: 14
      // trays, and the feed's 15 held to the last of them.
      {8.3, 9, 0.6, 14, 14, false},
      {12, 13, 0.6, 20, 21, true},  // the feed into the reboiler stays there
      {0, 1, 0.5, 0, 1, true},      // the reboiler alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("N = " + std::to_string(c.stages) + ", feed " + std::to_string(c.feedStage) +
                 ", E0 = " + std::to_string(c.efficiency));
    const auto result = CountActualTrays(c.stages, c.feedStage, c.efficiency);
    const auto* trays = std::get_if<ActualTrays>(&result);
    ASSERT_NE(trays, nullptr);
    EXPECT_EQ(trays->traysAboveReboiler, c.trays);
    EXPECT_EQ(trays->feedTray, c.feedTray);
    EXPECT_EQ(trays->feedToReboiler, c.feedToReboiler);
  }
}

TEST(ActualTraysTest, ARatioClearlyAboveAWholeNumberTakesTheNextTray) {
  // A millionth of a tray over is a tray more; the forgiveness is for rounding alone.
  const auto result = CountActualTrays(20.00002 * 0.5, 1, 0.5);
  ASSERT_TRUE(std::holds_alternative<ActualTrays>(result));
  EXPECT_EQ(std::get<ActualTrays>(result).traysAboveReboiler, 21);
}

TEST(ActualTraysTest, RefusesWhatCountsNoTrays) {
  struct Case {
    const char* what;
    double stages, feedStage, efficiency;
    TrayFailure expected;
  };
  using enum TrayFailure;
  const Case cases[] = {
      {"negative N", -1, 1, 0.5, StagesNegative},
      {"NaN N", kNaN, 1, 0.5, StagesNegative},
      {"infinite N", kInfinity, 1, 0.5, StagesNegative},
      {"no efficiency", 10, 5, 0, EfficiencyOutsideUnitRange},
      {"efficiency above 1", 10, 5, 1.02, EfficiencyOutsideUnitRange},
      {"NaN efficiency", 10, 5, kNaN, EfficiencyOutsideUnitRange},
      {"feed on stage 0", 10, 0, 0.5, FeedStageOutsideColumn},
      {"feed below the reboiler", 10, 12, 0.5, FeedStageOutsideColumn},
      {"NaN feed", 10, kNaN, 0.5, FeedStageOutsideColumn},
      {"a million trays and more", 1e4, 5, 0.009, TooManyTrays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CountActualTrays(c.stages, c.feedStage, c.efficiency),
              TrayResult<ActualTrays>(c.expected));
  }
}

}  // namespace
}  // namespace stagecalc
