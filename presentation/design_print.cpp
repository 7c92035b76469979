// SPDX-License-Identifier: Apache-2.0
#include "presentation/design_print.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "calc/calc_error.h"
#include "calc/design_sheet.h"
#include "calc/stage_model.h"
#include "presentation/calc_error_text.h"
#include "presentation/chart_text.h"
#include "presentation/design_notes.h"
#include "presentation/text_pattern.h"

namespace stagecalc {
namespace {

// An absent value is written as JSON null, so a quantity that was never computed still appears
// under its key instead of being dropped.
json::Value Number(std::optional<double> value) {
  return value ? json::Value::Of(*value) : json::Value(nullptr);
}

// A blank-only text becomes null. Any input that is not a number (a choice token, a compound name)
// goes out as its text. A number input goes out as the parsed double, or as its raw text when it
// does not parse.
json::Value InputValue(const InputRow& row, const std::string& text,
                       const NumberConventions& conventions) {
  if (TrimNumberBlanks(text).empty()) return nullptr;
  if (row.kind != InputKind::Number) return text;
  try {
    return json::Value::Of(ParseNumber(text, conventions));
  } catch (const CalcError&) {
    return text;  // as typed, for the reader to see what is wrong
  }
}

// The keys follow kDesignInputs' order, one entry per row, with each value read through the
// state's current number conventions.
json::Value Inputs(const DesignState& state) {
  json::Object inputs;
  for (const InputRow& row : kDesignInputs) {
    inputs.emplace_back(row.key, InputValue(row, state.Text(row.input), state.Conventions()));
  }
  return inputs;
}

// Why the state holds no results for its inputs, in the words of 计算.
std::string WhyNoResults(const DesignState& state) {
  // The stage calculation is rerun only to catch its error, and its result is discarded. A stage
  // error wins, then a feed-condition error. Only when both pass does the text tell stale results
  // (an earlier calculation exists) apart from none at all.
  try {
    ComputeStageCalculation(state.StageTexts(), state.Conventions());
  } catch (const CalcError& error) {
    return CalcErrorMessage(error, state.StageTexts(), state.Conventions());
  }
  if (std::string qError = state.FeedConditionError(); !qError.empty()) return qError;
  return std::string(state.LastCalculation() ? StaleResultsText() : NoResultYetText());
}

// Names the set bits in the fixed order n_min, n, n_feed, whatever order the mask was built in.
// For example kN | kNFeed gives ["n", "n_feed"], and a zero mask gives an empty array.
json::Value ResultNames(unsigned mask) {
  constexpr std::pair<ResultMask, std::string_view> kNames[] = {
      {kNMin, "n_min"}, {kN, "n"}, {kNFeed, "n_feed"}};
  json::Array names;
  for (const auto& [bit, name] : kNames) {
    if ((mask & bit) != 0) names.emplace_back(name);
  }
  return names;
}

// One object per finding, in the state's order. Any severity other than Warning is written
// "information", and the text is at the default full digits with the state's feed context.
json::Value Findings(const DesignState& state, const StageCalculation& calculation) {
  json::Array findings;
  for (const Finding& finding : state.Findings()) {
    const bool warning = finding.severity == Severity::Warning;
    findings.emplace_back(json::Object{
        {"kind", FindingId(finding.kind)},
        {"severity", warning ? "warning" : "information"},
        {"results", ResultNames(finding.results)},
        {"text", FindingText(finding.kind, calculation, state.Conventions(), state.Feed())}});
  }
  return findings;
}

using SheetKey = std::pair<std::string_view, std::string_view>;  // row name, key
// The row names must match DesignSheetRows' names character for character, prime included. A name
// that differs falls through DesignSheetKey and is written under the row name itself.
constexpr SheetKey kSheetKeys[] = {
    {"R", "reflux_ratio"},
    {"D/F", "distillate_per_feed"},
    {"B/F", "bottoms_per_feed"},
    {"L/D", "liquid_per_distillate"},
    {"V/D", "vapour_per_distillate"},
    {"L′/B", "liquid_per_bottoms"},
    {"V′/B", "vapour_per_bottoms"},
};

// The sheet is recomputed from the calculation's quantities and the given q. A row whose value is
// absent is still written, with null.
json::Value Sheet(const StageCalculation& calculation, std::optional<double> q) {
  json::Object sheet;
  for (const SheetRow& row : DesignSheetRows(ComputeDesignSheet(calculation.quantities, q))) {
    sheet.emplace_back(std::string(DesignSheetKey(row.name)), Number(row.value));
  }
  return sheet;
}

// Here q is the calculation's quantities, not the feed condition. r_min_at_q and
// stages_on_pair_curve come from the DesignContext and are null where it holds none.
json::Value Intermediate(const StageCalculation& calculation, const DesignContext& feed) {
  const StageQuantities& q = calculation.quantities;
  return json::Object{{"alpha_m", Number(q.AlphaM)},
                      {"alpha_1", Number(q.Alpha1)},
                      {"x", Number(q.X)},
                      {"y", Number(q.Y)},
                      {"n_min_rectifying", Number(q.NMin1)},
                      {"r_min_at_q", Number(feed.rMinAtQ)},
                      {"stages_on_pair_curve", Number(feed.stagesOnPairCurve)}};
}

// A null compound pointer is written as null instead of an object.
json::Value CompoundOf(const Compound* compound) {
  if (compound == nullptr) return nullptr;
  return json::Object{{"name", compound->name}, {"cas", compound->cas}};
}

// "pair" is null only when both compound fields are blank. Naming either side gives either the
// pair's figures or the pair's failure message.
json::Value PairOf(const DesignState& state) {
  const bool named = !TrimNumberBlanks(state.Text(Input::LightCompound)).empty() ||
                     !TrimNumberBlanks(state.Text(Input::HeavyCompound)).empty();
  if (!named) return nullptr;
  const PairResult& result = state.Pair();
  if (const auto* failure = std::get_if<PairFailure>(&result)) {
    return json::Object{{"error", failure->message}};
  }
  const PairView& view = std::get<PairView>(result);
  const ColumnVolatilities& v = view.volatilities;
  // A liquid-model text that ChoiceIndex does not recognise is reported as the first token.
  const std::size_t model =
      ChoiceIndex(Input::LiquidModel, state.Text(Input::LiquidModel)).value_or(0);
  json::Array azeotropes;
  for (const Azeotrope& azeotrope : v.azeotropes) {
    // Pressures are held in pascals and divided by 1e3 for the _kpa keys.
    azeotropes.emplace_back(json::Object{{"x", Number(azeotrope.x)},
                                         {"t_k", Number(azeotrope.temperature)},
                                         {"pressure_kpa", Number(azeotrope.pascals / 1e3)},
                                         {"heterogeneous", azeotrope.heterogeneous}});
  }
  // An empty NRTL source is written as null rather than as an empty string.
  return json::Object{{"light", CompoundOf(view.light)},
                      {"heavy", CompoundOf(view.heavy)},
                      {"pressure_kpa", Number(view.pascals / 1e3)},
                      {"model", kLiquidModelTokens[model]},
                      {"nrtl_source", view.nrtlSource.empty() ? json::Value(nullptr)
                                                              : json::Value(view.nrtlSource)},
                      {"t_top_k", Number(v.distillate.temperature)},
                      {"t_feed_k", Number(v.feed.temperature)},
                      {"t_bottom_k", Number(v.bottoms.temperature)},
                      {"alpha_top", Number(v.AlphaD())},
                      {"alpha_feed", Number(v.AlphaF())},
                      {"alpha_bottom", Number(v.AlphaW())},
                      {"azeotropes", std::move(azeotropes)}};
}

}  // namespace

// A linear search by row name. For an unknown name the returned view is the argument itself, so it
// lives only as long as the caller's string.
std::string_view DesignSheetKey(std::string_view rowName) {
  const auto* found = std::ranges::find(kSheetKeys, rowName, &SheetKey::first);
  return found == std::end(kSheetKeys) ? rowName : found->second;
}

// "inputs" always comes first and "pair" always last. "results" is filled only when a calculation
// exists and the state is not stale.
json::Value DesignReport(const DesignState& state) {
  json::Object report{{"inputs", Inputs(state)}};
  const std::optional<StageCalculation>& calculation = state.LastCalculation();
  // Only this branch writes an "error" key, placed after "results"; the branch with results has
  // none.
  if (!calculation || state.Stale()) {
    report.emplace_back("results", nullptr);
    report.emplace_back("error", WhyNoResults(state));
    report.emplace_back("findings", json::Array{});
    report.emplace_back("design_sheet", nullptr);
    report.emplace_back("intermediate", nullptr);
  } else {
    const StageResults& r = calculation->results;
    report.emplace_back(
        "results",
        json::Object{{"n_min", Number(r.NMin)}, {"n", Number(r.N)}, {"n_feed", Number(r.NFeed)}});
    report.emplace_back("findings", Findings(state, *calculation));
    report.emplace_back("design_sheet", Sheet(*calculation, state.Feed().q));
    report.emplace_back("intermediate", Intermediate(*calculation, state.Feed()));
  }
  report.emplace_back("pair", PairOf(state));
  return report;
}

}  // namespace stagecalc
