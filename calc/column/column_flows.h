// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <variant>

#include "calc/mccabe_thiele.h"

namespace stagecalc {

// The column's flows from the material balance, with a total condenser and a
// partial reboiler. Constant molar overflow: the liquid and the vapour keep
// their molar flows from stage to stage within a section (equal molar heats of
// vaporisation, no heat of mixing, no heat loss), so each section has one L and
// one V, and the feed alone changes them:
//   D = F·(xf − xw)/(xd − xw), B = F − D,
//   L = R·D, V = (R + 1)·D               (rectifying section)
//   L′ = L + q·F, V′ = V − (1 − q)·F     (stripping section).
// Every x is the light component's mole fraction.

enum class FlowUnit { KmolPerHour, KgPerHour, LbmolPerHour };

// 1 lb = 0.45359237 kg exactly, so 1 lbmol = 0.45359237 kmol.
inline constexpr double kKmolPerLbmol = 0.45359237;

struct FeedRate {
  double value = 0;
  FlowUnit unit = FlowUnit::KmolPerHour;
};

// kg/kmol (the same number as g/mol).
struct MolarMasses {
  double lightKgPerKmol = 0;
  double heavyKgPerKmol = 0;
};

// x·M1 + (1 − x)·M2, kg/kmol.
double MeanMolarMass(double moleFraction, const MolarMasses& masses);
// The light component's mole fraction for its mass fraction, and back. With
// positive masses a fraction in [0, 1] gives one in [0, 1], and one outside
// gives one outside (or NaN), which ComputeColumnFlows refuses.
double MoleFractionFromMassFraction(double massFraction, const MolarMasses& masses);
double MassFractionFromMoleFraction(double moleFraction, const MolarMasses& masses);

struct FlowInputs {
  FeedRate feed;
  MolarMasses molarMasses;
  Separation separation;   // xd, xf, xw
  double refluxRatio = 0;  // R = L/D
  double q = 1;            // the feed's liquid fraction, as on the feed line
};

// One stream in both units.
struct StreamFlow {
  double kmolPerHour = 0;
  double kgPerHour = 0;
};

// The stream in `unit`.
double InUnit(const StreamFlow& stream, FlowUnit unit);

// Molar flows turn into mass flows at the composition of their place: the
// products at theirs; the rectifying section's liquid and vapour at xd (the
// vapour leaving the top stage and the reflux, with a total condenser); the
// stripping section's at xw (the liquid leaving the bottom stage, and the
// reboiler's vapour taken at xw as well, its equilibrium being unknown here).
struct ColumnFlows {
  StreamFlow feed, distillate, bottoms;
  StreamFlow rectifyingLiquid, rectifyingVapour;  // L, V
  StreamFlow strippingLiquid, strippingVapour;    // L′, V′
  double feedMolarMassKgPerKmol = 0;
  double topMolarMassKgPerKmol = 0;     // at xd
  double bottomMolarMassKgPerKmol = 0;  // at xw
};

// Why no flows came out, in the order they are checked.
enum class FlowsFailure {
  FeedNotPositive,              // F not a positive finite number
  MolarMassNotPositive,         // either molar mass not a positive finite number
  CompositionOutsideUnitRange,  // an x not in [0, 1]
  DistillateNotAboveBottoms,    // xd <= xw: no separation to make
  FeedOutsideProducts,          // xf not in [xw, xd]: D or B would be negative
  RefluxNegative,               // R not a finite number >= 0
  FeedConditionNotFinite,       // q infinite or NaN
  // V′ <= 0: q too low for R, the feed's vapour (1 − q)·F at least V. A V′
  // within 1e-12 of V or of that vapour is taken as 0, its rounding.
  StrippingVapourNotPositive,
  Overflow,  // a flow beyond the finite double range
};

using FlowsResult = std::variant<ColumnFlows, FlowsFailure>;

FlowsResult ComputeColumnFlows(const FlowInputs& inputs);

}  // namespace stagecalc
