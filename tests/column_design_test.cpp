// SPDX-License-Identifier: Apache-2.0
#include "calc/column/column_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/column_example.h"

namespace stagecalc {
namespace {

constexpr double kAtmosphere = 101325;
constexpr double kGasConstant = 8.314462618;  // J/(mol·K)
constexpr double kJoulesPerCalorie = 4.184;

const Compound& Row(std::string_view cas) {
  const Compound* compound = CompoundByCas(cas);
  EXPECT_NE(compound, nullptr) << cas;
  return compound != nullptr ? *compound : CompoundTable().front();
}

template <class Value>
const Value& ValueOf(const Figure<Value>& figure) {
  EXPECT_TRUE(std::holds_alternative<Value>(figure));
  static const Value kNone{};
  const Value* value = std::get_if<Value>(&figure);
  return value != nullptr ? *value : kNone;
}

// The textbook benzene–toluene column (tests/column_example.h) on the
// library's compounds, an ideal liquid at one atmosphere; its own copies of
// the compounds so a case can take a property away.
struct BenzeneTolueneDesign {
  Compound benzene = Row("71-43-2");
  Compound toluene = Row("108-88-3");
  Compound water = Row("7732-18-5");
  ColumnDesignInputs inputs;

  BenzeneTolueneDesign() {
    const FlowInputs textbook = testing::BenzeneTolueneColumn();
    const MolarMasses library{.lightKgPerKmol = benzene.pure.molarMass->value,
                              .heavyKgPerKmol = toluene.pure.molarMass->value};
    inputs.pair = BinaryPair{.light = benzene.antoine, .heavy = toluene.antoine};
    inputs.light = &benzene;
    inputs.heavy = &toluene;
    inputs.water = &water;
    inputs.pressures = ColumnPressures::Uniform(kAtmosphere);
    inputs.separation = {
        .xd = 0.9745, .xf = MoleFractionFromMassFraction(0.40, library), .xw = 0.0235};
    inputs.q = 1;
    inputs.refluxRatio = textbook.refluxRatio;
    // What the pair's volatilities and its stepped staircase give at R = 3.5.
    inputs.theoreticalStages = 10.45;
    inputs.feedStage = 6;
    inputs.alphaTop = 2.600;
    inputs.alphaBottom = 2.358;
    inputs.feed = textbook.feed;
  }
  BenzeneTolueneDesign(const BenzeneTolueneDesign&) = delete;
  BenzeneTolueneDesign& operator=(const BenzeneTolueneDesign&) = delete;
};

// Every figure of a design by name, with its reason when it has none.
std::vector<std::pair<std::string_view, const FigureReason*>> Reasons(const ColumnDesign& d) {
  const auto reason = [](const auto& figure) { return std::get_if<FigureReason>(&figure); };
  return {
      {"flows", reason(d.flows)},
      {"top T", reason(d.temperatures.topKelvin)},
      {"feed T", reason(d.temperatures.feedKelvin)},
      {"bottom T", reason(d.temperatures.bottomKelvin)},
      {"top λ", reason(d.latentHeats.topJoulesPerMole)},
      {"feed λ", reason(d.latentHeats.feedJoulesPerMole)},
      {"bottom λ", reason(d.latentHeats.bottomJoulesPerMole)},
      {"steam T", reason(d.latentHeats.steamKelvin)},
      {"steam λ", reason(d.latentHeats.steamJoulesPerKg)},
      {"Qc", reason(d.duties.condenserKilowatts)},
      {"Qr", reason(d.duties.reboilerKilowatts)},
      {"residual", reason(d.duties.balanceResidualKilowatts)},
      {"steam", reason(d.duties.steamKgPerHour)},
      {"cooling water", reason(d.duties.coolingWaterCubicMetresPerHour)},
      {"mean T", reason(d.trays.meanKelvin)},
      {"mean α", reason(d.trays.meanAlpha)},
      {"μ", reason(d.trays.viscosityMillipascalSeconds)},
      {"E0", reason(d.trays.efficiency)},
      {"trays", reason(d.trays.actual)},
      {"top load", reason(d.size.topLoad)},
      {"bottom load", reason(d.size.bottomLoad)},
      {"top D", reason(d.size.top)},
      {"bottom D", reason(d.size.bottom)},
      {"D", reason(d.size.diameter)},
      {"height", reason(d.size.heightMetres)},
  };
}

TEST(ColumnDesignTest, TextbookBenzeneTolueneColumn) {
  const BenzeneTolueneDesign example;
  const ColumnDesign design = DesignColumn(example.inputs);
  for (const auto& [name, reason] : Reasons(design)) EXPECT_EQ(reason, nullptr) << name;

  // The flows are column_flows' own, on the library's molar masses (78.114
  // and 92.141, not the book's 78 and 92: F is 349.0 kmol/h, not 349.5), so the
  // book's figures hold to 0.2 %.
  const ColumnFlows& flows = ValueOf(design.flows);
  const FlowsResult own =
      ComputeColumnFlows({.feed = example.inputs.feed,
                          .molarMasses = {.lightKgPerKmol = 78.114, .heavyKgPerKmol = 92.141},
                          .separation = example.inputs.separation,
                          .refluxRatio = 3.5,
                          .q = 1});
  ASSERT_TRUE(std::holds_alternative<ColumnFlows>(own));
  EXPECT_NEAR(flows.strippingVapour.kgPerHour, std::get<ColumnFlows>(own).strippingVapour.kgPerHour,
              1e-9);
  struct Published {
    const StreamFlow& stream;
    double kmolPerHour;
  };
  for (const Published& p :
       {Published{flows.feed, 349.5}, Published{flows.distillate, 153.1},
        Published{flows.bottoms, 196.4}, Published{flows.rectifyingVapour, 689.1}}) {
    EXPECT_NEAR(p.stream.kmolPerHour / p.kmolPerHour, 1, 0.002) << p.kmolPerHour;
  }
  EXPECT_EQ(flows.feed.kgPerHour, 30000);

  // Benzene boils at 353.2 K, toluene at 383.8 K; the top vapour's dew point
  // lies a little above the distillate's bubble point.
  const double top = ValueOf(design.temperatures.topKelvin);
  const double feed = ValueOf(design.temperatures.feedKelvin);
  const double bottom = ValueOf(design.temperatures.bottomKelvin);
  EXPECT_GT(top, 353);
  EXPECT_LT(top, 355);
  EXPECT_NEAR(bottom, 383, 1);
  EXPECT_GT(feed, top);
  EXPECT_LT(feed, bottom);
  EXPECT_EQ(design.temperatures.feedPascals, kAtmosphere);

  // The book takes λ 7,960 cal/mol throughout and steam's 2,184 kJ/kg: Qc = Qr
  // = 6,375.5 kW and 10,509 kg/h of steam. λ(T) is larger at the toluene end
  // than at the benzene end, so the reboiler comes near and the condenser below.
  const double bookKilowatts = 6375.5;
  const double qc = ValueOf(design.duties.condenserKilowatts);
  const double qr = ValueOf(design.duties.reboilerKilowatts);
  EXPECT_NEAR(qr / bookKilowatts, 1, 0.03);
  EXPECT_NEAR(qc / bookKilowatts, 1, 0.10);
  EXPECT_NEAR(ValueOf(design.duties.steamKgPerHour) / 10509, 1, 0.03);
  // Steam at 300 kPa condenses near 406.7 K (133.5 °C).
  EXPECT_NEAR(ValueOf(design.latentHeats.steamKelvin), 406.7, 0.3);
  // A saturated-liquid feed: what is left of the balance is Qr − Qc, which
  // λ(T) makes a few per cent of the duties.
  const double residual = ValueOf(design.duties.balanceResidualKilowatts);
  EXPECT_NEAR(residual, qr - qc, 1e-9 * qr);
  EXPECT_GT(residual / qr, 0.02);
  EXPECT_LT(residual / qr, 0.10);
  // Cooling water: Qc / (4.18 kJ/(kg·K)·10 K) at 1,000 kg/m³.
  EXPECT_NEAR(ValueOf(design.duties.coolingWaterCubicMetresPerHour), qc * 3600 / 41800, 1e-9);

  EXPECT_NEAR(ValueOf(design.trays.meanKelvin), (top + bottom) / 2, 1e-12);
  EXPECT_NEAR(ValueOf(design.trays.meanAlpha), std::sqrt(2.600 * 2.358), 1e-12);
  // Benzene and toluene near 368 K: about 0.27 mPa·s.
  EXPECT_NEAR(ValueOf(design.trays.viscosityMillipascalSeconds), 0.27, 0.03);
  const OConnellEfficiency& e0 = ValueOf(design.trays.efficiency);
  const ActualTrays& trays = ValueOf(design.trays.actual);
  EXPECT_EQ(trays.traysAboveReboiler, static_cast<int>(std::ceil(10.45 / e0.powerLawFraction)));
  EXPECT_EQ(trays.feedTray, static_cast<int>(std::ceil(6 / e0.powerLawFraction)));
  EXPECT_NEAR(ValueOf(design.size.heightMetres), 0.6 * (trays.traysAboveReboiler - 1) + 4.2, 1e-9);

  const ColumnDiameter& diameter = ValueOf(design.size.diameter);
  EXPECT_EQ(diameter.top, ValueOf(design.size.top));
  EXPECT_EQ(diameter.bottom, ValueOf(design.size.bottom));
  // A column of this duty is some 2 to 3 m across.
  EXPECT_GT(diameter.diameterMetres, 2);
  EXPECT_LT(diameter.diameterMetres, 3);
}

// Benzene and toluene with one λ each, not changing with T: then the three
// mixtures' λ are one only if the two compounds' are too.
TEST(ColumnDesignTest, OneConstantLatentHeatBalancesTheDuties) {
  const double bookJoulesPerMole = 7960 * kJoulesPerCalorie;
  for (double q : {1.0, 0.5, 0.0}) {
    SCOPED_TRACE("q = " + std::to_string(q));
    BenzeneTolueneDesign example;
    example.inputs.q = q;
    for (Compound* c : {&example.benzene, &example.toluene}) {
      c->pure.vaporizationEnthalpy =
          Dippr106{.tc = 1000, .c1 = bookJoulesPerMole, .c2 = 0, .c3 = 0, .c4 = 0, .bounds = {}};
    }
    const ColumnDesign design = DesignColumn(example.inputs);
    const double qc = ValueOf(design.duties.condenserKilowatts);
    EXPECT_NEAR(ValueOf(design.duties.balanceResidualKilowatts), 0, 1e-9 * qc);
    const ColumnFlows& flows = ValueOf(design.flows);
    EXPECT_NEAR(qc, flows.rectifyingVapour.kmolPerHour / 3.6 * bookJoulesPerMole / 1000, 1e-9);
  }
}

// A property or input a figure needs, taken away: that figure and those built
// on it give the reason, every other figure is still there.
TEST(ColumnDesignTest, AMissingFigureTakesOnlyThoseThatNeedIt) {
  struct Case {
    std::string_view name;
    std::function<void(BenzeneTolueneDesign&)> takeAway;
    std::set<std::string_view> missing;
    std::function<bool(const FigureReason&, const BenzeneTolueneDesign&)> expectedReason;
  };
  const auto missingOf = [](const Compound* (*compound)(const BenzeneTolueneDesign&),
                            PureProperty property) {
    return [=](const FigureReason& reason, const BenzeneTolueneDesign& d) {
      const auto* missing = std::get_if<MissingProperty>(&reason);
      return missing != nullptr && missing->compound == compound(d) &&
             missing->property == property;
    };
  };
  const auto benzene = +[](const BenzeneTolueneDesign& d) -> const Compound* { return &d.benzene; };
  const auto toluene = +[](const BenzeneTolueneDesign& d) -> const Compound* { return &d.toluene; };
  const auto water = +[](const BenzeneTolueneDesign& d) -> const Compound* { return &d.water; };
  const Case cases[] = {
      {"benzene's surface tension",
       [](BenzeneTolueneDesign& d) { d.benzene.pure.surfaceTension.reset(); },
       {"top load", "bottom load", "top D", "bottom D", "D"},
       missingOf(benzene, PureProperty::SurfaceTension)},
      {"toluene's viscosity",
       [](BenzeneTolueneDesign& d) { d.toluene.pure.liquidViscosity.reset(); },
       {"μ", "E0", "trays", "height"},
       missingOf(toluene, PureProperty::LiquidViscosity)},
      {"toluene's ΔHvap",
       [](BenzeneTolueneDesign& d) { d.toluene.pure.vaporizationEnthalpy.reset(); },
       {"top λ", "feed λ", "bottom λ", "Qc", "Qr", "residual", "steam", "cooling water"},
       missingOf(toluene, PureProperty::VaporizationEnthalpy)},
      {"water's ΔHvap",
       [](BenzeneTolueneDesign& d) { d.water.pure.vaporizationEnthalpy.reset(); },
       {"steam λ", "steam"},
       missingOf(water, PureProperty::VaporizationEnthalpy)},
      {"steam beyond water's Antoine limit",
       [](BenzeneTolueneDesign& d) { d.inputs.steamKilopascals = 1e12; },
       {"steam T", "steam λ", "steam"},
       [](const FigureReason& reason, const BenzeneTolueneDesign&) {
         const auto* steam = std::get_if<NoSteamTemperature>(&reason);
         return steam != nullptr && steam->pascals == 1e15;
       }},
      {"benzene's molar mass",
       [](BenzeneTolueneDesign& d) { d.benzene.pure.molarMass.reset(); },
       // Both densities need it too: DIPPR 105 is molar.
       {"flows", "Qc", "Qr", "residual", "steam", "cooling water", "top load", "bottom load",
        "top D", "bottom D", "D"},
       missingOf(benzene, PureProperty::MolarMass)},
      {"a bottom pressure beyond the compounds",
       [](BenzeneTolueneDesign& d) { d.inputs.pressures.bottom = 1e300; },
       // The feed stage, part-way down, is beyond them too.
       {"bottom T", "feed T", "bottom λ", "feed λ", "Qr", "residual", "steam", "mean T", "μ", "E0",
        "trays", "height", "bottom load", "bottom D", "D"},
       [](const FigureReason& reason, const BenzeneTolueneDesign&) {
         const auto* failure = std::get_if<TemperatureFailure>(&reason);
         return failure != nullptr && failure->at != ColumnPoint::Distillate &&
                failure->reason == BubbleFailure::NoSaturationTemperature;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    BenzeneTolueneDesign example;
    c.takeAway(example);
    const ColumnDesign design = DesignColumn(example.inputs);
    for (const auto& [name, reason] : Reasons(design)) {
      SCOPED_TRACE(std::string(name));
      EXPECT_EQ(reason != nullptr, c.missing.contains(name));
      if (reason != nullptr) {
        EXPECT_TRUE(c.expectedReason(*reason, example));
      }
    }
  }
}

// The top's diameter again, from the property functions and the correlation's
// formulas written out here.
TEST(ColumnDesignTest, TopDiameterByHand) {
  const BenzeneTolueneDesign example;
  const ColumnDesign design = DesignColumn(example.inputs);
  const double t = ValueOf(design.temperatures.topKelvin);
  const double xd = example.inputs.separation.xd;
  const double m1 = std::get<PureConstant<MolarMassSource>>(MolarMass(example.benzene)).value;
  const double m2 = std::get<PureConstant<MolarMassSource>>(MolarMass(example.toluene)).value;
  const auto at = [t](auto property, const Compound& c) {
    return std::get<0>(property(c, t)).value;
  };
  const double molar1 = at([](auto& c, double k) { return LiquidMolarDensity(c, k); },
                           example.benzene);  // mol/m³
  const double molar2 =
      at([](auto& c, double k) { return LiquidMolarDensity(c, k); }, example.toluene);
  const double sigma1 = at([](auto& c, double k) { return SurfaceTension(c, k); }, example.benzene);
  const double sigma2 = at([](auto& c, double k) { return SurfaceTension(c, k); }, example.toluene);

  const double m = xd * m1 + (1 - xd) * m2;                       // kg/mol
  const double rhoV = kAtmosphere * m / (kGasConstant * t);       // kg/m³
  const double rhoL = m / (xd / molar1 + (1 - xd) / molar2);      // kg/m³
  const double sigma = 1000 * (xd * sigma1 + (1 - xd) * sigma2);  // mN/m
  const ColumnFlows& flows = ValueOf(design.flows);
  const double v = flows.rectifyingVapour.kmolPerHour * m * 1000;  // kg/h
  const double l = flows.rectifyingLiquid.kmolPerHour * m * 1000;
  const double flv = l / v * std::sqrt(rhoV / rhoL);
  const double csbf =
      0.0105 + 8.127e-4 * std::pow(600, 0.755) * std::exp(-1.463 * std::pow(flv, 0.842));
  const double unf = csbf * std::pow(sigma / 20, 0.2) * std::sqrt((rhoL - rhoV) / rhoV);
  const double downcomer = flv <= 0.1 ? 0.1 : 0.1 + (flv - 0.1) / 9;
  const double qv = v / 3600 / rhoV;  // m³/s
  const double d = std::sqrt(4 * qv / (std::numbers::pi * 0.8 * unf * (1 - downcomer)));

  const SectionLoad& load = ValueOf(design.size.topLoad);
  EXPECT_NEAR(load.vapourDensityKgPerCubicMetre, rhoV, 1e-6 * rhoV);
  EXPECT_NEAR(load.liquidDensityKgPerCubicMetre, rhoL, 1e-9 * rhoL);
  EXPECT_NEAR(load.surfaceTensionMillinewtonsPerMetre, sigma, 1e-9 * sigma);
  EXPECT_NEAR(ValueOf(design.size.top).diameterMetres, d, 1e-6 * d);
}

TEST(ColumnDesignTest, FeedPressureFollowsTheStage) {
  struct Case {
    double stage, stages, expected;
  };
  const ColumnPressures p{.top = 100e3, .bottom = 120e3};
  const Case cases[] = {
      {1, 10, 100e3},                     // the top stage
      {11, 10, 120e3},                    // the reboiler
      {6, 10, 110e3},                     // half-way down
      {6.5, 11, 110e3}, {20, 10, 120e3},  // beyond the reboiler: held at the bottom
      {3, 0, 100e3},                      // no stages: the top
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(StagePressure(p, c.stage, c.stages), c.expected, 1e-9)
        << c.stage << " of " << c.stages;
  }
}

}  // namespace
}  // namespace stagecalc
