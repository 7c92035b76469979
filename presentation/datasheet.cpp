// SPDX-License-Identifier: Apache-2.0
#include "presentation/datasheet.h"

#include <algorithm>
#include <array>
#include <span>
#include <tuple>

#include "calc/calc_error.h"
#include "calc/design_sheet.h"
#include "presentation/compound_pair.h"
#include "presentation/curve_text.h"
#include "presentation/design_notes.h"
#include "presentation/design_state.h"
#include "presentation/program.h"
#include "presentation/text_pattern.h"

namespace stagecalc {
namespace {

constexpr std::string_view kTitle = "精馏塔简捷法设计数据表 (Shortcut column design datasheet)";
constexpr std::string_view kUntitled = "未命名 (untitled)";
constexpr std::string_view kTyped = "输入 (typed)";
constexpr std::string_view kFromPair = "由物系 (from the pair)";
constexpr std::string_view kImplied = "由 Rmin 推得 (implied by Rmin)";
constexpr std::string_view kNotGiven = "未给出 (not given)";
constexpr std::string_view kNone = "—";
constexpr std::string_view kMoleFraction = "mol/mol";
// Shown in place of the practical reading whenever the design's note carries a warning.
constexpr std::string_view kNoReading =
    "有警告：不由这些结果读出要建的塔，见下方提示。"
    "\n(A warning applies: no column is read off these results; see the findings below.)";
// MakeDatasheet returns this text instead of a sheet when there is no last calculation.
constexpr std::string_view kNoCalculation =
    "没有计算结果，无法写出数据表：请先计算。\n(There is no calculation to report: calculate "
    "first.)";
// Figures of the design sheet, read at a glance as the view's stage counts are.
constexpr int kSheetDigits = 4;
// The implied q as the McCabe–Thiele view shows it.
constexpr int kImpliedDigits = 3;

// Section headings and table headers.
namespace words {
constexpr std::string_view kInputs = "设计输入 (design inputs)";
constexpr std::string_view kPair = "物系 (compound pair)";
constexpr std::string_view kResults = "结果 (results)";
constexpr std::string_view kSheet = "设计数据 (design data)";
constexpr std::string_view kFindings = "提示 (findings)";
constexpr std::string_view kNoFindings = "无提示 (no findings)";
constexpr std::string_view kMeaning = "含义 (meaning)";
constexpr std::string_view kUnit = "单位 (unit)";
constexpr std::string_view kSource = "来源 (source)";
constexpr std::string_view kName = "项 (item)";
constexpr std::string_view kFile = "文件 (file)";
constexpr std::string_view kDate = "日期 (date)";
constexpr std::string_view kPairResults = "物系的结果 (the pair's results)";
constexpr std::string_view kPairDiagram = "物系的 T–x–y 图 (the pair's T–x–y diagram)";
}  // namespace words

// The eight inputs of the shortcut in the column's order, top to bottom.
struct InputWords {
  Quantity quantity;
  // Member pointer into StageQuantities; MakeDatasheet reads each row's value from the
  // calculation's quantities through it.
  double StageQuantities::*value;
  std::string_view meaning;
  std::string_view unit;
};
// The rows appear in this order. AlphaD, AlphaF and AlphaW are the rows whose source can read
// "from the pair".
constexpr std::array<InputWords, 8> kInputWords{{
    {Quantity::AlphaD, &StageQuantities::AlphaD, "塔顶相对挥发度 (relative volatility, top)",
     kNone},
    {Quantity::AlphaF, &StageQuantities::AlphaF, "进料处相对挥发度 (relative volatility, feed)",
     kNone},
    {Quantity::AlphaW, &StageQuantities::AlphaW, "塔底相对挥发度 (relative volatility, bottom)",
     kNone},
    {Quantity::XD, &StageQuantities::XD, "馏出液轻组分摩尔分数 (light mole fraction, distillate)",
     kMoleFraction},
    {Quantity::XF, &StageQuantities::XF, "进料轻组分摩尔分数 (light mole fraction, feed)",
     kMoleFraction},
    {Quantity::XW, &StageQuantities::XW, "釜液轻组分摩尔分数 (light mole fraction, bottoms)",
     kMoleFraction},
    {Quantity::RRatio, &StageQuantities::RRatio, "操作回流比 / 最小回流比 (reflux over minimum)",
     kNone},
    {Quantity::RMin, &StageQuantities::RMin, "最小回流比 (minimum reflux ratio)", kNone},
}};
constexpr std::string_view kFeedMeaning = "进料热状态，液相分率 (feed condition, liquid fraction)";

// Only names and meanings are listed here; the values come from the state's own texts for these
// quantities.
constexpr std::array<std::pair<Quantity, std::string_view>, 3> kResultWords{{
    {Quantity::NMin, "最少理论板数 (minimum stages)"},
    {Quantity::N, "理论板数 (theoretical stages)"},
    {Quantity::NFeed, "精馏段板数 (rectifying stages)"},
}};

// Keyed by the names DesignSheetRows gives; a name missing here gets an empty meaning rather than
// an error.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kSheetWords{{
    {"R", "操作回流比 (reflux ratio)"},
    {"D/F", "馏出液 / 进料 (distillate / feed)"},
    {"B/F", "釜液 / 进料 (bottoms / feed)"},
    {"L/D", "精馏段液 / 馏出液 (liquid / distillate)"},
    {"V/D", "精馏段汽 / 馏出液 (vapour / distillate)"},
    {"L′/B", "提馏段液 / 釜液 (liquid / bottoms)"},
    {"V′/B", "再沸比 (boil-up ratio)"},
}};

