// SPDX-License-Identifier: Apache-2.0
#include "presentation/design_state.h"

#include <cmath>

#include "calc/calc_error.h"
#include "calc/stage_model.h"
#include "presentation/calc_error_text.h"
#include "presentation/column_view_text.h"

namespace stagecalc {
namespace {

using Input = DesignState::Input;

std::optional<Input> InputOf(InputText member) {
  const FieldRow* row = FindFieldRow(member);
  return row == nullptr ? std::nullopt : std::optional(row->quantity);
}

// The assessment's bit of a result (ResultMask); none for an input.
unsigned ResultMaskOf(Quantity quantity) {
  switch (quantity) {
    case Quantity::NMin:
      return kNMin;
    case Quantity::N:
      return kN;
    case Quantity::NFeed:
      return kNFeed;
    case Quantity::AlphaD:
    case Quantity::AlphaW:
    case Quantity::AlphaF:
    case Quantity::XD:
    case Quantity::XW:
    case Quantity::XF:
    case Quantity::RRatio:
    case Quantity::RMin:
    case Quantity::FeedCondition:
      return 0;
  }
  return 0;
}

}  // namespace

DesignState::DesignState(const NumberConventions& conventions) : conventions_(conventions) {}

const std::string& DesignState::Text(Quantity quantity) const {
  static const std::string kNone;
  const FieldRow* row = FindFieldRow(quantity);
  if (row == nullptr) return feedText_;
  if (row->input != nullptr) return inputs_.*row->input;
  const auto result = results_.find(quantity);
  return result == results_.end() ? kNone : result->second;
}

void DesignState::Edit(Input input, std::string text) {
  const FieldRow* row = FindFieldRow(input);
  if (row != nullptr && row->input == nullptr) return;  // a result
  if (Text(input) == text) return;
  if (row == nullptr) {
    feedText_ = std::move(text);
    if (calculation_ && !stale_) Assess();
  } else {
    inputs_.*row->input = std::move(text);
    if (calculation_) stale_ = StaleCause::InputsEdited;
    if (input == Input::AlphaD || input == Input::AlphaF || input == Input::AlphaW) {
      pairOrigin_.clear();
      pairCurve_.reset();
      if (choice_ == EquilibriumChoice::FromCompoundPair) choice_ = EquilibriumChoice::AlongColumn;
    }
  }
}

void DesignState::SetEquilibrium(EquilibriumChoice choice) {
  if (choice == EquilibriumChoice::FromCompoundPair && !pairCurve_) return;  // no pair to step on
  if (pairCurve_) choiceWithPair_ = choice;
  if (choice_ == choice) return;
  choice_ = choice;
  if (calculation_ && !stale_) Assess();
}

std::optional<double> DesignState::FeedCondition() const {
  if (TrimNumberBlanks(feedText_).empty()) return std::nullopt;
  try {
    return ParseNumber(feedText_, conventions_);
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

std::string DesignState::FeedConditionError() const {
  if (TrimNumberBlanks(feedText_).empty() || FeedCondition()) return {};
  return FeedConditionErrorMessage(feedText_, conventions_);
}

DesignState::Outcome DesignState::Calculate() {
  Outcome outcome;
  try {
    const StageCalculation calculation = ComputeStageCalculation(inputs_, conventions_);
    const std::string qError = FeedConditionError();
    if (!qError.empty()) {
      outcome.error = qError;
      outcome.inputToFix = Input::FeedCondition;
    } else {
      calculation_ = calculation;
      ++calculationCount_;
      stale_.reset();
      for (const FieldRow& row : kForm1Fields) {
        if (row.result == nullptr) continue;
        results_[row.quantity] = FormatNumber(calculation.results.*row.result, conventions_);
      }
      Assess();
      outcome.calculated = true;
    }
  } catch (const CalcError& error) {
    outcome.error = CalcErrorMessage(error, inputs_, conventions_);
    outcome.inputToFix = InputOf(InputToCorrect(error));
  }
  if (!outcome.calculated && calculation_) stale_ = StaleCause::CalculationFailed;
  return outcome;
}

// The feed condition's findings come first: a column that cannot be built at
// the given q says so ahead of what the fit says.
void DesignState::Assess() {
  findings_.clear();
  feed_ = DesignContext{.q = FeedCondition(),
                        .rMinAtQ = std::nullopt,
                        .pairOrigin = pairOrigin_,
                        .stagesOnPairCurve = std::nullopt};
  if (feed_.q) {
    if (const auto check = CheckFeedCondition(*calculation_, *feed_.q, choice_, PairCurve())) {
      feed_.rMinAtQ = check->rMinAtQ;
      findings_ = check->findings;
    }
  }
  // The shortcut beside the staircase on the pair's own curve: where they part,
  // the count a column needs is the staircase's.
  if (PairCurve() != nullptr) {
    const ColumnView onCurve =
        ComputeColumnView(*calculation_, feed_.q, EquilibriumChoice::FromCompoundPair, PairCurve());
    const double n = calculation_->results.N;
    const bool pinched =
        onCurve.staircase && onCurve.staircase->stop == StaircaseStop::AtOrBelowMinimum;
    feed_.stagesOnPairCurve = onCurve.nStepped;
    const bool apart =
        onCurve.nStepped && std::isfinite(n) &&
        std::fabs(n - *onCurve.nStepped) > kPairCurveTolerance * std::fabs(*onCurve.nStepped);
    if ((apart || pinched) && !onCurve.invalid) {
      findings_.push_back({FindingKind::ShortcutFarFromPairCurve, Severity::Warning, kN | kNFeed});
    }
  }
  for (const Finding& finding : AssessStages(*calculation_)) findings_.push_back(finding);
  note_.reset();
}

DesignState::MinimumFromFeed DesignState::MinimumRefluxFromFeed(bool ofView) const {
  MinimumFromFeed answer;
  if (ofView) {
    // The view's: the minimum it shows, of the calculation it shows.
    if (!calculation_) {
      answer.error = std::string(NoCalculationForViewText());
      return answer;
    }
    const ColumnView view = ColumnViewNow();
    if (!view.minimum || !(view.minimum->r > 0)) {
      answer.error = view.q ? NoMinimumAtFeedText(*calculation_, *view.q, conventions_)
                            : std::string(FeedConditionMissingText());
      answer.inputToFix = Input::FeedCondition;
      return answer;
    }
    answer.text = FormatNumber(view.minimum->r, conventions_);
    return answer;
  }
  StageCalculation calculation;
  try {
    calculation = ComputeStageCalculation(inputs_, conventions_);
  } catch (const CalcError& error) {
    answer.error = CalcErrorMessage(error, inputs_, conventions_);
    answer.inputToFix = InputOf(InputToCorrect(error));
    return answer;
  }
  const std::optional<double> q = FeedCondition();
  if (!q) {
    answer.error = FeedConditionError().empty() ? std::string(FeedConditionMissingText())
                                                : FeedConditionError();
    answer.inputToFix = Input::FeedCondition;
    return answer;
  }
  const std::optional<double> rMin =
      MinimumRefluxAtFeed(calculation.quantities, *q, choice_, PairCurve());
  if (!rMin || !(*rMin > 0)) {
    answer.error = NoMinimumAtFeedText(calculation, *q, conventions_);
    answer.inputToFix = Input::FeedCondition;
    return answer;
  }
  answer.text = FormatNumber(*rMin, conventions_);
  return answer;
}

void DesignState::SetPairOrigin(std::string origin, std::optional<stagecalc::Equilibrium> curve) {
  pairOrigin_ = std::move(origin);
  pairCurve_ = std::move(curve);
  if (pairCurve_) {
    // Volatilities from a pair are stepped on its own curve, unless the user chose
    // otherwise for an earlier pair: that choice holds.
    choice_ = choiceWithPair_;
  } else if (choice_ == EquilibriumChoice::FromCompoundPair) {
    choice_ = EquilibriumChoice::AlongColumn;
  }
  if (calculation_ && !stale_) Assess();
}

const DesignNote& DesignState::Note() const {
  static const DesignNote kNone;
  if (!calculation_) return kNone;
  if (!note_) note_ = DescribeCalculation(*calculation_, findings_, conventions_, feed_);
  return *note_;
}

std::string DesignState::ConcernsOf(Quantity result) const {
  std::string concerns;
  if (!calculation_) return concerns;
  const unsigned bit = ResultMaskOf(result);
  for (const Finding& finding : findings_) {
    if (finding.severity != Severity::Warning || (finding.results & bit) == 0) continue;
    if (!concerns.empty()) concerns.append("\n\n");
    concerns.append(FindingText(finding.kind, *calculation_, conventions_, feed_));
  }
  return concerns;
}

ColumnView DesignState::ColumnViewNow() const {
  return ComputeColumnView(*calculation_, FeedCondition(), choice_, PairCurve());
}

}  // namespace stagecalc
