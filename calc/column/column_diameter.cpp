// SPDX-License-Identifier: Apache-2.0
#include "calc/column/column_diameter.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace stagecalc {
namespace {

// J/(kmol·K): the gas constant 8.314462618 J/(mol·K), exact since 2019.
constexpr double kGasConstant = 8314.462618;
// Sizes a tray column. Mixture property rules feed a section load, and SizeSection turns a load
// into a flooding-based diameter. SizeColumnDiameter sizes both ends and keeps the larger, and
// TrayColumnHeightMetres stacks the trays between allowances. Each public function checks its
// inputs first and returns a SizingFailure for non-positive, non-finite or out-of-range values, or
// for a non-finite result. Results outside a correlation's range are flagged but still returned.
constexpr double kSecondsPerHour = 3600;
constexpr double kMillimetresPerMetre = 1000;

// False for NaN, since every comparison with NaN is false.
bool PositiveFinite(double value) {
  return value > 0 && std::isfinite(value);
}

// Also rejects NaN.
bool Fraction(double x) {
  return x >= 0 && x <= 1;
}

// Linear from 0.1 at a flow parameter of 0.1 up to 0.2 at 1, e.g. 0.55 gives 0.1 + 0.45/9 = 0.15.
double DowncomerAreaFraction(double flowParameter) {
  if (flowParameter <= 0.1) return 0.1;
  if (flowParameter <= 1) return 0.1 + (flowParameter - 0.1) / 9;
  return 0.2;
}

// Checks run in order, and the first failing one is returned.
std::optional<SizingFailure> CheckDesign(const TrayDesign& design) {
  if (!PositiveFinite(design.traySpacingMetres)) return SizingFailure::TraySpacingNotPositive;
  if (!(design.floodingFraction > 0 && design.floodingFraction <= 1)) {
    return SizingFailure::FloodingFractionOutsideUnitRange;
  }
  if (!(design.systemFactor > 0 && design.systemFactor <= 1)) {
    return SizingFailure::SystemFactorOutsideUnitRange;
  }
  return std::nullopt;
}

std::optional<SizingFailure> CheckLoad(const SectionLoad& load) {
  if (!PositiveFinite(load.vapourKgPerHour)) return SizingFailure::VapourFlowNotPositive;
  if (!(load.liquidKgPerHour >= 0) || !std::isfinite(load.liquidKgPerHour)) {
    return SizingFailure::LiquidFlowNegative;
  }
  if (!PositiveFinite(load.vapourDensityKgPerCubicMetre) ||
      !PositiveFinite(load.liquidDensityKgPerCubicMetre)) {
    return SizingFailure::DensityNotPositive;
  }
  // Needed for the positive root of (ρL − ρV)/ρV in the flooding velocity.
  if (load.liquidDensityKgPerCubicMetre <= load.vapourDensityKgPerCubicMetre) {
    return SizingFailure::LiquidNotDenserThanVapour;
  }
  if (!PositiveFinite(load.surfaceTensionMillinewtonsPerMetre)) {
    return SizingFailure::SurfaceTensionNotPositive;
  }
  return std::nullopt;
}

}  // namespace

SizingResult<double> IdealGasDensity(double pascals, double kelvin, double molarMassKgPerKmol) {
  if (!PositiveFinite(pascals) || !PositiveFinite(kelvin) || !PositiveFinite(molarMassKgPerKmol)) {
    return SizingFailure::PropertyNotPositive;
  }
  // E.g. 101325 Pa, 353 K and 78 kg/kmol give 7903350/2934004 ≈ 2.69 kg/m³.
  const double density = pascals * molarMassKgPerKmol / (kGasConstant * kelvin);
  // Also catches a density that underflows to zero.
  if (!PositiveFinite(density)) return SizingFailure::Overflow;
  return density;
}

SizingResult<double> LiquidMixtureDensity(double x, double lightKgPerCubicMetre,
                                          double heavyKgPerCubicMetre, const MolarMasses& masses) {
  if (!Fraction(x)) return SizingFailure::FractionOutsideUnitRange;
  if (!PositiveFinite(lightKgPerCubicMetre) || !PositiveFinite(heavyKgPerCubicMetre) ||
      !PositiveFinite(masses.lightKgPerKmol) || !PositiveFinite(masses.heavyKgPerKmol)) {
    return SizingFailure::PropertyNotPositive;
  }
  // m³/kmol of the mixture, each liquid keeping its own molar volume.
  const double molarVolume = x * masses.lightKgPerKmol / lightKgPerCubicMetre +
                             (1 - x) * masses.heavyKgPerKmol / heavyKgPerCubicMetre;
  // The mixture density is its mean molar mass divided by the ideal-mixing molar volume.
  const double density = MeanMolarMass(x, masses) / molarVolume;
  if (!PositiveFinite(density)) return SizingFailure::Overflow;
  return density;
}

SizingResult<double> LiquidMixtureSurfaceTension(double x, double lightMillinewtonsPerMetre,
                                                 double heavyMillinewtonsPerMetre) {
  if (!Fraction(x)) return SizingFailure::FractionOutsideUnitRange;
  if (!PositiveFinite(lightMillinewtonsPerMetre) || !PositiveFinite(heavyMillinewtonsPerMetre)) {
    return SizingFailure::PropertyNotPositive;
  }
  // Mole-fraction weighted, e.g. x = 0.5 with 20 and 30 mN/m gives 25 mN/m.
  return x * lightMillinewtonsPerMetre + (1 - x) * heavyMillinewtonsPerMetre;
}