std::string_view SheetMeaning(std::string_view name) {
  // This is a linear search on the name.
  const auto* found =
      std::ranges::find(kSheetWords, name, &std::pair<std::string_view, std::string_view>::first);
  return found == kSheetWords.end() ? std::string_view() : found->second;
}

// Where the pair's data come from.
constexpr std::string_view kLibrarySource =
    "化合物、CAS 号与 Antoine 常数：Poling、Prausnitz、O'Connell，The Properties of Gases and "
    "Liquids 第 5 版 (2001)，PubChem，CRC Handbook，经 chemicals 库整理，MIT 许可证。"
    "\n(Compounds, CAS numbers and Antoine constants: Poling, Prausnitz and O'Connell, The "
    "Properties of Gases and Liquids, 5th ed. (2001), PubChem and the CRC Handbook, as "
    "tabulated in the chemicals library, MIT License.)";
// {source} is replaced through Bilingual by the view's nrtlSource; the Chinese and English
// templates are paired at 645.
constexpr std::string_view kDatabankSourceChinese =
    "NRTL 参数：{source}，ChemSep 相互作用参数库 DECHEMA NRTL (1 atm)，"
    "© 2008 Harry Kooijman、Ross Taylor，Artistic License 2.0。";
constexpr std::string_view kDatabankSourceEnglish =
    "NRTL parameters: {source}, ChemSep's interaction parameters, DECHEMA NRTL at 1 atm, "
    "© 2008 Harry Kooijman and Ross Taylor, Artistic License 2.0.";
constexpr std::string_view kTypedNrtlSource = "NRTL 参数为输入值 (NRTL parameters as typed)";
constexpr std::string_view kMeasuredSource = "x–y 数据为粘贴的实测值 (measured x–y data as pasted)";

// Returns an owned copy, so the trimmed text outlives the form it was cut from.
std::string Trimmed(std::string_view text) {
  return std::string(TrimNumberBlanks(text));
}

