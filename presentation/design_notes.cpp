// SPDX-License-Identifier: Apache-2.0
#include "presentation/design_notes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "calc/design_sheet.h"
#include "calc/shortcut_methods.h"
#include "presentation/text_pattern.h"

namespace stagecalc {
namespace {

// A finding's two wordings, passed together to Bilingual so that the Chinese and the English
// sentences carry the same filled-in figures.
struct FindingWords {
  std::string_view chinese;
  std::string_view english;
};

// {X}, {low} and {high} stand for numbers written in the locale's notation.
FindingWords FindingWordsOf(FindingKind kind) {
  // Each named kind returns from its own case. Marks in braces are filled by FindingText, and only
  // the marks a wording names are ever computed.
  switch (kind) {
    case FindingKind::RefluxBelowMinimum:
      return {"操作回流比低于最小回流比（R/Rmin < 1）：此回流下无法实现该分离，N 与 N进料 无意义。",
              "The operating reflux is below the minimum (R/Rmin < 1): the separation cannot be "
              "made at it, and N and N进料 mean nothing."};
    case FindingKind::MinimumRefluxNotPositive:
      return {"最小回流比应为正数（此处 Rmin ≤ 0）：N 与 N进料 无意义。",
              "A minimum reflux ratio is positive (here Rmin ≤ 0): N and N进料 mean nothing."};
    case FindingKind::OutsideFitRange:
      return {
          "X = {X}，超出 Gilliland 拟合的适用范围 {low} ≤ X < {high}：N 与 N进料 为外推值。",
          "X = {X} is outside the range the Gilliland fit was made for, {low} ≤ X < {high}: N and "
          "N进料 are extrapolations."};
    case FindingKind::CompositionsOutOfOrder:
      return {
          "组成应满足 0 < xw < xf < xd < 1，否则不是轻组分的分离：结果无意义。",
          "The compositions do not go 0 < xw < xf < xd < 1, so they describe no separation of the "
          "light component: the results mean nothing."};
    case FindingKind::VolatilityNotAboveOne:
      return {"αd、αw、αf 应大于 1（轻组分应更易挥发）：Fenske 板数无意义。",
              "αd, αw and αf must exceed 1 (the light component is the more volatile): the Fenske "
              "count "
              "means nothing."};
    case FindingKind::StageCountsInconsistent:
      return {"板数为负或顺序不合理（应有 0 ≤ Nmin ≤ N，0 ≤ N进料 ≤ N）：结果无意义。",
              "The stage counts are negative or out of order (0 ≤ Nmin ≤ N and 0 ≤ N进料 ≤ N "
              "expected): "
              "the results mean nothing."};
    case FindingKind::VolatilitiesDiffer:
      return {
          "αd 与 αw 相差超过 30 %：以其几何平均值计算的 Fenske 板数只是粗略估计。",
          "αd and αw differ by more than 30 %: Fenske with their geometric mean is only a rough "
          "estimate."};
    // {molokanov} occurs only in this kind's words, and FindingText fills it only for this kind.
    case FindingKind::ImpossibleOutsideFitRange:
      return {
          "X = {X}，超出 Gilliland 拟合的适用范围 {low} ≤ X < {high}，拟合给出的板数不可能成立"
          "（N 或 N进料 为负，N < Nmin 或 N进料 > N）。此处应采用 Molokanov 关联式：N = "
          "{molokanov}。",
          "X = {X} is outside the range the Gilliland fit was made for, {low} ≤ X < {high}, and "
          "the "
          "fit gives a count that cannot be (N or N进料 negative, N < Nmin or N进料 > N). "
          "Molokanov's "
          "correlation holds here: N = {molokanov}."};
    case FindingKind::EquilibriumNotRising:
      return {"α 随 x 下降过快，平衡曲线 y(x) 在 [0, 1] 上不单调上升：无法逐板图解。",
              "α falls so fast with x that the equilibrium curve y(x) does not rise on [0, 1]: no "
              "stage-by-stage construction is possible."};
    case FindingKind::ReboilerAloneSeparates:
      return {
          "Nmin = {nmin}，介于 −1 与 0 之间：全回流时仅再沸器一块平衡级就已超额完成此分离，"
          "塔内无需理论板。",
          "Nmin = {nmin}, between −1 and 0: at total reflux the reboiler alone, one "
          "equilibrium stage, already does more than this separation asks; the column needs "
          "no stage above it."};
    case FindingKind::RefluxNotAboveMinimumAtFeed:
      return {
          "在进料状态 q = {q} 下无法建成此塔：R = {r} 不高于此 q 的最小回流 Rmin(q) = {rminq}"
          "（输入的 Rmin = {rmin}）。",
          "No column can be built at the feed condition q = {q}: R = {r} is not above the "
          "minimum reflux at this q, Rmin(q) = {rminq} (Rmin typed: {rmin}). "};
    case FindingKind::MinimumRefluxBelowPinch:
      return {
          "输入的 Rmin = {rmin} 低于平衡线在 q = {q} 时允许的最小回流 Rmin(q) = {rminq}："
          "结果所用的最小回流过低。",
          "The typed Rmin = {rmin} is below the minimum reflux the equilibrium allows at "
          "q = {q}, Rmin(q) = {rminq}: the results use too low a minimum reflux. "};
    case FindingKind::ShortcutFarFromPairCurve:
      // The Chinese words name {steppedzh} and the English {stepped}, so each language gets the
      // stepped count with its own unit word (块 or stages). FindingText adds both values for this
      // kind.
      return {
          "捷算法给出 N = {n}，而在物系自身的平衡线上按同一 R 逐板需 {steppedzh}："
          "以逐板结果为准——α 沿塔变化如此之大，Fenske 的几何平均 α 跟不上这条平衡线。",
          "The shortcut gives N = {n}, but stepping on the pair's own curve at the same R "
          "needs {stepped}: trust the staircase (McCabe–Thiele view, Ctrl+M). α varies too "
          "much along this column for Fenske's mean α to follow the curve."};
    case FindingKind::MinimumRefluxAbovePinch:
      return {
          "输入的 Rmin = {rmin} 比 q = {q} 时的最小回流 Rmin(q) = {rminq} 高出 1 % 以上。"
          "",
          "The typed Rmin = {rmin} is more than 1 % above the minimum reflux at q = {q}, "
          "Rmin(q) = {rminq}. "};
  }
  // Reached only for a FindingKind value that none of the cases names.
  return {"设计提示。", "A design note."};
}

// {stages} and {feed} are filled by PracticalReadingText from ReadPractically's stage and
// feed-stage counts.
constexpr std::string_view kReadingChinese =
    "{stages} 块理论板 + 再沸器，自塔顶第 {feed} 块板进料。";
constexpr std::string_view kReadingEnglish =
    "{stages} stages + reboiler, feed on stage {feed} from the top.";
// Only the details hold this, right after the practical reading, and only when there is no
// warning.
constexpr std::string_view kConvention =
    "板数向上取整：⌈N⌉ 块理论板，另加再沸器；精馏段 ⌈N进料⌉ 块，进料在第 ⌈N进料⌉ + 1 块。"
    "\n(Stages round up: ⌈N⌉ theoretical stages plus the reboiler; the rectifying section holds "
    "⌈N进料⌉ stages, so the feed enters on stage ⌈N进料⌉ + 1 from the top.)";
// One line, so that the first warning keeps the room to show whole.
constexpr std::string_view kMore =
    "另有 {count} 条提示：见工具提示，或点击此处 ({count} more: see the tooltip, or click here)";

// Lists αm, α1, X and Y under one heading, each on its own line in the unrounded form that
// FormatNumber gives.
std::string Quantities(const StageQuantities& q, const NumberConventions& conventions) {
  const std::pair<std::string_view, double> shown[] = {
      {"αm", q.AlphaM}, {"α1", q.Alpha1}, {"X", q.X}, {"Y", q.Y}};
  std::string text = "中间量 (intermediate quantities):";
  for (const auto& [symbol, value] : shown) {
    text.append("\n").append(symbol).append(" = ").append(FormatNumber(value, conventions));
  }
  return text;
}

// The data sheet's flows, to 15 digits.
std::string SheetText(const StageQuantities& quantities, std::optional<double> q,
                      const NumberConventions& conventions) {
  // DesignSheetRows has already turned absent and non-finite flows into nullopt. Those rows are
  // skipped, so with no usable flow the text is the heading alone.
  std::string text = "设计数据 (design data):";
  for (const SheetRow& row : DesignSheetRows(ComputeDesignSheet(quantities, q))) {
    if (!row.value) continue;
    text.append("\n").append(row.name).append(" = ").append(FormatNumber(*row.value, conventions));
  }
  return text;
}

// The names of the {name} marks in a finding's words.
std::vector<std::string_view> MarksOf(const FindingWords& words) {
  // Scans both wordings, so a mark used in both appears twice, which is harmless for the
  // membership test in FindingText. For "X = {X}", open is 4 and close is 6, giving "X". A '{'
  // with no later '}' ends the scan of that wording.
  std::vector<std::string_view> marks;
  for (const std::string_view text : {words.chinese, words.english}) {
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
      const std::size_t close = text.find('}', open);
      if (close == std::string_view::npos) break;
      marks.push_back(text.substr(open + 1, close - open - 1));
    }
  }
  return marks;
}

// How a number of the note reads: rounded where the note shows it, whole in the
// details and the copy.
std::string Figure(double value, int digits, const NumberConventions& conventions) {
  // Below kFullDigits the value is rounded to that many digits for the note. At or above it, the
  // value is written whole for the details and the copy.
  return digits >= kFullDigits ? FormatNumber(value, conventions)
                               : FormatRounded(value, digits, conventions);
}

}  // namespace

