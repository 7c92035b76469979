// SPDX-License-Identifier: Apache-2.0
#pragma once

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
#include "presentation/design_notes.h"
#include "presentation/form1_controls.h"

namespace stagecalc {

// The design as every window shows it: the texts the user typed (the eight
// inputs and the feed condition q), the equilibrium the views step on, the last
// successful calculation and whether it still belongs to the texts. The one
// owner of that state; windows send it commands and then show what it holds. It
// calls nothing back: the main window, which gives every command, tells the
// views afterwards.
//
// q is part of the design but not of the three results: an empty q means "the
// q implied by the typed Rmin", and editing q re-assesses the last calculation
// at once instead of making it stale.
class DesignState {
 public:
  // The texts the conventions' views name must outlive the state.
  explicit DesignState(const NumberConventions& conventions);

  // An input, the eight of StageInputs or the feed condition, by its quantity.
  using Input = Quantity;

  // The result of a command that calculates.
  struct Outcome {
    bool calculated = false;
    std::string error;                // why not, in the report's words
    std::optional<Input> inputToFix;  // where the caret goes to correct it
  };

  // An input's text as typed; a result's as the last calculation wrote it
  // (empty without one).
  const std::string& Text(Quantity quantity) const;
  StageInputs Inputs() const { return inputs_; }
  // Records an edit of an input; results are only written by 计算. After a
  // calculation, an edit of the eight inputs makes the results stale; an edit
  // of q re-assesses them.
  void Edit(Input input, std::string text);
  void SetEquilibrium(EquilibriumChoice choice);
  EquilibriumChoice Equilibrium() const { return choice_; }

  // 计算: the three results, the assessment and the note from the texts.
  Outcome Calculate();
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

  // Where αd, αf and αw came from, once "use these volatilities" wrote them, and
  // the pair's own equilibrium curve, which the views may step on
  // (EquilibriumChoice::FromCompoundPair); an edit of any of the three forgets both.
  void SetPairOrigin(std::string origin, std::optional<stagecalc::Equilibrium> curve);
  const std::string& PairOrigin() const { return pairOrigin_; }
  const stagecalc::Equilibrium* PairCurve() const { return pairCurve_ ? &*pairCurve_ : nullptr; }

  // The McCabe–Thiele view of the last calculation at the design's q (or the
  // implied one) on the equilibrium choice. Only with a calculation.
  ColumnView ColumnViewNow() const;

 private:
  void Assess();

  NumberConventions conventions_;
  StageInputs inputs_;
  std::string feedText_;
  EquilibriumChoice choice_ = EquilibriumChoice::AlongColumn;
  std::optional<StageCalculation> calculation_;
  std::optional<StaleCause> stale_;
  unsigned calculationCount_ = 0;
  std::map<Quantity, std::string> results_;  // Nmin, N, N进料 as last written
  std::vector<Finding> findings_;
  DesignContext feed_;
  std::string pairOrigin_;
  std::optional<stagecalc::Equilibrium> pairCurve_;
  // The equilibrium the user chose while the volatilities came from a pair.
  EquilibriumChoice choiceWithPair_ = EquilibriumChoice::FromCompoundPair;
  mutable std::optional<DesignNote> note_;
};

}  // namespace stagecalc