// A text that does not parse in the locale's notation gives nullopt instead of throwing.
std::optional<double> Read(std::string_view text, const NumberConventions& conventions) {
  try {
    return ParseNumber(text, conventions);
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

// The rows of a pasted table that hold numbers: a header line and blank lines
// are not counted.
std::size_t MeasuredRows(std::string_view table, const NumberConventions& conventions) {
  // A line counts when the field before its first tab, semicolon or space parses as a number. So
  // "x\ty" does not count, "0.5\t0.7" does, and a line with no separator is read whole.
  std::size_t rows = 0;
  while (!table.empty()) {
    // When no newline is left, find returns npos, and the min turns it into the end of the text.
    const std::size_t end = std::min(table.find('\n'), table.size());
    const std::string_view line = TrimNumberBlanks(table.substr(0, end));
    // The bound keeps remove_prefix within the view when the last line has no newline.
    table.remove_prefix(std::min(end + 1, table.size()));
    const std::size_t cut = line.find_first_of("\t; ");
    if (!line.empty() && Read(line.substr(0, cut), conventions)) ++rows;
  }
  return rows;
}

// The text is split at each '\n'. A final newline adds no empty line, but an inner blank line is
// kept: "a\n\nb" gives "a", "", "b".
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// Gives nullopt unless the pair computed with both compounds known and the current compositions
// parse; the datasheet then has no pair section.
std::optional<DatasheetPair> PairPart(const DesignState& state) {
  const PairView* view = std::get_if<PairView>(&state.Pair());
  if (view == nullptr || view->light == nullptr || view->heavy == nullptr) return std::nullopt;
  // The compositions come from the texts typed now, parsed in the state's conventions, not from
  // the last calculation.
  const auto compositions = CompositionsOf(state.StageTexts(), state.Conventions());
  if (!std::holds_alternative<ColumnCompositions>(compositions)) return std::nullopt;
  const ColumnCompositions& x = std::get<ColumnCompositions>(compositions);
  const NumberConventions& conventions = state.Conventions();
  const DesignInputs& inputs = state.Inputs();
  // The form is rebuilt from the inputs, so pressures and NRTL fields appear as typed, apart from
  // trimming.
  const PairForm form = PairFormOf(inputs);

  DatasheetPair pair;
  const auto compound = [](const Compound& c) {
    return CompoundLabel(c) + ", CAS " + std::string(c.cas);
  };
  // The unit's text, as the input holds it, follows each pressure.
  const std::string unit(inputs.Text(Input::PressureUnit));
  pair.inputs.push_back({.name = std::string(pair_text::kLight), .value = compound(*view->light)});
  pair.inputs.push_back({.name = std::string(pair_text::kHeavy), .value = compound(*view->heavy)});
  pair.inputs.push_back(
      {.name = std::string(pair_text::kPressure), .value = Trimmed(form.pressure) + " " + unit});
  // The bottom-pressure row appears only when its field holds something other than blanks.
  if (!TrimNumberBlanks(form.bottomPressure).empty()) {
    pair.inputs.push_back(
        {.name = "塔底压力 (bottom pressure)", .value = Trimmed(form.bottomPressure) + " " + unit});
  }
  // Where NRTL's parameters come from: the results name the databank's set, the
  // sources below say whose it is or that they were typed.
  pair.inputs.push_back(
      {.name = std::string(pair_text::kModel), .value = std::string(LiquidModelName(form.liquid))});
  // NRTL adds its five typed parameters, Measured adds a count of numeric rows, and Ideal adds
  // nothing beyond the model row.
  switch (form.liquid) {
    case LiquidChoice::Nrtl: {
      const std::pair<std::string_view, const std::string*> rows[] = {{"a12", &form.a12},
                                                                      {"a21", &form.a21},
                                                                      {"b12 / K", &form.b12},
                                                                      {"b21 / K", &form.b21},
                                                                      {"NRTL α", &form.alpha}};
      for (const auto& [name, text] : rows) {
        pair.inputs.push_back({.name = std::string(name), .value = Trimmed(*text)});
      }
      break;
    }
    case LiquidChoice::Measured:
      pair.inputs.push_back(
          {.name = "实测数据 (measured data)",
           .value = FormatNumber(double(MeasuredRows(form.table, conventions)), conventions) +
                    " 行 (rows)"});
      break;
    case LiquidChoice::Ideal:
      break;
  }

  // The first line names the compounds, which the inputs above already do.
  std::vector<std::string> results = Lines(PairResultsText(*view, x, conventions));
  // The first results line is dropped, and an empty result stays empty.
  if (!results.empty()) results.erase(results.begin());
  pair.results = std::move(results);
  // Each finding is written in full, at the same compositions as the results.
  for (const PairFinding& finding : view->volatilities.findings) {
    pair.findings.push_back(PairFindingText(finding, *view, x, conventions));
  }

  // The library credit comes first, always; a second credit follows only for Measured or NRTL.
  pair.sources.emplace_back(kLibrarySource);
  if (form.liquid == LiquidChoice::Measured) {
    pair.sources.emplace_back(kMeasuredSource);
  } else if (form.liquid == LiquidChoice::Nrtl) {
    // An empty nrtlSource means the parameters were typed rather than taken from the databank.
    pair.sources.push_back(view->nrtlSource.empty()
                               ? std::string(kTypedNrtlSource)
                               : Bilingual(kDatabankSourceChinese, kDatabankSourceEnglish,
                                           {{"source", std::string(view->nrtlSource)}}));
  }
  return pair;
}

}  // namespace

// Fills the datasheet from the last calculation. Inputs and results reflect that calculation even
// if the user has typed since, and a stale note says so.
std::variant<Datasheet, std::string> MakeDatasheet(const DesignState& state,
                                                   std::string_view fileName, std::string_view date,
                                                   std::string_view programVersion) {
  if (!state.LastCalculation()) return std::string(kNoCalculation);
  const StageCalculation& calculation = *state.LastCalculation();
  const StageQuantities& quantities = calculation.quantities;
  const NumberConventions& conventions = state.Conventions();
  // The program's name and version are joined with a space; the same text is used in the file line
  // and in the footer credit.
  const std::string program = std::string(kProgramName) + " " + std::string(programVersion);

  Datasheet sheet;
  sheet.title = kTitle;
  // Fill replaces each {key}. An empty fileName is shown as untitled.
  sheet.fileLine =
      Fill("{file}: {name}  ·  {date}: {when}  ·  {program}",
           {{"file", std::string(words::kFile)},
            {"name", fileName.empty() ? std::string(kUntitled) : std::string(fileName)},
            {"date", std::string(words::kDate)},
            {"when", std::string(date)},
            {"program", program}});
  // When the state is not stale, the stale field stays empty, and Paragraph later drops it.
  if (state.Stale()) sheet.stale = StaleResultsText();

  // The inputs the results belong to: the calculation's, whatever is typed since.
  const bool alphasFromPair = state.VolatilitiesFromPair();
  // Values come from the calculation's quantities through the member pointer; only the three alpha
  // rows can take the from-the-pair source.
  for (const InputWords& row : kInputWords) {
    const bool alpha = row.quantity == Quantity::AlphaD || row.quantity == Quantity::AlphaF ||
                       row.quantity == Quantity::AlphaW;
    sheet.inputs.push_back({.name = std::string(SymbolOf(row.quantity)),
                            .meaning = std::string(row.meaning),
                            .value = FormatNumber(quantities.*row.value, conventions),
                            .unit = std::string(row.unit),
                            .source = std::string(alpha && alphasFromPair ? kFromPair : kTyped)});
  }
  // The column view is taken once, here, and serves both the implied q and the methods section.
  const ColumnView view = state.ColumnViewNow();
  DatasheetLine feed{.name = std::string(SymbolOf(Quantity::FeedCondition)),
                     .meaning = std::string(kFeedMeaning),
                     .value = std::string(kNone),
                     .unit = std::string(kNone),
                     .source = std::string(kNotGiven)};
  // A typed q wins and is written in full. Otherwise the view's implied q is used, rounded to 3
  // digits. With neither, the row stays at dashes, marked not given.
  if (const std::optional<double> q = state.FeedCondition()) {
    feed.value = FormatNumber(*q, conventions);
    feed.source = kTyped;
  } else if (view.implied.q) {
    feed.value = FormatRounded(*view.implied.q, kImpliedDigits, conventions);
    feed.source = kImplied;
  }
  sheet.inputs.push_back(std::move(feed));
  sheet.pair = PairPart(state);

  for (const auto& [quantity, meaning] : kResultWords) {
    sheet.results.push_back({.name = std::string(SymbolOf(quantity)),
                             .meaning = std::string(meaning),
                             .value = state.Text(quantity)});
  }
  // A warning on the note withholds the practical reading entirely.
  sheet.reading = state.Note().warning ? std::string(kNoReading)
                                       : PracticalReadingText(calculation.results, conventions);
  sheet.convention = StageCountConventionText();

  // The findings are copied so they can be reordered. stable_partition puts warnings first while
  // keeping each group's own order.
  std::vector<Finding> findings = state.Findings();
  // std::ranges' version does not compile with the fuzzers' clang and libstdc++.
  std::stable_partition(findings.begin(), findings.end(),
                        [](const Finding& f) { return f.severity == Severity::Warning; });
  for (const Finding& finding : findings) {
    sheet.findings.push_back(
        {.warning = finding.severity == Severity::Warning,
         .text = FindingText(finding.kind, calculation, conventions, state.Feed(), kFullDigits)});
  }

  // The sheet rows are computed with the state's feed q. Rows without a value are skipped.
  for (const SheetRow& row : DesignSheetRows(ComputeDesignSheet(quantities, state.Feed().q))) {
    if (!row.value) continue;
    sheet.sheet.push_back({.name = std::string(row.name),
                           .meaning = std::string(SheetMeaning(row.name)),
                           .value = FormatRounded(*row.value, kSheetDigits, conventions)});
  }

  sheet.equilibrium = std::string(view_text::kEquilibrium) + ": " +
                      std::string(EquilibriumChoiceName(state.Equilibrium()));
  // Any q that was not typed is labelled as implied by Rmin, even when the view has no implied q.
  const FeedSource source = state.FeedCondition() ? FeedSource::Typed : FeedSource::ImpliedByRmin;
  sheet.viewHeading = ColumnViewHeading(view, source, calculation, conventions);
  for (const MethodRow& row : MethodRows(view, conventions)) {
    sheet.methods.push_back(
        {.name = std::string(row.quantity),
         .meaning = std::string(row.method),
         .value = row.value.empty() ? std::string(view_text::kNoValue) : row.value});
  }
  sheet.staircase = StaircaseSentence(view, conventions);
  sheet.spread = MethodsSpread(view, conventions);
  sheet.program =
      Fill("由 {program} 生成，Apache License 2.0 (made by {program}, Apache License 2.0)",
           {{"program", program}});
  return sheet;
}

// ---- HTML ----

namespace {

// The text for HTML: the markup's characters escaped, line breaks as <br>.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Characters are mapped one at a time. A newline becomes <br>, so two-line bilingual texts keep
  // their line break in HTML.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "<br>";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Heading(std::string_view text) {
  return "<h2>" + Escaped(text) + "</h2>";
}

std::string Paragraph(std::string_view text, std::string_view cssClass = {}) {
  // Empty text yields no markup at all, so optional fields such as the stale note or the reading
  // vanish from the page.
  if (text.empty()) return {};
  const std::string open = cssClass.empty() ? "<p>" : "<p class=\"" + std::string(cssClass) + "\">";
  return open + Escaped(text) + "</p>";
}

// A column of a table: the member of the lines it shows, its header and its
// share of the width.
struct Column {
  // Member pointer naming the DatasheetLine field this column shows.
  std::string DatasheetLine::*member;
  std::string_view header;
  int percent;
  bool figure = false;  // right-aligned, never broken
};

// The lines under the columns that some line fills.
std::string Table(const std::vector<DatasheetLine>& lines, std::span<const Column> columns) {
  // A column is kept only if some line fills it. The widths of the kept columns are not rescaled,
  // so their percentages can sum to less than 100.
  std::vector<const Column*> used;
  for (const Column& column : columns) {
    if (std::ranges::any_of(lines,
                            [&](const DatasheetLine& l) { return !(l.*column.member).empty(); })) {
      used.push_back(&column);
    }
  }
  // The header row is written even when there are no lines.
  std::string html = "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>";
  for (const Column* column : used) {
    html += "<th width=\"" + std::to_string(column->percent) + "%\"" +
            (column->figure ? " class=\"figure\">" : ">") + Escaped(column->header) + "</th>";
  }
  html += "</tr>";
  for (const DatasheetLine& line : lines) {
    html += "<tr>";
    for (const Column* column : used) {
      html += column->figure ? "<td class=\"figure\">" : "<td>";
      html += Escaped(line.*column->member) + "</td>";
    }
    html += "</tr>";
  }
  return html + "</table>";
}

// Each table's percentages add up to 100 when all its columns are kept, e.g. 11 + 41 + 16 + 9 + 23
// for the inputs.
const Column kInputColumns[] = {{&DatasheetLine::name, view_text::kQuantityHeader, 11},
                                {&DatasheetLine::meaning, words::kMeaning, 41},
                                {&DatasheetLine::value, view_text::kValueHeader, 16, true},
                                {&DatasheetLine::unit, words::kUnit, 9},
                                {&DatasheetLine::source, words::kSource, 23}};
const Column kResultColumns[] = {{&DatasheetLine::name, view_text::kQuantityHeader, 20},
                                 {&DatasheetLine::meaning, words::kMeaning, 54},
                                 {&DatasheetLine::value, view_text::kValueHeader, 26, true}};
const Column kSheetColumns[] = {{&DatasheetLine::name, view_text::kQuantityHeader, 20},
                                {&DatasheetLine::meaning, words::kMeaning, 64},
                                {&DatasheetLine::value, view_text::kValueHeader, 16, true}};
const Column kMethodColumns[] = {{&DatasheetLine::name, view_text::kQuantityHeader, 36},
                                 {&DatasheetLine::meaning, view_text::kMethodHeader, 46},
                                 {&DatasheetLine::value, view_text::kValueHeader, 18, true}};
const Column kPairColumns[] = {{&DatasheetLine::name, words::kName, 36},
                               {&DatasheetLine::value, view_text::kValueHeader, 64}};

// Lines are joined with '\n' and no trailing newline; Escaped later turns the breaks into <br>
// inside one paragraph.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

std::string Paragraphs(const std::vector<std::string>& texts, std::string_view cssClass = {}) {
  std::string html;
  for (const std::string& text : texts) html += Paragraph(text, cssClass);
  return html;
}

}  // namespace