SizingResult<SectionDiameter> SizeSection(const SectionLoad& load, const TrayDesign& design) {
  if (const auto failure = CheckDesign(design)) return *failure;
  if (const auto failure = CheckLoad(load)) return *failure;
  const double rhoL = load.liquidDensityKgPerCubicMetre;
  const double rhoV = load.vapourDensityKgPerCubicMetre;

  SectionDiameter s;
  // FLV = (L/V)·√(ρV/ρL), with mass flows.
  s.flowParameter = load.liquidKgPerHour / load.vapourKgPerHour * std::sqrt(rhoV / rhoL);
  s.flowParameterOutsideCorrelation =
      s.flowParameter < kLeastFlowParameter || s.flowParameter > kGreatestFlowParameter;
  const double spacingMillimetres = design.traySpacingMetres * kMillimetresPerMetre;
  // The correlation takes the tray spacing in millimetres, e.g. 600 for 0.6 m.
  s.capacityParameterMetresPerSecond =
      0.0105 + 8.127e-4 * std::pow(spacingMillimetres, 0.755) *
                   std::exp(-1.463 * std::pow(s.flowParameter, 0.842));
  // Corrected for surface tension relative to 20 mN/m and scaled by the system factor.
  s.floodingVelocityMetresPerSecond = s.capacityParameterMetresPerSecond *
                                      std::pow(load.surfaceTensionMillinewtonsPerMetre / 20, 0.2) *
                                      std::sqrt((rhoL - rhoV) / rhoV) * design.systemFactor;
  s.downcomerAreaFraction = DowncomerAreaFraction(s.flowParameter);
  s.vapourCubicMetresPerSecond = load.vapourKgPerHour / kSecondsPerHour / rhoV;
  // The vapour rises through the area the downcomers leave, at f·U_nf.
  const double netArea =
      s.vapourCubicMetresPerSecond / (design.floodingFraction * s.floodingVelocityMetresPerSecond);
  // The net area is grossed up by the downcomer share. E.g. 1 m³/s at 0.8·2.5 m/s gives 0.5 m²,
  // then 0.5556 m² with a 0.1 downcomer share, so D ≈ 0.84 m.
  s.diameterMetres = std::sqrt(4 * netArea / (std::numbers::pi * (1 - s.downcomerAreaFraction)));
  // One overflow check covers every intermediate that went non-finite.
  if (!PositiveFinite(s.diameterMetres) || !PositiveFinite(s.floodingVelocityMetresPerSecond) ||
      !std::isfinite(s.flowParameter)) {
    return SizingFailure::Overflow;
  }
  return s;
}

std::variant<ColumnDiameter, ColumnDiameterFailure> SizeColumnDiameter(const SectionLoad& top,
                                                                       const SectionLoad& bottom,
                                                                       const TrayDesign& design) {
  // A design failure names no section, since it applies to both.
  if (const auto failure = CheckDesign(design)) return ColumnDiameterFailure{*failure, {}};
  ColumnDiameter column;
  // The top is sized first, so when both ends fail only the top's failure is reported.
  for (const auto& [section, load, sized] :
       {std::tuple{ColumnSection::Top, &top, &column.top},
        std::tuple{ColumnSection::Bottom, &bottom, &column.bottom}}) {
    const SizingResult<SectionDiameter> result = SizeSection(*load, design);
    if (const auto* failure = std::get_if<SizingFailure>(&result)) {
      return ColumnDiameterFailure{*failure, section};
    }
    *sized = std::get<SectionDiameter>(result);
  }
  // On equal diameters the top is reported as governing.
  column.governing = column.bottom.diameterMetres > column.top.diameterMetres
                         ? ColumnSection::Bottom
                         : ColumnSection::Top;
  column.diameterMetres = column.governing == ColumnSection::Bottom ? column.bottom.diameterMetres
                                                                    : column.top.diameterMetres;
  // A spacing outside the correlation's range is flagged, not rejected.
  column.traySpacingOutsideCorrelation = design.traySpacingMetres < kLeastTraySpacingMetres ||
                                         design.traySpacingMetres > kGreatestTraySpacingMetres;
  return column;
}

SizingResult<double> TrayColumnHeightMetres(int actualTrays, double traySpacingMetres,
                                            const HeightAllowances& allowances) {
  if (actualTrays < 1) return SizingFailure::TraysNotPositive;
  if (!PositiveFinite(traySpacingMetres)) return SizingFailure::TraySpacingNotPositive;
  for (double allowance : {allowances.topMetres, allowances.bottomMetres}) {
    if (!(allowance >= 0) || !std::isfinite(allowance)) return SizingFailure::AllowanceNegative;
  }
  // N trays have N − 1 spacings between them. E.g. 20 trays at 0.6 m with 1.2 + 3 m allowances
  // give 11.4 + 4.2 = 15.6 m.
  const double height =
      traySpacingMetres * (actualTrays - 1) + allowances.topMetres + allowances.bottomMetres;
  if (!std::isfinite(height)) return SizingFailure::Overflow;
  return height;
}

}  // namespace stagecalc
