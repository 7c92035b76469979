// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/assessment.h"
#include "calc/column_view.h"
#include "calc/equilibrium.h"
#include "calc/number_text.h"
#include "calc/stage_types.h"
#include "presentation/chart_text.h"
#include "presentation/compound_pair.h"
#include "presentation/design_inputs.h"
#include "presentation/design_notes.h"
#include "presentation/form1_controls.h"

namespace stagecalc {

// The design as every window shows it: every input as the user typed or chose
// it (kDesignInputs), the compound pair's answer for them, the last successful
// calculation and whether it still belongs to the texts, and the undo history.
// The one owner of that state; windows send it commands and then show what it
// holds. It calls nothing back: the main window, which gives every command,
// tells the views afterwards, and each view asks Revision() whether a change
// concerns it.
//
// q is part of the design but not of the three results: an empty q means "the
// q implied by the typed Rmin", and editing q re-assesses the last calculation
// at once instead of making it stale.
class DesignState {
 public:
  // The texts the conventions' views name must outlive the state.
  explicit DesignState(const NumberConventions& conventions);

  using Input = stagecalc::Input;

  // The result of a command that calculates.
  struct Outcome {
    bool calculated = false;
    std::string error;                // why not, in the report's words
    std::optional<Input> inputToFix;  // where the caret goes to correct it
  };

  const NumberConventions& Conventions() const { return conventions_; }
  const DesignInputs& Inputs() const { return inputs_; }
  const std::string& Text(Input input) const { return inputs_.Text(input); }
  // An input's text as typed; a result's as the last calculation wrote it
  // (empty without one).
  const std::string& Text(Quantity quantity) const;
  // The eight inputs of the shortcut.
  StageInputs StageTexts() const;

  // Commands. Each is one step of the undo history, and leaves the history
  // alone where it changes nothing.

  // Typing in a field: edits of one input in a row are one step, as a line
  // edit merges typing, until EndTyping or another command. Results are only
  // written by 计算: after a calculation, an edit of the eight inputs makes the
  // results stale; an edit of q or of the equilibrium re-assesses them. An edit
  // of αd, αf, αw or of the pair ends "volatilities from the pair"; naming a
  // pair the databank holds brings its NRTL set in the same step.
  void Edit(Input input, std::string text);
  void Edit(Quantity quantity, std::string text);
  void EndTyping() { typing_.reset(); }
  void SetEquilibrium(EquilibriumChoice choice);
  EquilibriumChoice Equilibrium() const;
  // The light and heavy compounds exchanged.
  void SwapPair();

  // 计算: the three results, the assessment and the note from the texts.
  Outcome Calculate();
  // "use these volatilities": αd, αf and αw from the pair as one step, the
  // design remembering the pair; then 计算.
  Outcome UseVolatilitiesFromPair();
  // Rmin(q) into Rmin as one step, then 计算; see MinimumRefluxFromFeed.
  Outcome UseMinimumRefluxFromFeed(bool ofView);
  // Every input at once (a file opened, a new design), as one step; then 计算
  // where the texts allow it.
  Outcome Replace(DesignInputs inputs);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // A whole command back or forward; false where there is none.
  bool Undo();
  bool Redo();

  // Counts the changes of each part of the inputs (undo and redo included), so
  // that a view tells whether anything it shows changed.
  unsigned Revision(InputPart part) const;
  // Whether the inputs differ from those last saved or opened.
  bool Modified() const { return inputs_ != saved_; }
  void MarkSaved() { saved_ = inputs_; }

  // Rmin(q), the pinch at the design's q on the equilibrium choice, written as
  // the Rmin field would hold it; or why there is none. Without `ofView`, of the
  // texts as they are ("Rmin ← q" in the main window); with it, the minimum the
  // McCabe–Thiele view shows, of the last calculation, at the design's q or the
  // implied one ("用作 Rmin").
  struct MinimumFromFeed {
    std::optional<std::string> text;
    std::string error;
    std::optional<Input> inputToFix;
  };
  MinimumFromFeed MinimumRefluxFromFeed(bool ofView) const;

  // The feed condition: absent when q is empty; `FeedConditionError` says why a
  // typed q is not a number.
  std::optional<double> FeedCondition() const;
  std::string FeedConditionError() const;

  const std::optional<StageCalculation>& LastCalculation() const { return calculation_; }
  // Counts the successful calculations, so that a view can tell a new one.
  unsigned CalculationCount() const { return calculationCount_; }
  std::optional<StaleCause> Stale() const { return stale_; }
  // The note in words, written when first asked for after an assessment: the
  // update after 计算 computes, the window then says.
  const DesignNote& Note() const;
  const std::vector<Finding>& Findings() const { return findings_; }
  // The warnings that concern one result, each whole, for its tooltip.
  std::string ConcernsOf(Quantity result) const;
  const DesignContext& Feed() const { return feed_; }

  // The compound pair at the design's compositions, computed when first asked
  // for after a change of either: a window that is not shown costs nothing.
  const PairResult& Pair() const;
  // Whether αd, αf and αw are the pair's, and then the line naming it and the
  // pair's own equilibrium curve, which the views may step on
  // (EquilibriumChoice::FromCompoundPair).
  bool VolatilitiesFromPair() const;
  std::string PairOrigin() const;
  const stagecalc::Equilibrium* PairCurve() const;

  // The McCabe–Thiele view of the last calculation at the design's q (or the
  // implied one) on the equilibrium choice. Only with a calculation.
  ColumnView ColumnViewNow() const;

 private:
  // Every change of the inputs goes through here: the revisions, the results'
  // staleness and the assessment follow from what differs.
  void Apply(DesignInputs next, bool newStep);
  void Assess();

  NumberConventions conventions_;
  DesignInputs inputs_;
  DesignInputs saved_;
  std::vector<DesignInputs> undo_, redo_;
  std::optional<Input> typing_;  // the input the last command typed into
  std::array<unsigned, 3> revisions_{};

  std::optional<StageCalculation> calculation_;
  StageInputs calculatedTexts_;  // the eight texts of `calculation_`
  std::optional<StaleCause> stale_;
  unsigned calculationCount_ = 0;
  std::map<Quantity, std::string> results_;  // Nmin, N, N进料 as last written
  std::vector<Finding> findings_;
  DesignContext feed_;
  // The equilibrium the user chose while the volatilities came from a pair.
  EquilibriumChoice choiceWithPair_ = EquilibriumChoice::FromCompoundPair;
  mutable std::optional<DesignNote> note_;

  // Derived from the inputs, kept until they change.
  struct PairCache {
    std::string key;           // the pair's inputs
    std::string compositions;  // xd, xf and xw as typed
    PairResult result;
  };
  mutable std::optional<PairCache> pair_;
  struct CurveCache {
    std::string key;
    std::optional<stagecalc::Equilibrium> curve;
  };
  mutable std::optional<CurveCache> curve_;
};

}  // namespace stagecalc
