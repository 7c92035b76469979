// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <variant>

#include "calc/column/column_flows.h"

namespace stagecalc {

// The diameter of a sieve-tray column from the flooding velocity, and its
// height from the tray count. Fair's flooding correlation in the Lygeros–
// Magoulas fit, with TS the tray spacing in mm:
//   C_sbf = 0.0105 + 8.127e-4·TS^0.755·exp(−1.463·F_LV^0.842)  (m/s)
//   F_LV  = (L/V)·(ρV/ρL)^0.5, L and V mass flows
//   U_nf  = C_sbf·(σ/20)^0.2·((ρL − ρV)/ρV)^0.5·(system factor)  (σ in mN/m)
//   D     = √(4·Q_V / (π·f·U_nf·(1 − A_dn/A_T)))
// Q_V the vapour's volume flow, f the fraction of flooding the design runs at,
// A_dn/A_T the downcomers' share of the cross-section: 0.1 up to F_LV = 0.1,
// rising linearly to 0.2 at F_LV = 1, 0.2 beyond. Evaluated at each end of the
// column, where the flows and the properties differ most; the larger governs.

enum class ColumnSection { Top, Bottom };

// Why no size came out.
enum class SizingFailure {
  FractionOutsideUnitRange,          // x not in [0, 1] (the mixture helpers)
  PropertyNotPositive,               // a pure property, P, T or M not a positive finite number
  TraySpacingNotPositive,            // TS not a positive finite number
  FloodingFractionOutsideUnitRange,  // f not in (0, 1]
  SystemFactorOutsideUnitRange,      // not in (0, 1]
  VapourFlowNotPositive,             // V not a positive finite number
  LiquidFlowNegative,                // L not a finite number >= 0
  DensityNotPositive,                // ρV or ρL not a positive finite number
  LiquidNotDenserThanVapour,         // ρL <= ρV: no flooding velocity
  SurfaceTensionNotPositive,         // σ not a positive finite number
  TraysNotPositive,                  // the height of fewer than one tray
  AllowanceNegative,                 // a space above or below the trays not a finite number >= 0
  Overflow,                          // a figure beyond the finite double range
};

template <class Value>
using SizingResult = std::variant<Value, SizingFailure>;

// Helpers for the properties at an end of the column, x the light component's
// mole fraction there.
// The vapour as an ideal gas: ρV = P·M/(R·T), kg/m³.
SizingResult<double> IdealGasDensity(double pascals, double kelvin, double molarMassKgPerKmol);
// The liquid with ideal molar volumes, 1/ρ̂ = Σ xi/ρ̂i with ρ̂i = ρi/Mi the pure
// liquids' molar densities, given back as a mass density ρ = ρ̂·M (kg/m³).
SizingResult<double> LiquidMixtureDensity(double x, double lightKgPerCubicMetre,
                                          double heavyKgPerCubicMetre, const MolarMasses& masses);
// σ = Σ xi·σi, mN/m.
SizingResult<double> LiquidMixtureSurfaceTension(double x, double lightMillinewtonsPerMetre,
                                                 double heavyMillinewtonsPerMetre);

// One end of the column: its section's mass flows (L and V at the top, L′ and
// V′ at the bottom) and the properties at its conditions.
struct SectionLoad {
  double liquidKgPerHour = 0;
  double vapourKgPerHour = 0;
  double liquidDensityKgPerCubicMetre = 0;
  double vapourDensityKgPerCubicMetre = 0;
  double surfaceTensionMillinewtonsPerMetre = 0;
};

// The fit was made for tray spacings of 0.15 to 0.9 m and flow parameters of
// 0.01 to 2; beyond them it is extrapolated (flagged, not refused).
inline constexpr double kLeastTraySpacingMetres = 0.15;
inline constexpr double kGreatestTraySpacingMetres = 0.9;
inline constexpr double kLeastFlowParameter = 0.01;
inline constexpr double kGreatestFlowParameter = 2;

struct TrayDesign {
  double traySpacingMetres = 0;   // no default: the designer chooses it
  double floodingFraction = 0.8;  // f
  double systemFactor = 1;        // below 1 for a foaming system
};

struct SectionDiameter {
  double flowParameter = 0;                     // F_LV
  double capacityParameterMetresPerSecond = 0;  // C_sbf
  double floodingVelocityMetresPerSecond = 0;   // U_nf, the system factor included
  double downcomerAreaFraction = 0;             // A_dn/A_T
  double vapourCubicMetresPerSecond = 0;        // Q_V
  double diameterMetres = 0;
  bool flowParameterOutsideCorrelation = false;  // F_LV below 0.01 or above 2
  bool operator==(const SectionDiameter&) const = default;
};

// The diameter one end of the column needs.
SizingResult<SectionDiameter> SizeSection(const SectionLoad& load, const TrayDesign& design);

struct ColumnDiameter {
  SectionDiameter top, bottom;
  double diameterMetres = 0;  // the larger
  ColumnSection governing = ColumnSection::Top;
  bool traySpacingOutsideCorrelation = false;  // TS below 0.15 m or above 0.9 m
  bool operator==(const ColumnDiameter&) const = default;
};

// A failure at one end names it; one of the tray design names none.
struct ColumnDiameterFailure {
  SizingFailure reason;
  std::optional<ColumnSection> section;
  bool operator==(const ColumnDiameterFailure&) const = default;
};

std::variant<ColumnDiameter, ColumnDiameterFailure> SizeColumnDiameter(const SectionLoad& top,
                                                                       const SectionLoad& bottom,
                                                                       const TrayDesign& design);

// Room above the top tray (for disengaging the vapour) and below the bottom
// one (the sump and the reboiler's return), in metres.
struct HeightAllowances {
  double topMetres = 1.2;
  double bottomMetres = 3;
};

// TS·(trays − 1) + the top space + the bottom space, in metres.
SizingResult<double> TrayColumnHeightMetres(int actualTrays, double traySpacingMetres,
                                            const HeightAllowances& allowances = {});

}  // namespace stagecalc
