// SPDX-License-Identifier: Apache-2.0
#include "calc/column/column_diameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace stagecalc {
namespace {

// A NaN input must be refused like an out-of-range one: the NaN liquid flow below expects
// LiquidFlowNegative, and the NaN surface tension expects PropertyNotPositive.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The top of the textbook methanol column at R = 3.5: L/V = 3.5/4.5 (one
// composition, so by mass as by moles), ρV 1.154 and ρL 750 kg/m³, σ 19 mN/m,
// trays 18 in (457.2 mm) apart. Its published F_LV is 0.0305 and C_sbf 0.0872 m/s.
const SectionLoad kMethanolTop{.liquidKgPerHour = 3.5 * 3200,
                               .vapourKgPerHour = 4.5 * 3200,
                               .liquidDensityKgPerCubicMetre = 750,
                               .vapourDensityKgPerCubicMetre = 1.154,
                               .surfaceTensionMillinewtonsPerMetre = 19};
// Only the spacing is set, so the flooding fraction and system factor take their defaults. The
// widening test below implies those defaults are 0.8 and 1, because halving either one to 0.4 or
// 0.5 widens D by √2.
const TrayDesign kEighteenInches{.traySpacingMetres = 0.4572};

// A failed sizing is recorded by EXPECT_TRUE, and std::get then throws, so callers only read
// fields of a successful result.
SectionDiameter Sized(const SectionLoad& load, const TrayDesign& design) {
  const auto result = SizeSection(load, design);
  EXPECT_TRUE(std::holds_alternative<SectionDiameter>(result));
  return std::get<SectionDiameter>(result);
}

TEST(SectionDiameterTest, TextbookMethanolColumnToThePublishedDigits) {
  const SectionDiameter top = Sized(kMethanolTop, kEighteenInches);
  // F_LV = (L/V)·√(ρV/ρL) = (3.5/4.5)·√(1.154/750) = 0.7778·0.03923 ≈ 0.0305.
  EXPECT_NEAR(top.flowParameter, 0.0305, 0.00005);
  EXPECT_NEAR(top.capacityParameterMetresPerSecond, 0.0872, 0.00005);
  // 0.0305 lies inside the chart's 0.01 to 2 range, so it is not flagged.
  EXPECT_FALSE(top.flowParameterOutsideCorrelation);
  // Below the first knee at F_LV 0.1, the downcomer share stays flat at 0.1.
  EXPECT_EQ(top.downcomerAreaFraction, 0.1);
  // 0.0872·(19/20)^0.2·√((750 − 1.154)/1.154) = 2.198 m/s.
  EXPECT_NEAR(top.floodingVelocityMetresPerSecond, 2.198, 0.0005);
  // 4.5·3200 = 14400 kg/h of vapour, divided by 3600 s and by 1.154 kg/m³, gives about 3.466 m³/s.
  EXPECT_NEAR(top.vapourCubicMetresPerSecond, 14400 / 3600.0 / 1.154, 1e-12);
}

// Whatever the load, the vapour crosses the area the downcomers leave of the
// diameter found at f·U_nf exactly.
TEST(SectionDiameterTest, TheNetAreaCarriesTheVapourAtTheChosenFractionOfFlooding) {
  // The first design keeps the defaults, and the other two change the flooding fraction and the
  // system factor. The check can only hold for the third design if the reported flooding velocity
  // already carries its 0.75 factor.
  for (const TrayDesign& design :
       {kEighteenInches, TrayDesign{.traySpacingMetres = 0.6, .floodingFraction = 0.7},
        TrayDesign{.traySpacingMetres = 0.3, .floodingFraction = 0.85, .systemFactor = 0.75}}) {
    // With √(ρV/ρL) ≈ 0.0392, these shares give F_LV of about 0.004, 0.031, 0.157 and 1.18. That
    // covers below the chart, the flat share, the sloping share and the held share.
    for (double liquidShare : {0.1, 0.8, 4.0, 30.0}) {
      SectionLoad load = kMethanolTop;
      load.liquidKgPerHour = liquidShare * load.vapourKgPerHour;
      const SectionDiameter s = Sized(load, design);
      const double area = std::numbers::pi * s.diameterMetres * s.diameterMetres / 4;
      // The diameter comes from D = √(4·Qv/(π·f·U_nf·(1 − share))), which rearranges to exactly
      // this net-area velocity.
      const double netVelocity =
          s.vapourCubicMetresPerSecond / (area * (1 - s.downcomerAreaFraction));
      EXPECT_NEAR(netVelocity, design.floodingFraction * s.floodingVelocityMetresPerSecond, 1e-12);
    }
  }
}

TEST(SectionDiameterTest, DowncomerShareAndTheFlowParameterFlag) {
  struct Case {
    double liquidOverVapour;  // with √(ρV/ρL) = 0.1, F_LV is a tenth of it
    double downcomerAreaFraction;
    bool outside;
  };
  // The share is 0.1 up to F_LV 0.1, then rises as 0.1 + (F_LV − 0.1)/9 to 0.2 at F_LV 1, and
  // holds at 0.2 beyond that. For example, 0.55 gives 0.1 + 0.45/9 = 0.15. Only values below 0.01
  // or above 2 are flagged; both edges count as inside.
  const Case cases[] = {
      {0.05, 0.1, true},   // F_LV 0.005: below the chart
      {0.1, 0.1, false},   // 0.01: its edge
      {0.5, 0.1, false},   // 0.05
      {1, 0.1, false},     // 0.1: the share's first knee
      {5.5, 0.15, false},  // 0.55: halfway up
      {10, 0.2, false},    // 1: the second knee
      {15, 0.2, false},    // 1.5
      {20, 0.2, false},    // 2: the chart's edge
      {25, 0.2, true},     // 2.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("L/V = " + std::to_string(c.liquidOverVapour));
    // Densities of 500 and 5 make √(ρV/ρL) exactly 0.1, so F_LV is a tenth of L/V.
    const SectionLoad load{.liquidKgPerHour = c.liquidOverVapour * 1000,
                           .vapourKgPerHour = 1000,
                           .liquidDensityKgPerCubicMetre = 500,
                           .vapourDensityKgPerCubicMetre = 5,
                           .surfaceTensionMillinewtonsPerMetre = 20};
    const SectionDiameter s = Sized(load, kEighteenInches);
    EXPECT_NEAR(s.flowParameter, c.liquidOverVapour / 10, 1e-15);
    EXPECT_NEAR(s.downcomerAreaFraction, c.downcomerAreaFraction, 1e-15);
    EXPECT_EQ(s.flowParameterOutsideCorrelation, c.outside);
  }
}

TEST(SectionDiameterTest, FoamingAndALowerFloodingFractionWidenTheColumn) {
  // D goes as 1/√(f·factor). Taking the defaults of 0.8 and 1 as the reference, halving either
  // product term multiplies D by √2.
  const double plain = Sized(kMethanolTop, kEighteenInches).diameterMetres;
  const double foaming =
      Sized(kMethanolTop, {.traySpacingMetres = 0.4572, .systemFactor = 0.5}).diameterMetres;
  const double gentler =
      Sized(kMethanolTop, {.traySpacingMetres = 0.4572, .floodingFraction = 0.4}).diameterMetres;
  // D goes as 1/√(f·factor).
  EXPECT_NEAR(foaming / plain, std::sqrt(2), 1e-12);
  EXPECT_NEAR(gentler / plain, std::sqrt(2), 1e-12);
}

TEST(ColumnDiameterTest, TheLargerEndGovernsAndTheSpacingIsFlagged) {
  // Only the vapour density and the liquid flow change, so the bottom's larger vapour volume
  // widens it.
  SectionLoad bottom = kMethanolTop;
  bottom.vapourDensityKgPerCubicMetre = 0.8;  // hotter, lighter vapour below: more volume
  bottom.liquidKgPerHour *= 1.5;
  const auto result = SizeColumnDiameter(kMethanolTop, bottom, kEighteenInches);
  const auto* column = std::get_if<ColumnDiameter>(&result);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->top, Sized(kMethanolTop, kEighteenInches));
  EXPECT_EQ(column->bottom, Sized(bottom, kEighteenInches));
  EXPECT_GT(column->bottom.diameterMetres, column->top.diameterMetres);
  EXPECT_EQ(column->governing, ColumnSection::Bottom);
  // The column takes the wider section's diameter as its own.
  EXPECT_EQ(column->diameterMetres, column->bottom.diameterMetres);

