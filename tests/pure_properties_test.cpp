// SPDX-License-Identifier: Apache-2.0
#include "calc/pure_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calc/compounds.h"

namespace stagecalc {
namespace {

constexpr std::string_view kWater = "7732-18-5";
constexpr std::string_view kBenzene = "71-43-2";
constexpr std::string_view kEthanol = "64-17-5";
constexpr std::string_view kDimethylpentane = "565-59-3";  // Jasper–Lange, no stated Tmin
constexpr std::string_view kDeuterium = "7782-39-0";       // DIPPR 105, no molar mass

const Compound& Row(std::string_view cas) {
  const Compound* compound = CompoundByCas(cas);
  if (compound == nullptr) ADD_FAILURE() << "no compound " << cas;
  return compound != nullptr ? *compound : CompoundTable().front();
}

// What a call gave, its source aside: a value with its range, or the failure.
struct Seen {
  std::optional<double> value;
  FitRange range = FitRange::Inside;
  std::optional<MissingProperty> missing;
  std::optional<NoValueAtTemperature> noValue;
};

template <class Source>
Seen See(const ConstantResult<Source>& result) {
  Seen seen;
  if (const auto* value = std::get_if<PureConstant<Source>>(&result)) {
    seen.value = value->value;
  } else {
    seen.missing = std::get<MissingProperty>(result);
  }
  return seen;
}

template <class Source>
Seen See(const PropertyResult<Source>& result) {
  Seen seen;
  if (const auto* value = std::get_if<PureValue<Source>>(&result)) {
    seen.value = value->value;
    seen.range = value->range;
  } else if (const auto* missing = std::get_if<MissingProperty>(&result)) {
    seen.missing = *missing;
  } else {
    seen.noValue = std::get<NoValueAtTemperature>(result);
  }
  return seen;
}

// Every function under one signature, for tables of cases.
struct Function {
  const char* name;
  PureProperty property;
  Seen (*call)(const Compound&, double kelvin);
};
constexpr Function kMolarMass{"molar mass", PureProperty::MolarMass,
                              [](const Compound& c, double) { return See(MolarMass(c)); }};
constexpr Function kTc{"Tc", PureProperty::CriticalTemperature,
                       [](const Compound& c, double) { return See(CriticalTemperature(c)); }};
constexpr Function kPc{"Pc", PureProperty::CriticalPressure,
                       [](const Compound& c, double) { return See(CriticalPressure(c)); }};
constexpr Function kVc{"Vc", PureProperty::CriticalVolume,
                       [](const Compound& c, double) { return See(CriticalVolume(c)); }};
constexpr Function kHvap{
    "dHvap", PureProperty::VaporizationEnthalpy,
    [](const Compound& c, double t) { return See(VaporizationEnthalpy(c, t)); }};
constexpr Function kMassDensity{
    "density kg/m3", PureProperty::LiquidDensity,
    [](const Compound& c, double t) { return See(LiquidMassDensity(c, t)); }};
constexpr Function kMolarDensity{
    "density mol/m3", PureProperty::LiquidDensity,
    [](const Compound& c, double t) { return See(LiquidMolarDensity(c, t)); }};
constexpr Function kViscosity{
    "viscosity", PureProperty::LiquidViscosity,
    [](const Compound& c, double t) { return See(LiquidViscosity(c, t)); }};
constexpr Function kSigma{"surface tension", PureProperty::SurfaceTension,
                          [](const Compound& c, double t) { return See(SurfaceTension(c, t)); }};

// The data README's check values, to the digits it gives (within half a unit of
// the last); `scale` turns the SI value into the README's unit.
struct CheckValue {
  std::string_view cas;
  Function function;
  double kelvin;
  double scale;
  double expected;
  double halfUnit;
};

constexpr CheckValue kCheckValues[] = {
    {kWater, kHvap, 373.15, 1, 40798, 0.5},               // J/mol
    {kBenzene, kHvap, 353.24, 1, 30804, 0.5},             // J/mol
    {kBenzene, kMassDensity, 298.15, 1, 873.0, 0.05},     // kg/m³, DIPPR 105
    {kBenzene, kMolarMass, 0, 1000, 78.114, 0.0005},      // g/mol, its factor
    {kWater, kMassDensity, 298.15, 1, 997.27, 0.005},     // kg/m³, PPDS
    {kBenzene, kViscosity, 298.15, 1000, 0.600, 0.0005},  // mPa·s
    {kWater, kViscosity, 298.15, 1000, 0.913, 0.0005},    // mPa·s
    {kBenzene, kSigma, 293.15, 1000, 28.87, 0.005},       // mN/m
    {kWater, kSigma, 298.15, 1000, 72.06, 0.005},         // mN/m
};

TEST(PurePropertiesTest, ReproducesTheDataCheckValues) {
  for (const CheckValue& check : kCheckValues) {
    SCOPED_TRACE(std::string(check.cas) + " " + check.function.name);
    const Seen seen = check.function.call(Row(check.cas), check.kelvin);
    ASSERT_TRUE(seen.value);
    EXPECT_NEAR(*seen.value * check.scale, check.expected, check.halfUnit);
  }
}

TEST(PurePropertiesTest, PpdsFormGivesTheEthanolCheckAndPerrysRowAgrees) {
  // The table holds Perry's DIPPR 105 for ethanol; the README's PPDS check is
  // of the VDI row (Tc 513.9 K, rhoc 276 kg/m³, A to D as published).
  Compound vdiEthanol = Row(kEthanol);
  vdiEthanol.pure.liquidDensity = Ppds10{513.9, 276, 748.617, -412.3622, 776.4394, -436.6757};
  const Seen vdi = kMassDensity.call(vdiEthanol, 298.15);
  ASSERT_TRUE(vdi.value);
  EXPECT_NEAR(*vdi.value, 786.0, 0.05);
  EXPECT_EQ(vdi.range, FitRange::NotStated);

  const auto perry = LiquidMassDensity(Row(kEthanol), 298.15);
  ASSERT_TRUE(std::holds_alternative<PureValue<LiquidDensitySource>>(perry));
  EXPECT_EQ(std::get<PureValue<LiquidDensitySource>>(perry).source,
            LiquidDensitySource::PerryDippr105);
  EXPECT_NEAR(std::get<PureValue<LiquidDensitySource>>(perry).value, 786.0, 0.5);
}

template <class Source>
std::optional<Source> SourceOf(const ConstantResult<Source>& result) {
  const auto* constant = std::get_if<PureConstant<Source>>(&result);
  return constant ? std::optional(constant->source) : std::nullopt;
}

template <class Source>
std::optional<Source> SourceOf(const PropertyResult<Source>& result) {
  const auto* value = std::get_if<PureValue<Source>>(&result);
  return value ? std::optional(value->source) : std::nullopt;
}

TEST(PurePropertiesTest, EachValueNamesItsSourceInTheTablesOrder) {
  const Compound& water = Row(kWater);
  const Compound& benzene = Row(kBenzene);
  EXPECT_EQ(SourceOf(LiquidMassDensity(benzene, 300)), LiquidDensitySource::PerryDippr105);
  EXPECT_EQ(SourceOf(LiquidMassDensity(water, 300)),
            LiquidDensitySource::VdiPpds);  // Perry's has no DIPPR 105 row for water
  EXPECT_EQ(SourceOf(SurfaceTension(water, 300)), SurfaceTensionSource::MuleroCachadina);
  EXPECT_EQ(SourceOf(SurfaceTension(Row(kDimethylpentane), 300)),
            SurfaceTensionSource::JasperLange);
  EXPECT_EQ(SourceOf(MolarMass(benzene)), MolarMassSource::IupacCritical);
  EXPECT_EQ(SourceOf(MolarMass(Row("120-12-7"))),  // anthracene
            MolarMassSource::PubChem);
  EXPECT_EQ(SourceOf(MolarMass(water)), MolarMassSource::VdiPpds);
  EXPECT_NEAR(*kMolarMass.call(water, 0).value, 0.01802, 1e-12);
  // Water has no row in the critical tables of organic compounds: its Tc is
  // the one of Perry's ΔHvap table.
  EXPECT_EQ(SourceOf(CriticalTemperature(water)), CriticalSource::PerryTable2_150);
  EXPECT_EQ(kTc.call(water, 0).value, 647.096);
  EXPECT_EQ(SourceOf(VaporizationEnthalpy(water, 300)),
            VaporizationEnthalpySource::PerryTable2_150);
  EXPECT_EQ(SourceOf(LiquidViscosity(water, 300)), ViscositySource::PerryTable2_313);
}

TEST(PurePropertiesTest, RowsPublishedUnderAnotherCompoundsCasNumberReachTheirOwn) {
  // IUPAC's cyclohexane and methylcyclopentane rows carry each other's CAS number.
  EXPECT_EQ(kTc.call(Row("110-82-7"), 0).value, 553.8);  // cyclohexane
  EXPECT_EQ(kTc.call(Row("96-37-7"), 0).value, 532.7);   // methylcyclopentane
  // Mulero–Cachadiña's ethylbenzene is filed under ethylcyclohexane's number,
  // and its 1-butene (Tc 419.29 K) under cis-2-butene's, which then has none.
  EXPECT_EQ(SourceOf(SurfaceTension(Row("100-41-4"), 300)), SurfaceTensionSource::MuleroCachadina);
  EXPECT_EQ(SourceOf(SurfaceTension(Row("106-98-9"), 250)), SurfaceTensionSource::MuleroCachadina);
  EXPECT_TRUE(kSigma.call(Row("590-18-1"), 250).missing);
  // At Mulero–Cachadiña's Tc its σ is 0: 1-butene's is 419.29 K, not cis-2-butene's 435.5 K.
  EXPECT_EQ(kSigma.call(Row("106-98-9"), 419.29).value, 0.0);
}

struct MissingCase {
  std::string_view cas;
  Function function;
  PureProperty missing;
};

TEST(PurePropertiesTest, AMissingPropertyNamesTheCompoundAndTheProperty) {
  const MissingCase cases[] = {
      {"62-53-3", kHvap, PureProperty::VaporizationEnthalpy},   // aniline
      {"110-86-1", kViscosity, PureProperty::LiquidViscosity},  // pyridine
      {"75-65-0", kSigma, PureProperty::SurfaceTension},        // tert-butanol
      {"120-12-7", kMassDensity, PureProperty::LiquidDensity},  // anthracene
      {"120-12-7", kTc, PureProperty::CriticalTemperature},     // anthracene
      {kWater, kPc, PureProperty::CriticalPressure},
      {kWater, kVc, PureProperty::CriticalVolume},
      {"14762-55-1", kHvap, PureProperty::VaporizationEnthalpy},  // helium-3: a name only
      // Deuterium's DIPPR 105 gives mol/m³; kg/m³ needs the molar mass it lacks.
      {kDeuterium, kMolarMass, PureProperty::MolarMass},
      {kDeuterium, kMassDensity, PureProperty::MolarMass},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(std::string(c.cas) + " " + c.function.name);
    const Compound& compound = Row(c.cas);
    // Whatever the temperature: missing data come before a temperature's checks.
    for (double kelvin : {300.0, std::numeric_limits<double>::quiet_NaN()}) {
      const Seen seen = c.function.call(compound, kelvin);
      ASSERT_TRUE(seen.missing);
      EXPECT_EQ(seen.missing->compound, &compound);
      EXPECT_EQ(seen.missing->property, c.missing);
      EXPECT_FALSE(seen.value);
    }
  }
  EXPECT_TRUE(kMolarDensity.call(Row(kDeuterium), 20).value);
}

struct RangeCase {
  std::string_view cas;
  Function function;
  double kelvin;
  FitRange range;
};

TEST(PurePropertiesTest, FlagsATemperatureOutsideTheFittedRangeAndStillGivesTheValue) {
  const RangeCase cases[] = {
      {kBenzene, kHvap, 278.68, FitRange::Inside},  // Tmin itself
      {kBenzene, kHvap, 250, FitRange::Outside},    // below Tmin 278.68 K
      {kBenzene, kViscosity, 545, FitRange::Inside},
      {kBenzene, kViscosity, 550, FitRange::Outside},  // above Tmax 545 K, below Tc
      {kBenzene, kSigma, 560, FitRange::Outside},      // above Tmax 553.15 K
      {kBenzene, kMassDensity, 250, FitRange::Outside},
      {kBenzene, kMolarDensity, 250, FitRange::Outside},
      {kWater, kMassDensity, 298.15, FitRange::NotStated},   // the PPDS form states none
      {kDimethylpentane, kSigma, 300, FitRange::NotStated},  // no Tmin; Tmax 363.15 K
      {kDimethylpentane, kSigma, 370, FitRange::Outside},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.cas) + " " + c.function.name + " at " + std::to_string(c.kelvin));
    const Seen seen = c.function.call(Row(c.cas), c.kelvin);
    ASSERT_TRUE(seen.value);
    EXPECT_GT(*seen.value, 0);
    EXPECT_EQ(seen.range, c.range);
    // The flag does not change the value: the correlation runs on across its bound.
    const Seen nearby = c.function.call(Row(c.cas), c.kelvin + 1e-7);
    ASSERT_TRUE(nearby.value);
    EXPECT_NEAR(*nearby.value / *seen.value, 1, 1e-6);
  }
}

