// SPDX-License-Identifier: Apache-2.0
#include "presentation/calc_error_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/assessment.h"
#include "presentation/form1_controls.h"

namespace stagecalc {
namespace {

// Gives the bilingual label that opens every message; the return after the switch covers a value
// outside the four named kinds.
std::string KindName(CalcErrorKind kind) {
  switch (kind) {
    case CalcErrorKind::TypeMismatch:
      return "类型不匹配 (type mismatch)";
    case CalcErrorKind::InvalidArgument:
      return "无效的参数 (invalid argument)";
    case CalcErrorKind::DivisionByZero:
      return "除数为零 (division by zero)";
    case CalcErrorKind::Overflow:
      return "溢出 (overflow)";
  }
  return "计算错误 (calculation error)";
}

// What makes a step of the stage model fail, in the user's terms, and the input
// to correct first.
struct StepFailure {
  // With `kind`, the key FindStepFailure matches an error against.
  ModelStep step;
  CalcErrorKind kind;
  // The input InputToCorrect reports for this failure when the error itself names no input.
  InputText correct;
  // The explanation CalcErrorMessage appends under the kind's label, Chinese first, then English
  // in parentheses.
  std::string_view chinese;
  std::string_view english;
};

using enum CalcErrorKind;
// Member pointers into StageInputs, naming for each table entry the field to correct.
constexpr InputText kAlphaD = &StageInputs::AlphaD;
constexpr InputText kAlphaF = &StageInputs::AlphaF;
constexpr InputText kXD = &StageInputs::XD;
constexpr InputText kXW = &StageInputs::XW;
constexpr InputText kXF = &StageInputs::XF;
constexpr InputText kRRatio = &StageInputs::RRatio;

// Each (step, kind) pair appears once. A pair missing here gets the generic advice to check the
// inputs and no input to correct. The search takes the first match, so a duplicated pair would
// hide its later entry.
const std::array kStepFailures = std::to_array<StepFailure>({
    {ModelStep::ColumnVolatilityProduct, Overflow, kAlphaD, "αd × αw 超出数值范围。",
     "αd × αw is beyond the range of numbers."},
    {ModelStep::ColumnMeanVolatility, InvalidArgument, kAlphaD,
     "αd × αw 为负，无法取平均：αd 与 αw 应同为正数。",
     "αd × αw is negative, so it has no mean: αd and αw must both be positive."},
    {ModelStep::RectifyingMeanVolatility, Overflow, kAlphaF, "αf × αd 超出数值范围。",
     "αf × αd is beyond the range of numbers."},
    {ModelStep::RectifyingMeanVolatility, InvalidArgument, kAlphaF,
     "αf × αd 为负，无法取平均：αf 与 αd 应同为正数。",
     "αf × αd is negative, so it has no mean: αf and αd must both be positive."},
    {ModelStep::ColumnVolatilityLog, InvalidArgument, kAlphaD,
     "αd 或 αw 为 0，平均相对挥发度为 0，无法取对数。",
     "αd or αw is 0, so the mean relative volatility is 0 and has no logarithm."},
    {ModelStep::DistillateRatio, DivisionByZero, kXD, "xd = 1 使 1 − xd 为零，除数为零。",
     "xd = 1 makes 1 − xd zero, and it divides."},
    {ModelStep::SeparationRatio, DivisionByZero, kXW, "xw = 0 使除数为零。",
     "xw = 0 divides by zero."},
    {ModelStep::SeparationRatio, Overflow, kXW,
     "xw 太接近 0（或 xd 太接近 1），分离比超出数值范围。",
     "xw is too close to 0 (or xd to 1): the separation ratio is beyond the range of numbers."},
    {ModelStep::Fenske, InvalidArgument, kXW,
     "分离比 B ≤ 0：xw 与 xd 应在 0 与 1 之间（xw = 1 或 xd = 0 使 B = 0）。",
     "The separation ratio B is not positive: xw and xd must lie between 0 and 1 (xw = 1 or "
     "xd = 0 make B = 0)."},
    {ModelStep::Fenske, DivisionByZero, kAlphaD, "αd × αw = 1 使其对数为零，除数为零。",
     "αd × αw = 1 makes its logarithm zero, and it divides."},
    {ModelStep::GillilandAbscissa, Overflow, kRRatio, "R/Rmin × Rmin（即 R）超出数值范围。",
     "R/Rmin × Rmin (that is, R) is beyond the range of numbers."},
    {ModelStep::GillilandAbscissa, DivisionByZero, kRRatio, "R/Rmin × Rmin = −1 使 R + 1 为零。",
     "R/Rmin × Rmin = −1 makes R + 1 zero."},
    {ModelStep::GillilandOrdinate, DivisionByZero, kRRatio,
     "X 为零，因为 R/Rmin 为 1（或 Rmin 为 0）：R 等于 Rmin。",
     "X is zero because R/Rmin is 1 (or Rmin is 0): R equals Rmin."},
    {ModelStep::GillilandOrdinate, Overflow, kRRatio,
     "X 太小（R/Rmin 太接近 1，或 Rmin 太接近 0），拟合超出数值范围。",
     "X is too small (R/Rmin too close to 1, or Rmin to 0): the fit goes beyond the range of "
     "numbers."},
    // Y finite but so large that 2Y is not: X subnormal, as at step 9.
    {ModelStep::Stages, Overflow, kRRatio,
     "X 太小（R/Rmin 太接近 1，或 Rmin 太接近 0），拟合超出数值范围。",
     "X is too small (R/Rmin too close to 1, or Rmin to 0): the fit goes beyond the range of "
     "numbers."},
    {ModelStep::Stages, DivisionByZero, kRRatio, "R/Rmin 使 X ≈ 0.006，拟合的 Y = 1，除数为零。",
     "R/Rmin puts X near 0.006, where the fit gives Y = 1 and divides by zero."},
    {ModelStep::RectifyingVolatilityLog, InvalidArgument, kAlphaF,
     "αf 为 0，精馏段平均相对挥发度为 0，无法取对数。",
     "αf is 0, so the rectifying section's mean relative volatility is 0 and has no logarithm."},
    {ModelStep::RectifyingSeparationRatio, DivisionByZero, kXF, "xf = 0 使除数为零。",
     "xf = 0 divides by zero."},
    {ModelStep::RectifyingSeparationRatio, Overflow, kXF, "xf 太接近 0，精馏段分离比超出数值范围。",
     "xf is too close to 0: the rectifying section's separation ratio is beyond the range of "
     "numbers."},
    {ModelStep::RectifyingFenske, InvalidArgument, kXF,
     "精馏段分离比 ≤ 0：xf 应在 0 与 1 之间（xf = 1 使其为 0）。",
     "The rectifying section's separation ratio is not positive: xf must lie between 0 and 1 "
     "(xf = 1 makes it 0)."},
    {ModelStep::RectifyingFenske, DivisionByZero, kAlphaF, "αf × αd = 1 使其对数为零，除数为零。",
     "αf × αd = 1 makes its logarithm zero, and it divides."},
});

const StepFailure* FindStepFailure(const CalcError& error) {
  // A linear search over the table; nullptr when the error's step and kind match no entry.
  const auto* found = std::ranges::find_if(kStepFailures, [&](const StepFailure& f) {
    return f.step == error.Step() && f.kind == error.Kind();
  });
  return found == kStepFailures.end() ? nullptr : found;
}

// What a field expects, said to someone whose text is not a number there.
using Hint = NumberHintText;

std::optional<double> ValueOf(std::string_view text, const NumberConventions& conventions) {
  // Only a CalcError from ParseNumber becomes nullopt, so the hints can try candidate texts; any
  // other exception still passes out.
  try {
    return ParseNumber(text, conventions);
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

// The marks people type as a decimal separator, and their ASCII form.
struct TypedMark {
  // `typed` is searched for in the text; `ascii` is compared against a notation's decimal and
  // group separators.
  std::string_view typed;
  std::string_view ascii;
};
// ASCII marks come first, then their fullwidth forms; SeparatorHint tries them in this order and
// stops at the first that gives a hint.
constexpr TypedMark kTypedMarks[] = {{".", "."}, {",", ","}, {"\uFF0E", "."}, {"\uFF0C", ","}};

// Whether a text with one mark between `before` and `after` may be a number
// grouped there ("1,000", "-12.500"): then the mark may have meant grouping.
bool LooksGrouped(std::string_view before, std::string_view after) {
  // One sign is dropped so that "-12.500" checks "12" against "500". It needs 1 to 3 digits
  // without a leading zero before the mark and exactly 3 after, so "0,500" and "1234,567" do not
  // look grouped.
  if (before.starts_with('+') || before.starts_with('-')) before.remove_prefix(1);
  const auto digits = [](std::string_view s) {
    return std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
  };
  return !before.empty() && before.size() <= 3 && before.front() != '0' && digits(before) &&
         after.size() == 3 && digits(after);
}

// The other decimal mark where the locale expects its own: the text with that
// one mark replaced, when it then reads. The notation of ASCII digits comes
// first, as under Arabic locales they are what most keyboards type.
std::optional<Hint> SeparatorHint(std::string_view text, const NumberConventions& conventions) {
  for (const TypedMark& mark : kTypedMarks) {
    const std::size_t at = text.find(mark.typed);
    // Only a mark found exactly once is swapped, so "1,000,000" gets no hint from its commas.
    if (at == std::string_view::npos || text.find(mark.typed, at + 1) != std::string_view::npos) {
      continue;
    }
    // The Latin-digit notation is tried before the locale's own, and the first that reads wins.
    for (const NumberConventions& notation : {conventions.LatinDigits(), conventions}) {
      // A notation whose own decimal separator is this mark offers nothing to swap it for.
      if (notation.decimalSeparator == mark.ascii) continue;
      std::string corrected(text);
      corrected.replace(at, mark.typed.size(), notation.decimalSeparator);
      // The corrected text is checked under the caller's conventions, whichever notation supplied
      // the separator.
      if (!ValueOf(corrected, conventions)) continue;
      const std::string separator(notation.decimalSeparator);
      const std::string typed(mark.ascii);
      Hint hint{"此处的小数点是 \"" + separator + "\"",
                "The decimal separator here is \"" + separator + "\""};
      // When the mark typed is the notation's group separator, the hint says why it was refused.
      const bool groupingMark = typed == notation.groupSeparator;
      if (groupingMark) {
        hint.chinese += "；\"" + typed + "\" 在此用于数字分组，不能作小数点";
        hint.english += ", and \"" + typed + "\" is refused because it groups digits here";
      }
      // A colon, not a full stop, before the number: "0.98." would read as part of it.
      hint.chinese += "：" + corrected;
      hint.english += ": " + corrected;
      // "1.000" under de_DE may be a thousand: offer that reading too.
      std::string ungrouped(text);
      ungrouped.erase(at, mark.typed.size());
      // Worked case under a locale with "," for decimals and "." for grouping: "1.000" becomes
      // "1,000", which reads. Since "1" and "000" look grouped and "1000" reads too, the hint ends
      // "(or 1000, if the "." grouped digits)".
      if (groupingMark && LooksGrouped(text.substr(0, at), text.substr(at + mark.typed.size())) &&
          ValueOf(ungrouped, conventions)) {
        hint.chinese += "（若 \"" + typed + "\" 是分组，则写 " + ungrouped + "）";
        hint.english += " (or " + ungrouped + ", if the \"" + typed + "\" grouped digits)";
      }
      return hint;
    }
  }
  // No single swapped mark made the text read.
  return std::nullopt;
}

// A percentage where a fraction is expected: "98%" is 0.98.
std::optional<Hint> PercentHint(std::string_view text, const NumberConventions& conventions) {
  // The ASCII sign and two other percent signs, each only at the end of the text.
  for (const std::string_view percent : {"%", "\uFF05", "\u066A"}) {
    if (!text.ends_with(percent)) continue;
    const std::string_view number = text.substr(0, text.size() - percent.size());
    // The number is read in Latin digits first, then in the locale's notation, and the fraction is
    // written in the notation that read it: "98%" gives 98, then 0.98.
    for (const NumberConventions& notation : {conventions.LatinDigits(), conventions}) {
      if (const std::optional<double> value = ValueOf(number, notation)) {
        const std::string fraction = FormatNumber(*value / 100, notation);
        return Hint{"请写成小数：" + fraction, "Write the fraction: " + fraction};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

NumberHintText NumberHint(std::string_view text, const NumberConventions& conventions,
                          std::string_view example) {
  // Blanks are trimmed before any hint is tried. A separator hint takes precedence over a percent
  // hint, and the localized example is the fallback.
  text = TrimNumberBlanks(text);
  if (std::optional<Hint> hint = SeparatorHint(text, conventions)) return *hint;
  if (std::optional<Hint> hint = PercentHint(text, conventions)) return *hint;
  const std::string localized = LocalizeNumberText(example, conventions);
  return Hint{"此处应为一个数，例如 " + localized,
              "A number is expected here, for example " + localized};
}

std::string_view CalcFailedTitle() {
  return "计算失败";
}

// There are three cases: the error names an input with a field row, it matches a step in
// kStepFailures, or neither, and then only generic advice follows.
std::string CalcErrorMessage(const CalcError& error, const StageInputs& inputs,
                             const NumberConventions& conventions) {
  std::string message = KindName(error.Kind());
  if (const FieldRow* field = FindFieldRow(error.Input())) {
    const std::string symbol(field->symbol);
    message.append("：").append(symbol);
    // Empty text is tested before the kind, so an empty field is called empty rather than given a
    // number hint.
    if (error.EmptyText()) {
      message.append(" 为空 (").append(symbol).append(" is empty)");
    } else if (error.Kind() == CalcErrorKind::TypeMismatch) {
      // The hint works on the raw text the user typed in that field, reached through the error's
      // member pointer.
      const Hint hint = NumberHint(inputs.*error.Input(), conventions);
      message.append("\n\n").append(hint.chinese).append("\n(").append(hint.english).append(")");
    }
    message.append("\n\n请修改 ").append(symbol).append(" 的数值后再计算。");
    message.append("\n(Correct ").append(symbol).append(" and calculate again.)");
  } else if (const StepFailure* failure = FindStepFailure(error)) {
    message.append("\n\n").append(failure->chinese).append("\n(").append(failure->english);
    message.append(")");
  } else {
    message.append("\n\n请检查输入的数值后再计算。");
    message.append("\n(Check the inputs and calculate again.)");
  }
  return message;
}

// The error's own input wins; otherwise the table's, e.g. a Fenske division by zero points at αd.
InputText InputToCorrect(const CalcError& error) {
  if (error.Input() != nullptr) return error.Input();
  const StepFailure* failure = FindStepFailure(error);
  return failure == nullptr ? nullptr : failure->correct;
}

// q has no StageInputs field, so its message is built here with the type-mismatch label and the
// default example.
std::string FeedConditionErrorMessage(std::string_view text, const NumberConventions& conventions) {
  std::string message = KindName(CalcErrorKind::TypeMismatch);
  message.append("：").append(SymbolOf(Quantity::FeedCondition));
  const Hint hint = NumberHint(text, conventions);
  message.append("\n\n").append(hint.chinese).append("\n(").append(hint.english).append(")");
  message.append(
      "\n\n进料热状态 q 可留空（即由 Rmin 推得）；请修改 q 的数值后再计算。"
      "\n(The feed condition q may be left empty (implied by Rmin); correct q and calculate "
      "again.)");
  return message;
}

std::string_view FeedConditionMissingText() {
  return "先输入进料热状态 q，再由 q 求 Rmin。"
         "\n(Type the feed condition q first; Rmin then follows from it.)";
}

std::string NoMinimumAtFeedText(const StageCalculation& calculation, double q,
                                const NumberConventions& conventions) {
  const std::string feed = FormatNumber(q, conventions);
  // The compositions and volatilities are checked first; only when both hold is the missing
  // minimum blamed on the value of q.
  if (!CompositionsInOrder(calculation.quantities) ||
      !VolatilitiesAboveOne(calculation.quantities)) {
    return "组成或相对挥发度不构成轻组分的分离：无法由 q 求 Rmin。"
           "\n(The compositions or volatilities describe no separation of the light component: "
           "no Rmin follows from q.)";
  }
  return "q = " + feed + " 时平衡线不需要回流（或无法作 McCabe–Thiele 图）：无法由 q 求 Rmin。" +
         "\n(At q = " + feed +
         " the equilibrium needs no reflux, or draws no McCabe–Thiele diagram: no Rmin follows "
         "from q.)";
}

}  // namespace stagecalc
