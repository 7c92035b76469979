// SPDX-License-Identifier: Apache-2.0
#include "presentation/design_state.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "calc/calc_error.h"
#include "calc/stage_model.h"
#include "presentation/calc_error_text.h"
#include "presentation/column_view_text.h"

namespace stagecalc {
namespace {

// Gives the Input behind the form field a calculation error points at. It is none when no form row
// holds that member or the row's quantity is not an input.
std::optional<Input> InputOf(InputText member) {
  const FieldRow* row = FindFieldRow(member);
  return row == nullptr ? std::nullopt : InputOfQuantity(row->quantity);
}

// The assessment's bit of a result (ResultMask); none for an input.
unsigned ResultMaskOf(Quantity quantity) {
  // Every enumerator is listed so that a compiler's switch warnings can flag a new one. The return
  // after the switch covers values outside the enumeration.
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

// TokenOf and ChoiceOf translate by index, so this order must be kEquilibriumTokens' order. The
// static_assert checks only that the counts agree.
constexpr EquilibriumChoice kEquilibria[] = {EquilibriumChoice::AlongColumn,
                                             EquilibriumChoice::ConstantMean,
                                             EquilibriumChoice::FromCompoundPair};
static_assert(std::size(kEquilibria) == kEquilibriumTokens.size());

// Returns the token at the same index as the choice's position in kEquilibria.
std::string TokenOf(EquilibriumChoice choice) {
  const auto* found = std::ranges::find(kEquilibria, choice);
  return std::string(kEquilibriumTokens[std::size_t(found - std::begin(kEquilibria))]);
}

EquilibriumChoice ChoiceOf(const DesignInputs& inputs) {
  // An Equilibrium text that is not a known token reads as the first choice, AlongColumn.
  return kEquilibria[ChoiceIndex(Input::Equilibrium, inputs.Text(Input::Equilibrium)).value_or(0)];
}

bool FromPair(const DesignInputs& inputs) {
  // Only the second source token means the volatilities came from the pair. Any other text,
  // including the first token, means they were typed.
  return inputs.Text(Input::VolatilitySource) == kVolatilitySourceTokens[1];
}

// The pair's own curve is there to step on only while the volatilities are the
// pair's.
void KeepChoiceWithinSource(DesignInputs& inputs) {
  // Edit, SwapPair and Replace call this before Apply, so a stored FromCompoundPair choice reverts
  // to AlongColumn once the volatilities are no longer the pair's.
  if (!FromPair(inputs) && ChoiceOf(inputs) == EquilibriumChoice::FromCompoundPair) {
    inputs.Set(Input::Equilibrium, TokenOf(EquilibriumChoice::AlongColumn));
  }
}

// What the pair's answer depends on: its inputs, not where the volatilities
// came from.
std::string PairKeyTexts(const DesignInputs& inputs) {
  // Each text ends with the 0x1F unit separator so neighbouring fields cannot run together:
  // "ab","c" and "a","bc" give different keys. VolatilitySource is left out, so switching the
  // source alone keeps the cached pair.
  std::string key;
  for (const InputRow& row : kDesignInputs) {
    if (row.part != InputPart::Pair || row.input == Input::VolatilitySource) continue;
    key.append(inputs.Text(row.input)).push_back('\x1f');
  }
  return key;
}

bool IsVolatility(Input input) {
  return input == Input::AlphaD || input == Input::AlphaF || input == Input::AlphaW;
}

// The history keeps this many steps, and no more text than this: each step is
// a copy of every input, and a pasted x–y table may be long.
constexpr std::size_t kUndoDepth = 1000;
// 32 << 20 bytes is 32 MiB of input text across the whole undo history.
constexpr std::size_t kUndoBytes = 32 << 20;

// Counts only the bytes of the input texts, not container overhead, so kUndoBytes bounds text
// alone.
std::size_t BytesOf(const DesignInputs& inputs) {
  std::size_t bytes = 0;
  for (const InputRow& row : kDesignInputs) bytes += inputs.Text(row.input).size();
  return bytes;
}

}  // namespace

// saved_ copies inputs_, so inputs_ must be declared before saved_ in the class for it to be built
// first.
DesignState::DesignState(const NumberConventions& conventions)
    : conventions_(conventions), inputs_(DesignInputs::Defaults(conventions)), saved_(inputs_) {}

// Inputs are read from the current texts, and results from the texts formatted at the last
// successful Calculate. Anything else returns a static empty string so the reference stays valid.
const std::string& DesignState::Text(Quantity quantity) const {
  static const std::string kNone;
  if (const std::optional<Input> input = InputOfQuantity(quantity)) return Text(*input);
  const auto result = results_.find(quantity);
  return result == results_.end() ? kNone : result->second;
}

// Only form rows with an input member contribute. Each text goes through Text(Quantity), so it is
// the current on-screen input.
StageInputs DesignState::StageTexts() const {
  StageInputs texts;
  for (const FieldRow& row : kForm1Fields) {
    if (row.input != nullptr) texts.*row.input = Text(row.quantity);
  }
  return texts;
}

// The stored choice text is left alone. Callers are told AlongColumn while the pair gives no
// curve, so no one steps on a missing curve.
EquilibriumChoice DesignState::Equilibrium() const {
  const EquilibriumChoice choice = ChoiceOf(inputs_);
  if (choice == EquilibriumChoice::FromCompoundPair && PairCurve() == nullptr) {
    return EquilibriumChoice::AlongColumn;  // the pair gives no curve to step on
  }
  return choice;
}

bool DesignState::VolatilitiesFromPair() const {
  return FromPair(inputs_);
}

void DesignState::Edit(Input input, std::string text) {
  // Setting the same text does nothing: no undo step, no revision and no reassessment.
  if (Text(input) == text) return;
  DesignInputs next = inputs_;
  next.Set(input, std::move(text));
  // A typed volatility, or any pair input other than the source itself, no longer matches the
  // figures taken from the pair, so the source returns to typed.
  if (IsVolatility(input) ||
      (RowOf(input).part == InputPart::Pair && input != Input::VolatilitySource)) {
    next.Set(Input::VolatilitySource, std::string(kVolatilitySourceTokens[0]));
  }
  if (input == Input::LightCompound || input == Input::HeavyCompound) {
    // A pair the databank holds opens with its NRTL set, once, when it is named.
    const PairForm form = PairFormOf(next);
    const std::string key = PairKey(form);
    // The databank's NRTL set and the token-1 liquid model are written only when a non-empty pair
    // key differs from the one before. Retyping the same pair keeps whatever NRTL values the user
    // has entered.
    if (!key.empty() && key != PairKey(PairFormOf(inputs_))) {
      if (const std::optional<DatabankParameters> bank =
              DatabankParametersFor(form, conventions_)) {
        next.Set(Input::NrtlA12, bank->a12);
        next.Set(Input::NrtlA21, bank->a21);
        next.Set(Input::NrtlB12, bank->b12);
        next.Set(Input::NrtlB21, bank->b21);
        next.Set(Input::NrtlAlpha, bank->alpha);
        next.Set(Input::LiquidModel, std::string(kLiquidModelTokens[1]));
      }
    }
  }
  KeepChoiceWithinSource(next);
  // A new undo step starts only when the edited input differs from the last one typed. Typing "2",
  // "2.", "2.4" into αD leaves one step that returns to the text before the "2".
  Apply(std::move(next), typing_ != input);
  typing_ = input;
}

void DesignState::Edit(Quantity quantity, std::string text) {
  if (const std::optional<Input> input = InputOfQuantity(quantity)) Edit(*input, std::move(text));
}

void DesignState::SetEquilibrium(EquilibriumChoice choice) {
  // FromCompoundPair is refused while the pair has no curve. The choice is remembered for
  // UseVolatilitiesFromPair only while the volatilities are already the pair's.
  if (choice == EquilibriumChoice::FromCompoundPair && PairCurve() == nullptr) return;
  if (VolatilitiesFromPair()) choiceWithPair_ = choice;
  DesignInputs next = inputs_;
  next.Set(Input::Equilibrium, TokenOf(choice));
  typing_.reset();
  Apply(std::move(next), true);
}

void DesignState::SwapPair() {
  DesignInputs next = inputs_;
  // NRTL's parameters belong to the pair's order: 12 becomes 21.
  for (const auto& [a, b] :
       {std::pair{Input::LightCompound, Input::HeavyCompound},
        std::pair{Input::NrtlA12, Input::NrtlA21}, std::pair{Input::NrtlB12, Input::NrtlB21}}) {
    next.Set(a, inputs_.Text(b));
    next.Set(b, inputs_.Text(a));
  }
  next.Set(Input::VolatilitySource, std::string(kVolatilitySourceTokens[0]));
  KeepChoiceWithinSource(next);
  typing_.reset();
  Apply(std::move(next), true);
}

// Results are cleared before Apply, so Apply's staleness check returns early; Calculate then fills
// them for the new inputs. The whole replacement is a single undo step.
DesignState::Outcome DesignState::Replace(DesignInputs inputs) {
  KeepChoiceWithinSource(inputs);
  typing_.reset();
  // The results on screen belong to the design being left.
  calculation_.reset();
  results_.clear();
  findings_.clear();
  stale_.reset();
  note_.reset();
  Apply(std::move(inputs), true);
  return Calculate();
}

DesignState::Outcome DesignState::UseVolatilitiesFromPair() {
  const PairView* view = std::get_if<PairView>(&Pair());
  // Refused when the pair has no figures or both sides are the same compound pointer. In the
  // second case no failure is held, so the error is empty.
  if (view == nullptr || view->light == view->heavy) {
    const PairFailure* failure = std::get_if<PairFailure>(&Pair());
    return Outcome{.error = failure != nullptr ? failure->message : std::string(),
                   .inputToFix = std::nullopt};
  }
  DesignInputs next = inputs_;
  const ColumnVolatilities& v = view->volatilities;
  // The volatilities are stored as formatted text, like anything typed, and the calculation parses
  // them again from that text.
  next.Set(Input::AlphaD, FormatNumber(v.AlphaD(), conventions_));
  next.Set(Input::AlphaF, FormatNumber(v.AlphaF(), conventions_));
  next.Set(Input::AlphaW, FormatNumber(v.AlphaW(), conventions_));
  next.Set(Input::VolatilitySource, std::string(kVolatilitySourceTokens[1]));
  // Volatilities from a pair are stepped on its own curve, unless the user chose
  // otherwise for an earlier pair: that choice holds.
  next.Set(Input::Equilibrium, TokenOf(choiceWithPair_));
  typing_.reset();
  Apply(std::move(next), true);
  return Calculate();
}

DesignState::Outcome DesignState::UseMinimumRefluxFromFeed(bool ofView) {
  // ofView takes the minimum the column view shows, and needs a calculation. Otherwise the minimum
  // is worked out afresh from the current texts, which works before any calculation.
  const MinimumFromFeed minimum = MinimumRefluxFromFeed(ofView);
  if (!minimum.text) return Outcome{.error = minimum.error, .inputToFix = minimum.inputToFix};
  DesignInputs next = inputs_;
  next.Set(Input::RMin, *minimum.text);
  typing_.reset();
  Apply(std::move(next), true);
  return Calculate();
}

bool DesignState::Undo() {
  // The current inputs move to the redo stack and the previous ones apply without starting a step.
  // typing_ is reset, so the next keystroke begins a new step.
  if (undo_.empty()) return false;
  DesignInputs previous = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(inputs_);
  typing_.reset();
  Apply(std::move(previous), false);
  return true;
}

bool DesignState::Redo() {
  // The mirror of Undo: the current inputs go back onto the undo stack, and the redo stack is left
  // as it is apart from the step taken.
  if (redo_.empty()) return false;
  DesignInputs next = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(inputs_);
  typing_.reset();
  Apply(std::move(next), false);
  return true;
}

unsigned DesignState::Revision(InputPart part) const {
  return revisions_.at(static_cast<std::size_t>(part));
}

void DesignState::Apply(DesignInputs next, bool newStep) {
  // Identical inputs leave the history, the revisions and the assessment untouched.
  if (next == inputs_) return;
  if (newStep) {
    undo_.push_back(inputs_);
    std::size_t bytes = 0;
    for (const DesignInputs& step : undo_) bytes += BytesOf(step);
    // The oldest steps are dropped first, and at least one is always kept, even when that one
    // alone exceeds kUndoBytes. A new step empties the redo stack.
    while (undo_.size() > 1 && (undo_.size() > kUndoDepth || bytes > kUndoBytes)) {
      bytes -= BytesOf(undo_.front());
      undo_.erase(undo_.begin());
    }
    redo_.clear();
  }
  std::array<bool, 3> changed{};
  for (const InputRow& row : kDesignInputs) {
    if (next.Text(row.input) != inputs_.Text(row.input)) {
      changed.at(static_cast<std::size_t>(row.part)) = true;
    }
  }
  // A part's revision rises by one per Apply that changes any of its inputs, however many change,
  // so readers can compare revisions to see which parts moved.
  for (std::size_t part = 0; part < changed.size(); ++part) revisions_[part] += changed[part];
  inputs_ = std::move(next);
  if (!calculation_) return;
  // Staleness compares only the stage texts with those calculated. Undoing back to them clears
  // InputsEdited, but a CalculationFailed cause stays until a calculation succeeds.
  const bool current = StageTexts() == calculatedTexts_;
  if (!current) {
    stale_ = StaleCause::InputsEdited;
  } else if (stale_ == StaleCause::InputsEdited) {
    stale_.reset();  // back to the texts the results belong to
  }
  // While the results are current, any change, such as the source or the equilibrium choice,
  // re-runs the assessment.
  if (!stale_) Assess();
}

std::optional<double> DesignState::FeedCondition() const {
  const std::string& text = Text(Input::FeedCondition);
  // A blank and an unparseable q both give none. FeedConditionError is what tells them apart.
  if (TrimNumberBlanks(text).empty()) return std::nullopt;
  try {
    return ParseNumber(text, conventions_);
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

std::string DesignState::FeedConditionError() const {
  const std::string& text = Text(Input::FeedCondition);
  if (TrimNumberBlanks(text).empty() || FeedCondition()) return {};
  return FeedConditionErrorMessage(text, conventions_);
}

DesignState::Outcome DesignState::Calculate() {
  Outcome outcome;
  try {
    const StageInputs texts = StageTexts();
    const StageCalculation calculation = ComputeStageCalculation(texts, conventions_);
    // The q error is checked only after the stage calculation succeeds, so a stage error is
    // reported first. A bad q leaves the earlier results in place.
    const std::string qError = FeedConditionError();
    if (!qError.empty()) {
      outcome.error = qError;
      outcome.inputToFix = Input::FeedCondition;
    } else {
      calculation_ = calculation;
      calculatedTexts_ = texts;
      ++calculationCount_;
      stale_.reset();
      for (const FieldRow& row : kForm1Fields) {
        if (row.result == nullptr) continue;
        // Result texts are formatted once here with the conventions in force, and Text(Quantity)
        // returns them until the next success.
        results_[row.quantity] = FormatNumber(calculation.results.*row.result, conventions_);
      }
      Assess();
      outcome.calculated = true;
    }
  } catch (const CalcError& error) {
    outcome.error = CalcErrorMessage(error, StageTexts(), conventions_);
    outcome.inputToFix = InputOf(InputToCorrect(error));
  }
  // A failed attempt keeps the last results on screen but marks them stale for CalculationFailed.
  if (!outcome.calculated && calculation_) stale_ = StaleCause::CalculationFailed;
  return outcome;
}

// The feed condition's findings come first: a column that cannot be built at
// the given q says so ahead of what the fit says.
void DesignState::Assess() {
  // Findings and context are rebuilt from scratch. Dropping note_ at the end makes Note build its
  // text again on next use.
  findings_.clear();
  feed_ = DesignContext{.q = FeedCondition(),
                        .rMinAtQ = std::nullopt,
                        .pairOrigin = PairOrigin(),
                        .stagesOnPairCurve = std::nullopt};
  if (feed_.q) {
    if (const auto check =
            CheckFeedCondition(*calculation_, *feed_.q, Equilibrium(), PairCurve())) {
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
    // The counts are apart when they differ by more than kPairCurveTolerance of the stepped count.
    // With tolerance t, N = 13 against 12 stepped is apart when 1 > 12t.
    const bool apart =
        onCurve.nStepped && std::isfinite(n) &&
        std::fabs(n - *onCurve.nStepped) > kPairCurveTolerance * std::fabs(*onCurve.nStepped);
    // An invalid view never raises the warning, even when it pinched.
    if ((apart || pinched) && !onCurve.invalid) {
      findings_.push_back({FindingKind::ShortcutFarFromPairCurve, Severity::Warning, kN | kNFeed});
    }
  }
  // The fit's findings come after the feed and pair-curve ones, keeping the order the note relies
  // on.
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
  // Computed from the current texts, not from the stored calculation, so it reflects edits made
  // since.
  StageCalculation calculation;
  try {
    calculation = ComputeStageCalculation(StageTexts(), conventions_);
  } catch (const CalcError& error) {
    answer.error = CalcErrorMessage(error, StageTexts(), conventions_);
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
      MinimumRefluxAtFeed(calculation.quantities, *q, Equilibrium(), PairCurve());
  // A missing or non-positive minimum, NaN included, is reported against the feed condition.
  if (!rMin || !(*rMin > 0)) {
    answer.error = NoMinimumAtFeedText(calculation, *q, conventions_);
    answer.inputToFix = Input::FeedCondition;
    return answer;
  }
  answer.text = FormatNumber(*rMin, conventions_);
  return answer;
}

const DesignNote& DesignState::Note() const {
  static const DesignNote kNone;
  if (!calculation_) return kNone;
  // Built lazily from the cached findings and context, then reused until Assess or Replace resets
  // it.
  if (!note_) note_ = DescribeCalculation(*calculation_, findings_, conventions_, feed_);
  return *note_;
}

std::string DesignState::ConcernsOf(Quantity result) const {
  std::string concerns;
  // An input quantity has bit 0, so it gathers nothing. Warning texts are joined with a blank line
  // between them.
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
  // Dereferences calculation_, so it must only be called while a calculation exists.
  return ComputeColumnView(*calculation_, FeedCondition(), Equilibrium(), PairCurve());
}

const PairResult& DesignState::Pair() const {
  const StageInputs texts = StageTexts();
  std::string compositions = texts.XD + '\x1f' + texts.XF + '\x1f' + texts.XW;
  std::string key = PairKeyTexts(inputs_);
  // Recomputed when either the pair's own inputs or the three composition texts change. A
  // composition text that cannot be read is cached as a failure carrying its message.
  if (!pair_ || pair_->key != key || pair_->compositions != compositions) {
    const auto x = CompositionsOf(texts, conventions_);
    PairResult result =
        std::holds_alternative<std::string>(x)
            ? PairResult(PairFailure{.field = std::nullopt, .message = std::get<std::string>(x)})
            : ComputePair(PairFormOf(inputs_), std::get<ColumnCompositions>(x), conventions_);
    pair_ = PairCache{std::move(key), std::move(compositions), std::move(result)};
  }
  return pair_->result;
}

std::string DesignState::PairOrigin() const {
  if (!VolatilitiesFromPair()) return {};
  const PairView* view = std::get_if<PairView>(&Pair());
  if (view == nullptr) return {};
  return PairOriginText(*view, PairFormOf(inputs_).liquid, conventions_);
}

const stagecalc::Equilibrium* DesignState::PairCurve() const {
  // None while the volatilities are typed. Fewer than two knots, or a curve Make rejects, is
  // cached as no curve until the pair key changes.
  if (!VolatilitiesFromPair()) return nullptr;
  std::string key = PairKeyTexts(inputs_);
  if (!curve_ || curve_->key != key) {
    std::optional<stagecalc::Equilibrium> curve;
    if (const PairView* view = std::get_if<PairView>(&Pair())) {
      std::vector<Equilibrium::Knot> knots = CurveKnots(*view);
      if (knots.size() >= 2) {
        auto made = Equilibrium::Make(knots);
        if (auto* e = std::get_if<stagecalc::Equilibrium>(&made)) curve = std::move(*e);
      }
    }
    curve_ = CurveCache{std::move(key), std::move(curve)};
  }
  return curve_->curve ? &*curve_->curve : nullptr;
}

}  // namespace stagecalc
