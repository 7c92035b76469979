// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <variant>

#include "calc/compounds.h"
#include "calc/pure_data.h"

namespace stagecalc {

// A compound's pure-component properties from its row's published data
// (calc/pure_data.h), in SI units:
//   molar mass kg/mol; critical temperature K, pressure Pa, volume m³/mol;
//   ΔHvap J/mol; liquid density kg/m³ or mol/m³; liquid viscosity Pa·s;
//   surface tension N/m.
// Nothing is estimated: a property the row lacks is a MissingProperty.

enum class PureProperty : unsigned char {
  MolarMass,
  CriticalTemperature,
  CriticalPressure,
  CriticalVolume,
  VaporizationEnthalpy,
  LiquidDensity,
  LiquidViscosity,
  SurfaceTension,
};

// Where T lies against the range the correlation was fitted on.
enum class FitRange : unsigned char {
  Inside,
  Outside,    // beyond a stated bound: the value is the correlation's extrapolation
  NotStated,  // the source gives no bound on that side (the PPDS density gives none)
};

// The compound's row has no data for the property. `compound` is the one asked
// about: a row of CompoundTable() (or the caller's own object, which must outlive this).
struct MissingProperty {
  const Compound* compound = nullptr;
  PureProperty property = PureProperty::MolarMass;
};

// The correlation gives no value at this T: T is not a positive finite number,
// or lies above the temperature where its liquid ends (its Tc; for Jasper–Lange,
// where σ would turn negative), or the formula overflows there.
struct NoValueAtTemperature {
  const Compound* compound = nullptr;
  PureProperty property = PureProperty::MolarMass;
  double kelvin = 0;
};

template <class Source>
struct PureConstant {
  double value = 0;
  Source source{};
};

template <class Source>
struct PureValue {
  double value = 0;
  Source source{};
  FitRange range = FitRange::Inside;
};

template <class Source>
using ConstantResult = std::variant<PureConstant<Source>, MissingProperty>;

template <class Source>
using PropertyResult = std::variant<PureValue<Source>, MissingProperty, NoValueAtTemperature>;

ConstantResult<MolarMassSource> MolarMass(const Compound& compound);           // kg/mol
ConstantResult<CriticalSource> CriticalTemperature(const Compound& compound);  // K
ConstantResult<CriticalSource> CriticalPressure(const Compound& compound);     // Pa
ConstantResult<CriticalSource> CriticalVolume(const Compound& compound);       // m³/mol

// J/mol; 0 at the fit's Tc.
PropertyResult<VaporizationEnthalpySource> VaporizationEnthalpy(const Compound& compound,
                                                                double kelvin);
// Saturated liquid, mol/m³. The PPDS form gives kg/m³: divided by the molar
// mass, so a compound without one gives MissingProperty{…, MolarMass}.
PropertyResult<LiquidDensitySource> LiquidMolarDensity(const Compound& compound, double kelvin);
// Saturated liquid, kg/m³. DIPPR 105 gives mol/m³: times the molar mass, as
// above. Both densities use the molar mass MolarMass() gives.
PropertyResult<LiquidDensitySource> LiquidMassDensity(const Compound& compound, double kelvin);
// Pa·s (1 mPa·s = 1 cP = 0.001 Pa·s).
PropertyResult<ViscositySource> LiquidViscosity(const Compound& compound, double kelvin);
// N/m (1 mN/m = 1 dyn/cm = 0.001 N/m); 0 at the fit's Tc.
PropertyResult<SurfaceTensionSource> SurfaceTension(const Compound& compound, double kelvin);

}  // namespace stagecalc
