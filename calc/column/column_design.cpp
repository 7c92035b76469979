// SPDX-License-Identifier: Apache-2.0
#include "calc/column/column_design.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "calc/vapour_pressure.h"

namespace stagecalc {
namespace {

// Builds a shortcut column design as separate figures, each holding its value or the first reason
// it could not be had. DesignColumn runs the steps in order: molar masses, flows, temperatures,
// latent heats, duties, trays, then size. Each helper checks the figures it needs with FirstReason
// and passes on the earliest failure. One missing figure therefore blanks only the figures that
// depend on it. FromResult, FromProperty and FromConstant turn library value-or-failure results
// into figures.
constexpr double kMilliPerUnit = 1000;  // Pa·s to mPa·s, N/m to mN/m, kg/mol to kg/kmol

// Null when the figure holds its value; otherwise it points into the figure, which must outlive
// the pointer.
template <class Value>
const FigureReason* ReasonOf(const Figure<Value>& figure) {
  return std::get_if<FigureReason>(&figure);
}

// The reason of the first figure that lacks its value, or nullopt when all have one.
template <class... Values>
std::optional<FigureReason> FirstReason(const Figure<Values>&... figures) {
  // The comma fold visits the figures left to right and keeps the first non-null reason. So with a
  // and b both missing, FirstReason(a, b) gives a's reason.
  const FigureReason* found = nullptr;
  ((found = found != nullptr ? found : ReasonOf(figures)), ...);
  if (found == nullptr) return std::nullopt;
  // Copied out, because the pointer points into a figure the caller owns.
  return *found;
}

// A calculation's result as a figure: its value, or its failure as the reason.
template <class Value, class... Failures>
Figure<Value> FromResult(const std::variant<Value, Failures...>& result) {
  // The alternative of type Value passes through as the value. Every other alternative is wrapped
  // as a FigureReason, so each failure type must be one of FigureReason's alternatives.
  return std::visit(
      [](const auto& alternative) -> Figure<Value> {
        if constexpr (std::is_same_v<std::decay_t<decltype(alternative)>, Value>) {
          return alternative;
        } else {
          return FigureReason{alternative};
        }
      },
      result);
}

// A pure property's value (SI), or why the compound's row gives none.
template <class Source>
Figure<double> FromProperty(const PropertyResult<Source>& result) {
  if (const auto* value = std::get_if<PureValue<Source>>(&result)) return value->value;
  if (const auto* missing = std::get_if<MissingProperty>(&result)) return FigureReason{*missing};
  // Only reached when the result is neither a value nor a missing property; std::get assumes it
  // then holds NoValueAtTemperature.
  return FigureReason{std::get<NoValueAtTemperature>(result)};
}

// Like FromProperty, for a temperature-independent constant whose result is either its value or a
// missing property.
template <class Source>
Figure<double> FromConstant(const ConstantResult<Source>& result) {
  if (const auto* value = std::get_if<PureConstant<Source>>(&result)) return value->value;
  return FigureReason{std::get<MissingProperty>(result)};
}

// The light and heavy compounds' values of one property, in the units the evaluation returns.
struct PureValues {
  double light = 0;
  double heavy = 0;
};

// Both compounds' value of a property at T, `evaluate(compound, kelvin)` giving one.
template <class Evaluate>
Figure<PureValues> BothAt(const ColumnDesignInputs& in, const Figure<double>& kelvin,
                          Evaluate evaluate) {
  // A missing temperature is passed on before either compound is evaluated.
  if (const auto reason = FirstReason(kelvin)) return *reason;
  const double t = std::get<double>(kelvin);
  // Dereferences in.light and in.heavy, which the inputs require to be non-null.
  const Figure<double> light = FromProperty(evaluate(*in.light, t));
  const Figure<double> heavy = FromProperty(evaluate(*in.heavy, t));
  // When both compounds lack the value, the light compound's reason is the one reported.
  if (const auto reason = FirstReason(light, heavy)) return *reason;
  return PureValues{std::get<double>(light), std::get<double>(heavy)};
}

// A failed solve keeps its failure, tagged with the column point. A solved point without a
// temperature gives a TemperatureFailure with no reason.
Figure<double> TemperatureOf(const BubbleResult& result, ColumnPoint at) {
  if (const auto* failure = std::get_if<BubbleFailure>(&result)) {
    return FigureReason{TemperatureFailure{at, *failure}};
  }
  const BubblePoint& point = std::get<BubblePoint>(result);
  if (!point.temperature) return FigureReason{TemperatureFailure{at, std::nullopt}};
  return *point.temperature;
}

DesignTemperatures Temperatures(const ColumnDesignInputs& in) {
  const Separation& s = in.separation;
  // The feed's bubble point uses its stage's interpolated pressure, not the top or bottom
  // pressure.
  const double feedPascals = StagePressure(in.pressures, in.feedStage, in.theoreticalStages);
  return DesignTemperatures{
      // A total condenser takes the top stage's vapour, y = xd, at its dew point.
      .topKelvin =
          TemperatureOf(SolveDewPoint(in.pair, in.pressures.top, s.xd), ColumnPoint::Distillate),
      .feedKelvin = TemperatureOf(SolveBubblePoint(in.pair, feedPascals, s.xf), ColumnPoint::Feed),
      .bottomKelvin =
          TemperatureOf(SolveBubblePoint(in.pair, in.pressures.bottom, s.xw), ColumnPoint::Bottoms),
      .feedPascals = feedPascals,
  };
}

Figure<MolarMasses> Masses(const ColumnDesignInputs& in) {
  const Figure<double> light = FromConstant(MolarMass(*in.light));
  const Figure<double> heavy = FromConstant(MolarMass(*in.heavy));
  if (const auto reason = FirstReason(light, heavy)) return *reason;
  // kg/mol to kg/kmol, e.g. 0.078 kg/mol becomes 78 kg/kmol.
  return MolarMasses{.lightKgPerKmol = std::get<double>(light) * kMilliPerUnit,
                     .heavyKgPerKmol = std::get<double>(heavy) * kMilliPerUnit};
}

Figure<ColumnFlows> Flows(const ColumnDesignInputs& in, const Figure<MolarMasses>& masses) {
  // Without both molar masses the flows cannot be computed, and they carry the masses' reason.
  if (const auto reason = FirstReason(masses)) return *reason;
  return FromResult(ComputeColumnFlows(FlowInputs{.feed = in.feed,
                                                  .molarMasses = std::get<MolarMasses>(masses),
                                                  .separation = in.separation,
                                                  .refluxRatio = in.refluxRatio,
                                                  .q = in.q}));
}

// λ = x·λ1(T) + (1 − x)·λ2(T), J/mol.
Figure<double> MixtureLatentHeat(const ColumnDesignInputs& in, const Figure<double>& kelvin,
                                 double x) {
  const Figure<PureValues> pure =
      BothAt(in, kelvin, [](const Compound& c, double t) { return VaporizationEnthalpy(c, t); });
  if (const auto reason = FirstReason(pure)) return *reason;
  const PureValues& lambda = std::get<PureValues>(pure);
  // E.g. x = 0.9, λ1 = 30000 and λ2 = 35000 J/mol give 27000 + 3500 = 30500 J/mol.
  return x * lambda.light + (1 - x) * lambda.heavy;
}

// Water's saturation temperature at the steam's pressure, from its Antoine row.
Figure<double> SteamKelvin(const ColumnDesignInputs& in) {
  // kPa to Pa: the default 300 kPa becomes 300000 Pa.
  const double pascals = in.steamKilopascals * 1e3;
  const auto kelvin = AntoineSaturationTemperature(in.water->antoine, pascals);
  // An empty Antoine answer becomes a reason that keeps the pressure tried.
  if (!kelvin) return FigureReason{NoSteamTemperature{pascals}};
  return *kelvin;
}

// The steam's λ at that temperature, J/kg.
Figure<double> SteamLatentHeat(const Compound& water, const Figure<double>& kelvin) {
  if (const auto reason = FirstReason(kelvin)) return *reason;
  const Figure<double> perMole =
      FromProperty(VaporizationEnthalpy(water, std::get<double>(kelvin)));
  const Figure<double> kgPerMole = FromConstant(MolarMass(water));
  if (const auto reason = FirstReason(perMole, kgPerMole)) return *reason;
  // J/mol divided by kg/mol gives J/kg.
  return std::get<double>(perMole) / std::get<double>(kgPerMole);
}

DesignLatentHeats LatentHeats(const ColumnDesignInputs& in, const DesignTemperatures& t) {
  const Separation& s = in.separation;
  // Computed once, then both stored and used for the steam's λ, so the two figures share one
  // failure.
  const Figure<double> steamKelvin = SteamKelvin(in);
  return DesignLatentHeats{
      .topJoulesPerMole = MixtureLatentHeat(in, t.topKelvin, s.xd),
      .feedJoulesPerMole = MixtureLatentHeat(in, t.feedKelvin, s.xf),
      .bottomJoulesPerMole = MixtureLatentHeat(in, t.bottomKelvin, s.xw),
      .steamKelvin = steamKelvin,
      .steamJoulesPerKg = SteamLatentHeat(*in.water, steamKelvin),
  };
}

DesignDuties Duties(const ColumnDesignInputs& in, const Figure<ColumnFlows>& flows,
                    const DesignLatentHeats& h) {
  // ComputeColumnDuties takes every λ at once: a missing one is stood in by
  // 1 J/mol, and only the figures that do not use it are kept.
  const auto orStandIn = [](const Figure<double>& figure) {
    const double* value = std::get_if<double>(&figure);
    return value != nullptr ? *value : 1.0;
  };
  // Immediately invoked so that `all` is const. Missing flows or a ComputeColumnDuties failure
  // becomes its reason.
  const Figure<ColumnDuties> all = [&]() -> Figure<ColumnDuties> {
    if (const auto reason = FirstReason(flows)) return *reason;
    return FromResult(ComputeColumnDuties(
        std::get<ColumnFlows>(flows),
        DutyInputs{.latentHeats = {.topVapourJoulesPerMole = orStandIn(h.topJoulesPerMole),
                                   .reboilerLiquidJoulesPerMole = orStandIn(h.bottomJoulesPerMole),
                                   .feedJoulesPerMole = orStandIn(h.feedJoulesPerMole)},
                   .steamLatentHeatJoulesPerKg = orStandIn(h.steamJoulesPerKg),
                   .coolingWater = in.coolingWater}));
  }();
  const auto pick = [&all](double ColumnDuties::*member, const auto&... needs) -> Figure<double> {
    if (const auto reason = FirstReason(needs...)) return *reason;
    if (const auto reason = FirstReason(all)) return *reason;
    return std::get<ColumnDuties>(all).*member;
  };
  // The condenser and cooling water need the top λ, and the reboiler the bottom λ. Steam needs the
  // bottom and steam λ, and the balance residual all three mixture λ.
  return DesignDuties{
      .condenserKilowatts = pick(&ColumnDuties::condenserKilowatts, h.topJoulesPerMole),
      .reboilerKilowatts = pick(&ColumnDuties::reboilerKilowatts, h.bottomJoulesPerMole),
      .balanceResidualKilowatts = pick(&ColumnDuties::balanceResidualKilowatts, h.topJoulesPerMole,
                                       h.bottomJoulesPerMole, h.feedJoulesPerMole),
      .steamKgPerHour =
          pick(&ColumnDuties::steamKgPerHour, h.bottomJoulesPerMole, h.steamJoulesPerKg),
      .coolingWaterCubicMetresPerHour =
          pick(&ColumnDuties::coolingWaterCubicMetresPerHour, h.topJoulesPerMole),
  };
}

DesignTrays Trays(const ColumnDesignInputs& in, const DesignTemperatures& t) {
  DesignTrays trays;
  if (const auto reason = FirstReason(t.topKelvin, t.bottomKelvin)) {
    trays.meanKelvin = *reason;
  } else {
    // E.g. 353 K at the top and 383 K at the bottom give 368 K.
    trays.meanKelvin = (std::get<double>(t.topKelvin) + std::get<double>(t.bottomKelvin)) / 2;
  }
  // Computed from the inputs' volatilities alone, so it is present even when the temperatures are
  // missing.
  trays.meanAlpha = FromResult(MeanRelativeVolatility(in.alphaTop, in.alphaBottom));

  const Figure<PureValues> mu = BothAt(
      in, trays.meanKelvin, [](const Compound& c, double k) { return LiquidViscosity(c, k); });
  if (const auto reason = FirstReason(mu)) {
    trays.viscosityMillipascalSeconds = *reason;
  } else {
    const PureValues& pure = std::get<PureValues>(mu);
    // Pure viscosities at the mean temperature, converted from Pa·s to mPa·s, are mixed at the
    // feed composition.
    trays.viscosityMillipascalSeconds = FromResult(LiquidMixtureViscosity(
        in.separation.xf, pure.light * kMilliPerUnit, pure.heavy * kMilliPerUnit));
  }

  // The volatility's reason is reported ahead of the viscosity's.
  if (const auto reason = FirstReason(trays.meanAlpha, trays.viscosityMillipascalSeconds)) {
    trays.efficiency = *reason;
  } else {
    trays.efficiency = FromResult(OConnellOverallEfficiency(
        std::get<double>(trays.meanAlpha), std::get<double>(trays.viscosityMillipascalSeconds)));
  }

  if (const auto reason = FirstReason(trays.efficiency)) {
    trays.actual = *reason;
  } else {
    const OConnellEfficiency& e = std::get<OConnellEfficiency>(trays.efficiency);
    // Both fractions are always computed; the inputs' choice decides which one counts the trays.
    const double fraction =
        in.efficiencyFit == OConnellFit::PowerLaw ? e.powerLawFraction : e.logarithmicFraction;
    trays.actual = FromResult(CountActualTrays(in.theoreticalStages, in.feedStage, fraction));
  }
  return trays;
}

// One end of the column: its section's mass flows and the properties at its
// composition x, temperature and pressure.
Figure<SectionLoad> Load(const ColumnDesignInputs& in, const Figure<ColumnFlows>& flows,
                         const Figure<MolarMasses>& masses, ColumnSection section,
                         const Figure<double>& kelvin) {
  // The top uses xd and the top pressure, and the bottom uses xw and the bottom pressure.
  const bool top = section == ColumnSection::Top;
  const double x = top ? in.separation.xd : in.separation.xw;
  const double pascals = top ? in.pressures.top : in.pressures.bottom;
  const Figure<PureValues> density =
      BothAt(in, kelvin, [](const Compound& c, double t) { return LiquidMassDensity(c, t); });
  const Figure<PureValues> sigma =
      BothAt(in, kelvin, [](const Compound& c, double t) { return SurfaceTension(c, t); });
  // Density and surface tension are evaluated before this check. With no temperature, BothAt has
  // already returned its reason, so flows, masses and temperature reasons come first in that
  // order.
  if (const auto reason = FirstReason(flows, masses, kelvin, density, sigma)) return *reason;

  const ColumnFlows& f = std::get<ColumnFlows>(flows);
  const Figure<double> vapourDensity =
      FromResult(IdealGasDensity(pascals, std::get<double>(kelvin),
                                 top ? f.topMolarMassKgPerKmol : f.bottomMolarMassKgPerKmol));
  const Figure<double> liquidDensity = FromResult(
      LiquidMixtureDensity(x, std::get<PureValues>(density).light,
                           std::get<PureValues>(density).heavy, std::get<MolarMasses>(masses)));
  // σ from N/m to mN/m before mixing.
  const Figure<double> surfaceTension =
      FromResult(LiquidMixtureSurfaceTension(x, std::get<PureValues>(sigma).light * kMilliPerUnit,
                                             std::get<PureValues>(sigma).heavy * kMilliPerUnit));
  if (const auto reason = FirstReason(vapourDensity, liquidDensity, surfaceTension)) return *reason;

  // The top carries the rectifying section's flows, and the bottom the stripping section's.
  const StreamFlow& liquid = top ? f.rectifyingLiquid : f.strippingLiquid;
  const StreamFlow& vapour = top ? f.rectifyingVapour : f.strippingVapour;
  return SectionLoad{.liquidKgPerHour = liquid.kgPerHour,
                     .vapourKgPerHour = vapour.kgPerHour,
                     .liquidDensityKgPerCubicMetre = std::get<double>(liquidDensity),
                     .vapourDensityKgPerCubicMetre = std::get<double>(vapourDensity),
                     .surfaceTensionMillinewtonsPerMetre = std::get<double>(surfaceTension)};
}

// A missing load passes on its reason; otherwise the section is sized with the tray design.
Figure<SectionDiameter> SizeOf(const Figure<SectionLoad>& load, const TrayDesign& tray) {
  if (const auto reason = FirstReason(load)) return *reason;
  return FromResult(SizeSection(std::get<SectionLoad>(load), tray));
}

DesignSize Size(const ColumnDesignInputs& in, const Figure<ColumnFlows>& flows,
                const Figure<MolarMasses>& masses, const DesignTemperatures& t,
                const DesignTrays& trays) {
  DesignSize size;
  size.topLoad = Load(in, flows, masses, ColumnSection::Top, t.topKelvin);
  size.bottomLoad = Load(in, flows, masses, ColumnSection::Bottom, t.bottomKelvin);
  // Each end is sized on its own, so one end's figure survives when the other fails.
  size.top = SizeOf(size.topLoad, in.tray);
  size.bottom = SizeOf(size.bottomLoad, in.tray);
  if (const auto reason = FirstReason(size.topLoad, size.bottomLoad)) {
    size.diameter = *reason;
  } else {
    // Needs both loads. It sizes both ends again and reports which end failed.
    size.diameter = FromResult(SizeColumnDiameter(std::get<SectionLoad>(size.topLoad),
                                                  std::get<SectionLoad>(size.bottomLoad), in.tray));
  }
  if (const auto reason = FirstReason(trays.actual)) {
    size.heightMetres = *reason;
  } else {
    // The height needs only the tray count, so it survives a failed diameter.
    size.heightMetres =
        FromResult(TrayColumnHeightMetres(std::get<ActualTrays>(trays.actual).traysAboveReboiler,
                                          in.tray.traySpacingMetres, in.allowances));
  }
  return size;
}

}  // namespace

double StagePressure(const ColumnPressures& pressures, double stage, double theoreticalStages) {
  // A zero, negative, NaN or infinite N gives the top pressure.
  if (!(theoreticalStages > 0) || !std::isfinite(theoreticalStages)) return pressures.top;
  // E.g. Ptop = 101325, Pbottom = 121325 and stage 11 of N = 20 give share 0.5 and 111325 Pa.
  // Stages above 1 or beyond N + 1 are clamped to the ends.
  const double share = std::clamp((stage - 1) / theoreticalStages, 0.0, 1.0);
  // A NaN stage passes std::clamp unchanged, so it is caught here.
  if (!std::isfinite(share)) return pressures.top;
  return pressures.top + (pressures.bottom - pressures.top) * share;
}

ColumnDesign DesignColumn(const ColumnDesignInputs& in) {
  // Steps run in dependency order: masses before flows, temperatures before latent heats and
  // trays, flows and latent heats before duties, trays before size.
  ColumnDesign design;
  const Figure<MolarMasses> masses = Masses(in);
  design.flows = Flows(in, masses);
  design.temperatures = Temperatures(in);
  design.latentHeats = LatentHeats(in, design.temperatures);
  design.duties = Duties(in, design.flows, design.latentHeats);
  design.trays = Trays(in, design.temperatures);
  design.size = Size(in, design.flows, masses, design.temperatures, design.trays);
  return design;
}

}  // namespace stagecalc
