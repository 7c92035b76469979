// SPDX-License-Identifier: Apache-2.0
#include "calc/column_view.h"

#include <algorithm>
#include <cmath>

#include "calc/shortcut_methods.h"

namespace stagecalc {

// The pair's curve is used only when it is both asked for and given; otherwise the curve is built
// from the quantities with the choice.
Equilibrium EquilibriumFor(const StageQuantities& quantities, EquilibriumChoice choice,
                           const Equilibrium* pairCurve) {
  if (choice == EquilibriumChoice::FromCompoundPair && pairCurve != nullptr) return *pairCurve;
  return Equilibrium(quantities, choice);
}

ColumnView ComputeColumnView(const StageCalculation& calculation, std::optional<double> q,
                             EquilibriumChoice choice, const Equilibrium* pairCurve) {
  const StageQuantities& quantities = calculation.quantities;
  const StageResults& results = calculation.results;
  ColumnView view;
  // A request for the pair's curve with no curve given is recorded as AlongColumn, so the recorded
  // choice matches the curve EquilibriumFor builds.
  view.choice = choice == EquilibriumChoice::FromCompoundPair && pairCurve == nullptr
                    ? EquilibriumChoice::AlongColumn
                    : choice;
  view.equilibrium = EquilibriumFor(quantities, view.choice, pairCurve);
  view.separation = Separation{.xd = quantities.XD, .xf = quantities.XF, .xw = quantities.XW};
  view.r = quantities.RMin * quantities.RRatio;  // the model's R, to the bit
  view.rRatio = quantities.RRatio;
  view.rMin = quantities.RMin;

  // The shortcut counts are filled in whether or not the curve passes its check.
  view.nThisFit = results.N;
  view.nEduljee = EduljeeStages(quantities.X, results.NMin);
  view.nMolokanov = MolokanovStages(quantities.X, results.NMin);
  view.feedThisFit = ReadPractically(results).feedStage;
  view.feedKirkbride = KirkbrideFeedStage(quantities, results.N);
  view.nMinFenske = results.NMin;

  // When the check fails, every figure stepped on the curve, the lines and the implied q are left
  // empty.
  view.invalid = CheckEquilibrium(quantities, view.equilibrium);
  if (!view.invalid) {
    const Equilibrium& e = view.equilibrium;
    view.implied = FeedConditionForMinimumReflux(e, view.separation, quantities.RMin);
    // A given q is used only when it is finite. Otherwise the q implied by the typed minimum
    // reflux is used, and when that is absent no staircase or lines are made.
    view.q = q && std::isfinite(*q) ? q : view.implied.q;
    if (view.q) {
      view.minimum = PinchMinimumReflux(e, view.separation, *view.q);
      view.staircase = StepStages(e, view.separation, *view.q, view.r, *view.minimum);
      view.nStepped = view.staircase->stages;
      view.feedStepped = view.staircase->feedStage;
      // Drawn whenever they meet, below the minimum reflux too: there they show the pinch.
      const OperatingLines lines = MakeOperatingLines(view.separation, *view.q, view.r);
      if (std::isfinite(lines.feed.x) && std::isfinite(lines.feed.y) &&
          std::isfinite(lines.strippingSlope)) {
        view.lines = lines;
      }
    }
    view.totalReflux = StepTotalReflux(e, view.separation);
    view.nMinStepped = view.totalReflux->stages;
  }

  // The spread covers whichever of the four counts are present and finite: 10.2, 11.5, absent and
  // 12 give 10.2 to 12. With none of them, both ends keep their defaults.
  bool first = true;
  for (const std::optional<double>& n :
       {std::optional<double>(view.nThisFit), view.nEduljee, view.nMolokanov, view.nStepped}) {
    if (!n || !std::isfinite(*n)) continue;
    view.spreadLow = first ? *n : std::min(view.spreadLow, *n);
    view.spreadHigh = first ? *n : std::max(view.spreadHigh, *n);
    first = false;
  }
  return view;
}

std::optional<double> MinimumRefluxAtFeed(const StageQuantities& quantities, double q,
                                          EquilibriumChoice choice, const Equilibrium* pairCurve) {
  const Equilibrium e = EquilibriumFor(quantities, choice, pairCurve);
  // No minimum comes back for a non-finite q or for a curve that fails its check.
  if (!std::isfinite(q) || CheckEquilibrium(quantities, e)) return std::nullopt;
  const Separation s{.xd = quantities.XD, .xf = quantities.XF, .xw = quantities.XW};
  return PinchMinimumReflux(e, s, q).r;
}

bool TypedMinimumBelow(double typedRMin, double rMinAtQ) {
  // A minimum written to 15 digits and read back differs from it by rounding only.
  constexpr double kSameMinimum = 1e-12;
  // With a pinch minimum of 1.5, the bar is 1.5·(1 − 1e-12). A typed 1.4999999999999998 is not
  // below it, while 1.49 is.
  return typedRMin < rMinAtQ * (1 - kSameMinimum);
}

std::optional<FeedConditionCheck> CheckFeedCondition(const StageCalculation& calculation, double q,
                                                     EquilibriumChoice choice,
                                                     const Equilibrium* pairCurve) {
  const StageQuantities& quantities = calculation.quantities;
  const std::optional<double> rMinAtQ = MinimumRefluxAtFeed(quantities, q, choice, pairCurve);
  if (!rMinAtQ) return std::nullopt;
  constexpr double kWellAbove = 1.01;
  const double r = quantities.RMin * quantities.RRatio;
  FeedConditionCheck check{.rMinAtQ = *rMinAtQ, .findings = {}};
  const auto add = [&](FindingKind kind, Severity severity) {
    check.findings.push_back({kind, severity, kN | kNFeed});
  };
  // Only the first matching case is reported. With a pinch minimum of 1.5 and r above it, a typed
  // 1.52 is more than 1 % above (past 1.515) and is noted, while 1.51 gives no finding. A NaN r
  // fails the comparison and lands in the first case.
  if (!(r > *rMinAtQ)) {
    add(FindingKind::RefluxNotAboveMinimumAtFeed, Severity::Warning);
  } else if (TypedMinimumBelow(quantities.RMin, *rMinAtQ)) {
    add(FindingKind::MinimumRefluxBelowPinch, Severity::Warning);
  } else if (quantities.RMin > *rMinAtQ * kWellAbove) {
    add(FindingKind::MinimumRefluxAbovePinch, Severity::Information);
  }
  return check;
}

}  // namespace stagecalc
