// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <variant>

#include "calc/bubble_point.h"
#include "calc/column/column_diameter.h"
#include "calc/column/column_duties.h"
#include "calc/column/column_flows.h"
#include "calc/column/tray_efficiency.h"
#include "calc/compounds.h"
#include "calc/pair_volatilities.h"
#include "calc/pure_properties.h"

namespace stagecalc {

// The column one shortcut design asks for, from its inputs and the compounds'
// data: temperatures, flows, duties and utilities, real trays, diameter and
// height. Each figure stands alone: one that cannot be had gives its reason
// (the first it meets, passed on from a figure it needs), and every figure
// that does not need it is still computed.
//
// Pressures along the column: stage n of N theoretical stages above the
// reboiler (stage 1 the top, the reboiler stage N + 1) is at
//   P(n) = Ptop + (Pbottom − Ptop)·(n − 1)/N,
// the pressure drop shared evenly among the stages. The feed's bubble point is
// taken at its stage's P(n).

// Why a temperature is missing: the bubble or dew point failed, or (reason
// absent) the measured curve holds no temperatures there.
struct TemperatureFailure {
  ColumnPoint at = ColumnPoint::Feed;
  std::optional<BubbleFailure> reason;
  bool operator==(const TemperatureFailure&) const = default;
};

// Water's Antoine equation gives no temperature at the steam's pressure.
struct NoSteamTemperature {
  double pascals = 0;
  bool operator==(const NoSteamTemperature&) const = default;
};

using FigureReason =
    std::variant<MissingProperty, NoValueAtTemperature, TemperatureFailure, NoSteamTemperature,
                 FlowsFailure, DutiesFailure, TrayFailure, SizingFailure, ColumnDiameterFailure>;

// One figure of the design, or why it is missing.
template <class Value>
using Figure = std::variant<Value, FigureReason>;

enum class OConnellFit { PowerLaw, Logarithmic };

struct ColumnDesignInputs {
  BinaryPair pair;
  // The pair's compounds, for their pure data; neither may be null. Their
  // Antoine rows are the pair's own.
  const Compound* light = nullptr;
  const Compound* heavy = nullptr;
  // The heating steam's compound; never null.
  const Compound* water = CompoundByCas("7732-18-5");
  ColumnPressures pressures;  // Pa
  Separation separation;      // xd, xf, xw
  double q = 1;
  double refluxRatio = 0;        // R = (R/Rmin)·Rmin
  double theoreticalStages = 0;  // N above the reboiler, from the shortcut
  double feedStage = 0;          // from the top
  double alphaTop = 0;           // αd
  double alphaBottom = 0;        // αw
  FeedRate feed;
  TrayDesign tray{.traySpacingMetres = 0.6, .floodingFraction = 0.8, .systemFactor = 1};
  OConnellFit efficiencyFit = OConnellFit::PowerLaw;
  double steamKilopascals = 300;  // absolute
  CoolingWater coolingWater;      // warmed 10 K
  HeightAllowances allowances;    // 1.2 m above, 3 m below
};

struct DesignTemperatures {
  Figure<double> topKelvin;     // dew point of the vapour y = xd at the top pressure
  Figure<double> feedKelvin;    // bubble point of xf at the feed stage's pressure
  Figure<double> bottomKelvin;  // bubble point of xw at the bottom pressure
  double feedPascals = 0;
};

// Each mixture's λ = Σ xi·λi(T) at its place, and the steam's.
struct DesignLatentHeats {
  Figure<double> topJoulesPerMole;     // xd at the top temperature
  Figure<double> feedJoulesPerMole;    // xf at the feed's
  Figure<double> bottomJoulesPerMole;  // xw at the bottom's
  Figure<double> steamKelvin;          // water's saturation temperature at the steam pressure
  Figure<double> steamJoulesPerKg;
};

struct DesignDuties {
  Figure<double> condenserKilowatts;
  Figure<double> reboilerKilowatts;
  Figure<double> balanceResidualKilowatts;  // 0 only when the three λ are equal
  Figure<double> steamKgPerHour;
  Figure<double> coolingWaterCubicMetresPerHour;
};

// O'Connell at the column's mean: T = (Ttop + Tbottom)/2, α = √(αd·αw), the
// feed's liquid viscosity.
struct DesignTrays {
  Figure<double> meanKelvin;
  Figure<double> meanAlpha;
  Figure<double> viscosityMillipascalSeconds;  // ln μ = Σ xi·ln μi at xf
  Figure<OConnellEfficiency> efficiency;
  Figure<ActualTrays> actual;  // with the fit the inputs chose
};

// The top is sized with the rectifying section's flows at xd, the top's T and P;
// the bottom with the stripping section's at xw, the bottom's T and P.
struct DesignSize {
  Figure<SectionLoad> topLoad, bottomLoad;
  Figure<SectionDiameter> top, bottom;
  Figure<ColumnDiameter> diameter;
  Figure<double> heightMetres;
};

struct ColumnDesign {
  Figure<ColumnFlows> flows;
  DesignTemperatures temperatures;
  DesignLatentHeats latentHeats;
  DesignDuties duties;
  DesignTrays trays;
  DesignSize size;
};

// P(n) as above; the top pressure when N is not positive.
double StagePressure(const ColumnPressures& pressures, double stage, double theoreticalStages);

// Never throws.
ColumnDesign DesignColumn(const ColumnDesignInputs& inputs);

}  // namespace stagecalc
