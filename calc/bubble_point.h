// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <variant>

#include "calc/activity.h"
#include "calc/compounds.h"
#include "calc/measured_equilibrium.h"

namespace stagecalc {

// Raoult's law: an ideal liquid, γ1 = γ2 = 1.
struct IdealLiquid {};

// How the liquid departs from Raoult's law, or the measured curve in its place.
using LiquidModel = std::variant<IdealLiquid, NrtlParameters, MeasuredEquilibrium>;

// The pair a column separates. Component 1 is the light one (the distillate's):
// every x and y is its mole fraction, in the liquid and the vapour.
struct BinaryPair {
  AntoineConstants light;  // component 1
  AntoineConstants heavy;  // component 2
  LiquidModel liquid = IdealLiquid{};
};

// Why no bubble point came out.
enum class BubbleFailure {
  CompositionOutsideUnitRange,  // x not in [0, 1]
  PressureNotPositive,          // P not a positive finite number
  NoSaturationTemperature,      // P at or beyond a compound's Antoine limit 10^a Pa
  ActivityNotFinite,            // NRTL parameters that overflow γ
  NoBracket,                    // no temperature gives the pressure
  NotConverged,                 // the bounded iteration ran out
  VolatilityNotFinite,          // α infinite (measured y = 1 below x = 1)
  // The heavy compound's vapour pressure is 0 at the bubble temperature (at or
  // below its Antoine equation's pole, or below the least double): α unbounded.
  HeavyBelowAntoinePole,
  // The light compound's is 0 there (at a pressure of 1e-290 Pa, say): α = 0 is
  // no figure of the pair either.
  LightVapourPressureZero,
};

// The liquid x at its bubble point: the vapour y in equilibrium with it and the
// relative volatility α = (y/x)/((1 − y)/(1 − x)) = γ1·P1sat / (γ2·P2sat), its
// limit at x = 0 and x = 1.
struct BubblePoint {
  double x = 0;
  double y = 0;
  double alpha = 1;
  // K; absent for measured data without temperatures, or beyond their rows.
  std::optional<double> temperature;
  // The temperature lies outside the range of the light's or the heavy's
  // Antoine constants: their vapour pressures are extrapolated.
  bool lightExtrapolated = false;
  bool heavyExtrapolated = false;
};

using BubbleResult = std::variant<BubblePoint, BubbleFailure>;

// The bubble point of the liquid x at P (Pa): γ1·x·P1sat(T) + γ2·(1 − x)·P2sat(T) = P
// solved for T between the pure compounds' boiling points (widened for a
// non-ideal liquid until it brackets), by Newton's method kept inside the
// bracket by bisection, at most 100 steps, to 1E-13 of T. A compound below its
// Antoine pole has no vapour pressure (0, the equation's limit from above). The measured model
// reads y (and T, when its table has it) off its curves; P plays no part there.
BubbleResult SolveBubblePoint(const BinaryPair& pair, double pascals, double x);

}  // namespace stagecalc
