// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <variant>

#include "calc/column/column_flows.h"

namespace stagecalc {

// The condenser's and the reboiler's duties and the utilities they take, from
// the flows and the latent heats the caller gives (each a mixture's
// λ = Σ xi·λi(T) at its place). A total condenser condenses all of V; a partial
// reboiler boils V′ from the liquid it is fed:
//   Qc = V·λtop, Qr = V′·λbottom.
// Around the whole column, with both products saturated liquid, the heat in
// (the reboiler's, and the latent heat of the feed's vapour (1 − q)·F) is the
// heat out (the condenser's):
//   Qr + (1 − q)·F·λfeed − Qc = 0.
// Constant molar overflow makes that hold exactly only with one λ for all
// three; with three, what is left is reported so the caller sees how far the
// assumption strains.

// J/mol, each positive.
struct MolarLatentHeats {
  double topVapourJoulesPerMole = 0;       // the vapour the condenser takes (at xd)
  double reboilerLiquidJoulesPerMole = 0;  // the liquid the reboiler boils (at xw)
  double feedJoulesPerMole = 0;            // the feed (at xf)
};

// Cooling water for the condenser: cp 4.18 kJ/(kg·K), warmed 10 K, 1000 kg/m³.
struct CoolingWater {
  double heatCapacityJoulesPerKgKelvin = 4180;
  double temperatureRiseKelvin = 10;
  double densityKgPerCubicMetre = 1000;
};

struct DutyInputs {
  MolarLatentHeats latentHeats;
  double steamLatentHeatJoulesPerKg = 0;  // of the heating steam as it condenses
  CoolingWater coolingWater;
};

struct ColumnDuties {
  double condenserKilowatts = 0;  // Qc
  double reboilerKilowatts = 0;   // Qr
  // Qr + (1 − q)·F·λfeed − Qc, the feed's vapour read off the flows as V − V′.
  double balanceResidualKilowatts = 0;
  double steamKgPerHour = 0;                  // Qr / λsteam
  double coolingWaterCubicMetresPerHour = 0;  // Qc / (cp·ΔT·ρ)
};

// Why no duties came out, in the order they are checked.
enum class DutiesFailure {
  LatentHeatNotPositive,       // a λ of the mixture not a positive finite number
  SteamLatentHeatNotPositive,  // λsteam not a positive finite number
  CoolingWaterNotPositive,     // cp, ΔT or ρ of the water not a positive finite number
  Overflow,                    // a duty or utility beyond the finite double range
};

using DutiesResult = std::variant<ColumnDuties, DutiesFailure>;

// `flows` as ComputeColumnFlows gives them.
DutiesResult ComputeColumnDuties(const ColumnFlows& flows, const DutyInputs& inputs);

}  // namespace stagecalc