// Each part is a self-contained fragment, so a caller can lay them out itself; DatasheetHtml is
// one such layout.
DatasheetParts DatasheetHtmlParts(const Datasheet& sheet) {
  DatasheetParts parts;
  parts.header = "<h1>" + Escaped(sheet.title) + "</h1>" + Paragraph(sheet.fileLine, "small") +
                 Paragraph(sheet.stale, "warning");
  parts.inputs = Heading(words::kInputs) + Table(sheet.inputs, kInputColumns);
  parts.results = Heading(words::kResults) + Table(sheet.results, kResultColumns) +
                  Paragraph(sheet.reading, "reading") + Paragraph(sheet.convention, "small") +
                  "<h3>" + Escaped(words::kSheet) + "</h3>" + Table(sheet.sheet, kSheetColumns);
  parts.methods = Heading(view_text::kMethods) + Paragraph(sheet.equilibrium, "small") +
                  Paragraph(sheet.viewHeading, "small") + Table(sheet.methods, kMethodColumns) +
                  Paragraph(sheet.staircase, "small") + Paragraph(sheet.spread, "small");
  std::vector<std::string> credits;
  // Without a pair, the pair parts stay empty and the credits hold only the program line.
  if (sheet.pair) {
    const DatasheetPair& pair = *sheet.pair;
    parts.pair = Heading(words::kPair) + Table(pair.inputs, kPairColumns);
    parts.pairNotes = "<h3>" + Escaped(words::kPairResults) + "</h3>" +
                      Paragraph(Joined(pair.results)) + Paragraphs(pair.findings, "info");
    credits = pair.sources;
  }
  parts.findingsHeading = Heading(words::kFindings);
  // When there are no findings, the "no findings" paragraph goes into the heading part itself, and
  // the findings list stays empty.
  if (sheet.findings.empty()) parts.findingsHeading += Paragraph(words::kNoFindings);
  for (const DatasheetFinding& finding : sheet.findings) {
    parts.findings.push_back(
        finding.warning ? Paragraph(std::string(note_text::kWarningMark) + finding.text, "warning")
                        : Paragraph(finding.text, "info"));
  }
  // The program credit always comes last, after the pair's sources.
  credits.push_back(sheet.program);
  parts.footer = Paragraphs(credits, "small");
  parts.curveCaption = Paragraph(curve_window_text::kTitle, "caption");
  parts.diagramCaption = Paragraph(view_text::kTitle, "caption");
  // The pair caption is made only when the sheet has a pair, in step with the optional pair
  // figure.
  parts.pairCaption = sheet.pair ? Paragraph(words::kPairDiagram, "caption") : std::string();
  return parts;
}

