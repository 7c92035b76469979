// SPDX-License-Identifier: Apache-2.0
#include "presentation/design_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "presentation/column_view_text.h"
#include "presentation/compound_pair.h"
#include "tests/worked_example.h"

namespace stagecalc {
namespace {

using Input = DesignState::Input;

// The eight texts typed into their fields, as a user fills the window.
void TypeInto(DesignState& state, const StageInputs& inputs) {
  const std::pair<Input, const std::string*> texts[] = {
      {Input::AlphaD, &inputs.AlphaD}, {Input::AlphaW, &inputs.AlphaW},
      {Input::AlphaF, &inputs.AlphaF}, {Input::XD, &inputs.XD},
      {Input::XW, &inputs.XW},         {Input::XF, &inputs.XF},
      {Input::RRatio, &inputs.RRatio}, {Input::RMin, &inputs.RMin}};
  for (const auto& [input, text] : texts) state.Edit(input, *text);
}

class DesignStateTest : public ::testing::Test {
 protected:
  DesignState state{"."};

  void Type(const StageInputs& inputs) { TypeInto(state, inputs); }

  std::vector<FindingKind> Kinds() const {
    std::vector<FindingKind> kinds;
    for (const Finding& f : state.Findings()) kinds.push_back(f.kind);
    return kinds;
  }
};

// Ethanol/water with the databank's NRTL set, xd 0.85, xf 0.1: Fenske's mean
// of αd and αw gives a count far from the staircase on the pair's own curve,
// and the note says which to trust. The views step on that curve once the
// volatilities came from the pair, and a choice the user makes then holds.
TEST_F(DesignStateTest, TheShortcutFarFromThePairsCurveIsAWarning) {
  Type({.AlphaD = "",
        .AlphaW = "",
        .AlphaF = "",
        .XD = "0.85",
        .XW = "0.01",
        .XF = "0.1",
        .RRatio = "1.3",
        .RMin = "1"});
  // Naming the pair brings the databank's NRTL set.
  state.Edit(Input::LightCompound, "ethanol");
  state.Edit(Input::HeavyCompound, "water");
  EXPECT_EQ(state.Text(Input::LiquidModel), "nrtl");
  ASSERT_TRUE(std::holds_alternative<PairView>(state.Pair()));
  state.UseVolatilitiesFromPair();
  EXPECT_TRUE(state.VolatilitiesFromPair());
  EXPECT_EQ(state.Equilibrium(), EquilibriumChoice::FromCompoundPair);
  EXPECT_NE(state.PairOrigin().find("ethanol"), std::string::npos) << state.PairOrigin();
  state.Edit(Input::FeedCondition, "1");
  const DesignState::MinimumFromFeed minimum = state.MinimumRefluxFromFeed(false);
  ASSERT_TRUE(minimum.text) << minimum.error;
  state.Edit(Input::RMin, *minimum.text);
  ASSERT_TRUE(state.Calculate().calculated);
  const std::vector<FindingKind> kinds = Kinds();
  ASSERT_NE(std::ranges::find(kinds, FindingKind::ShortcutFarFromPairCurve), kinds.end());
  ASSERT_TRUE(state.Feed().stagesOnPairCurve);
  const double shortcut = state.LastCalculation()->results.N;
  EXPECT_GT(*state.Feed().stagesOnPairCurve, 1.1 * shortcut);
  const std::string said = state.ConcernsOf(Quantity::N);
  EXPECT_NE(said.find("trust the staircase"), std::string::npos) << said;
  EXPECT_NE(said.find(FormatRounded(shortcut, 3, ".")), std::string::npos) << said;

  // A choice made while the volatilities are the pair's holds for the next use.
  state.SetEquilibrium(EquilibriumChoice::ConstantMean);
  state.Edit(Input::AlphaD, "3");
  EXPECT_FALSE(state.VolatilitiesFromPair());
  EXPECT_EQ(state.Equilibrium(), EquilibriumChoice::ConstantMean);
  state.UseVolatilitiesFromPair();
  EXPECT_EQ(state.Equilibrium(), EquilibriumChoice::ConstantMean);
}

// The commands one after another, as a user gives them, and what the state
// then holds: the results to the last digit, staleness, the note.
TEST_F(DesignStateTest, CommandsAndTheirOutcomes) {
  Type(testing::WorkedExample());
  EXPECT_FALSE(state.LastCalculation());

  ASSERT_TRUE(state.Calculate().calculated);
  EXPECT_EQ(state.Text(Quantity::N), "12.6607507100019");
  EXPECT_EQ(state.Text(Quantity::NMin), "7.21023472708955");
  EXPECT_EQ(state.Text(Quantity::NFeed), "6.49665826494305");
  EXPECT_FALSE(state.Stale());
  EXPECT_EQ(state.CalculationCount(), 1U);
  // Only 计算 writes a result: an edit of one changes nothing.
  state.Edit(Quantity::N, "12");
  EXPECT_EQ(state.Text(Quantity::N), "12.6607507100019");
  EXPECT_FALSE(state.Stale());

  // An edit of an input: the results stay, stale.
  state.Edit(Input::RRatio, "1.5");
  EXPECT_EQ(state.Stale(), StaleCause::InputsEdited);
  EXPECT_EQ(state.Text(Quantity::N), "12.6607507100019");

  // An edit back and a failure: still the old results, now because it failed.
  state.Edit(Input::RRatio, "1");
  const DesignState::Outcome failed = state.Calculate();
  EXPECT_FALSE(failed.calculated);
  EXPECT_EQ(failed.inputToFix, Input::RRatio);
  EXPECT_NE(failed.error.find("除数为零"), std::string::npos) << failed.error;
  EXPECT_EQ(state.Stale(), StaleCause::CalculationFailed);

  // A q that is not a number is an error like any other field's.
  state.Edit(Input::RRatio, "1.66");
  state.Edit(Input::FeedCondition, "abc");
  const DesignState::Outcome badQ = state.Calculate();
  EXPECT_FALSE(badQ.calculated);
  EXPECT_EQ(badQ.inputToFix, Input::FeedCondition);
  EXPECT_NE(badQ.error.find("q"), std::string::npos);

  // With q = 1 the worked example's Rmin 2.11 is above Rmin(1) = 1.39.
  state.Edit(Input::FeedCondition, "1");
  ASSERT_TRUE(state.Calculate().calculated);
  EXPECT_EQ(Kinds().front(), FindingKind::MinimumRefluxAbovePinch);
  ASSERT_TRUE(state.Feed().rMinAtQ);

  // Rmin from q, read back, is consistent: no finding about q is left.
  const DesignState::MinimumFromFeed minimum = state.MinimumRefluxFromFeed(false);
  ASSERT_TRUE(minimum.text) << minimum.error;
  state.Edit(Input::RMin, *minimum.text);
  EXPECT_EQ(state.Stale(), StaleCause::InputsEdited);
  ASSERT_TRUE(state.Calculate().calculated);
  for (const FindingKind kind : Kinds()) {
    EXPECT_NE(kind, FindingKind::MinimumRefluxAbovePinch);
    EXPECT_NE(kind, FindingKind::MinimumRefluxBelowPinch);
    EXPECT_NE(kind, FindingKind::RefluxNotAboveMinimumAtFeed);
  }
}

// An edit of q after a calculation re-assesses at once; the results stay fresh.
TEST_F(DesignStateTest, EditingQReassessesWithoutMakingResultsStale) {
  Type(testing::WorkedExample());
  ASSERT_TRUE(state.Calculate().calculated);
  EXPECT_FALSE(state.Feed().q);
  state.Edit(Input::FeedCondition, "1");
  EXPECT_FALSE(state.Stale());
  EXPECT_EQ(state.Feed().q, 1.0);
  EXPECT_EQ(Kinds().front(), FindingKind::MinimumRefluxAbovePinch);
  state.Edit(Input::FeedCondition, "");
  EXPECT_FALSE(state.Feed().q);
  EXPECT_TRUE(state.Findings().empty() || Kinds().front() != FindingKind::MinimumRefluxAbovePinch);
}

// The three ways a typed Rmin can disagree with Rmin(q), the first ahead of
// every warning of the fit.
TEST_F(DesignStateTest, TypedMinimumRefluxAgainstTheFeedCondition) {
  const StageInputs infeasible{.AlphaD = "1.2",
                               .AlphaW = "3",
                               .AlphaF = "3",
                               .XD = "0.98",
                               .XW = "0.02",
                               .XF = "0.5",
                               .RRatio = "1.3",
                               .RMin = "1.0"};
  const struct {
    const char* name;
    StageInputs inputs;
    const char* q;
    std::optional<FindingKind> first;
  } cases[] = {
      {"R at or below Rmin(q)", infeasible, "1", FindingKind::RefluxNotAboveMinimumAtFeed},
      {"Rmin below Rmin(q), R above", testing::With(&StageInputs::RRatio, "3", infeasible), "1",
       FindingKind::MinimumRefluxBelowPinch},
      {"Rmin well above Rmin(q)", testing::WorkedExample(), "1",
       FindingKind::MinimumRefluxAbovePinch},
      {"no q, no finding about it", infeasible, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state = DesignState(".");
    Type(c.inputs);
    state.Edit(Input::FeedCondition, c.q);
    ASSERT_TRUE(state.Calculate().calculated);
    if (c.first) {
      ASSERT_FALSE(Kinds().empty());
      EXPECT_EQ(Kinds().front(), *c.first);
      EXPECT_NE(state.Note().details.find("Rmin ← q"), std::string::npos);
    } else {
      for (const FindingKind kind : Kinds())
        EXPECT_NE(kind, FindingKind::RefluxNotAboveMinimumAtFeed);
    }
  }
  // The infeasible design made consistent: Rmin(1) ≈ 1.7 (the McCabe–Thiele view's figure).
  const DesignState::MinimumFromFeed minimum = state.MinimumRefluxFromFeed(true);
  ASSERT_TRUE(minimum.text);
}

TEST_F(DesignStateTest, MinimumFromFeedNeedsAQUnlessTheViewsImpliedOneWillDo) {
  Type(testing::WorkedExample());
  // The main window's command: of the texts as they are, and only with a q.
  const DesignState::MinimumFromFeed none = state.MinimumRefluxFromFeed(false);
  EXPECT_FALSE(none.text);
  EXPECT_EQ(none.inputToFix, Input::FeedCondition);
  // The view's: what it shows, so only once there is a calculation; at the
  // implied q, the typed Rmin again.
  EXPECT_FALSE(state.MinimumRefluxFromFeed(true).text);
  ASSERT_TRUE(state.Calculate().calculated);
  const DesignState::MinimumFromFeed implied = state.MinimumRefluxFromFeed(true);
  ASSERT_TRUE(implied.text);
  EXPECT_EQ(implied.text->substr(0, 4), "2.11");
  // An edit that spoils the texts leaves the view's figure as it was.
  state.Edit(Input::XD, "abc");
  EXPECT_EQ(state.MinimumRefluxFromFeed(true).text, implied.text);
}

// "Rmin ← q" at a saturated feed, then q emptied: the q the new Rmin implies is
// that feed exactly, and is named as such, on the worked example and on a hard
// split.
TEST(DesignStateRoundTripTest, MinimumFromASaturatedFeedImpliesThatFeed) {
  const StageInputs hardSplit{.AlphaD = "1.15",
                              .AlphaW = "1.15",
                              .AlphaF = "1.15",
                              .XD = "0.99",
                              .XW = "0.01",
                              .XF = "0.5",
                              .RRatio = "1.3",
                              .RMin = "10"};
  const struct {
    const char* name;
    StageInputs inputs;
    const char* q;
    double implied;
    const char* feed;
  } cases[] = {
      {"worked example, saturated liquid", testing::WorkedExample(), "1", 1.0,
       "饱和液体进料 (saturated liquid feed)"},
      {"worked example, saturated vapour", testing::WorkedExample(), "0", 0.0,
       "饱和蒸汽进料 (saturated vapour feed)"},
      {"hard split, saturated liquid", hardSplit, "1", 1.0, "饱和液体进料 (saturated liquid feed)"},
      {"hard split, saturated vapour", hardSplit, "0", 0.0, "饱和蒸汽进料 (saturated vapour feed)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DesignState state(".");
    TypeInto(state, c.inputs);
    state.Edit(DesignState::Input::FeedCondition, c.q);
    const DesignState::MinimumFromFeed minimum = state.MinimumRefluxFromFeed(false);
    ASSERT_TRUE(minimum.text) << minimum.error;
    state.Edit(DesignState::Input::RMin, *minimum.text);
    state.Edit(DesignState::Input::FeedCondition, "");
    ASSERT_TRUE(state.Calculate().calculated);
    const ColumnView view = state.ColumnViewNow();
    ASSERT_TRUE(view.implied.q);
    EXPECT_EQ(*view.implied.q, c.implied);
    const std::string heading =
        ColumnViewHeading(view, FeedSource::ImpliedByRmin, *state.LastCalculation(), ".");
    EXPECT_NE(heading.find(c.feed), std::string::npos) << heading;
    EXPECT_NE(ColumnViewTable(view, ".").find(std::string("q\t") + c.q + "\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace stagecalc

namespace stagecalc {
namespace {

// Each command is one step of the history: one Undo gives back the inputs from
// before it, one Redo those after it, whatever the command touched.
TEST(DesignStateUndoTest, EachCommandIsOneStep) {
  struct Case {
    const char* name;
    void (*prepare)(DesignState&);
    void (*command)(DesignState&);
  };
  const auto pair = [](DesignState& s) {
    s.Edit(Input::AlphaW, "2.2");
    s.Edit(Input::AlphaF, "2.3");
    s.Edit(Input::LightCompound, "benzene");
    s.Edit(Input::HeavyCompound, "toluene");
    s.Edit(Input::FeedCondition, "1");
    ASSERT_TRUE(s.Calculate().calculated);
  };
  const Case cases[] = {
      {"typing merges", [](DesignState&) {},
       [](DesignState& s) {
         for (const char* typed : {"0", "0.", "0.9", "0.95"}) s.Edit(Input::XD, typed);
       }},
      {"use these volatilities", pair, [](DesignState& s) { s.UseVolatilitiesFromPair(); }},
      {"Rmin from q", pair, [](DesignState& s) { s.UseMinimumRefluxFromFeed(false); }},
      {"Rmin from the view", pair, [](DesignState& s) { s.UseMinimumRefluxFromFeed(true); }},
      {"a file opened", [](DesignState&) {},
       [](DesignState& s) {
         DesignInputs opened = DesignInputs::Defaults(".");
         opened.Set(Input::XF, "0.5");
         opened.Set(Input::LightCompound, "methanol");
         s.Replace(opened);
       }},
      {"swap", pair, [](DesignState& s) { s.SwapPair(); }},
      {"equilibrium", [](DesignState&) {},
       [](DesignState& s) { s.SetEquilibrium(EquilibriumChoice::ConstantMean); }},
      // The databank's set arrives with the name that calls for it.
      {"a databank pair named", [](DesignState& s) { s.Edit(Input::LightCompound, "ethanol"); },
       [](DesignState& s) { s.Edit(Input::HeavyCompound, "water"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignState state(".");
    c.prepare(state);
    state.EndTyping();
    const DesignInputs before = state.Inputs();
    c.command(state);
    const DesignInputs after = state.Inputs();
    ASSERT_NE(after, before);
    ASSERT_TRUE(state.Undo());
    EXPECT_EQ(state.Inputs(), before);
    ASSERT_TRUE(state.Redo());
    EXPECT_EQ(state.Inputs(), after);
    EXPECT_FALSE(state.CanRedo());
  }
}

// Undo back to the texts of the last calculation makes its results current
// again; a new edit after an undo drops what could be redone.
TEST(DesignStateUndoTest, ResultsFollowTheTextsTheyBelongTo) {
  DesignState state(".");
  state.Edit(Input::AlphaW, "2.2");
  state.Edit(Input::AlphaF, "2.3");
  ASSERT_TRUE(state.Calculate().calculated);
  state.Edit(Input::XD, "0.9");
  EXPECT_EQ(state.Stale(), StaleCause::InputsEdited);
  ASSERT_TRUE(state.Undo());
  EXPECT_FALSE(state.Stale());
  state.Edit(Input::XF, "0.5");
  EXPECT_FALSE(state.CanRedo());
}

// A view learns from the revisions whether a change concerns it, and the file
// whether there is anything unsaved.
TEST(DesignStateUndoTest, RevisionsAndTheUnsavedMark) {
  DesignState state(".");
  EXPECT_FALSE(state.Modified());
  const unsigned stages = state.Revision(InputPart::Stages);
  const unsigned pair = state.Revision(InputPart::Pair);
  state.Edit(Input::Pressure, "200");
  EXPECT_EQ(state.Revision(InputPart::Stages), stages);
  EXPECT_EQ(state.Revision(InputPart::Pair), pair + 1);
  state.Edit(Input::XD, "0.9");
  EXPECT_EQ(state.Revision(InputPart::Stages), stages + 1);
  EXPECT_TRUE(state.Modified());
  state.MarkSaved();
  EXPECT_FALSE(state.Modified());
  state.Undo();
  EXPECT_TRUE(state.Modified());
  state.Redo();
  EXPECT_FALSE(state.Modified());
}

}  // namespace
}  // namespace stagecalc
