// SPDX-License-Identifier: Apache-2.0
#include "calc/assessment.h"

#include <algorithm>
#include <cmath>

#include "calc/shortcut_methods.h"

namespace stagecalc {
namespace {

// Whether a finding applies, given the calculation and the findings before it.
using Condition = bool (*)(const StageCalculation&, const std::vector<Finding>&);

struct ConditionRow {
  Finding finding;
  Condition applies;
};

bool Found(const std::vector<Finding>& found, FindingKind kind) {
  return std::ranges::any_of(found, [kind](const Finding& f) { return f.kind == kind; });
}

constexpr unsigned kRefluxResults = kN | kNFeed;

bool ReliesOnTheFit(const std::vector<Finding>& found) {
  return !Found(found, FindingKind::RefluxBelowMinimum) &&
         !Found(found, FindingKind::MinimumRefluxNotPositive);
}

// Counts no column can have, where the fit is extrapolated, for a design that is
// otherwise sound: there Molokanov's correlation, which reaches Nmin at total
// reflux and grows without bound towards the minimum, gives the count instead.
bool ImpossibleOutsideTheFit(const StageCalculation& c) {
  const StageQuantities& q = c.quantities;
  const StageResults& r = c.results;
  const bool impossible = r.N < 0 || r.NFeed < 0 || r.N < r.NMin || r.NFeed > r.N;
  return impossible && CompositionsInOrder(q) && VolatilitiesAboveOne(q) &&
         MolokanovStages(q.X, r.NMin).has_value();
}
constexpr unsigned kAllResults = kNMin | kN | kNFeed;

// Fenske counts the reboiler as a stage and the window does not: Nmin in [−1, 0)
// means the reboiler alone more than makes the split (a very large α).
bool ReboilerAlone(const StageCalculation& c) {
  return CompositionsInOrder(c.quantities) && VolatilitiesAboveOne(c.quantities) &&
         c.results.NMin >= -1 && c.results.NMin < 0;
}

// In order of importance: the first rows say a result means nothing at all.
const std::vector<ConditionRow>& Conditions() {
  using enum FindingKind;
  using enum Severity;
  static const std::vector<ConditionRow> rows = {
      {{RefluxBelowMinimum, Warning, kRefluxResults},
       [](const StageCalculation& c, const auto&) { return c.quantities.RRatio < 1; }},
      {{MinimumRefluxNotPositive, Warning, kRefluxResults},
       [](const StageCalculation& c, const auto&) { return c.quantities.RMin <= 0; }},
      {{ImpossibleOutsideFitRange, Warning, kRefluxResults},
       [](const StageCalculation& c, const auto& found) {
         return !InFitRange(c.quantities.X) && ReliesOnTheFit(found) && ImpossibleOutsideTheFit(c);
       }},
      {{OutsideFitRange, Warning, kRefluxResults},
       [](const StageCalculation& c, const auto& found) {
         return !InFitRange(c.quantities.X) && ReliesOnTheFit(found) &&
                !Found(found, ImpossibleOutsideFitRange);
       }},
      {{CompositionsOutOfOrder, Warning, kAllResults},
       [](const StageCalculation& c, const auto&) { return !CompositionsInOrder(c.quantities); }},
      {{VolatilityNotAboveOne, Warning, kAllResults},
       [](const StageCalculation& c, const auto&) { return !VolatilitiesAboveOne(c.quantities); }},
      {{ReboilerAloneSeparates, Information, kAllResults},
       [](const StageCalculation& c, const auto& found) {
         return ReboilerAlone(c) && !HasWarning(found);
       }},
      {{StageCountsInconsistent, Warning, kAllResults},
       [](const StageCalculation& c, const auto& found) {
         const StageResults& r = c.results;
         const bool inconsistent = r.NMin < 0 || r.N < r.NMin || r.NFeed < 0 || r.NFeed > r.N;
         return inconsistent && !HasWarning(found) && !Found(found, ReboilerAloneSeparates);
       }},
      {{VolatilitiesDiffer, Information, kNMin | kN},
       [](const StageCalculation& c, const auto&) {
         const StageQuantities& q = c.quantities;
         if (q.AlphaD <= 0 || q.AlphaW <= 0) return false;  // no spread to speak of
         return std::max(q.AlphaD, q.AlphaW) / std::min(q.AlphaD, q.AlphaW) >
                kVolatilitySpreadLimit;
       }},
  };
  return rows;
}

}  // namespace

bool CompositionsInOrder(const StageQuantities& q) {
  return 0 < q.XW && q.XW < q.XF && q.XF < q.XD && q.XD < 1;
}

bool VolatilitiesAboveOne(const StageQuantities& q) {
  return q.AlphaD > 1 && q.AlphaW > 1 && q.AlphaF > 1;
}

std::vector<Finding> AssessStages(const StageCalculation& calculation) {
  std::vector<Finding> found;
  for (const ConditionRow& row : Conditions()) {
    if (row.applies(calculation, found)) found.push_back(row.finding);
  }
  return found;
}

bool HasWarning(const std::vector<Finding>& findings) {
  return std::ranges::any_of(findings,
                             [](const Finding& f) { return f.severity == Severity::Warning; });
}

PracticalReading ReadPractically(const StageResults& results) {
  return PracticalReading{.stages = std::ceil(results.N),
                          .feedStage = std::ceil(results.NFeed) + 1};
}

}  // namespace stagecalc
