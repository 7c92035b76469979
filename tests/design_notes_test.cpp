// SPDX-License-Identifier: Apache-2.0
#include "presentation/design_notes.h"

#include <gtest/gtest.h>

#include "calc/stage_model.h"
#include "worked_example.h"

namespace stagecalc {
namespace {

using testing::With;
using testing::WorkedExample;

DesignNote NoteFor(const StageInputs& inputs, const NumberConventions& conventions = ".") {
  const StageCalculation c = ComputeStageCalculation(inputs, conventions);
  return DescribeCalculation(c, AssessStages(c), conventions);
}

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

TEST(DesignNotesTest, WorkedExampleReadsAsAColumnToBuild) {
  const DesignNote note = NoteFor(WorkedExample());
  EXPECT_FALSE(note.warning);
  EXPECT_EQ(note.markedResults, 0U);
  EXPECT_EQ(note.text,
            "13 块理论板 + 再沸器，自塔顶第 8 块板进料。\n"
            "(13 stages + reboiler, feed on stage 8 from the top.)");
  EXPECT_TRUE(Contains(note.details, "Stages round up"));
  EXPECT_TRUE(Contains(note.details, "X = 0.30928796695"));
  EXPECT_TRUE(Contains(note.details, "Y = 0.37177604958"));
  EXPECT_TRUE(Contains(note.details, "αm = 2.46"));
  // The design sheet, whole: R and the material balance (no q: no flows below the feed).
  EXPECT_TRUE(Contains(note.details, "R = 3.5026"));
  EXPECT_TRUE(Contains(note.details, "D/F = 0.437729900157646"));
  EXPECT_FALSE(Contains(note.details, "V′/B"));
  // With q the boil-up ratio too.
  const StageCalculation c = ComputeStageCalculation(WorkedExample(), ".");
  const DesignNote withQ = DescribeCalculation(
      c, AssessStages(c), ".",
      DesignContext{.q = 0.0, .rMinAtQ = std::nullopt, .pairOrigin = {}, .stagesOnPairCurve = {}});
  EXPECT_TRUE(Contains(withQ.details, "V′/B = 1.72"));
}

TEST(DesignNotesTest, ReflexBelowMinimumWarnsAndMarksTheRefluxResults) {
  const DesignNote note = NoteFor(With(&StageInputs::RRatio, "0.5"));
  EXPECT_TRUE(note.warning);
  EXPECT_EQ(note.markedResults, unsigned(kN | kNFeed));
  EXPECT_TRUE(note.text.starts_with("操作回流比低于最小回流比"));
  EXPECT_TRUE(Contains(note.text, "The operating reflux is below the minimum"));
  EXPECT_FALSE(Contains(note.text, "stages + reboiler"));  // no reading of a column that is not
}

TEST(DesignNotesTest, TheNoteShowsTheFirstWarningAndCountsTheRest) {
  const DesignNote note = NoteFor(With(&StageInputs::RRatio, "0.5", WorkedExample("0.9")));
  EXPECT_TRUE(Contains(note.text, "below the minimum"));
  EXPECT_TRUE(Contains(note.text, "2 more: see the tooltip"));  // α ≤ 1, and αd/αw apart
  // The first warning whole, then the count on one line of its own.
  EXPECT_EQ(note.text,
            FindingText(FindingKind::RefluxBelowMinimum,
                        ComputeStageCalculation(
                            With(&StageInputs::RRatio, "0.5", WorkedExample("0.9")), "."),
                        ".") +
                "\n另有 2 条提示：见工具提示，或点击此处 (2 more: see the tooltip, or "
                "click here)");
  EXPECT_TRUE(Contains(note.details, "αd, αw and αf must exceed 1"));
  EXPECT_TRUE(Contains(note.details, "differ by more than 30 %"));
}

// α 2.5, xd 0.98, xw 0.02, xf 0.45, Rmin 1.2: near the fit's limits its counts
// cannot be, and the note says so and gives Molokanov's N instead.
TEST(DesignNotesTest, ImpossibleCountsOutsideTheFitNameMolokanov) {
  const StageInputs sharp{.AlphaD = "2.5",
                          .AlphaW = "2.5",
                          .AlphaF = "2.5",
                          .XD = "0.98",
                          .XW = "0.02",
                          .XF = "0.45",
                          .RRatio = "2",
                          .RMin = "1.2"};
  const struct {
    const char* ratio;
    double n;          // the fit's count, as the output field shows it
    const char* said;  // Molokanov's N, in the note
  } cases[] = {{"1.0001", -2.19, "N = 2167100.77"}, {"100", 7.20, "N = 7.57022"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    const StageInputs inputs = With(&StageInputs::RRatio, c.ratio, sharp);
    EXPECT_NEAR(ComputeStages(inputs, ".").N, c.n, 0.005);
    EXPECT_NEAR(ComputeStages(inputs, ".").NMin, 7.49, 0.005);
    const DesignNote note = NoteFor(inputs);
    EXPECT_TRUE(note.warning);
    EXPECT_EQ(note.markedResults, unsigned(kN | kNFeed));
    EXPECT_TRUE(Contains(note.text, "不可能成立"));
    EXPECT_TRUE(Contains(note.text, "a count that cannot be"));
    EXPECT_FALSE(Contains(note.text, "extrapolation"));
    EXPECT_TRUE(Contains(note.text, std::string("Molokanov's correlation holds here: ") + c.said))
        << note.text;
  }
  // Where the counts are still possible, the fit is only extrapolated, as before.
  const DesignNote fine = NoteFor(With(&StageInputs::RRatio, "15"));
  EXPECT_TRUE(Contains(fine.text, "N and N进料 are extrapolations"));
  EXPECT_FALSE(Contains(fine.text, "Molokanov"));
}

TEST(DesignNotesTest, NumbersFollowTheLocale) {
  StageInputs outside = With(&StageInputs::RRatio, "1,01");
  for (std::string* text : {&outside.AlphaD, &outside.AlphaW, &outside.AlphaF, &outside.XD,
                            &outside.XW, &outside.XF, &outside.RMin}) {
    std::replace(text->begin(), text->end(), '.', ',');
  }
  const DesignNote note = NoteFor(outside, ",");
  EXPECT_TRUE(Contains(note.text, "0,01 ≤ X < 0,90")) << note.text;
  EXPECT_TRUE(Contains(note.text, "X = 0,00"));
}

TEST(DesignNotesTest, OverlongEditSaysWhy) {
  EXPECT_TRUE(Contains(OverlongEditText("αd", 10000, "."), "αd holds at most 10000 characters"));
}

}  // namespace
}  // namespace stagecalc
