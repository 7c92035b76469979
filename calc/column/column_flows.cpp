// SPDX-License-Identifier: Apache-2.0
#include "calc/column/column_flows.h"

#include <algorithm>
#include <cmath>

namespace stagecalc {
namespace {

// The relative rounding a difference of two flows may carry, and more.
constexpr double kCancellation = 1e-12;

bool PositiveFinite(double value) {
  return value > 0 && std::isfinite(value);
}

// A NaN fails both comparisons, so it counts as outside the range.
bool Fraction(double x) {
  return x >= 0 && x <= 1;
}

// A mass feed is divided by the mean molar mass at xf, and lbmol is scaled by the exact factor:
// 100 lbmol/h gives 45.36 kmol/h. The return after the switch is reached only by a value outside
// the three enumerators.
double FeedKmolPerHour(const FeedRate& feed, double feedMolarMass) {
  switch (feed.unit) {
    case FlowUnit::KmolPerHour:
      return feed.value;
    case FlowUnit::KgPerHour:
      return feed.value / feedMolarMass;
    case FlowUnit::LbmolPerHour:
      return feed.value * kKmolPerLbmol;
  }
  return feed.value;
}

// The mass flow uses the molar mass of the place the caller passes, not that of the stream's own
// composition.
StreamFlow Stream(double kmolPerHour, double molarMass) {
  return {kmolPerHour, kmolPerHour * molarMass};
}

}  // namespace

double MeanMolarMass(double moleFraction, const MolarMasses& masses) {
  return moleFraction * masses.lightKgPerKmol + (1 - moleFraction) * masses.heavyKgPerKmol;
}

// With molar masses 78 and 92, a mass fraction of 0.5 gives (0.5/78)/(0.5/78 + 0.5/92) = 0.5412.
double MoleFractionFromMassFraction(double massFraction, const MolarMasses& masses) {
  const double light = massFraction / masses.lightKgPerKmol;
  return light / (light + (1 - massFraction) / masses.heavyKgPerKmol);
}

// The inverse of the function above: 0.5412·78 divided by the mean 84.42 gives back 0.5.
double MassFractionFromMoleFraction(double moleFraction, const MolarMasses& masses) {
  return moleFraction * masses.lightKgPerKmol / MeanMolarMass(moleFraction, masses);
}

double InUnit(const StreamFlow& stream, FlowUnit unit) {
  switch (unit) {
    case FlowUnit::KmolPerHour:
      return stream.kmolPerHour;
    case FlowUnit::KgPerHour:
      return stream.kgPerHour;
    case FlowUnit::LbmolPerHour:
      // Divides where FeedKmolPerHour multiplies, so a feed given in lbmol/h reads back as its own
      // figure.
      return stream.kmolPerHour / kKmolPerLbmol;
  }
  return stream.kmolPerHour;
}

// The checks run in the order FlowsFailure lists them, and the first to fail is returned; none of
// the flows is computed before all of them pass.
FlowsResult ComputeColumnFlows(const FlowInputs& in) {
  const Separation& s = in.separation;
  if (!PositiveFinite(in.feed.value)) return FlowsFailure::FeedNotPositive;
  if (!PositiveFinite(in.molarMasses.lightKgPerKmol) ||
      !PositiveFinite(in.molarMasses.heavyKgPerKmol)) {
    return FlowsFailure::MolarMassNotPositive;
  }
  if (!Fraction(s.xd) || !Fraction(s.xf) || !Fraction(s.xw)) {
    return FlowsFailure::CompositionOutsideUnitRange;
  }
  // Placed after the range check, and it guarantees that xd − xw is positive for the divisions
  // below.
  if (s.xd <= s.xw) return FlowsFailure::DistillateNotAboveBottoms;
  if (s.xf < s.xw || s.xf > s.xd) return FlowsFailure::FeedOutsideProducts;
  // Written as a negation so that a NaN reflux is refused too.
  if (!(in.refluxRatio >= 0) || !std::isfinite(in.refluxRatio)) {
    return FlowsFailure::RefluxNegative;
  }
  if (!std::isfinite(in.q)) return FlowsFailure::FeedConditionNotFinite;

  ColumnFlows flows;
  flows.feedMolarMassKgPerKmol = MeanMolarMass(s.xf, in.molarMasses);
  flows.topMolarMassKgPerKmol = MeanMolarMass(s.xd, in.molarMasses);
  flows.bottomMolarMassKgPerKmol = MeanMolarMass(s.xw, in.molarMasses);

  const double f = FeedKmolPerHour(in.feed, flows.feedMolarMassKgPerKmol);
  // B = F − D, from its own difference so that a small B keeps its digits.
  const double d = f * (s.xf - s.xw) / (s.xd - s.xw);
  // With F = 100, xf = 0.5, xd = 0.95 and xw = 0.05: D = 100·0.45/0.9 = 50 and B = 100·0.45/0.9 =
  // 50.
  const double b = f * (s.xd - s.xf) / (s.xd - s.xw);
  const double l = in.refluxRatio * d;
  const double v = (in.refluxRatio + 1) * d;
  // Continuing with R = 2: L = 100 and V = 150. At q = 1, L′ = 200 and V′ = 150; at q = 0, the
  // feed's vapour is 100 and V′ = 50.
  const double lStripping = l + in.q * f;
  const double feedVapour = (1 - in.q) * f;
  const double vStripping = v - feedVapour;
  // V′ is a difference: one within rounding of its terms is no vapour.
  if (!(vStripping > kCancellation * std::max(v, std::abs(feedVapour)))) {
    // A q of −0.5 gives a feed vapour of 150, equal to V, so V′ = 0 and the flows are refused. If
    // V′ is not finite, it is reported as Overflow instead.
    return std::isfinite(vStripping) ? FlowsFailure::StrippingVapourNotPositive
                                     : FlowsFailure::Overflow;
  }

  const double top = flows.topMolarMassKgPerKmol;
  const double bottom = flows.bottomMolarMassKgPerKmol;
  flows.feed = Stream(f, flows.feedMolarMassKgPerKmol);
  // A feed given by mass keeps its figure.
  if (in.feed.unit == FlowUnit::KgPerHour) flows.feed.kgPerHour = in.feed.value;
  flows.distillate = Stream(d, top);
  flows.bottoms = Stream(b, bottom);
  // The rectifying streams take the top molar mass and the stripping streams the bottom one, as
  // ColumnFlows describes.
  flows.rectifyingLiquid = Stream(l, top);
  flows.rectifyingVapour = Stream(v, top);
  flows.strippingLiquid = Stream(lStripping, bottom);
  flows.strippingVapour = Stream(vStripping, bottom);

  // The mass flows can overflow even when the molar ones are finite, so both units of every stream
  // are checked.
  for (const StreamFlow* stream :
       {&flows.feed, &flows.distillate, &flows.bottoms, &flows.rectifyingLiquid,
        &flows.rectifyingVapour, &flows.strippingLiquid, &flows.strippingVapour}) {
    if (!std::isfinite(stream->kmolPerHour) || !std::isfinite(stream->kgPerHour)) {
      return FlowsFailure::Overflow;
    }
  }
  return flows;
}

}  // namespace stagecalc
