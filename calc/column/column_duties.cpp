// SPDX-License-Identifier: Apache-2.0
#include "calc/column/column_duties.h"

#include <cmath>

namespace stagecalc {
namespace {

constexpr double kSecondsPerHour = 3600;
constexpr double kWattsPerKilowatt = 1000;

bool PositiveFinite(double value) {
  return value > 0 && std::isfinite(value);
}

// kmol/h times J/mol: 1000 mol per 3600 s times J/mol is W, so this is kW.
double Kilowatts(double kmolPerHour, double joulesPerMole) {
  // Turns kmol/h and J/mol into kW: for example, 100 kmol/h at 30000 J/mol gives 100·30000/3600 =
  // 833.3 kW.
  return kmolPerHour * joulesPerMole / kSecondsPerHour;
}

}  // namespace

// Checks the inputs in the order DutiesFailure lists them, and the first that fails is returned.
// The flows themselves are not checked here, so they must come from a successful
// ComputeColumnFlows.
DutiesResult ComputeColumnDuties(const ColumnFlows& flows, const DutyInputs& in) {
  const MolarLatentHeats& heats = in.latentHeats;
  // PositiveFinite refuses NaN as well, because every comparison with NaN is false.
  if (!PositiveFinite(heats.topVapourJoulesPerMole) ||
      !PositiveFinite(heats.reboilerLiquidJoulesPerMole) ||
      !PositiveFinite(heats.feedJoulesPerMole)) {
    return DutiesFailure::LatentHeatNotPositive;
  }
  if (!PositiveFinite(in.steamLatentHeatJoulesPerKg)) {
    return DutiesFailure::SteamLatentHeatNotPositive;
  }
  const CoolingWater& water = in.coolingWater;
  if (!PositiveFinite(water.heatCapacityJoulesPerKgKelvin) ||
      !PositiveFinite(water.temperatureRiseKelvin) ||
      !PositiveFinite(water.densityKgPerCubicMetre)) {
    return DutiesFailure::CoolingWaterNotPositive;
  }

  const double v = flows.rectifyingVapour.kmolPerHour;
  const double vStripping = flows.strippingVapour.kmolPerHour;
  ColumnDuties duties;
  duties.condenserKilowatts = Kilowatts(v, heats.topVapourJoulesPerMole);
  duties.reboilerKilowatts = Kilowatts(vStripping, heats.reboilerLiquidJoulesPerMole);
  // (1 − q)·F = V − V′ by the feed stage's balance.
  const double feedVapourKilowatts = Kilowatts(v - vStripping, heats.feedJoulesPerMole);
  // With one λ for all three, V′·λ + (V − V′)·λ − V·λ cancels to 0 up to rounding, so only
  // differing λ's leave a residual.
  duties.balanceResidualKilowatts =
      duties.reboilerKilowatts + feedVapourKilowatts - duties.condenserKilowatts;
  // kW·1000·3600 is J/h, and dividing by J/kg gives kg/h: 833.3 kW with λsteam = 2.0e6 J/kg takes
  // 1500 kg/h.
  duties.steamKgPerHour = duties.reboilerKilowatts * kWattsPerKilowatt * kSecondsPerHour /
                          in.steamLatentHeatJoulesPerKg;
  // The heat one cubic metre of water takes up; with the defaults this is 4180·10·1000 = 4.18e7
  // J/m³.
  const double joulesPerCubicMetre = water.heatCapacityJoulesPerKgKelvin *
                                     water.temperatureRiseKelvin * water.densityKgPerCubicMetre;
  // 833.3 kW is 3.0e9 J/h, and at 4.18e7 J/m³ that needs 71.8 m³/h.
  duties.coolingWaterCubicMetresPerHour =
      duties.condenserKilowatts * kWattsPerKilowatt * kSecondsPerHour / joulesPerCubicMetre;

  // The checks already made refuse infinite inputs, yet a product of large finite flows and heats
  // can still reach infinity. So every figure is checked after all are computed.
  for (double value :
       {duties.condenserKilowatts, duties.reboilerKilowatts, duties.balanceResidualKilowatts,
        duties.steamKgPerHour, duties.coolingWaterCubicMetresPerHour}) {
    if (!std::isfinite(value)) return DutiesFailure::Overflow;
  }
  return duties;
}

}  // namespace stagecalc
