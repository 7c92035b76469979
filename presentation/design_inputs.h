// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "presentation/form1_controls.h"

namespace stagecalc {

// Every input of a design, each as the user typed or chose it. The design
// holds them as texts; a design file, the report, `--print` and `--batch` name
// them by the keys of kDesignInputs.
enum class Input {
  AlphaD,
  AlphaW,
  AlphaF,
  XD,
  XW,
  XF,
  RRatio,
  RMin,
  FeedCondition,
  Equilibrium,
  // Whether αd, αf and αw are the pair's below, as "use these volatilities"
  // wrote them: an edit of any of the three, or of the pair, ends that.
  VolatilitySource,
  LightCompound,
  HeavyCompound,
  Pressure,
  BottomPressure,
  PressureUnit,
  LiquidModel,
  NrtlA12,
  NrtlA21,
  NrtlB12,
  NrtlB21,
  NrtlAlpha,
  MeasuredTable,
};

// What an input belongs to, so that a view can tell whether a change concerns it.
enum class InputPart {
  Stages,       // the eight inputs and q
  Equilibrium,  // the curve the views step on
  Pair,         // the compound pair and where the volatilities came from
};

enum class InputKind {
  Number,    // a number in the locale's notation (or, until corrected, any text)
  Choice,    // one of the row's tokens
  Compound,  // a compound's name, synonym, formula or CAS number; saved by CAS number
  Text,      // kept as typed (the pasted x–y table)
};

// The values a number may hold in a file. The calculation says what is wrong
// with a typed value; a file only refuses what no design holds.
struct NumberRange {
  double low, high;
  bool lowIncluded, highIncluded;
};
inline constexpr NumberRange kAnyNumber{-1.7976931348623157e308, 1.7976931348623157e308, true,
                                        true};
inline constexpr NumberRange kPositive{0, 1.7976931348623157e308, false, true};
inline constexpr NumberRange kNotNegative{0, 1.7976931348623157e308, true, true};
inline constexpr NumberRange kFraction{0, 1, true, true};

inline constexpr std::array<std::string_view, 3> kEquilibriumTokens{"along_column", "constant_mean",
                                                                    "compound_pair"};
inline constexpr std::array<std::string_view, 2> kVolatilitySourceTokens{"typed", "compound_pair"};
// As PressureUnits() offers them.
inline constexpr std::array<std::string_view, 5> kPressureUnitTokens{"kPa", "bar", "atm", "mmHg",
                                                                     "MPa"};
inline constexpr std::array<std::string_view, 3> kLiquidModelTokens{"ideal", "nrtl", "measured"};

struct InputRow {
  Input input;
  std::string_view key;  // the name in a file, in `--print` and in a batch's header
  InputPart part;
  InputKind kind;
  std::string_view initial;                   // a new design's: C notation, a token, or empty
  std::optional<Quantity> quantity;           // the main window's field, if it has one
  std::span<const std::string_view> choices;  // a Choice's tokens
  NumberRange range = kAnyNumber;             // a Number's
};

// One row per input: a new input is a row here and the code that reads it.
inline constexpr std::array<InputRow, 23> kDesignInputs{{
    // clang-format off
    {Input::AlphaD, "alpha_d", InputPart::Stages, InputKind::Number, "2.46", Quantity::AlphaD, {}, kPositive},
    {Input::AlphaW, "alpha_w", InputPart::Stages, InputKind::Number, "", Quantity::AlphaW, {}, kPositive},
    {Input::AlphaF, "alpha_f", InputPart::Stages, InputKind::Number, "", Quantity::AlphaF, {}, kPositive},
    {Input::XD, "x_d", InputPart::Stages, InputKind::Number, "0.975", Quantity::XD, {}, kFraction},
    {Input::XW, "x_w", InputPart::Stages, InputKind::Number, "0.0235", Quantity::XW, {}, kFraction},
    {Input::XF, "x_f", InputPart::Stages, InputKind::Number, "0.44", Quantity::XF, {}, kFraction},
    {Input::RRatio, "r_ratio", InputPart::Stages, InputKind::Number, "1.66", Quantity::RRatio, {}, kPositive},
    {Input::RMin, "r_min", InputPart::Stages, InputKind::Number, "2.11", Quantity::RMin, {}, kNotNegative},
    {Input::FeedCondition, "q", InputPart::Stages, InputKind::Number, "", Quantity::FeedCondition, {}, kAnyNumber},
    {Input::Equilibrium, "equilibrium", InputPart::Equilibrium, InputKind::Choice, "along_column", std::nullopt, kEquilibriumTokens},
    {Input::VolatilitySource, "volatilities_from", InputPart::Pair, InputKind::Choice, "typed", std::nullopt, kVolatilitySourceTokens},
    {Input::LightCompound, "light", InputPart::Pair, InputKind::Compound, "", std::nullopt, {}},
    {Input::HeavyCompound, "heavy", InputPart::Pair, InputKind::Compound, "", std::nullopt, {}},
    {Input::Pressure, "pressure", InputPart::Pair, InputKind::Number, "101.325", std::nullopt, {}, kPositive},
    {Input::BottomPressure, "pressure_bottom", InputPart::Pair, InputKind::Number, "", std::nullopt, {}, kPositive},
    {Input::PressureUnit, "pressure_unit", InputPart::Pair, InputKind::Choice, "kPa", std::nullopt, kPressureUnitTokens},
    {Input::LiquidModel, "liquid_model", InputPart::Pair, InputKind::Choice, "ideal", std::nullopt, kLiquidModelTokens},
    {Input::NrtlA12, "nrtl_a12", InputPart::Pair, InputKind::Number, "", std::nullopt, {}},
    {Input::NrtlA21, "nrtl_a21", InputPart::Pair, InputKind::Number, "", std::nullopt, {}},
    {Input::NrtlB12, "nrtl_b12", InputPart::Pair, InputKind::Number, "", std::nullopt, {}},
    {Input::NrtlB21, "nrtl_b21", InputPart::Pair, InputKind::Number, "", std::nullopt, {}},
    {Input::NrtlAlpha, "nrtl_alpha", InputPart::Pair, InputKind::Number, "0.3", std::nullopt, {}, kPositive},
    {Input::MeasuredTable, "measured_table", InputPart::Pair, InputKind::Text, "", std::nullopt, {}},
    // clang-format on
}};
inline constexpr std::size_t kInputCount = kDesignInputs.size();

constexpr std::size_t IndexOf(Input input) {
  return static_cast<std::size_t>(input);
}
constexpr const InputRow& RowOf(Input input) {
  return kDesignInputs[IndexOf(input)];
}
// The row saved under `key`; nullptr for none.
constexpr const InputRow* FindInputRow(std::string_view key) {
  const auto* row = std::ranges::find(kDesignInputs, key, &InputRow::key);
  return row == kDesignInputs.end() ? nullptr : row;
}
// The input behind a main-window field; nullopt for a result.
constexpr std::optional<Input> InputOfQuantity(Quantity quantity) {
  const auto* row = std::ranges::find(kDesignInputs, std::optional(quantity), &InputRow::quantity);
  return row == kDesignInputs.end() ? std::nullopt : std::optional(row->input);
}
// A Choice's token's place among its row's tokens; nullopt for none.
inline std::optional<std::size_t> ChoiceIndex(Input input, std::string_view token) {
  const auto choices = RowOf(input).choices;
  const auto found = std::ranges::find(choices, token);
  return found == choices.end() ? std::nullopt
                                : std::optional(std::size_t(found - choices.begin()));
}

// The rows stand in the order of the enum, so that a row is found by its input.
static_assert([] {
  for (std::size_t i = 0; i < kInputCount; ++i) {
    if (IndexOf(kDesignInputs[i].input) != i) return false;
    if ((kDesignInputs[i].kind == InputKind::Choice) != !kDesignInputs[i].choices.empty()) {
      return false;
    }
  }
  return true;
}());

// The main window's fields start with these texts (its control table names
// them too, for the window's first frame).
static_assert(std::ranges::all_of(kForm1Fields, [](const FieldRow& row) {
  const auto input = InputOfQuantity(row.quantity);
  return row.input == nullptr || (input && RowOf(*input).initial == row.text);
}));

// Every input's text: numbers in the locale's notation as typed, choices as
// their tokens, compounds as typed in their fields.
class DesignInputs {
 public:
  // A new design: the rows' initial texts, numbers in the locale's notation.
  static DesignInputs Defaults(const NumberConventions& conventions);

  const std::string& Text(Input input) const { return texts_[IndexOf(input)]; }
  void Set(Input input, std::string text) { texts_[IndexOf(input)] = std::move(text); }
  bool operator==(const DesignInputs&) const = default;

 private:
  std::array<std::string, kInputCount> texts_;
};

inline DesignInputs DesignInputs::Defaults(const NumberConventions& conventions) {
  DesignInputs inputs;
  for (const InputRow& row : kDesignInputs) {
    const bool number = row.kind == InputKind::Number && !row.initial.empty();
    inputs.Set(row.input,
               number ? LocalizeNumberText(row.initial, conventions) : std::string(row.initial));
  }
  return inputs;
}

}  // namespace stagecalc