struct NoValueCase {
  std::string_view cas;
  Function function;
  double kelvin;
};

TEST(PurePropertiesTest, GivesNoValueWhereTheLiquidEndsOrTheTemperatureIsNone) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const NoValueCase cases[] = {
      {kBenzene, kHvap, 562.06},         // above the fit's Tc 562.05 K
      {kBenzene, kMassDensity, 562.06},  // above DIPPR 105's c3 562.05 K
      {kWater, kMolarDensity, 647.2},    // above the PPDS Tc 647.1 K
      {kBenzene, kSigma, 562.03},        // above Mulero–Cachadiña's Tc 562.02 K
      {kDimethylpentane, kSigma, 494},   // Jasper–Lange's line below zero past 493.8 K
      {kWater, kViscosity, 1e-300},      // exp overflows
      {kBenzene, kViscosity, 0},        {kBenzene, kHvap, -1},
      {kBenzene, kSigma, kNan},         {kWater, kMassDensity, kInf},
  };
  for (const NoValueCase& c : cases) {
    SCOPED_TRACE(std::string(c.cas) + " " + c.function.name + " at " + std::to_string(c.kelvin));
    const Compound& compound = Row(c.cas);
    const Seen seen = c.function.call(compound, c.kelvin);
    ASSERT_TRUE(seen.noValue);
    EXPECT_EQ(seen.noValue->compound, &compound);
    EXPECT_EQ(seen.noValue->property, c.function.property);
    EXPECT_EQ(std::isnan(seen.noValue->kelvin), std::isnan(c.kelvin));
    if (!std::isnan(c.kelvin)) {
      EXPECT_EQ(seen.noValue->kelvin, c.kelvin);
    }
  }
  // At the fit's own Tc the liquid's last values: ΔHvap and σ 0, the density the critical one.
  EXPECT_EQ(kHvap.call(Row(kBenzene), 562.05).value, 0.0);
  EXPECT_EQ(kSigma.call(Row(kBenzene), 562.02).value, 0.0);
  EXPECT_NEAR(*kMassDensity.call(Row(kWater), 647.1).value, 322, 1e-9);
}