std::string PracticalReadingText(const StageResults& results,
                                 const NumberConventions& conventions) {
  // Both counts go through FormatNumber, so they use the locale's notation.
  const PracticalReading r = ReadPractically(results);
  const Values values = {{"stages", FormatNumber(r.stages, conventions)},
                         {"feed", FormatNumber(r.feedStage, conventions)}};
  return Bilingual(kReadingChinese, kReadingEnglish, values);
}

std::string_view StageCountConventionText() {
  return kConvention;
}

std::string FindingText(FindingKind kind, const StageCalculation& calculation,
                        const NumberConventions& conventions, const DesignContext& feed,
                        int digits) {
  const FindingWords words = FindingWordsOf(kind);
  const StageQuantities& q = calculation.quantities;
  // The same finding is worded twice, once with kShownDigits and once with kFullDigits. This
  // lambda is where that choice takes effect.
  const auto figure = [&](double value) { return Figure(value, digits, conventions); };
  // Only the figures the words name are written: a batch words a finding per row.
  const std::vector<std::string_view> marks = MarksOf(words);
  Values values;
  // The value is passed as a callable and called only when the words name the mark. Figures a
  // finding never shows, such as an absent feed value, are then never formatted.
  const auto add = [&](std::string_view name, const auto& text) {
    if (std::ranges::find(marks, name) != marks.end()) values.emplace_back(name, text());
  };
  add("X", [&] { return figure(q.X); });
  // The Gilliland fit's bounds are kept in C notation and localized here, so that the decimal
  // separator matches the other figures.
  add("low", [&] { return LocalizeNumberText("0.01", conventions); });
  add("high", [&] { return LocalizeNumberText("0.90", conventions); });
  add("nmin", [&] { return figure(calculation.results.NMin); });
  // The typed Rmin is always written whole, whatever the digits. This lets the reader compare it
  // exactly with what they typed.
  add("rmin", [&] { return FormatNumber(q.RMin, conventions); });
  // The operating reflux is derived rather than stored: with Rmin 2.11 and R/Rmin 1.66 it is 2.11
  // × 1.66 = 3.5026.
  add("r", [&] { return figure(q.RMin * q.RRatio); });
  // An absent feed condition fills {q} with an empty string, and the same holds for {rminq}.
  add("q", [&] { return feed.q ? FormatNumber(*feed.q, conventions) : std::string(); });
  add("rminq", [&] { return feed.rMinAtQ ? figure(*feed.rMinAtQ) : std::string(); });
  // These values are added without consulting the marks, since only this kind's words name them.
  // An absent stepped count means the pair's curve admits no finite staircase at this R.
  if (kind == FindingKind::ShortcutFarFromPairCurve) {
    values.emplace_back("n", figure(calculation.results.N));
    const std::optional<double>& stepped = feed.stagesOnPairCurve;
    values.emplace_back("steppedzh", stepped
                                         ? figure(*stepped) + " 块"
                                         : std::string("无穷多块（R 不高于该平衡线的最小回流）"));
    values.emplace_back("stepped", stepped
                                       ? figure(*stepped) + " stages"
                                       : std::string("stages without bound (R is not above that "
                                                     "curve's minimum reflux)"));
  }
  if (kind == FindingKind::ImpossibleOutsideFitRange) {
    // Computed only here: the assessment found that it exists.
    const std::optional<double> molokanov = MolokanovStages(q.X, calculation.results.NMin);
    values.emplace_back("molokanov", FormatNumber(molokanov.value_or(0), conventions));
  }
  std::string text = Bilingual(words.chinese, words.english, values);
  // The three kinds about the minimum reflux at the feed condition each end with a line offering
  // the action that sets Rmin from q.
  const bool offersMinimumFromFeed = kind == FindingKind::RefluxNotAboveMinimumAtFeed ||
                                     kind == FindingKind::MinimumRefluxBelowPinch ||
                                     kind == FindingKind::MinimumRefluxAbovePinch;
  if (offersMinimumFromFeed) text.append("\n").append(MinimumFromFeedActionText());
  return text;
}

