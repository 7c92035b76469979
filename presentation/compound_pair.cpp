// SPDX-License-Identifier: Apache-2.0
#include "presentation/compound_pair.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "calc/calc_error.h"
#include "calc/nrtl_databank.h"
#include "presentation/calc_error_text.h"
#include "presentation/table_text.h"
#include "presentation/text_pattern.h"

namespace stagecalc {
namespace {

constexpr int kCurveIntervals = 64;

// Drops the blanks TrimNumberBlanks removes, then lowers ASCII A–Z only. UTF-8 bytes of Chinese
// names lie outside 'A'..'Z' and stay as they are. For example, "  Water " becomes "water", which
// CompoundsNamed then compares against each compound's keys.
std::string Lower(std::string_view text) {
  text = TrimNumberBlanks(text);
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Figures read at a glance: temperatures to four digits (351.3 K), x and α to three.
std::string Kelvin(double t, const NumberConventions& conventions) {
  return FormatRounded(t, 4, conventions);
}
std::string Short(double value, const NumberConventions& conventions) {
  return FormatRounded(value, 3, conventions);
}

// Turns ParseNumber's CalcError into nullopt, so a caller can test for a value instead of
// catching. Exceptions of any other type still propagate.
std::optional<double> Read(std::string_view text, const NumberConventions& conventions) {
  try {
    return ParseNumber(text, conventions);
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

// Lets ComputePair return early with the field to mark and the message to show for it.
PairFailure Failure(PairField field, std::string message) {
  return PairFailure{.field = field, .message = std::move(message)};
}

// A field as the two lines of a message name it, and a number it might hold.
struct FieldWords {
  // The two names fill {field} and {Field} in Bilingual messages. The example fills {example}.
  std::string_view chinese, english;
  // The fallback example for fields with no number of their own. The compound and table entries
  // keep it, although no message about them uses {example}.
  std::string_view example = "101.325";
};

FieldWords FieldName(PairField field) {
  switch (field) {
    case PairField::LightCompound:
      return {"轻组分", "light compound"};
    case PairField::HeavyCompound:
      return {"重组分", "heavy compound"};
    case PairField::TopPressure:
      return {"压力", "pressure", "101.325"};
    case PairField::BottomPressure:
      return {"塔底压力", "bottom pressure", "110"};
    case PairField::NrtlA12:
      return {"a12", "a12", "-0.8009"};
    case PairField::NrtlA21:
      return {"a21", "a21", "3.4578"};
    case PairField::NrtlB12:
      return {"b12", "b12", "246.18"};
    case PairField::NrtlB21:
      return {"b21", "b21", "-586.0809"};
    case PairField::NrtlAlpha:
      return {"NRTL 的 α", "NRTL's α", "0.3"};
    case PairField::Table:
      return {"x–y 表", "the x–y table"};
  }
  // Reached only for a value outside the enumerators: it gives empty names rather than no result.
  return {"", ""};
}

// The example is put into the user's notation by LocalizeNumberText. Callers that leave
// conventions at the default are the messages that never use {example}, so the default notation is
// never shown.
Values FieldValues(PairField field, const NumberConventions& conventions = {}) {
  const FieldWords words = FieldName(field);
  return {{"field", std::string(words.chinese)},
          {"Field", std::string(words.english)},
          {"example", LocalizeNumberText(words.example, conventions)}};
}

// The text typed in a field of the form.
std::string_view FieldText(const PairForm& form, PairField field) {
  // Lets NotANumber quote exactly what the user typed in the field the error names.
  switch (field) {
    case PairField::LightCompound:
      return form.light;
    case PairField::HeavyCompound:
      return form.heavy;
    case PairField::TopPressure:
      return form.pressure;
    case PairField::BottomPressure:
      return form.bottomPressure;
    case PairField::NrtlA12:
      return form.a12;
    case PairField::NrtlA21:
      return form.a21;
    case PairField::NrtlB12:
      return form.b12;
    case PairField::NrtlB21:
      return form.b21;
    case PairField::NrtlAlpha:
      return form.alpha;
    case PairField::Table:
      return form.table;
  }
  return {};
}

// A field that does not read as a number: what it should be, with the typed
// text corrected where its decimal mark is the other notation's.
std::string NotANumber(PairField field, std::string_view typed,
                       const NumberConventions& conventions) {
  const FieldWords words = FieldName(field);
  // NumberHint gets the field's own example, so the hint can suggest a value of the right size,
  // such as "246.18" for b12 rather than the pressure's figure.
  const NumberHintText hint = NumberHint(typed, conventions, words.example);
  Values values = FieldValues(field, conventions);
  values.emplace_back("hint", hint.chinese);
  values.emplace_back("Hint", hint.english);
  return Bilingual("{field}应为一个数。{hint}。", "The {Field} must be a number. {Hint}.", values);
}

// `table`: the text the error was found in, whose cell a message quotes.
std::string TableErrorText(const TableError& error, std::string_view table,
                           const NumberConventions& conventions) {
  // Row and column are turned into text once for every kind. Messages that do not use {column}
  // simply leave it unused.
  Values where = {{"row", std::to_string(error.row)}, {"column", std::to_string(error.column)}};
  switch (error.kind) {
    case TableErrorKind::TooFewRows:
      return Bilingual("x–y 表至少需要 3 行数据。", "The x–y table needs at least 3 rows.", where);
    case TableErrorKind::NotANumber: {
      // As a field says it: a cell in the other notation ("0,5" where "." is the
      // separator) is shown corrected.
      const std::string_view cell = TableCellText(table, error.row, error.column);
      // "0.5" serves as the example because every x and y cell must lie between 0 and 1.
      const NumberHintText hint = NumberHint(cell, conventions, "0.5");
      where.emplace_back("cell", std::string(cell));
      where.emplace_back("hint", hint.chinese);
      where.emplace_back("Hint", hint.english);
      return Bilingual("x–y 表第 {row} 行第 {column} 列不是数（“{cell}”）。{hint}。",
                       "Row {row} of the x–y table: column {column} is not a number "
                       "(\"{cell}\"). {Hint}.",
                       where);
    }
    case TableErrorKind::MissingColumn:
      return Bilingual("x–y 表第 {row} 行缺少一列（应为 x、y，或 x、y、T）。",
                       "Row {row} of the x–y table lacks a column (x, y, or x, y, T expected).",
                       where);
    case TableErrorKind::ExtraColumn:
      return Bilingual("x–y 表第 {row} 行多出一列（应为 x、y，或 x、y、T）。",
                       "Row {row} of the x–y table has a column too many (x, y, or x, y, T "
                       "expected).",
                       where);
    case TableErrorKind::XNotIncreasing:
      return Bilingual("x–y 表第 {row} 行的 x 不大于上一行：x 应逐行增大。",
                       "Row {row} of the x–y table: x is not above the row before; x must "
                       "increase.",
                       where);
    case TableErrorKind::OutsideUnitRange:
      return Bilingual("x–y 表第 {row} 行第 {column} 列不在 0 与 1 之间。",
                       "Row {row} of the x–y table: column {column} is outside [0, 1].", where);
    case TableErrorKind::TemperatureNotPositive:
      return Bilingual("x–y 表第 {row} 行的温度 T 应为正数（K）。",
                       "Row {row} of the x–y table: T must be positive (K).", where);
    case TableErrorKind::VapourBelowLiquid:
      return Bilingual(
          "x–y 表第 {row} 行的 y 不大于 x：轻组分的 y 应大于 x，除非物系有共沸点"
          "（此时 y − x 只变号一次）。",
          "Row {row} of the x–y table: y is not above x. For the light component y "
          "must exceed x unless the pair has an azeotrope (where y − x changes sign "
          "once).",
          where);
  }
  // Only a kind outside the enumerators reaches this, and it still yields a message in both
  // languages.
  return "x–y 表有误 (the x–y table is wrong).";
}

// Why a bubble point failed, as the two lines of a message say it.
struct Reason {
  // Views into string literals, so a Reason can be returned and kept past the call.
  std::string_view chinese, english;
};

Reason BubbleFailureText(BubbleFailure failure) {
  switch (failure) {
    case BubbleFailure::CompositionOutsideUnitRange:
      return {"组成不在 0 与 1 之间", "a composition lies outside [0, 1]"};
    case BubbleFailure::PressureNotPositive:
      return {"压力应为正数", "the pressure must be positive"};
    case BubbleFailure::NoSaturationTemperature:
      return {"此压力超出某一组分 Antoine 方程所能给出的范围",
              "the pressure is beyond what a compound's Antoine equation can give"};
    case BubbleFailure::ActivityNotFinite:
      return {"NRTL 参数使活度系数超出数值范围",
              "the NRTL parameters overflow the activity coefficients"};
    case BubbleFailure::NoBracket:
      return {"没有温度能给出此压力", "no temperature gives this pressure"};
    case BubbleFailure::NotConverged:
      return {"泡点迭代未收敛", "the bubble point did not converge"};
    case BubbleFailure::VolatilityNotFinite:
      return {"相对挥发度为无穷大", "the relative volatility is infinite"};
    case BubbleFailure::LightVapourPressureZero:
      return {"在此压力下泡点处轻组分的蒸气压小于可表示的最小数：α 为零，无意义",
              "at this pressure the light compound's vapour pressure at the bubble point is "
              "below the least number a double holds: α would be 0, which means nothing"};
    case BubbleFailure::HeavyBelowAntoinePole:
      return {
          "在此压力下泡点低于重组分 Antoine 方程的极点（远低于其适用范围）：重组分蒸气压为零，α "
          "无界",
          "at this pressure the bubble point lies below the pole of the heavy compound's "
          "Antoine equation, far below its range: its vapour pressure is 0 and α has no bound"};
  }
  // The text for a failure value outside the enumerators.
  return {"泡点无解", "there is no bubble point"};
}

// Names the point whose bubble point failed as the main window names its compositions. A failure
// on the sampled curve is reported as "x–y".
std::string_view AtName(VolatilityFailure::At at) {
  switch (at) {
    case VolatilityFailure::At::Distillate:
      return "xd";
    case VolatilityFailure::At::Feed:
      return "xf";
    case VolatilityFailure::At::Bottoms:
      return "xw";
    case VolatilityFailure::At::Curve:
      return "x–y";
  }
  return "";
}

// Why the pair's inputs cannot be read, in the window's words.
std::string InputErrorText(const PairInputError& error, const PairForm& form,
                           const NumberConventions& conventions) {
  // Chooses the message by the kind of error. Only the Empty kind needs the user's notation, for
  // its {example}; NotANumber and Table get it for their hints.
  switch (error.kind) {
    case PairInputErrorKind::UnknownCompound:
      return Bilingual("{field}不在化合物表中：请从列表中选择。",
                       "The {Field} is not in the compound table: choose one the list offers.",
                       FieldValues(error.field));
    case PairInputErrorKind::Empty:
      return Bilingual("{field}为空：请输入一个数，例如 {example}。",
                       "The {Field} is empty: type a number, for example {example}.",
                       FieldValues(error.field, conventions));
    case PairInputErrorKind::NotANumber:
      return NotANumber(error.field, FieldText(form, error.field), conventions);
    case PairInputErrorKind::NotPositive:
      // α gets its own sentence, which states its usual value instead of a generic positivity
      // rule.
      if (error.field == PairField::NrtlAlpha) {
        return Bilingual("NRTL 的非随机参数 α 应为正数（常用 0.3）。",
                         "NRTL's non-randomness α must be positive (0.3 is usual).", {});
      }
      return Bilingual("{field}应为正数。", "The {Field} must be positive.",
                       FieldValues(error.field));
    case PairInputErrorKind::TooLarge:
      return Bilingual("{field}太大，超出数值范围。", "The {Field} is too large to compute with.",
                       FieldValues(error.field));
    case PairInputErrorKind::Table:
      return TableErrorText(error.table, form.table, conventions);
  }
  // A kind outside the enumerators is reported as an unreadable number in its field.
  return NotANumber(error.field, FieldText(form, error.field), conventions);
}

}  // namespace

const std::vector<PressureUnitInfo>& PressureUnits() {
  // The third member is pascals per unit. For example, mmHg is 101325 / 760 ≈ 133.32 Pa. Entries
  // follow kPressureUnitTokens' order, because PairFormOf uses a choice's index directly as the
  // position here. The vector is built on the first call and shared afterwards.
  static const std::vector<PressureUnitInfo> units = {
      {PressureUnit::KiloPascal, "kPa", 1e3},
      {PressureUnit::Bar, "bar", 1e5},
      {PressureUnit::Atmosphere, "atm", 101325},
      {PressureUnit::MillimetreMercury, "mmHg", 101325.0 / 760},
      {PressureUnit::MegaPascal, "MPa", 1e6},
  };
  return units;
}

PairForm PairFormOf(const DesignInputs& inputs) {
  // A choice whose text ChoiceIndex cannot place becomes index 0, so an unreadable unit reads as
  // kPa and an unreadable liquid model as Ideal.
  const auto token = [&](Input input) {
    return ChoiceIndex(input, inputs.Text(input)).value_or(0);
  };
  // Listed in the same order as kLiquidModelTokens. The static_asserts below stop the build if
  // either token list changes length without this array and PressureUnits following.
  constexpr LiquidChoice kLiquids[] = {LiquidChoice::Ideal, LiquidChoice::Nrtl,
                                       LiquidChoice::Measured};
  static_assert(std::size(kLiquids) == kLiquidModelTokens.size());
  static_assert(kPressureUnitTokens.size() == 5);
  return PairForm{.light = inputs.Text(Input::LightCompound),
                  .heavy = inputs.Text(Input::HeavyCompound),
                  .pressure = inputs.Text(Input::Pressure),
                  .bottomPressure = inputs.Text(Input::BottomPressure),
                  .unit = PressureUnits().at(token(Input::PressureUnit)).unit,
                  .liquid = kLiquids[token(Input::LiquidModel)],
                  .a12 = inputs.Text(Input::NrtlA12),
                  .a21 = inputs.Text(Input::NrtlA21),
                  .b12 = inputs.Text(Input::NrtlB12),
                  .b21 = inputs.Text(Input::NrtlB21),
                  .alpha = inputs.Text(Input::NrtlAlpha),
                  .table = inputs.Text(Input::MeasuredTable)};
}

std::vector<const Compound*> CompoundsNamed(std::string_view text) {
  // Blank or empty text names nothing, and no search is made for it.
  const std::string lower = Lower(text);
  std::vector<const Compound*> named;
  if (lower.empty()) return named;
  // Exact matches rank first: the candidates end at the first that is not one.
  for (const Compound* compound : FindCompounds(lower, CompoundTable().size())) {
    // Exact means one of the compound's keys equals the lowered text. A result of two or more
    // compounds means the text is ambiguous, as ComputePair reports.
    if (std::ranges::find(compound->keys, lower, &NameKey::text) == compound->keys.end()) break;
    named.push_back(compound);
  }
  return named;
}

const Compound* CompoundNamed(std::string_view text) {
  const std::vector<const Compound*> named = CompoundsNamed(text);
  // Gives a compound only when the text names exactly one. Both an unknown and an ambiguous text
  // give nullptr.
  return named.size() == 1 ? named.front() : nullptr;
}

std::string CompoundLabel(const Compound& compound) {
  // Chinese name first, with the table name in brackets, as in "X (name)". A compound with no
  // Chinese name shows its table name alone.
  if (compound.chineseNames.empty()) return std::string(compound.name);
  return std::string(compound.chineseNames.front()) + " (" + std::string(compound.name) + ")";
}

std::variant<ColumnCompositions, std::string> CompositionsOf(const StageInputs& inputs,
                                                             const NumberConventions& conventions) {
  ColumnCompositions x;
  // Each entry ties a name for the message to the text to read and the member to fill, so one loop
  // handles xd, xf and xw in that order.
  const std::tuple<std::string_view, const std::string*, double*> fields[] = {
      {"xd", &inputs.XD, &x.xd}, {"xf", &inputs.XF, &x.xf}, {"xw", &inputs.XW, &x.xw}};
  for (const auto& [name, text, value] : fields) {
    const std::optional<double> read = Read(*text, conventions);
    // The negated range test also rejects NaN, because every comparison with NaN is false. The
    // first bad composition ends the loop, so a message names only one of them; for example, xd =
    // "1.2" names xd even when xw is bad too.
    if (!read || !(*read >= 0 && *read <= 1)) {
      return Bilingual("主窗口的 {x} 应为 0 与 1 之间的数：泡点按 xd、xf、xw 求。",
                       "The main window's {x} must be a number between 0 and 1: the bubble "
                       "points are those of xd, xf and xw.",
                       {{"x", std::string(name)}});
    }
    *value = *read;
  }
  return x;
}

// The key is "lightCAS/heavyCAS", so swapping the two compounds gives a different key. When either
// text names no compound, or several, the key is empty.
std::string PairKey(const PairForm& form) {
  const Compound* light = CompoundNamed(form.light);
  const Compound* heavy = CompoundNamed(form.heavy);
  if (light == nullptr || heavy == nullptr) return {};
  return std::string(light->cas) + "/" + std::string(heavy->cas);
}

std::optional<DatabankParameters> DatabankParametersFor(const PairForm& form,
                                                        const NumberConventions& conventions) {
  const Compound* light = CompoundNamed(form.light);
  const Compound* heavy = CompoundNamed(form.heavy);
  if (light == nullptr || heavy == nullptr) return std::nullopt;
  // The lookup takes the compounds in the form's order, light then heavy.
  const std::optional<NrtlDatabankEntry> entry = FindNrtlParameters(light->cas, heavy->cas);
  if (!entry) return std::nullopt;
  const NrtlParameters& p = entry->parameters;
  // The parameters are written with FormatNumber so they can go into the form's fields.
  // ComputePair recognises them from that same text when it compares them with the databank.
  const auto text = [&](double value) { return FormatNumber(value, conventions); };
  return DatabankParameters{.a12 = text(p.a12),
                            .a21 = text(p.a21),
                            .b12 = text(p.b12),
                            .b21 = text(p.b21),
                            .alpha = text(p.alpha),
                            .source = entry->source};
}

PairResult ComputePair(const PairForm& form, const ColumnCompositions& compositions,
                       const NumberConventions& conventions) {
  PairView view;
  // Both compounds must each resolve to exactly one table entry before anything is read. The first
  // that does not ends the call with a message on its own field.
  for (const auto& [field, text, compound] :
       {std::tuple{PairField::LightCompound, &form.light, &view.light},
        std::tuple{PairField::HeavyCompound, &form.heavy, &view.heavy}}) {
    const std::vector<const Compound*> named = CompoundsNamed(*text);
    if (named.size() == 1) {
      *compound = named.front();
      continue;
    }
    Values values = FieldValues(field);
    values.emplace_back("text", std::string(TrimNumberBlanks(*text)));
    // An ambiguous text lists every exact match by table name, comma-separated, so the user can
    // see what to choose between.
    if (named.size() > 1) {
      std::string choices;
      for (const Compound* choice : named) {
        choices.append(choices.empty() ? "" : ", ").append(choice->name);
      }
      values.emplace_back("choices", choices);
      return Failure(field, Bilingual("“{text}”可指多种化合物：{choices}。请从列表中选择一个。",
                                      "\"{text}\" names several compounds: {choices}. Choose "
                                      "one from the list.",
                                      values));
    }
    // A blank field asks for a compound; anything else that matched nothing is quoted back as
    // unknown.
    return Failure(field,
                   TrimNumberBlanks(*text).empty()
                       ? Bilingual("请输入{field}：名称、分子式或 CAS 号。",
                                   "Type the {Field}: a name, formula or CAS number.", values)
                       : Bilingual("未知的化合物“{text}”：请从列表中选择。",
                                   "Unknown compound \"{text}\": choose one the list "
                                   "offers.",
                                   values));
  }
  // A unit missing from PressureUnits falls back to 1e3 Pa, and the failure message then calls it
  // kPa, so the two stay consistent.
  const auto unit = std::ranges::find(PressureUnits(), form.unit, &PressureUnitInfo::unit);
  const PairTexts texts{.lightCas = view.light->cas,
                        .heavyCas = view.heavy->cas,
                        .topPressure = form.pressure,
                        .bottomPressure = form.bottomPressure,
                        .pressureUnit = unit == PressureUnits().end() ? 1e3 : unit->pascals,
                        .liquid = form.liquid,
                        .a12 = form.a12,
                        .a21 = form.a21,
                        .b12 = form.b12,
                        .b21 = form.b21,
                        .alpha = form.alpha,
                        .table = form.table};
  // ReadPairInputs checks every number and the table at once. Any error it returns is turned into
  // a message on the field it names, quoting the form's own text.
  auto read = ReadPairInputs(texts, conventions);
  if (const auto* error = std::get_if<PairInputError>(&read)) {
    return Failure(error->field, InputErrorText(*error, form, conventions));
  }
  // Safe to take the setup as held, because the error alternative returned above. The setup's pair
  // is moved into the view and not used again.
  auto& setup = std::get<PairSetup>(read);
  view.pascals = setup.pressures.top;
  view.pair = std::move(setup.pair);
  if (const auto* nrtl = std::get_if<NrtlParameters>(&view.pair.liquid)) {
    const std::optional<NrtlDatabankEntry> entry =
        FindNrtlParameters(view.light->cas, view.heavy->cas);
    // The fields hold the set as FormatNumber wrote it: equal to its 15 digits.
    const auto same = [](const NrtlParameters& a, const NrtlParameters& b) {
      const auto near = [](double u, double v) {
        return std::fabs(u - v) <= 1e-14 * std::fmax(std::fabs(u), std::fabs(v));
      };
      return near(a.a12, b.a12) && near(a.a21, b.a21) && near(a.b12, b.b12) && near(a.b21, b.b21) &&
             near(a.alpha, b.alpha);
    };
    // The source is named only when typed parameters equal the databank set for this order of
    // compounds. Edited values leave the source unset.
    if (entry && same(entry->parameters, *nrtl)) view.nrtlSource = entry->source;
  }

  // Bubble points at xd, xf and xw are found at the setup's pressures. A failure at any of them
  // stops the calculation and is shown against the top pressure field.
  auto volatilities = ComputeColumnVolatilities(view.pair, setup.pressures, compositions);
  if (const auto* failure = std::get_if<VolatilityFailure>(&volatilities)) {
    // The pressure is the input that decides a bubble point: the message names it.
    const Reason why = BubbleFailureText(failure->reason);
    return PairFailure{
        .field = PairField::TopPressure,
        .message = Bilingual(
            "压力 {p} {unit} 下 {at} 处无泡点：{why}。请检查压力。",
            "No bubble point at {at} at the pressure {p} {unit}: {Why}. Check "
            "the pressure.",
            {{"at", std::string(AtName(failure->at))},
             {"p", std::string(TrimNumberBlanks(form.pressure))},
             {"unit",
              std::string(unit == PressureUnits().end() ? std::string_view("kPa") : unit->symbol)},
             {"why", std::string(why.chinese)},
             {"Why", std::string(why.english)}})};
  }
  view.volatilities = std::get<ColumnVolatilities>(std::move(volatilities));
  constexpr std::string_view kWater = "7732-18-5";
  // A finding, not a failure: an ideal liquid with kWater on one side is still calculated, and the
  // user is warned. Identical compounds are left out by the pointer comparison.
  if (form.liquid == LiquidChoice::Ideal && view.light != view.heavy &&
      (view.light->cas == kWater || view.heavy->cas == kWater)) {
    view.volatilities.findings.push_back({.kind = PairFindingKind::IdealLiquidDoubtful});
  }
  // A curve that cannot be sampled leaves view.curve untouched and does not fail the pair. The
  // volatilities found above are still returned.
  auto curve = SampleEquilibriumCurve(view.pair, view.pascals, kCurveIntervals);
  if (auto* points = std::get_if<std::vector<BubblePoint>>(&curve)) view.curve = std::move(*points);
  return view;
}

std::string PairFindingText(const PairFinding& finding, const PairView& view,
                            const ColumnCompositions& compositions,
                            const NumberConventions& conventions) {
  // An azeotrope read off a table without temperatures has none to show.
  const std::string at =
      finding.temperature ? ", " + Kelvin(*finding.temperature, conventions) + " K" : "";
  const std::string atChinese =
      finding.temperature ? "、" + Kelvin(*finding.temperature, conventions) + " K" : "";
  const bool measured = std::holds_alternative<MeasuredEquilibrium>(view.pair.liquid);
  const Values values = {
      {"x", Short(finding.x, conventions)},
      {"t", finding.temperature ? Kelvin(*finding.temperature, conventions) : std::string()},
      {"at", at},
      {"atChinese", atChinese},
      // A factor beyond the doubles (α of one end overflowing the other's) is said as a bound.
      {"value", std::isfinite(finding.value)
                    ? Short(finding.value, conventions)
                    : "> " + Short(std::numeric_limits<double>::max(), conventions)},
      {"low", Kelvin(finding.low, conventions)},
      {"high", Kelvin(finding.high, conventions)},
      {"lowx", Short(finding.low, conventions)},
      {"xd", FormatNumber(compositions.xd, conventions)},
      {"xw", FormatNumber(compositions.xw, conventions)},
      {"point", finding.point == ColumnPoint::Distillate ? "xd"
                : finding.point == ColumnPoint::Bottoms  ? "xw"
                                                         : "xf"},
      {"composition",
       std::isfinite(finding.value) ? FormatNumber(finding.value, conventions) : std::string()},
      {"compound", finding.compound == 2 && view.heavy != nullptr   ? CompoundLabel(*view.heavy)
                   : finding.compound == 1 && view.light != nullptr ? CompoundLabel(*view.light)
                                                                    : std::string()}};
  switch (finding.kind) {
    case PairFindingKind::SameCompound:
      return Bilingual("轻、重组分是同一种化合物：没有什么可分离。",
                       "The light and the heavy compound are the same: there is nothing to "
                       "separate.",
                       values);
    case PairFindingKind::LightIsHeavier:
      return Bilingual("进料处 α = {value} < 1：“轻”组分反而较难挥发。请交换轻、重组分。",
                       "α = {value} < 1 at the feed: the \"light\" compound is the less volatile. "
                       "Swap the two.",
                       values);
    case PairFindingKind::OutsideAntoineRange:
      return Bilingual(
          "{compound} 的 Antoine 常数适用于 {low}–{high} K，温度 {t} K 超出此范围："
          "蒸气压为外推值。",
          "{compound}'s Antoine constants hold for {low}–{high} K; {t} K lies "
          "outside: its vapour pressure is extrapolated.",
          values);
    case PairFindingKind::VolatilitiesDiffer:
      return Bilingual(
          "αd 与 αw 相差超过 30 %（{value} 倍）：Fenske 的几何平均只是粗略估计；"
          "请在 McCabe–Thiele 图中选用“由物系 (from the compound pair)”的平衡线逐板。",
          "αd and αw differ by more than 30 % (a factor {value}): Fenske's mean is "
          "rough; step the McCabe–Thiele view on the pair's own curve (\"from the "
          "compound pair\").",
          values);
    case PairFindingKind::DistillateBeyondAzeotrope:
      // A heterogeneous azeotrope is quoted by its vapour y and three-phase temperature, since
      // there the liquid has split.
      if (finding.heterogeneous) {
        return Bilingual(
            "xd = {xd} 超出 y = {x}{atChinese}（三相温度）处的非均相共沸点：此压力下没有塔能"
            "达到；通常用分相器分出两个液相，再分别精馏。",
            "xd = {xd} lies beyond the heterogeneous azeotrope, vapour y = {x}{at} (the "
            "three-phase temperature): no column at this pressure reaches it; a decanter that "
            "splits the two liquids, each then distilled, is the usual answer.",
            values);
      }
      return Bilingual("xd = {xd} 超出 x = {x}{atChinese} 处的共沸点：此压力下没有塔能达到。",
                       "xd = {xd} lies beyond the azeotrope at x = {x}{at}: no column at this "
                       "pressure reaches it",
                       values);
    case PairFindingKind::BottomsBeyondAzeotrope:
      if (finding.heterogeneous) {
        return Bilingual(
            "xw = {xw} 超出 y = {x}{atChinese}（三相温度）处的非均相共沸点：此压力下没有塔能"
            "达到；通常用分相器分出两个液相，再分别精馏。",
            "xw = {xw} lies beyond the heterogeneous azeotrope, vapour y = {x}{at} (the "
            "three-phase temperature): no column at this pressure reaches it; a decanter that "
            "splits the two liquids, each then distilled, is the usual answer.",
            values);
      }
      return Bilingual("xw = {xw} 超出 x = {x}{atChinese} 处的共沸点：此压力下没有塔能达到。",
                       "xw = {xw} lies beyond the azeotrope at x = {x}{at}: no column at this "
                       "pressure reaches it",
                       values);
    case PairFindingKind::IdealLiquidDoubtful:
      return Bilingual(
          "水与有机物的溶液很少符合理想溶液（Raoult 定律）：此结果可能错误，请选用 NRTL "
          "并给出参数。",
          "Water with an organic compound is seldom an ideal liquid (Raoult's law): these results "
          "are likely wrong; choose NRTL and give its parameters.",
          values);
    case PairFindingKind::TwoLiquidPhases:
      // Measured data show a split only as y falling with x, so that message quotes no temperature
      // or vapour.
      if (measured) {
        return Bilingual(
            "实测 x–y 表的 y 在 x = {x}–{lowx} 之间随 x 下降，即分为两个液相："
            "本工具只处理单一液相。",
            "The measured table's y falls between x = {x} and {lowx}, as where the "
            "liquid splits into two phases: this tool handles one liquid phase.",
            values);
      }
      // With a temperature the split is quoted with its three-phase temperature and vapour;
      // without one, the split is stated as NRTL's prediction.
      if (finding.temperature) {
        return Bilingual(
            "液相在 x = {x} 与 {lowx} 之间分为两相（{t} K，三相温度；蒸气 y = {value}）："
            "本工具只处理单一液相。",
            "The liquid splits in two between x = {x} and {lowx} at {t} K (the three-phase "
            "temperature; vapour y = {value}): this tool handles one liquid phase.",
            values);
      }
      return Bilingual("NRTL 预测在 x = {x}–{lowx} 之间分为两个液相：本工具只处理单一液相。",
                       "NRTL predicts two liquid phases between x = {x} and {lowx}: this tool "
                       "handles one liquid phase.",
                       values);
    case PairFindingKind::CompositionInSplit:
      if (finding.temperature) {
        return Bilingual(
            "{point} = {composition} 落在 x = {x} 与 {lowx} 之间的两液相区内（{t} K）："
            "本工具只处理单一液相，通常的做法是用分相器分出两个液相。",
            "{point} = {composition} lies where the liquid splits in two (x = {x} to {lowx} at "
            "{t} K): this tool handles one liquid phase; a decanter is the usual answer.",
            values);
      }
      return Bilingual(
          "{point} = {composition} 落在 x = {x} 与 {lowx} 之间的两液相区内：本工具只处理单一液相，"
          "通常的做法是用分相器分出两个液相。",
          "{point} = {composition} lies where the liquid splits in two (x = {x} to {lowx}): this "
          "tool handles one liquid phase; a decanter is the usual answer.",
          values);
  }
  // An out-of-range kind yields an empty text.
  return {};
}

std::string PairResultsText(const PairView& view, const ColumnCompositions& compositions,
                            const NumberConventions& conventions) {
  // The compounds used, named whole: the field may hold a formula or a synonym.
  std::string text = CompoundLabel(*view.light) + " / " + CompoundLabel(*view.heavy);
  if (!view.nrtlSource.empty()) {
    text.append("\nNRTL: ").append(view.nrtlSource).append(" (ChemSep)");
  }
  const std::tuple<std::string_view, double, const BubblePoint*> rows[] = {
      {"xd", compositions.xd, &view.volatilities.distillate},
      {"xf", compositions.xf, &view.volatilities.feed},
      {"xw", compositions.xw, &view.volatilities.bottoms}};
  for (const auto& [name, x, point] : rows) {
    // Starts each composition's line on a new line after the compound line and the optional NRTL
    // line. A temperature is shown only where the bubble point has one.
    if (!text.empty()) text.append("\n");
    text.append(name).append(" = ").append(FormatNumber(x, conventions));
    if (point->temperature) {
      text.append(": T = ").append(Kelvin(*point->temperature, conventions)).append(" K");
    }
    // α is shown to four digits, one more than the three Short gives in findings.
    text.append(", α = ").append(FormatRounded(point->alpha, 4, conventions));
  }
  if (view.volatilities.azeotropes.empty()) {
    text.append("\n无共沸点 (no azeotrope)");
  } else {
    for (const Azeotrope& a : view.volatilities.azeotropes) {
      // Inside the split the one-liquid root is not what boils: the vapour of the
      // two liquids at the three-phase temperature is.
      if (a.heterogeneous && a.threePhaseTemperature && a.threePhaseVapour) {
        text.append("\n非均相共沸点 (heterogeneous azeotrope): y = ")
            .append(Short(*a.threePhaseVapour, conventions))
            .append(", 三相温度 (three-phase temperature) ")
            .append(Kelvin(*a.threePhaseTemperature, conventions))
            .append(" K");
        continue;
      }
      text.append("\n共沸点 (azeotrope): x = ").append(Short(a.x, conventions));
      if (a.temperature) text.append(", ").append(Kelvin(*a.temperature, conventions)).append(" K");
    }
  }
  return text;
}

// The model's label for results and the table. A value outside the enumerators gives an empty
// name.
std::string_view LiquidModelName(LiquidChoice liquid) {
  switch (liquid) {
    case LiquidChoice::Ideal:
      return "理想溶液 (ideal, Raoult)";
    case LiquidChoice::Nrtl:
      return "NRTL";
    case LiquidChoice::Measured:
      return "实测 x–y 数据 (measured x–y data)";
  }
  return "";
}

std::string PairTable(const PairView& view, const PairForm& form,
                      const NumberConventions& conventions) {
  // Missing optional values become empty cells, so every row keeps its tab and the columns stay
  // aligned.
  const auto number = [&](std::optional<double> value) {
    return value ? FormatTableNumber(*value, conventions) : std::string();
  };
  const ColumnVolatilities& v = view.volatilities;
  // Only the first azeotrope is listed here, although PairResultsText shows them all.
  const Azeotrope* azeotrope = v.azeotropes.empty() ? nullptr : &v.azeotropes.front();
  const std::pair<std::string_view, std::string> rows[] = {
      {"light", view.light ? std::string(view.light->name) : std::string()},
      {"heavy", view.heavy ? std::string(view.heavy->name) : std::string()},
      {"pressure kPa", number(view.pascals / 1e3)},
      {"model", view.nrtlSource.empty() ? std::string(LiquidModelName(form.liquid))
                                        : "NRTL (" + std::string(view.nrtlSource) + ")"},
      {"T at xd K", number(v.distillate.temperature)},
      {"T at xf K", number(v.feed.temperature)},
      {"T at xw K", number(v.bottoms.temperature)},
      {"alpha at xd", number(v.AlphaD())},
      {"alpha at xf", number(v.AlphaF())},
      {"alpha at xw", number(v.AlphaW())},
      {"azeotrope x", number(azeotrope ? std::optional(azeotrope->x) : std::nullopt)},
      {"azeotrope T K", number(azeotrope ? azeotrope->temperature : std::nullopt)},
  };
  std::string table;
  // Name–value rows separated by tabs, then a blank line and an x, y, T block from the sampled
  // curve. The curve block is empty when sampling failed.
  for (const auto& [name, value] : rows) table.append(name).append("\t").append(value).append("\n");
  table.append("\nx\ty\tT K\n");
  for (const BubblePoint& p : view.curve) {
    table.append(number(p.x)).append("\t").append(number(p.y)).append("\t");
    table.append(number(p.temperature)).append("\n");
  }
  return table;
}

std::vector<Equilibrium::Knot> CurveKnots(const PairView& view) {
  // The curve is recalculated from the pair and the top pressure in view.pascals, not taken from
  // the sampled points in view.curve.
  auto exact = ComputeExactCurve(view.pair, view.pascals);
  if (auto* curve = std::get_if<ExactCurve>(&exact)) return std::move(curve->knots);
  // An empty vector is the sign that there is no curve.
  return {};  // no curve to step on: the views keep the design's own
}

std::string PairOriginText(const PairView& view, LiquidChoice liquid,
                           const NumberConventions& conventions) {
  // The pressure here is always in kPa, converted from pascals, whatever unit was chosen. Both
  // compounds are dereferenced, so the view must come from a successful ComputePair.
  return Fill("α 由物系求得 (volatilities from the pair): {light} / {heavy}, {p} kPa, {model}",
              {{"light", CompoundLabel(*view.light)},
               {"heavy", CompoundLabel(*view.heavy)},
               {"p", FormatNumber(view.pascals / 1e3, conventions)},
               {"model", std::string(LiquidModelName(liquid))}});
}

}  // namespace stagecalc