// Within these, a value is physical; a column read into the wrong field (Pc in
// kPa, c1 and c2 swapped, σ in mN/m) lands outside.
struct Window {
  Function function;
  double low;
  double high;
};

TEST(PurePropertiesTest, EveryRowGivesPhysicalValuesInsideItsRange) {
  const Window windows[] = {
      {kMolarMass, 0.002, 0.5},  {kTc, 2, 1200},         {kPc, 1e5, 1e8},
      {kVc, 1e-5, 2e-3},         {kHvap, 500, 1.2e5},    {kMolarDensity, 1e3, 8e4},
      {kMassDensity, 100, 4000}, {kViscosity, 1e-6, 10}, {kSigma, 1e-3, 0.1},
  };
  for (const Compound& compound : CompoundTable()) {
    SCOPED_TRACE(std::string(compound.name) + " " + std::string(compound.cas));
    const PureData& pure = compound.pure;
    // The middle of each fit's stated range; the middle of the Antoine range
    // (a liquid) where the fit states none.
    const double liquid = (compound.antoine.tMin + compound.antoine.tMax) / 2;
    const auto middle = [&](const FitBounds& bounds) {
      return bounds.tMin && bounds.tMax ? (*bounds.tMin + *bounds.tMax) / 2 : liquid;
    };
    const auto fitBounds = [&](PureProperty property) -> std::optional<FitBounds> {
      switch (property) {
        case PureProperty::VaporizationEnthalpy:
          if (pure.vaporizationEnthalpy) return pure.vaporizationEnthalpy->bounds;
          break;
        case PureProperty::LiquidDensity:
          if (pure.liquidDensity && std::holds_alternative<Dippr105>(*pure.liquidDensity)) {
            return std::get<Dippr105>(*pure.liquidDensity).bounds;
          }
          break;
        case PureProperty::LiquidViscosity:
          if (pure.liquidViscosity) return pure.liquidViscosity->bounds;
          break;
        case PureProperty::SurfaceTension:
          if (pure.surfaceTension) {
            return std::visit([](const auto& fit) { return fit.bounds; }, *pure.surfaceTension);
          }
          break;
        case PureProperty::MolarMass:
        case PureProperty::CriticalTemperature:
        case PureProperty::CriticalPressure:
        case PureProperty::CriticalVolume:
          break;
      }
      return std::nullopt;
    };
    for (const Window& window : windows) {
      const std::optional<FitBounds> bounds = fitBounds(window.function.property);
      const double kelvin = bounds ? middle(*bounds) : liquid;
      const Seen seen = window.function.call(compound, kelvin);
      if (seen.missing) continue;
      ASSERT_TRUE(seen.value) << window.function.name << " at " << kelvin;
      EXPECT_GE(*seen.value, window.low) << window.function.name;
      EXPECT_LE(*seen.value, window.high) << window.function.name;
      if (bounds && bounds->tMin && bounds->tMax) {
        EXPECT_EQ(seen.range, FitRange::Inside) << window.function.name;
      }
    }
    // Both densities through the one molar mass.
    const Seen molar = kMolarDensity.call(compound, liquid);
    const Seen mass = kMassDensity.call(compound, liquid);
    if (molar.value && mass.value) {
      EXPECT_NEAR(*mass.value / (*molar.value * *kMolarMass.call(compound, 0).value), 1, 1e-12);
    }
  }
}

// How many of the library's compounds have each property: the generator's
// count (scripts/make-compound-table prints it), printed here as a table.
TEST(PurePropertiesTest, CoverageOfTheLibrary) {
  struct Coverage {
    Function function;
    int expected;
  };
  const Coverage coverage[] = {
      {kMolarMass, 289}, {kTc, 277},           {kPc, 245},        {kVc, 247},
      {kHvap, 159},      {kMolarDensity, 187}, {kViscosity, 158}, {kSigma, 195},
  };
  std::printf("%-16s %s of %zu compounds\n", "property", "with", CompoundTable().size());
  for (const Coverage& c : coverage) {
    int have = 0;
    for (const Compound& compound : CompoundTable()) {
      const Seen seen = c.function.call(compound, 298.15);
      if (!(seen.missing && seen.missing->property == c.function.property)) ++have;
    }
    std::printf("%-16s %d\n", c.function.name, have);
    EXPECT_EQ(have, c.expected) << c.function.name;
  }
}

}  // namespace
}  // namespace stagecalc
