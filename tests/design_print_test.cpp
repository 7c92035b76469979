// SPDX-License-Identifier: Apache-2.0
#include "presentation/design_print.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "calc/design_sheet.h"
#include "presentation/design_notes.h"
#include "presentation/json.h"

namespace stagecalc {
namespace {

// Starts from the defaults under the given conventions and overrides only αw and αf; αd 2.46 and
// xw 0.0235, which the first test expects, come from those defaults. LocalizeNumberText lets the
// same numbers read "2,11" and "2,3" under a comma locale.
DesignInputs WorkedExample(const NumberConventions& conventions = ".") {
  DesignInputs inputs = DesignInputs::Defaults(conventions);
  inputs.Set(Input::AlphaW, LocalizeNumberText("2.11", conventions));
  inputs.Set(Input::AlphaF, LocalizeNumberText("2.3", conventions));
  return inputs;
}

// The report as a reader gets it: written, then parsed back.
json::Value Printed(const DesignState& state) {
  // Checks the report as text, not as the in-memory value: it is written, then parsed back. Parse
  // returns a variant. If it holds no json::Value, the test records a failure and gets an empty
  // value, so later lookups fail by key.
  auto parsed = json::Parse(json::Write(DesignReport(state)));
  EXPECT_TRUE(std::holds_alternative<json::Value>(parsed));
  return std::holds_alternative<json::Value>(parsed) ? std::get<json::Value>(parsed)
                                                     : json::Value();
}

// kMissing is static so a reference can still be returned when the key is absent. The EXPECT names
// the missing key.
const json::Value& At(const json::Value& value, std::string_view key) {
  static const json::Value kMissing;
  const json::Value* member = value.Find(key);
  EXPECT_NE(member, nullptr) << key;
  return member != nullptr ? *member : kMissing;
}

// Gives nullopt when the member is missing or not a number. Comparing that nullopt with a double
// in EXPECT_EQ then fails instead of reading a wrong value.
std::optional<double> NumberAt(const json::Value& value, std::string_view key) {
  const json::Number* number = At(value, key).AsNumber();
  EXPECT_NE(number, nullptr) << key;
  return number != nullptr ? json::ToDouble(*number) : std::nullopt;
}

// A JSON null is held as std::nullptr_t in the value's variant.
bool IsNull(const json::Value& value) {
  return std::holds_alternative<std::nullptr_t>(value.data);
}

// Takes a pointer so a member that is not a string, where AsString() gives null, counts as not
// containing the text.
bool Contains(const std::string* text, std::string_view part) {
  return text != nullptr && text->find(part) != std::string::npos;
}

// The second worked example, under a comma locale too: every input by its key,
// numbers as their doubles, the results to the bit, the findings and the sheet.
TEST(DesignPrintTest, ACalculatedDesignPrintsEveryInputAndItsResultsToTheBit) {
  // Under both "." and "," the printed numbers must be the same doubles; only the typed text
  // differs by locale.
  for (const NumberConventions& conventions : {NumberConventions("."), NumberConventions(",")}) {
    SCOPED_TRACE(std::string(conventions.decimalSeparator));
    DesignState state(conventions);
    DesignInputs inputs = WorkedExample(conventions);
    inputs.Set(Input::FeedCondition, LocalizeNumberText("1", conventions));
    // ASSERT rather than EXPECT: the checks below read LastCalculation, which needs a finished
    // calculation.
    ASSERT_TRUE(state.Replace(inputs).calculated);
    const json::Value report = Printed(state);

    const json::Value& in = At(report, "inputs");
    ASSERT_NE(in.AsObject(), nullptr);
    // The inputs object keeps the order of kDesignInputs, checked key by key.
    ASSERT_EQ(in.AsObject()->size(), kInputCount);
    for (std::size_t i = 0; i < kInputCount; ++i) {
      EXPECT_EQ((*in.AsObject())[i].first, kDesignInputs[i].key);
    }
    EXPECT_EQ(NumberAt(in, "alpha_d"), 2.46);
    EXPECT_EQ(NumberAt(in, "alpha_w"), 2.11);
    EXPECT_EQ(NumberAt(in, "x_w"), 0.0235);
    EXPECT_EQ(NumberAt(in, "q"), 1.0);
    // These two inputs print as JSON null here rather than as empty strings.
    EXPECT_TRUE(IsNull(At(in, "light")));
    EXPECT_TRUE(IsNull(At(in, "pressure_bottom")));
    EXPECT_EQ(*At(in, "equilibrium").AsString(), "along_column");

    const StageResults& r = state.LastCalculation()->results;
    const json::Value& results = At(report, "results");
    // Exact equality, not a tolerance: the report must carry each result to the bit.
    EXPECT_EQ(NumberAt(results, "n_min"), r.NMin);
    EXPECT_EQ(NumberAt(results, "n"), r.N);
    EXPECT_EQ(NumberAt(results, "n_feed"), r.NFeed);
    EXPECT_EQ(report.Find("error"), nullptr);

    // The typed Rmin lies above Rmin(q = 1): an information, worded as the note
    // words it, in the design's notation.
    const json::Array* findings = At(report, "findings").AsArray();
    ASSERT_NE(findings, nullptr);
    ASSERT_EQ(findings->size(), state.Findings().size());
    ASSERT_FALSE(findings->empty());
    const json::Value& first = findings->front();
    EXPECT_EQ(*At(first, "kind").AsString(), FindingId(state.Findings().front().kind));
    EXPECT_EQ(*At(first, "severity").AsString(), "information");
    EXPECT_EQ(*At(first, "text").AsString(),
              FindingText(state.Findings().front().kind, *state.LastCalculation(), conventions,
                          state.Feed()));

    const json::Value& sheet = At(report, "design_sheet");
    // Recomputed with q = 1.0 to match the FeedCondition set above.
    const DesignSheet expected = ComputeDesignSheet(state.LastCalculation()->quantities, 1.0);
    EXPECT_EQ(NumberAt(sheet, "reflux_ratio"), expected.r);
    EXPECT_EQ(NumberAt(sheet, "vapour_per_bottoms"), expected.boilUp);
    EXPECT_EQ(NumberAt(At(report, "intermediate"), "x"), state.LastCalculation()->quantities.X);
    // No compounds were typed, so the report's pair is null.
    EXPECT_TRUE(IsNull(At(report, "pair")));
  }
}

// Without current results the report says why, and keeps the inputs as typed.
TEST(DesignPrintTest, WithoutCurrentResultsTheReportSaysWhy) {
  // Under "." conventions, "0,44" is not a number. The calculation stops, the error's hint shows
  // 0.44, and the input keeps its typed text as a string.
  DesignState state(".");
  DesignInputs bad = WorkedExample();
  bad.Set(Input::XF, "0,44");
  EXPECT_FALSE(state.Replace(bad).calculated);
  json::Value report = Printed(state);
  EXPECT_TRUE(IsNull(At(report, "results")));
  EXPECT_TRUE(Contains(At(report, "error").AsString(), "0.44")) << "the hint of the message";
  EXPECT_EQ(*At(At(report, "inputs"), "x_f").AsString(), "0,44");
  EXPECT_TRUE(At(report, "findings").AsArray()->empty());
  EXPECT_TRUE(IsNull(At(report, "design_sheet")));

  // Calculated, then edited: the results belong to other inputs.
  ASSERT_TRUE(state.Replace(WorkedExample()).calculated);
  // An edit after a calculation leaves the old results stale, so the report drops them and gives
  // StaleResultsText as the error.
  state.Edit(Input::XF, "0.5");
  report = Printed(state);
  EXPECT_TRUE(IsNull(At(report, "results")));
  EXPECT_EQ(*At(report, "error").AsString(), StaleResultsText());

  // A q that is not a number stops the calculation, and says so.
  DesignInputs badQ = WorkedExample();
  // A non-numeric q fails the whole calculation. The report's error is the same text
  // FeedConditionError gives.
  badQ.Set(Input::FeedCondition, "liquid");
  EXPECT_FALSE(state.Replace(badQ).calculated);
  EXPECT_EQ(*At(Printed(state), "error").AsString(), state.FeedConditionError());
}

TEST(DesignPrintTest, APairPrintsItsCompoundsTemperaturesAndVolatilities) {
  DesignState state(".");
  DesignInputs inputs = WorkedExample();
  inputs.Set(Input::LightCompound, "benzene");
  inputs.Set(Input::HeavyCompound, "toluene");
  ASSERT_TRUE(state.Replace(inputs).calculated);
  // Pair() is a variant. A PairView means both compounds were found and their volatilities
  // computed.
  const PairView* view = std::get_if<PairView>(&state.Pair());
  ASSERT_NE(view, nullptr);
  const json::Value pair = At(Printed(state), "pair");
  EXPECT_EQ(*At(At(pair, "light"), "name").AsString(), "benzene");
  EXPECT_EQ(*At(At(pair, "light"), "cas").AsString(), "71-43-2");
  EXPECT_EQ(*At(At(pair, "heavy"), "cas").AsString(), "108-88-3");
  EXPECT_EQ(NumberAt(pair, "pressure_kpa"), 101.325);
  EXPECT_EQ(*At(pair, "model").AsString(), "ideal");
  // The printed temperatures and α are compared exactly with the view the state holds.
  EXPECT_EQ(NumberAt(pair, "t_top_k"), view->volatilities.distillate.temperature);
  EXPECT_EQ(NumberAt(pair, "alpha_bottom"), view->volatilities.AlphaW());
  // The top boils lower than the bottom, near benzene's and toluene's boiling points.
  EXPECT_LT(*NumberAt(pair, "t_top_k"), *NumberAt(pair, "t_feed_k"));
  EXPECT_LT(*NumberAt(pair, "t_feed_k"), *NumberAt(pair, "t_bottom_k"));
  EXPECT_GT(*NumberAt(pair, "t_top_k"), 353.0);
  EXPECT_LT(*NumberAt(pair, "t_bottom_k"), 384.0);
  EXPECT_TRUE(At(pair, "azeotropes").AsArray()->empty());

  // A compound nobody knows: the pair's own message.
  inputs.Set(Input::HeavyCompound, "unobtainium");
  // Replace's result is ignored here. Only the pair's failure message in the report is checked.
  state.Replace(inputs);
  const json::Value failed = At(Printed(state), "pair");
  EXPECT_TRUE(Contains(At(failed, "error").AsString(), "unobtainium"));
}

// Scripts match on these names: every finding and every sheet row has one of
// its own, in snake case.
TEST(DesignPrintTest, FindingsAndSheetRowsHaveStableNamesOfTheirOwn) {
  // A snake-case name may hold only lowercase letters, underscores and the digits 0 and 1, and
  // must not be empty.
  const auto snakeCase = [](std::string_view name) {
    return !name.empty() &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_01") == std::string_view::npos;
  };
  std::set<std::string_view> ids;
  // This covers every kind only while values run from 0 without gaps and ShortcutFarFromPairCurve
  // stays the last enumerator.
  for (int kind = 0; kind <= int(FindingKind::ShortcutFarFromPairCurve); ++kind) {
    const std::string_view id = FindingId(FindingKind(kind));
    EXPECT_TRUE(snakeCase(id)) << id;
    // insert(...).second is false on a duplicate, so two kinds sharing an id fail.
    EXPECT_TRUE(ids.insert(id).second) << id;
  }
  // With both flows set to 1, DesignSheetRows yields the seven rows counted at the end.
  DesignSheet sheet;
  sheet.liquidPerBottoms = sheet.boilUp = 1;
  std::set<std::string_view> keys;
  for (const SheetRow& row : DesignSheetRows(sheet)) {
    const std::string_view key = DesignSheetKey(row.name);
    EXPECT_TRUE(snakeCase(key)) << row.name;
    EXPECT_TRUE(keys.insert(key).second) << key;
  }
  // Seven distinct keys: one for each row, none shared.
  EXPECT_EQ(keys.size(), 7U);
}

}  // namespace
}  // namespace stagecalc
