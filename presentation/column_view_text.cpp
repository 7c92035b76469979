// SPDX-License-Identifier: Apache-2.0
#include "presentation/column_view_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "presentation/chart_text.h"
#include "presentation/design_notes.h"
#include "presentation/table_text.h"
#include "presentation/text_pattern.h"

namespace stagecalc {
namespace {

// Figures read at a glance: q and reflux ratios to three digits, stage counts to four.
constexpr int kRatioDigits = 3;
constexpr int kStageDigits = 4;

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

std::string TableNumber(const std::optional<double>& value, const NumberConventions& conventions) {
  return value ? TableNumber(*value, conventions) : std::string();
}

struct FeedConditionWords {
  bool (*applies)(double q);
  std::string_view name;
};
constexpr std::array kFeedConditions = std::to_array<FeedConditionWords>({
    {[](double q) { return q > 1; }, "过冷液体进料 (subcooled liquid feed)"},
    {[](double q) { return q == 1; }, "饱和液体进料 (saturated liquid feed)"},
    {[](double q) { return q > 0; }, "部分汽化进料 (partly vaporised feed)"},
    {[](double q) { return q == 0; }, "饱和蒸汽进料 (saturated vapour feed)"},
    {[](double) { return true; }, "过热蒸汽进料 (superheated vapour feed)"},
});

// Why the typed Rmin gives the view no feed condition to open at.
struct NoFeedWords {
  NoFeedCondition reason;
  std::string_view chinese, english;
};
constexpr std::array kNoFeedWords = std::to_array<NoFeedWords>({
    {NoFeedCondition::MinimumRefluxNotPositive,
     "输入的 Rmin = {rmin} 在任何进料状态下都无法实现：最小回流比应为正数。",
     "The typed Rmin = {rmin} cannot be built at any feed condition: a minimum reflux ratio is "
     "positive."},
    {NoFeedCondition::PinchIndependentOfFeed,
     "输入的 Rmin = {rmin} 定不出进料状态：它是一处夹紧点（切点或平衡线的折点）的回流，"
     "在一段 q 范围内都不变。",
     "The typed Rmin = {rmin} fixes no feed condition: it is the reflux of a pinch (a tangent, or "
     "a corner of the equilibrium curve) that holds over a range of q."},
});

struct StopWords {
  StaircaseStop stop;
  std::string_view chinese, english;
};
constexpr std::array kStopWords = std::to_array<StopWords>({
    {StaircaseStop::AtOrBelowMinimum,
     "R = {r} 不高于此进料状态的最小回流 {rmin}：在夹紧点板数无限增加，不作逐板图解。",
     "R = {r} is not above the minimum reflux at this feed condition, {rmin}: the stages grow "
     "without bound at the pinch, so there is no staircase."},
    {StaircaseStop::TooManyStages, "需要超过 {cap} 块板：不给出板数。",
     "More than {cap} stages would be needed: no count is given."},
    {StaircaseStop::NoProgress, "某一步未能降低液相组成：不给出板数。",
     "A step did not lower the liquid's composition: no count is given."},
});

}  // namespace

std::string_view FeedConditionName(double q) {
  return std::ranges::find_if(kFeedConditions, [q](const auto& w) { return w.applies(q); })->name;
}

std::string ColumnViewHeading(const ColumnView& view, FeedSource source,
                              const StageCalculation& calculation,
                              const NumberConventions& conventions) {
  if (view.invalid) {
    return Bilingual("无法作 McCabe–Thiele 图：", "No McCabe–Thiele diagram:", {}) + "\n" +
           FindingText(*view.invalid, calculation, conventions);
  }
  const std::string typedRmin = FormatNumber(calculation.quantities.RMin, conventions);
  if (source == FeedSource::ImpliedByRmin && view.implied.q) {
    const Values values = {{"q", Ratio(*view.implied.q, conventions)},
                           {"rmin", typedRmin},
                           {"feed", std::string(FeedConditionName(*view.implied.q))}};
    return Fill("q = {q}，由 Rmin = {rmin} 推得 (implied by Rmin = {rmin}): {feed}", values);
  }

  std::string heading;
  if (!view.implied.q) {
    const auto* why = std::ranges::find(kNoFeedWords, *view.implied.none, &NoFeedWords::reason);
    heading = Bilingual(why->chinese, why->english, {{"rmin", typedRmin}});
  }
  if (view.q && view.minimum) {
    if (!heading.empty()) heading.append("\n");
    heading.append(Fill("q = {q}: {feed}，此进料状态的 Rmin = {rminq} (Rmin at this q)",
                        {{"q", FormatNumber(*view.q, conventions)},
                         {"feed", std::string(FeedConditionName(*view.q))},
                         {"rminq", Ratio(view.minimum->r, conventions)}}));
  } else if (!view.q) {
    heading.append(
        "\n输入一个 q 以查看该进料状态下的逐板图解。"
        "\n(Type a q to see the staircase at that feed condition.)");
  }
  return heading;
}

std::string StaircaseSentence(const ColumnView& view, const NumberConventions& conventions) {
  if (view.invalid || !view.staircase) return {};
  const Staircase& s = *view.staircase;
  if (s.stop == StaircaseStop::ReachedBottoms && s.stages && s.feedStage) {
    return Bilingual(
        "逐板图解：{n} 块理论板（不含再沸器），自塔顶第 {feed} 块板进料。",
        "Stepped: {n} theoretical stages (reboiler excluded), feed on stage {feed} "
        "from the top.",
        {{"n", Stages(*s.stages, conventions)}, {"feed", FormatNumber(*s.feedStage, conventions)}});
  }
  const auto* words = std::ranges::find(kStopWords, s.stop, &StopWords::stop);
  return Bilingual(words->chinese, words->english,
                   {{"r", Ratio(view.r, conventions)},
                    {"rmin", view.minimum ? Ratio(view.minimum->r, conventions) : std::string()},
                    {"cap", FormatNumber(kMaxStaircaseStages, conventions)}});
}

std::string MethodsSpread(const ColumnView& view, const NumberConventions& conventions) {
  const Values values = {{"range", RangeText(Ratio(view.spreadLow, conventions),
                                             Ratio(view.spreadHigh, conventions))}};
  return Fill("各方法的 N 在 {range} 块之间 (the methods span {range} stages)", values);
}

std::vector<MethodRow> MethodRows(const ColumnView& view, const NumberConventions& conventions) {
  const auto stages = [&](const std::optional<double>& n) {
    return n ? Stages(*n, conventions) : std::string();
  };
  const auto whole = [&](const std::optional<double>& n) {
    return n ? FormatNumber(*n, conventions) : std::string();
  };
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
  std::string summary = ColumnViewHeading(view, source, calculation, conventions);
  for (const std::string& part :
       {StaircaseSentence(view, conventions), MethodsSpread(view, conventions)}) {
    if (!part.empty()) summary.append("\n").append(part);
  }
  return summary;
}

std::string ColumnViewTable(const ColumnView& view, const NumberConventions& conventions) {
  const Staircase* stairs = view.staircase ? &*view.staircase : nullptr;
  const auto asDouble = [](const std::optional<int>& n) {
    return n ? std::optional<double>(*n) : std::nullopt;
  };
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

}  // namespace stagecalc