// Each kind maps to its own snake_case identifier. A value no case names maps to "finding".
std::string_view FindingId(FindingKind kind) {
  switch (kind) {
    case FindingKind::RefluxBelowMinimum:
      return "reflux_below_minimum";
    case FindingKind::MinimumRefluxNotPositive:
      return "minimum_reflux_not_positive";
    case FindingKind::OutsideFitRange:
      return "outside_fit_range";
    case FindingKind::CompositionsOutOfOrder:
      return "compositions_out_of_order";
    case FindingKind::VolatilityNotAboveOne:
      return "volatility_not_above_one";
    case FindingKind::StageCountsInconsistent:
      return "stage_counts_inconsistent";
    case FindingKind::VolatilitiesDiffer:
      return "volatilities_differ";
    case FindingKind::ImpossibleOutsideFitRange:
      return "impossible_outside_fit_range";
    case FindingKind::EquilibriumNotRising:
      return "equilibrium_not_rising";
    case FindingKind::ReboilerAloneSeparates:
      return "reboiler_alone_separates";
    case FindingKind::RefluxNotAboveMinimumAtFeed:
      return "reflux_not_above_minimum_at_feed";
    case FindingKind::MinimumRefluxBelowPinch:
      return "minimum_reflux_below_pinch";
    case FindingKind::MinimumRefluxAbovePinch:
      return "minimum_reflux_above_pinch";
    case FindingKind::ShortcutFarFromPairCurve:
      return "shortcut_far_from_pair_curve";
  }
  return "finding";
}