  // After the swap, the wider load sits at the top, so the governing section follows which
  // diameter is larger, not which end it is.
  const auto swapped = SizeColumnDiameter(bottom, kMethanolTop, kEighteenInches);
  EXPECT_EQ(std::get<ColumnDiameter>(swapped).governing, ColumnSection::Top);

  // Spacings from 0.15 to 0.9 m inclusive are inside the correlation; 0.1 and 1.0 are flagged but
  // still sized.
  for (const auto& [spacing, outside] :
       {std::pair{0.1, true}, {0.15, false}, {0.9, false}, {1.0, true}}) {
    const auto sized = SizeColumnDiameter(kMethanolTop, bottom, {.traySpacingMetres = spacing});
    EXPECT_EQ(std::get<ColumnDiameter>(sized).traySpacingOutsideCorrelation, outside) << spacing;
  }
}

TEST(ColumnDiameterTest, RefusesLoadsAndDesignsWithNoFloodingVelocity) {
  struct Case {
    const char* what;
    void (*change)(SectionLoad&, TrayDesign&);
    SizingFailure expected;
  };
  using enum SizingFailure;
  // Each case breaks one field of the otherwise valid methanol top. A flooding fraction of both 0
  // and 1.1 is refused, and a liquid density equal to the vapour's is refused as well.
  const Case cases[] = {
      {"no spacing", [](SectionLoad&, TrayDesign& d) { d.traySpacingMetres = 0; },
       TraySpacingNotPositive},
      {"at no flooding", [](SectionLoad&, TrayDesign& d) { d.floodingFraction = 0; },
       FloodingFractionOutsideUnitRange},
      {"beyond flooding", [](SectionLoad&, TrayDesign& d) { d.floodingFraction = 1.1; },
       FloodingFractionOutsideUnitRange},
      {"system factor above 1", [](SectionLoad&, TrayDesign& d) { d.systemFactor = 1.2; },
       SystemFactorOutsideUnitRange},
      {"no vapour", [](SectionLoad& l, TrayDesign&) { l.vapourKgPerHour = 0; },
       VapourFlowNotPositive},
      {"negative liquid", [](SectionLoad& l, TrayDesign&) { l.liquidKgPerHour = -1; },
       LiquidFlowNegative},
      {"NaN liquid", [](SectionLoad& l, TrayDesign&) { l.liquidKgPerHour = kNaN; },
       LiquidFlowNegative},
      {"vapour of no density",
       [](SectionLoad& l, TrayDesign&) { l.vapourDensityKgPerCubicMetre = 0; }, DensityNotPositive},
      {"liquid as light as the vapour",
       [](SectionLoad& l, TrayDesign&) { l.liquidDensityKgPerCubicMetre = 1.154; },
       LiquidNotDenserThanVapour},
      {"no surface tension",
       [](SectionLoad& l, TrayDesign&) { l.surfaceTensionMillinewtonsPerMetre = 0; },
       SurfaceTensionNotPositive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SectionLoad load = kMethanolTop;
    TrayDesign design = kEighteenInches;
    c.change(load, design);
    EXPECT_EQ(SizeSection(load, design), SizingResult<SectionDiameter>(c.expected));
  }
  // A column's failure says which end, unless it is the trays'.
  SectionLoad dry = kMethanolTop;
  dry.vapourKgPerHour = 0;
  using Failure = ColumnDiameterFailure;
  EXPECT_EQ(SizeColumnDiameter(kMethanolTop, dry, kEighteenInches),
            (std::variant<ColumnDiameter, Failure>(
                Failure{VapourFlowNotPositive, ColumnSection::Bottom})));
  EXPECT_EQ(std::get<Failure>(SizeColumnDiameter(dry, kMethanolTop, kEighteenInches)).section,
            ColumnSection::Top);
  // Both ends are dry here, yet the bad spacing is reported with no section. The tray design is
  // therefore checked before either load.
  EXPECT_EQ(std::get<Failure>(SizeColumnDiameter(dry, dry, {.traySpacingMetres = -1})),
            (Failure{TraySpacingNotPositive, std::nullopt}));
}

TEST(SizingHelpersTest, PropertiesAtAnEndOfTheColumn) {
  // Air at 0 °C and 1 atm: 1.2923 kg/m³.
  EXPECT_NEAR(std::get<double>(IdealGasDensity(101325, 273.15, 28.9647)), 1.2923, 0.00005);
  EXPECT_EQ(IdealGasDensity(0, 300, 29), SizingResult<double>(SizingFailure::PropertyNotPositive));

  // Ideal molar volumes are ideal mass volumes: 1/ρ = Σ wi/ρi by weight.
  const MolarMasses masses{.lightKgPerKmol = 78.11, .heavyKgPerKmol = 92.14};
  for (double x : {0.0, 0.3, 0.5, 0.97, 1.0}) {
    // This is the light component's mass fraction; for example, x = 0.5 gives 78.11/170.25 ≈
    // 0.4588.
    const double w = x * 78.11 / (x * 78.11 + (1 - x) * 92.14);
    const double byWeight = 1 / (w / 876 + (1 - w) / 867);
    EXPECT_NEAR(std::get<double>(LiquidMixtureDensity(x, 876, 867, masses)), byWeight, 1e-12) << x;
  }
  // A mole fraction outside 0 to 1 is refused before any density is formed.
  EXPECT_EQ(LiquidMixtureDensity(-0.1, 876, 867, masses),
            SizingResult<double>(SizingFailure::FractionOutsideUnitRange));
  // A zero light molar mass is refused as a property that is not positive.
  EXPECT_EQ(LiquidMixtureDensity(0.5, 876, 867, {0, 92}),
            SizingResult<double>(SizingFailure::PropertyNotPositive));

  // The result is weighted by mole fraction, with x on the first value: 0.25·20 + 0.75·30 = 27.5.
  EXPECT_DOUBLE_EQ(std::get<double>(LiquidMixtureSurfaceTension(0.25, 20, 30)), 27.5);
  EXPECT_EQ(LiquidMixtureSurfaceTension(0.5, 20, kNaN),
            SizingResult<double>(SizingFailure::PropertyNotPositive));
}

TEST(ColumnHeightTest, TraysAndTheRoomAboveAndBelow) {
  // 20 trays 0.6 m apart: 19 spaces, 1.2 m above and 3 m below by default.
  EXPECT_NEAR(std::get<double>(TrayColumnHeightMetres(20, 0.6)), 15.6, 1e-12);
  // A single tray leaves no spaces, only the 4.2 m of default allowances.
  EXPECT_NEAR(std::get<double>(TrayColumnHeightMetres(1, 0.6)), 4.2, 1e-12);
  // 11.4 + 1 + 2 = 14.4 m.
  EXPECT_NEAR(
      std::get<double>(TrayColumnHeightMetres(20, 0.6, {.topMetres = 1, .bottomMetres = 2})), 14.4,
      1e-12);
  using enum SizingFailure;
  EXPECT_EQ(TrayColumnHeightMetres(0, 0.6), SizingResult<double>(TraysNotPositive));
  EXPECT_EQ(TrayColumnHeightMetres(20, 0), SizingResult<double>(TraySpacingNotPositive));
  // Only the top allowance is set negative, and that alone refuses the height.
  EXPECT_EQ(TrayColumnHeightMetres(20, 0.6, {.topMetres = -1}),
            SizingResult<double>(AllowanceNegative));
}

}  // namespace
}  // namespace stagecalc
