// SPDX-License-Identifier: Apache-2.0
#include "presentation/column_view_text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "calc/design_sheet.h"
#include "presentation/chart_text.h"
#include "presentation/design_notes.h"
#include "presentation/table_text.h"
#include "presentation/text_pattern.h"

namespace stagecalc {
namespace {

// Figures read at a glance: q and reflux ratios to three digits, stage counts to four.
constexpr int kRatioDigits = 3;
constexpr int kStageDigits = 4;
// A typed q is shown as FormatNumber writes it.
constexpr int kExactDigits = 15;

// Both rounding helpers go through FormatRounded, so the locale's digits and separator come from
// `conventions`.
std::string Ratio(double value, const NumberConventions& conventions) {
  return FormatRounded(value, kRatioDigits, conventions);
}

std::string Stages(double value, const NumberConventions& conventions) {
  return FormatRounded(value, kStageDigits, conventions);
}

// A figure of the copied table, as a spreadsheet of the locale reads it.
std::string TableNumber(double value, const NumberConventions& conventions) {
  return FormatTableNumber(value, conventions);
}

// An absent figure becomes an empty string, which the copied table shows as an empty cell.
std::string TableNumber(const std::optional<double>& value, const NumberConventions& conventions) {
  return value ? TableNumber(*value, conventions) : std::string();
}

// The value as shown at `digits` significant digits, so that a name chosen from it
// never contradicts the number beside it (0.9999999 shown as 1 is a saturated liquid).
double AsShown(double value, int digits) {
  // Formatted with default-constructed NumberConventions rather than the caller's. from_chars
  // below then parses that text.
  const std::string shown = FormatRounded(value, digits, NumberConventions{});
  double parsed = value;
  // from_chars leaves `parsed` unchanged when it cannot read the text, so the unrounded value
  // comes back. For example, 0.9999999 at 3 digits is written "1" and parses to 1.0.
  std::from_chars(shown.data(), shown.data() + shown.size(), parsed);
  return parsed;
}

// A sentence's two languages kept apart, so that they can be passed as Bilingual's two texts with
// one set of {name} values.
struct Words {
  std::string_view chinese, english;
};

// Why the typed Rmin gives the view no feed condition to open at.
Words NoFeedWords(NoFeedCondition reason) {
  // The {rmin} placeholder is filled by ColumnViewHeading with the typed Rmin at full precision.
  switch (reason) {
    case NoFeedCondition::MinimumRefluxNotPositive:
      return {"输入的 Rmin = {rmin} 在任何进料状态下都无法实现：最小回流比应为正数。",
              "The typed Rmin = {rmin} cannot be built at any feed condition: a minimum reflux "
              "ratio is positive."};
    case NoFeedCondition::PinchIndependentOfFeed:
      return {
          "输入的 Rmin = {rmin} 定不出进料状态：它是一处夹紧点（切点或平衡线的折点）的回流，"
          "在一段 q 范围内都不变。",
          "The typed Rmin = {rmin} fixes no feed condition: it is the reflux of a pinch (a "
          "tangent, or a corner of the equilibrium curve) that holds over a range of q."};
  }
  // Reached for any reason not listed in the switch.
  return {"输入的 Rmin = {rmin} 定不出进料状态。",
          "The typed Rmin = {rmin} fixes no feed condition."};
}

// Why a staircase gave no count; ReachedBottoms has its own sentence.
Words StopWords(StaircaseStop stop, MinimumRefluxLimit limit) {
  // `limit` only changes the AtOrBelowMinimum sentence. Every other stop ignores it.
  switch (stop) {
    case StaircaseStop::AtOrBelowMinimum:
      if (limit == MinimumRefluxLimit::StrippingVapour) {
        return {
            "R = {r} 不高于此进料状态的最小回流 {rmin}：提馏段上升蒸汽 V′ 将为零或负值，"
            "不作逐板图解。",
            "R = {r} is not above the minimum reflux at this feed condition, {rmin}: the "
            "stripping section's vapour V′ would be zero or negative, so there is no "
            "staircase."};
      }
      return {"R = {r} 不高于此进料状态的最小回流 {rmin}：在夹紧点板数无限增加，不作逐板图解。",
              "R = {r} is not above the minimum reflux at this feed condition, {rmin}: the stages "
              "grow without bound at the pinch, so there is no staircase."};
    case StaircaseStop::TooManyStages:
      return {"需要超过 {cap} 块板：不给出板数。",
              "More than {cap} stages would be needed: no count is given."};
    case StaircaseStop::NoProgress:
      return {"某一步未能降低液相组成：不给出板数。",
              "A step did not lower the liquid's composition: no count is given."};
    case StaircaseStop::LinesDoNotMeet:
      return {"进料线与精馏段操作线平行（在数值精度内）：两操作线无交点，不作逐板图解。",
              "The feed line runs parallel to the rectifying line (to the precision of numbers): "
              "the operating lines do not meet, so there is no staircase."};
    // ReachedBottoms arrives here only when StaircaseSentence lacks a stage count or a feed stage,
    // so it gets the general sentence below.
    case StaircaseStop::ReachedBottoms:
      break;
  }
  return {"逐板图解未给出板数。", "The staircase gives no count."};
}

// The count and where the feed enters, by where the operating lines meet.
Words SteppedWords(FeedEntry entry) {
  // {n} is the rounded stage count and {feed} the feed stage at full precision, both filled by
  // StaircaseSentence.
  switch (entry) {
    case FeedEntry::BetweenSections:
      return {"逐板图解：{n} 块理论板（不含再沸器），自塔顶第 {feed} 块板进料。",
              "Stepped: {n} theoretical stages (reboiler excluded), feed on stage {feed} from the "
              "top."};
    case FeedEntry::TopStage:
      return {
          "逐板图解：{n} 块理论板（不含再沸器）。两操作线交于 xd 或其上：全塔均为提馏段，"
          "自塔顶第 1 块板进料。",
          "Stepped: {n} theoretical stages (reboiler excluded). The operating lines meet at or "
          "above xd: every stage is stripping, and the feed enters the top stage."};
    case FeedEntry::Reboiler:
      return {
          "逐板图解：{n} 块理论板（不含再沸器）。两操作线交于 xw 或其下：再沸器以上全为精馏段，"
          "进料进入再沸器。",
          "Stepped: {n} theoretical stages (reboiler excluded). The operating lines meet at or "
          "below xw: every stage above the reboiler is rectifying, and the feed enters the "
          "reboiler."};
  }
  // Reached for any FeedEntry not listed in the switch.
  return {"逐板图解：{n} 块理论板（不含再沸器）。",
          "Stepped: {n} theoretical stages (reboiler excluded)."};
}

}  // namespace

std::string_view FeedConditionName(double q) {
  if (q > 1) return "过冷液体进料 (subcooled liquid feed)";
  if (q == 1) return "饱和液体进料 (saturated liquid feed)";
  if (q > 0) return "部分汽化进料 (partly vaporised feed)";
  if (q == 0) return "饱和蒸汽进料 (saturated vapour feed)";
  return "过热蒸汽进料 (superheated vapour feed)";
}

// Rounds before naming: q = 0.99995 at 3 digits shows as 1 and is named saturated liquid, so the
// name agrees with the printed figure.
std::string_view FeedConditionNameAsShown(double q, int digits) {
  return FeedConditionName(AsShown(q, digits));
}

std::string ColumnViewHeading(const ColumnView& view, FeedSource source,
                              const StageCalculation& calculation,
                              const NumberConventions& conventions) {
  // An invalid view ends the heading here. The finding replaces everything, and nothing about q or
  // Rmin is said.
  if (view.invalid) {
    return Bilingual("无法作 McCabe–Thiele 图：", "No McCabe–Thiele diagram:", {}) + "\n" +
           FindingText(*view.invalid, calculation, conventions);
  }
  // The typed Rmin is written in full with FormatNumber, while Rmin values derived at a q use
  // three digits.
  const std::string typedRmin = FormatNumber(calculation.quantities.RMin, conventions);
  // When q comes from Rmin and one was found, this single line is the whole heading. The
  // minimum-at-q and flow-limit notes below are not added.
  if (source == FeedSource::ImpliedByRmin && view.implied.q) {
    const Values values = {
        {"q", Ratio(*view.implied.q, conventions)},
        {"rmin", typedRmin},
        {"feed", std::string(FeedConditionNameAsShown(*view.implied.q, kRatioDigits))}};
    return Fill("q = {q}，由 Rmin = {rmin} 推得 (implied by Rmin = {rmin}): {feed}", values);
  }

  std::string heading;
  // With q typed, the typed Rmin need not fix one: say so only where the view needs it.
  if (!view.implied.q && source == FeedSource::ImpliedByRmin) {
    const Words why =
        NoFeedWords(view.implied.none.value_or(NoFeedCondition::PinchIndependentOfFeed));
    heading = Bilingual(why.chinese, why.english, {{"rmin", typedRmin}});
  }
  // Needs both a q and its minimum. With a q but no minimum, nothing is added for it.
  if (view.q && view.minimum) {
    if (!heading.empty()) heading.append("\n");
    heading.append(Fill("q = {q}: {feed}，此进料状态的 Rmin = {rminq} (Rmin at this q)",
                        {{"q", FormatNumber(*view.q, conventions)},
                         {"feed", std::string(FeedConditionNameAsShown(*view.q, kExactDigits))},
                         {"rminq", Ratio(view.minimum->r, conventions)}}));
    if (view.minimum->limit == MinimumRefluxLimit::StrippingVapour) {
      heading.append("\n").append(Bilingual(
          "此 Rmin 由流量限定：回流更小时提馏段上升蒸汽 V′ 为负（两操作线交于 xw 之下），"
          "而非由平衡线的夹紧点限定。",
          "This Rmin is a limit of the flows, not a pinch on the curve: below it the stripping "
          "section's vapour V′ would be negative (the operating lines would meet below xw).",
          {}));
    }
  } else if (!view.q) {
    heading.append(
        "\n输入一个 q 以查看该进料状态下的逐板图解。"
        "\n(Type a q to see the staircase at that feed condition.)");
  }
  return heading;
}

std::string StaircaseSentence(const ColumnView& view, const NumberConventions& conventions) {
  // An invalid view, or one without a staircase, gives an empty sentence, which ColumnViewSummary
  // then leaves out.
  if (view.invalid || !view.staircase) return {};
  const Staircase& s = *view.staircase;
  // The count sentence needs ReachedBottoms and both counts. Otherwise StopWords explains the
  // stop.
  if (s.stop == StaircaseStop::ReachedBottoms && s.stages && s.feedStage) {
    const Words words = SteppedWords(s.feedEntry);
    return Bilingual(
        words.chinese, words.english,
        {{"n", Stages(*s.stages, conventions)}, {"feed", FormatNumber(*s.feedStage, conventions)}});
  }
  const Words words =
      StopWords(s.stop, view.minimum ? view.minimum->limit : MinimumRefluxLimit::Pinch);
  return Bilingual(words.chinese, words.english,
                   {{"r", Ratio(view.r, conventions)},
                    {"rmin", view.minimum ? Ratio(view.minimum->r, conventions) : std::string()},
                    {"cap", FormatNumber(kMaxStaircaseStages, conventions)}});
}

std::string MethodsSpread(const ColumnView& view, const NumberConventions& conventions) {
  // RangeText keeps "low–high" reading left to right even in right-to-left digits.
  const Values values = {
      {"range", RangeText(Ratio(view.spreadLow, conventions), Ratio(view.spreadHigh, conventions))},
      {"r", Ratio(view.r, conventions)},
      {"ratio", Ratio(view.rRatio, conventions)},
      {"rmin", Ratio(view.rMin, conventions)}};
  std::string text = Fill(
      "各方法的 N 在 {range} 块之间，均在 R = {r} (R/Rmin {ratio} × Rmin {rmin}) 下"
      "\n(the methods span {range} stages, all at R = {r} (R/Rmin {ratio} × Rmin {rmin}))",
      values);
  // The interpolation note applies only when the volatilities come from a compound pair.
  if (view.choice == EquilibriumChoice::FromCompoundPair) {
    text.append(
        "\n本拟合、Eduljee、Molokanov、Kirkbride 与 Fenske 用的是内插的 "
        "αd、αf、αw；逐板图解用物系自身的平衡线"
        "\n(this fit, Eduljee, Molokanov, Kirkbride and Fenske use αd, αf and αw interpolated; "
        "the staircase steps on the pair's own curve)");
  }
  // The pinch note needs a minimum, a valid view, and TypedMinimumBelow holding for the Rmin used
  // against the staircase's own.
  if (view.minimum && TypedMinimumBelow(view.rMin, view.minimum->r) && !view.invalid) {
    text.append("\n").append(Fill(
        "逐板图解的夹紧点要求 Rmin = {pinch}，高于所用的 Rmin {rmin}"
        "\n(the staircase's pinch demands Rmin = {pinch}, above the Rmin {rmin} used)",
        {{"pinch", Ratio(view.minimum->r, conventions)}, {"rmin", Ratio(view.rMin, conventions)}}));
  }
  return text;
}

std::string_view NoCalculationForViewText() {
  return "尚无计算结果：请在主窗口按“计算”。\n(No calculation yet: press 计算 in the main window.)";
}

std::string FeedConditionStatusError(const NumberConventions& conventions) {
  // The example "0.5" is rewritten in the locale's digits and decimal separator, so it can be
  // typed back as shown.
  return Fill("q 应为一个数，例如 {example} (q is a number, for example {example})",
              {{"example", LocalizeNumberText("0.5", conventions)}});
}

std::string MinimumAtFeedStatus(double rMin, const NumberConventions& conventions) {
  // Four significant digits, the same as stage counts.
  return "此 q 的 Rmin (Rmin at this q) = " + FormatRounded(rMin, 4, conventions);
}

std::vector<MethodRow> MethodRows(const ColumnView& view, const NumberConventions& conventions) {
  // Stage counts are rounded to four digits, while feed stages (`whole`) are written in full. An
  // absent figure gives an empty value.
  const auto stages = [&](const std::optional<double>& n) {
    return n ? Stages(*n, conventions) : std::string();
  };
  const auto whole = [&](const std::optional<double>& n) {
    return n ? FormatNumber(*n, conventions) : std::string();
  };
  // Rows are grouped by quantity, in the order the side-by-side table lists them.
  return {
      {"N", "本拟合 (this fit)", stages(view.nThisFit)},
      {"N", "Eduljee", stages(view.nEduljee)},
      {"N", "Molokanov", stages(view.nMolokanov)},
      {"N", "逐板 (stepped)", stages(view.nStepped)},
      {"进料板 (feed stage)", "本拟合 (this fit)", whole(view.feedThisFit)},
      {"进料板 (feed stage)", "Kirkbride", whole(view.feedKirkbride)},
      {"进料板 (feed stage)", "逐板 (stepped)",
       view.feedStepped ? FormatNumber(*view.feedStepped, conventions) : std::string()},
      {"Nmin", "Fenske", stages(view.nMinFenske)},
      {"Nmin", "全回流逐板 (stepped, total reflux)", stages(view.nMinStepped)},
  };
}

std::string ColumnViewSummary(const ColumnView& view, FeedSource source,
                              const StageCalculation& calculation,
                              const NumberConventions& conventions) {
  // The heading always comes first. The staircase sentence and the spread follow, each on its own
  // line, only if non-empty.
  std::string summary = ColumnViewHeading(view, source, calculation, conventions);
  for (const std::string& part :
       {StaircaseSentence(view, conventions), MethodsSpread(view, conventions)}) {
    if (!part.empty()) summary.append("\n").append(part);
  }
  return summary;
}

std::string ColumnViewTable(const ColumnView& view, const NumberConventions& conventions,
                            std::string_view pairOrigin) {
  // Null when there is no staircase. The x/y section then has its header but no points.
  const Staircase* stairs = view.staircase ? &*view.staircase : nullptr;
  // feedStepped is an optional<int>. It is widened here so every row goes through the same
  // TableNumber.
  const auto asDouble = [](const std::optional<int>& n) {
    return n ? std::optional<double>(*n) : std::nullopt;
  };
  // This fixed order is the order of the copied table's first block.
  const std::pair<std::string_view, std::optional<double>> rows[] = {
      {"q", view.q},
      {"Rmin at q", view.minimum ? std::optional(view.minimum->r) : std::nullopt},
      {"R", view.r},
      {"stages stepped", view.nStepped},
      {"feed stage stepped", asDouble(view.feedStepped)},
      {"Nmin stepped", view.nMinStepped},
      {"N this fit", view.nThisFit},
      {"N Eduljee", view.nEduljee},
      {"N Molokanov", view.nMolokanov},
      {"feed stage this fit", view.feedThisFit},
      {"feed stage Kirkbride", view.feedKirkbride},
  };
  std::string table;
  for (const auto& [name, value] : rows) {
    table.append(name).append("\t").append(TableNumber(value, conventions)).append("\n");
  }
  // The design's data sheet below them (R is above), at the view's q.
  const StageQuantities design{.XD = view.separation.xd,
                               .XW = view.separation.xw,
                               .XF = view.separation.xf,
                               .RRatio = view.rRatio,
                               .RMin = view.rMin};
  // The sheet is computed at the view's q, which may be absent. Only the separation, R/Rmin ratio
  // and Rmin are set in `design`.
  for (const SheetRow& row : DesignSheetRows(ComputeDesignSheet(design, view.q))) {
    const bool belowFeed = row.name == "L′/B" || row.name == "V′/B";
    // R is skipped because it already appears above. L′/B and V′/B are skipped when there is no q,
    // since they describe the section below the feed.
    if (row.name == "R" || (belowFeed && !view.q)) continue;
    table.append(row.name).append("\t").append(TableNumber(row.value, conventions)).append("\n");
  }
  // An empty pairOrigin, the default, adds no compound pair line.
  if (!pairOrigin.empty()) table.append("compound pair\t").append(pairOrigin).append("\n");
  // A blank line separates the figures from the staircase's points.
  table.append("\nx\ty\n");
  if (stairs != nullptr) {
    for (const DiagramPoint& p : stairs->points) {
      table.append(TableNumber(p.x, conventions))
          .append("\t")
          .append(TableNumber(p.y, conventions))
          .append("\n");
    }
  }
  return table;
}

std::string_view EquilibriumChoiceName(EquilibriumChoice choice) {
  switch (choice) {
    case EquilibriumChoice::AlongColumn:
      return "α 沿塔线性变化 (α along the column)";
    case EquilibriumChoice::ConstantMean:
      return "恒定 α = √(αd·αw) (constant α, as Fenske)";
    case EquilibriumChoice::FromCompoundPair:
      return "由物系的平衡线 (from the compound pair)";
  }
  // Any choice not listed in the switch gets an empty name.
  return "";
}

}  // namespace stagecalc
