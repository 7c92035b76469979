// SPDX-License-Identifier: Apache-2.0
#include "presentation/design_state.h"

#include "calc/calc_error.h"
#include "calc/stage_model.h"
#include "presentation/calc_error_text.h"
#include "presentation/field_map.h"

namespace stagecalc {
namespace {

using Input = DesignState::Input;

// The text of StageInputs an input is, or nullptr for q, which is not one.
InputText MemberOf(Input input) {
  switch (input) {
    case Input::AlphaD:
      return &StageInputs::AlphaD;
    case Input::AlphaW:
      return &StageInputs::AlphaW;
    case Input::AlphaF:
      return &StageInputs::AlphaF;
    case Input::XD:
      return &StageInputs::XD;
    case Input::XW:
      return &StageInputs::XW;
    case Input::XF:
      return &StageInputs::XF;
    case Input::RRatio:
      return &StageInputs::RRatio;
    case Input::RMin:
      return &StageInputs::RMin;
    case Input::FeedCondition:
      return nullptr;
  }
  return nullptr;
}

std::optional<Input> InputOf(InputText member) {
  for (const Input input : {Input::AlphaD, Input::AlphaW, Input::AlphaF, Input::XD, Input::XW,
                            Input::XF, Input::RRatio, Input::RMin}) {
    if (MemberOf(input) == member) return input;
  }
  return std::nullopt;
}

int IndexOf(ResultValue result) {
  if (result == &StageResults::NMin) return 0;
  if (result == &StageResults::N) return 1;
  return 2;
}

}  // namespace

DesignState::DesignState(const NumberConventions& conventions) : conventions_(conventions) {}

const std::string& DesignState::Text(Input input) const {
  const InputText member = MemberOf(input);
  return member == nullptr ? feedText_ : inputs_.*member;
}

void DesignState::Edit(Input input, std::string text) {
  if (Text(input) == text) return;
  const InputText member = MemberOf(input);
  if (member == nullptr) {
    feedText_ = std::move(text);
    if (calculation_ && !stale_) Assess();
  } else {
    inputs_.*member = std::move(text);
    if (calculation_) stale_ = StaleCause::InputsEdited;
    if (input == Input::AlphaD || input == Input::AlphaF || input == Input::AlphaW) {
      pairOrigin_.clear();
      pairCurve_.reset();
      if (choice_ == EquilibriumChoice::FromCompoundPair) choice_ = EquilibriumChoice::AlongColumn;
    }
  }
  Changed();
}

void DesignState::SetEquilibrium(EquilibriumChoice choice) {
  if (choice == EquilibriumChoice::FromCompoundPair && !pairCurve_) return;  // no pair to step on
  if (choice_ == choice) return;
  choice_ = choice;
  if (calculation_ && !stale_) Assess();
  Changed();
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
      for (const ResultValue result :
           {&StageResults::NMin, &StageResults::N, &StageResults::NFeed}) {
        results_[IndexOf(result)] = FormatNumber(calculation.results.*result, conventions_);
      }
      Assess();
      outcome.calculated = true;
    }
  } catch (const CalcError& error) {
    outcome.error = CalcErrorMessage(error, inputs_, conventions_);
    outcome.inputToFix = InputOf(InputToCorrect(error));
  }
  if (!outcome.calculated && calculation_) stale_ = StaleCause::CalculationFailed;
  Changed();
  return outcome;
}

// The feed condition's findings come first: a column that cannot be built at
// the given q says so ahead of what the fit says.
void DesignState::Assess() {
  findings_.clear();
  feed_ = DesignContext{.q = FeedCondition(), .rMinAtQ = std::nullopt, .pairOrigin = pairOrigin_};
  if (feed_.q) {
    if (const auto check = CheckFeedCondition(*calculation_, *feed_.q, choice_, PairCurve())) {
      feed_.rMinAtQ = check->rMinAtQ;
      findings_ = check->findings;
    }
  }
  for (const Finding& finding : AssessStages(*calculation_)) findings_.push_back(finding);
  note_.reset();
}

DesignState::MinimumFromFeed DesignState::MinimumRefluxFromFeed(bool orImplied) const {
  MinimumFromFeed answer;
  StageCalculation calculation;
  try {
    calculation = ComputeStageCalculation(inputs_, conventions_);
  } catch (const CalcError& error) {
    answer.error = CalcErrorMessage(error, inputs_, conventions_);
    answer.inputToFix = InputOf(InputToCorrect(error));
    return answer;
  }
  std::optional<double> q = FeedCondition();
  if (!q && !FeedConditionError().empty()) {
    answer.error = FeedConditionError();
    answer.inputToFix = Input::FeedCondition;
    return answer;
  }
  if (!q && orImplied) q = ComputeColumnView(calculation, std::nullopt, choice_, PairCurve()).q;
  if (!q) {
    answer.error = std::string(FeedConditionMissingText());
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
  if (!pairCurve_ && choice_ == EquilibriumChoice::FromCompoundPair) {
    choice_ = EquilibriumChoice::AlongColumn;
  }
  if (calculation_ && !stale_) Assess();
  Changed();
}

const DesignNote& DesignState::Note() const {
  static const DesignNote kNone;
  if (!calculation_) return kNone;
  if (!note_) note_ = DescribeCalculation(*calculation_, findings_, conventions_, feed_);
  return *note_;
}

const std::string& DesignState::ResultText(ResultValue result) const {
  return results_[IndexOf(result)];
}

std::string DesignState::ConcernsOf(ResultValue result) const {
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

void DesignState::Changed() const {
  if (changed_) changed_();
}

}  // namespace stagecalc