std::string_view MinimumFromFeedActionText() {
  return "使设计一致 (to make the design consistent): Rmin ← q (Ctrl+Shift+R)";
}

DesignNote DescribeCalculation(const StageCalculation& calculation,
                               const std::vector<Finding>& findings,
                               const NumberConventions& conventions, const DesignContext& feed) {
  // note.warning comes from HasWarning over all the findings. Only warning-severity findings add
  // their results to markedResults, which is accumulated with bitwise OR.
  DesignNote note;
  note.warning = HasWarning(findings);
  std::vector<std::string> texts;  // as the note shows them
  std::vector<std::string> whole;  // as the details and the copy hold them
  for (const Finding& finding : findings) {
    texts.push_back(FindingText(finding.kind, calculation, conventions, feed, kShownDigits));
    whole.push_back(FindingText(finding.kind, calculation, conventions, feed, kFullDigits));
    if (finding.severity == Severity::Warning) note.markedResults |= finding.results;
  }

  // The practical reading is formed only without a warning: a warned design's counts are not read
  // as a column.
  const std::string reading =
      note.warning ? std::string() : PracticalReadingText(calculation.results, conventions);

  // The note shows what matters most; the details hold everything.
  if (note.warning) {
    // With a warning the note holds just the first finding's text. If there are more, the kMore
    // line counts the rest, so three findings give a count of 2.
    note.text = texts.front();
    if (texts.size() > 1) {
      const Values more = {{"count", FormatNumber(double(texts.size() - 1), conventions)}};
      note.text.append("\n").append(Fill(kMore, more));
    }
  } else {
    // Without a warning the note opens with the practical reading, followed by every finding's
    // rounded text, one per line.
    note.text = reading;
    for (const std::string& text : texts) note.text.append("\n").append(text);
  }

  // The details use the unrounded wordings. Without a warning they are preceded by the reading and
  // the rounding convention.
  std::vector<std::string> details = whole;
  if (!note.warning) details.insert(details.begin(), {reading, std::string(kConvention)});
  details.push_back(Quantities(calculation.quantities, conventions));
  details.push_back(SheetText(calculation.quantities, feed.q, conventions));
  // The pair's origin text is appended only when the context carries one.
  if (!feed.pairOrigin.empty()) details.push_back(feed.pairOrigin);
  // Parts are separated by a blank line, with none before the first.
  for (const std::string& part : details) {
    if (!note.details.empty()) note.details.append("\n\n");
    note.details.append(part);
  }
  return note;
}

