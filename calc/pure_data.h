// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <variant>

namespace stagecalc {

// The pure-component columns of a compound's row (calc/compound_table.cpp):
// published constants and correlations, as the sources give them, each with
// its source. A column the sources do not fill is std::nullopt; nothing is
// estimated in its place. calc/pure_properties.h evaluates them.

// Where a constant comes from, in the order the table prefers them.
enum class MolarMassSource : unsigned char {
  IupacCritical,  // the IUPAC critical-property reviews' molar mass
  PubChem,        // PubChem's, from the formula
  VdiPpds,        // VDI Heat Atlas, beside its PPDS density constants
};
enum class CriticalSource : unsigned char {
  Iupac,            // IUPAC critical-property reviews
  CrcHandbook,      // CRC Handbook of Chemistry and Physics
  PerryTable2_150,  // the Tc of Perry's ΔHvap table (critical temperature only)
};
enum class VaporizationEnthalpySource : unsigned char { PerryTable2_150 };
enum class LiquidDensitySource : unsigned char { PerryDippr105, VdiPpds };
enum class ViscositySource : unsigned char { PerryTable2_313 };
enum class SurfaceTensionSource : unsigned char { MuleroCachadina, JasperLange };

// A constant as published (the unit is the column's), and where from.
template <class Source>
struct Published {
  double value = 0;
  Source source{};
};
// Spelt out for compilers without deduction from an aggregate's members (the
// fuzzers' clang).
template <class Source>
Published(double, Source) -> Published<Source>;

// The temperatures (K) a correlation was fitted on; a bound the source does
// not state is absent.
struct FitBounds {
  std::optional<double> tMin;
  std::optional<double> tMax;
};

// ΔHvap = c1·(1 − Tr)^(c2 + c3·Tr + c4·Tr²) J/mol, Tr = T / tc (DIPPR 106;
// Perry's 8th ed., Table 2-150). tc is the fit's own.
struct Dippr106 {
  double tc = 0;  // K
  double c1 = 0;
  double c2 = 0;
  double c3 = 0;
  double c4 = 0;
  FitBounds bounds;
};

// ρ = c1 / c2^(1 + (1 − T / c3)^c4) mol/m³ (DIPPR 105; Perry's 8th ed.);
// c3 is the critical temperature (K).
struct Dippr105 {
  double c1 = 0;
  double c2 = 0;
  double c3 = 0;
  double c4 = 0;
  FitBounds bounds;
};

// ρ = ρc + a·τ^0.35 + b·τ^(2/3) + c·τ + d·τ^(4/3) kg/m³, τ = 1 − T / tc
// (PPDS equation 10; VDI Heat Atlas, 2nd ed.). The source states no range.
struct Ppds10 {
  double tc = 0;    // K
  double rhoc = 0;  // kg/m³
  double a = 0;
  double b = 0;
  double c = 0;
  double d = 0;
};

// μ = exp(c1 + c2 / T + c3·ln T + c4·T^c5) Pa·s (DIPPR 101; Perry's 8th ed.,
// Table 2-313).
struct Dippr101 {
  double c1 = 0;
  double c2 = 0;
  double c3 = 0;
  double c4 = 0;
  double c5 = 0;
  FitBounds bounds;
};

// σ = Σ sigma·(1 − T / tc)^exponent N/m over three terms (Mulero, Cachadiña
// and Parra 2012); an unused term is {0, 0}.
struct MuleroCachadina {
  struct Term {
    double sigma = 0;  // N/m
    double exponent = 0;
  };
  Term terms[3];
  double tc = 0;  // K
  FitBounds bounds;
};

// σ = a − b·(T − 273.15 K) mN/m, T in K (Jasper 1972).
struct JasperLange {
  double a = 0;  // mN/m
  double b = 0;  // mN/(m·K)
  FitBounds bounds;
};

using LiquidDensityFit = std::variant<Dippr105, Ppds10>;
using SurfaceTensionFit = std::variant<MuleroCachadina, JasperLange>;

// The columns; where two sources overlap, the table holds the preferred one.
struct PureData {
  std::optional<Published<MolarMassSource>> molarMass;           // g/mol
  std::optional<Published<CriticalSource>> criticalTemperature;  // K
  std::optional<Published<CriticalSource>> criticalPressure;     // Pa
  std::optional<Published<CriticalSource>> criticalVolume;       // m³/mol
  std::optional<Dippr106> vaporizationEnthalpy;
  std::optional<LiquidDensityFit> liquidDensity;  // DIPPR 105, else PPDS
  std::optional<Dippr101> liquidViscosity;
  std::optional<SurfaceTensionFit> surfaceTension;  // Mulero–Cachadiña, else Jasper–Lange
};

}  // namespace stagecalc