std::string_view DatasheetStyle() {
  return "h1 { font-size: 13pt; font-weight: bold; margin: 0 0 2px 0; }\n"
         "h2 { font-size: 9.5pt; font-weight: bold; margin: 4px 0 2px 0; }\n"
         "h3 { font-size: 8.5pt; font-weight: bold; margin: 4px 0 2px 0; }\n"
         "p { margin: 2px 0 2px 0; }\n"
         "th { text-align: left; font-weight: bold; background-color: #e8edf3; "
         "white-space: nowrap; }\n"
         "td, th { padding: 1px 4px 1px 4px; vertical-align: top; }\n"
         ".figure { text-align: right; white-space: nowrap; }\n"
         ".small { font-size: 7.5pt; color: #333333; }\n"
         ".caption { font-size: 7.5pt; color: #333333; text-align: center; }\n"
         ".reading { font-weight: bold; }\n"
         ".warning { color: #8a4b00; }\n"
         ".info { color: #1f3f66; }\n";
}

// The page is assembled in a fixed order: header, inputs, results beside methods, the optional
// pair row, the figures row, the findings, then the footer.
std::string DatasheetHtml(const Datasheet& sheet, const DatasheetFigures& figures,
                          DatasheetPage page, std::string_view fontSource) {
  const DatasheetParts parts = DatasheetHtmlParts(sheet);
  const bool a4 = page == DatasheetPage::A4;
  // Each figure named by its caption, for a reader that shows no images.
  const auto figure = [](const DatasheetFigure& f, std::string_view title) {
    // The caption serves twice: as the image's escaped alt text and as a visible caption below it.
    return "<div class=\"col\"><img src=\"" + f.source + "\" width=\"" + std::to_string(f.width) +
           "\" height=\"" + std::to_string(f.height) + "\" alt=\"" + Escaped(title) + "\">" +
           Paragraph(title, "caption") + "</div>";
  };
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">\n<title>" +
      Escaped(sheet.title) + "</title>\n<style>\n";
  // The font is declared only when a source is given. Its unicode-range covers CJK punctuation,
  // ideographs and fullwidth forms, so Latin text falls through to DejaVu Sans or sans-serif.
  if (!fontSource.empty()) {
    // The program's own Chinese glyphs, for the Chinese only.
    html += "@font-face { font-family: \"Stagecalc Captions\"; src: url(\"" +
            std::string(fontSource) +
            "\"); unicode-range: U+3000-303F, U+4E00-9FFF, U+FF00-FFEF; }\n";
  }
  // A4 pages also get a 210mm body width, and letter pages 8.5in.
  html += std::string("@page { size: ") + (a4 ? "A4" : "letter") + "; margin: 10mm; }\n";
  html += std::string(
              "body { font-family: \"Stagecalc Captions\", \"DejaVu Sans\", sans-serif; "
              "font-size: 8pt; margin: 0 auto; padding: 10mm; box-sizing: border-box; "
              "max-width: ") +
          (a4 ? "210mm" : "8.5in") + "; }\n";
  html +=
      "table { border-collapse: collapse; }\n"
      ".row { display: flex; gap: 4mm; align-items: flex-start; }\n"
      ".col { flex: 1 1 0; min-width: 0; }\n"
      ".col img { width: 100%; height: auto; display: block; }\n";
  // The shared table and text styles come after the layout rules.
  html += DatasheetStyle();
  html += "</style></head>\n<body>\n";
  html += parts.header + "\n" + parts.inputs + "\n";
  html += "<div class=\"row\"><div class=\"col\">" + parts.results + "</div><div class=\"col\">" +
          parts.methods + "</div></div>\n";
  // The pair row appears only when DatasheetHtmlParts built a pair part.
  if (!parts.pair.empty()) {
    html += "<div class=\"row\"><div class=\"col\">" + parts.pair + "</div><div class=\"col\">" +
            parts.pairNotes + "</div></div>\n";
  }
  // The curve and the column diagram are always placed; the pair diagram is added only when the
  // figures include one.
  html += "<div class=\"row\">" + figure(figures.curve, curve_window_text::kTitle) +
          figure(figures.diagram, view_text::kTitle) +
          (figures.pair ? figure(*figures.pair, words::kPairDiagram) : std::string()) + "</div>\n";
  html += parts.findingsHeading + "\n";
  for (const std::string& finding : parts.findings) html += finding + "\n";
  html += parts.footer + "\n</body></html>\n";
  return html;
}

std::string ReportSuffixText(std::string_view path) {
  // Bilingual fills {path} in both the Chinese and the English template.
  return Bilingual("报告只能写成 .pdf 或 .html 文件：{path}",
                   "A report is written as a .pdf or an .html file: {path}",
                   {{"path", std::string(path)}});
}

std::string ReportNotWrittenText(std::string_view path, std::string_view reason) {
  // Both {path} and {reason} are filled in the Chinese and the English template.
  return Bilingual("无法写入报告 {path}：{reason}", "Cannot write the report {path}: {reason}",
                   {{"path", std::string(path)}, {"reason", std::string(reason)}});
}

std::string DesignFileUnreadableText(std::string_view path, std::string_view reason) {
  return Bilingual("无法读取设计文件 {path}：{reason}",
                   "Cannot read the design file {path}: {reason}",
                   {{"path", std::string(path)}, {"reason", std::string(reason)}});
}

std::string_view ReportNeedsWidgetsText() {
  return "内部错误：写报告需要 QApplication。\n(Internal error: writing a report needs a "
         "QApplication.)";
}

}  // namespace stagecalc