// The rows always come in the same order. A flow is kept only when it is present and finite, so
// infinities and NaN from a degenerate balance become nullopt.
std::vector<SheetRow> DesignSheetRows(const DesignSheet& sheet) {
  // A balance of compositions out of order (xd = xw, say) has no flows to give.
  const auto finite = [](std::optional<double> v) {
    return v && std::isfinite(*v) ? v : std::nullopt;
  };
  return {{"R", finite(sheet.r)},
          {"D/F", finite(sheet.distillatePerFeed)},
          {"B/F", finite(sheet.bottomsPerFeed)},
          {"L/D", finite(sheet.liquidPerDistillate)},
          {"V/D", finite(sheet.vapourPerDistillate)},
          {"L′/B", finite(sheet.liquidPerBottoms)},
          {"V′/B", finite(sheet.boilUp)}};
}

std::string_view StaleResultsText() {
  return "以上结果属于上次成功计算的输入，与现在的输入不符；请重新计算。"
         "\n(These results belong to the last successful inputs, not to those on screen: "
         "calculate again.)";
}

std::string OverlongEditText(std::string_view symbol, int limit,
                             const NumberConventions& conventions) {
  // The limit is written in the locale's notation, like every other figure in the messages.
  const Values values = {{"field", std::string(symbol)},
                         {"limit", FormatNumber(limit, conventions)}};
  return Bilingual("{field} 最多 {limit} 个字符：此次粘贴或输入未被接受，原文本保持不变。",
                   "{field} holds at most {limit} characters: the paste or edit was refused and "
                   "the text is as it was.",
                   values);
}

}  // namespace stagecalc
