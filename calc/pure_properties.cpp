// SPDX-License-Identifier: Apache-2.0
#include "calc/pure_properties.h"

#include <cmath>
#include <optional>

namespace stagecalc {
namespace {

// Molar masses are stored in g/mol; MolarMass divides by this to give kg/mol, so 18.015 g/mol
// becomes 0.018015 kg/mol.
constexpr double kGramsPerKilogram = 1000;
// Jasper–Lange constants give mN/m; dividing by this gives N/m.
constexpr double kMilliPerUnit = 1000;
constexpr double kIcePoint = 273.15;  // K: Jasper's T − 273.15

// A breached bound is checked first, so it wins over everything else. Inside needs both bounds
// stated; one stated bound that holds still gives NotStated. For example, with only tMin = 200 and
// T = 300 the result is NotStated.
FitRange RangeAt(const FitBounds& bounds, double kelvin) {
  if ((bounds.tMin && kelvin < *bounds.tMin) || (bounds.tMax && kelvin > *bounds.tMax)) {
    return FitRange::Outside;
  }
  return bounds.tMin && bounds.tMax ? FitRange::Inside : FitRange::NotStated;
}

// A form's value at T, and how T lies against its range; no value (nullopt)
// above the end of its liquid, where the formula's base turns negative.
struct Evaluated {
  // Left empty when T is past the liquid's end. The range is then never read.
  std::optional<double> value;
  FitRange range = FitRange::Inside;
};

Evaluated Evaluate(const Dippr106& fit, double kelvin) {
  const double tr = kelvin / fit.tc;
  // The negated test also rejects a NaN reduced temperature. At tr = 1 the base is 0, which gives
  // the zero ΔHvap the header states.
  if (!(tr <= 1)) return {};
  return {fit.c1 * std::pow(1 - tr, fit.c2 + fit.c3 * tr + fit.c4 * tr * tr),
          RangeAt(fit.bounds, kelvin)};
}

// mol/m³
Evaluated Evaluate(const Dippr105& fit, double kelvin) {
  const double tau = 1 - kelvin / fit.c3;
  // tau is negative above c3, the critical temperature. Writing the test as !(tau >= 0) also turns
  // a NaN into no value.
  if (!(tau >= 0)) return {};
  return {fit.c1 / std::pow(fit.c2, 1 + std::pow(tau, fit.c4)), RangeAt(fit.bounds, kelvin)};
}

// kg/m³
Evaluated Evaluate(const Ppds10& fit, double kelvin) {
  const double tau = 1 - kelvin / fit.tc;
  if (!(tau >= 0)) return {};
  // The PPDS form carries no FitBounds, so its range is always NotStated.
  return {fit.rhoc + fit.a * std::pow(tau, 0.35) + fit.b * std::pow(tau, 2.0 / 3) + fit.c * tau +
              fit.d * std::pow(tau, 4.0 / 3),
          FitRange::NotStated};
}

Evaluated Evaluate(const Dippr101& fit, double kelvin) {
  // There is no check for the liquid's end here. A result that overflows to infinity is caught by
  // ValueOf's finiteness test instead.
  return {std::exp(fit.c1 + fit.c2 / kelvin + fit.c3 * std::log(kelvin) +
                   fit.c4 * std::pow(kelvin, fit.c5)),
          RangeAt(fit.bounds, kelvin)};
}

// N/m
Evaluated Evaluate(const MuleroCachadina& fit, double kelvin) {
  const double tau = 1 - kelvin / fit.tc;
  if (!(tau >= 0)) return {};
  double sigma = 0;
  for (const MuleroCachadina::Term& term : fit.terms) {
    // An unused {0, 0} term adds 0·τ^0 = 0, even at tau = 0 where std::pow(0, 0) is 1.
    sigma += term.sigma * std::pow(tau, term.exponent);
  }
  return {sigma, RangeAt(fit.bounds, kelvin)};
}

// N/m; negative beyond the line's zero, which is no surface tension.
Evaluated Evaluate(const JasperLange& fit, double kelvin) {
  // This never returns nullopt. Past the line's zero the value turns negative, and ValueOf rejects
  // it as NoValueAtTemperature. For example, a = 20 and b = 0.1 at 298.15 K give (20 − 2.5) / 1000
  // = 0.0175 N/m.
  return {(fit.a - fit.b * (kelvin - kIcePoint)) / kMilliPerUnit, RangeAt(fit.bounds, kelvin)};
}

template <class Source>
ConstantResult<Source> ConstantOf(const Compound& compound,
                                  const std::optional<Published<Source>>& column,
                                  PureProperty property, double scale = 1) {
  if (!column) return MissingProperty{&compound, property};
  // The scale multiplies the published value; callers other than MolarMass keep the default of 1.
  return PureConstant<Source>{column->value * scale, column->source};
}

// The value of a form at T, or why there is none: a temperature that is no
// temperature, or one where the form gives no finite, non-negative value.
template <class Source, class Fit>
PropertyResult<Source> ValueOf(const Compound& compound, PureProperty property, const Fit& fit,
                               Source source, double kelvin, double scale = 1) {
  // The temperature is checked before any form is evaluated, so zero, negative, NaN and infinite
  // kelvin all give NoValueAtTemperature.
  if (!(std::isfinite(kelvin) && kelvin > 0)) {
    return NoValueAtTemperature{&compound, property, kelvin};
  }
  const Evaluated evaluated = Evaluate(fit, kelvin);
  if (!evaluated.value) return NoValueAtTemperature{&compound, property, kelvin};
  // The scale is applied before the finiteness check, so a unit conversion that overflows is
  // rejected too.
  const double value = *evaluated.value * scale;
  if (!(std::isfinite(value) && value >= 0)) {
    return NoValueAtTemperature{&compound, property, kelvin};
  }
  return PureValue<Source>{value, source, evaluated.range};
}

// The density in the unit asked for: a form's own, or converted by the molar
// mass (kg/mol) when the form gives the other.
PropertyResult<LiquidDensitySource> Density(const Compound& compound, double kelvin, bool molar) {
  const std::optional<LiquidDensityFit>& fit = compound.pure.liquidDensity;
  if (!fit) return MissingProperty{&compound, PureProperty::LiquidDensity};
  // Only DIPPR 105 yields mol/m³; PPDS yields kg/m³.
  const bool givesMolar = std::holds_alternative<Dippr105>(*fit);
  double scale = 1;
  // The molar mass is looked up only when a conversion is needed. A compound without one still
  // gets its form's own unit, and otherwise gets MissingProperty naming MolarMass rather than
  // LiquidDensity.
  if (molar != givesMolar) {
    const auto mass = MolarMass(compound);
    if (const auto* missing = std::get_if<MissingProperty>(&mass)) return *missing;
    const double kilogramsPerMole = std::get<PureConstant<MolarMassSource>>(mass).value;
    // Converting kg/m³ to mol/m³ divides by kg/mol; converting the other way multiplies. For
    // example, 1000 kg/m³ at 0.018 kg/mol gives about 55 556 mol/m³.
    scale = molar ? 1 / kilogramsPerMole : kilogramsPerMole;
  }
  if (const auto* perry = std::get_if<Dippr105>(&*fit)) {
    return ValueOf(compound, PureProperty::LiquidDensity, *perry,
                   LiquidDensitySource::PerryDippr105, kelvin, scale);
  }
  return ValueOf(compound, PureProperty::LiquidDensity, std::get<Ppds10>(*fit),
                 LiquidDensitySource::VdiPpds, kelvin, scale);
}

}  // namespace

ConstantResult<MolarMassSource> MolarMass(const Compound& compound) {
  // MolarMass passes the g/mol to kg/mol factor as the scale.
  return ConstantOf(compound, compound.pure.molarMass, PureProperty::MolarMass,
                    1 / kGramsPerKilogram);
}

ConstantResult<CriticalSource> CriticalTemperature(const Compound& compound) {
  return ConstantOf(compound, compound.pure.criticalTemperature, PureProperty::CriticalTemperature);
}

ConstantResult<CriticalSource> CriticalPressure(const Compound& compound) {
  return ConstantOf(compound, compound.pure.criticalPressure, PureProperty::CriticalPressure);
}

ConstantResult<CriticalSource> CriticalVolume(const Compound& compound) {
  return ConstantOf(compound, compound.pure.criticalVolume, PureProperty::CriticalVolume);
}

PropertyResult<VaporizationEnthalpySource> VaporizationEnthalpy(const Compound& compound,
                                                                double kelvin) {
  const std::optional<Dippr106>& fit = compound.pure.vaporizationEnthalpy;
  if (!fit) return MissingProperty{&compound, PureProperty::VaporizationEnthalpy};
  return ValueOf(compound, PureProperty::VaporizationEnthalpy, *fit,
                 VaporizationEnthalpySource::PerryTable2_150, kelvin);
}

PropertyResult<LiquidDensitySource> LiquidMolarDensity(const Compound& compound, double kelvin) {
  // true asks Density for mol/m³.
  return Density(compound, kelvin, true);
}

PropertyResult<LiquidDensitySource> LiquidMassDensity(const Compound& compound, double kelvin) {
  // false asks Density for kg/m³.
  return Density(compound, kelvin, false);
}

PropertyResult<ViscositySource> LiquidViscosity(const Compound& compound, double kelvin) {
  const std::optional<Dippr101>& fit = compound.pure.liquidViscosity;
  if (!fit) return MissingProperty{&compound, PureProperty::LiquidViscosity};
  return ValueOf(compound, PureProperty::LiquidViscosity, *fit, ViscositySource::PerryTable2_313,
                 kelvin);
}

PropertyResult<SurfaceTensionSource> SurfaceTension(const Compound& compound, double kelvin) {
  const std::optional<SurfaceTensionFit>& fit = compound.pure.surfaceTension;
  if (!fit) return MissingProperty{&compound, PureProperty::SurfaceTension};
  // Mulero–Cachadiña is tried first. The variant otherwise holds Jasper–Lange, so the std::get
  // that follows cannot fail.
  if (const auto* mulero = std::get_if<MuleroCachadina>(&*fit)) {
    return ValueOf(compound, PureProperty::SurfaceTension, *mulero,
                   SurfaceTensionSource::MuleroCachadina, kelvin);
  }
  return ValueOf(compound, PureProperty::SurfaceTension, std::get<JasperLange>(*fit),
                 SurfaceTensionSource::JasperLange, kelvin);
}

}  // namespace stagecalc
