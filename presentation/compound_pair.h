// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/compounds.h"
#include "calc/equilibrium.h"
#include "calc/number_text.h"
#include "calc/pair_inputs.h"
#include "calc/pair_volatilities.h"
#include "calc/stage_types.h"
#include "presentation/design_inputs.h"

namespace stagecalc {

// The compound-pair window as the user fills it in: the pair, the column's
// pressure and the liquid's model, every text exactly as typed.
enum class PressureUnit { KiloPascal, Bar, Atmosphere, MillimetreMercury, MegaPascal };
struct PressureUnitInfo {
  PressureUnit unit;
  std::string_view symbol;  // "kPa", "bar", ...
  double pascals;           // one unit in Pa
};
// In the order the window offers them, kPa first.
const std::vector<PressureUnitInfo>& PressureUnits();

struct PairForm {
  std::string light, heavy;  // a name (English or Chinese), synonym, formula or CAS number
  std::string pressure = "101.325";
  std::string bottomPressure;  // empty: the whole column at `pressure`
  PressureUnit unit = PressureUnit::KiloPascal;
  LiquidChoice liquid = LiquidChoice::Ideal;
  std::string a12, a21, b12, b21, alpha = "0.3";  // NRTL, as a databank lists them
  std::string table;                              // measured x, y (, T) rows, as pasted
};

// The pair as the design's inputs hold it.
PairForm PairFormOf(const DesignInputs& inputs);

// The compounds a field's text names exactly (any name, synonym, formula or CAS
// number, letters in any case): one, none, or several where they share it (the
// formula C6H12). While typing, FindCompounds offers the candidates; Enter takes
// the first.
std::vector<const Compound*> CompoundsNamed(std::string_view text);
// The one compound named, or nullptr where none or several are.
const Compound* CompoundNamed(std::string_view text);
// How a compound is shown in its field and in copies: its Chinese name first
// where it has one, "苯 (benzene)", else its English name.
std::string CompoundLabel(const Compound& compound);

// The pair a form names, light then heavy ("64-17-5/7732-18-5"), or empty while
// either compound is unknown: a window tells from it that the pair changed.
std::string PairKey(const PairForm& form);

// The NRTL parameters the databank holds for the form's pair, as its fields
// write them in the locale's notation (a12 = a21 = 0, b12 and b21 in K, α), with
// their source; nullopt for a pair it lacks.
struct DatabankParameters {
  std::string a12, a21, b12, b21, alpha;
  std::string_view source;
};
std::optional<DatabankParameters> DatabankParametersFor(const PairForm& form,
                                                        const NumberConventions& conventions);

// What the window shows for a filled-in form at the design's compositions.
struct PairView {
  const Compound* light = nullptr;
  const Compound* heavy = nullptr;
  double pascals = 0;
  BinaryPair pair;
  ColumnVolatilities volatilities;
  std::vector<BubblePoint> curve;  // bubble points at x = 0, 1/64, … 1: y(x), T(x) and T_dew(y)
  // Where the NRTL parameters come from, when they are the databank's own.
  std::string_view nrtlSource;
};
// Why not, naming the field (a PairField) and saying what to correct.
struct PairFailure {
  std::optional<PairField> field;
  std::string message;
};
using PairResult = std::variant<PairView, PairFailure>;
PairResult ComputePair(const PairForm& form, const ColumnCompositions& compositions,
                       const NumberConventions& conventions);

// The design's xd, xf and xw as the main window holds them, or what is wrong.
std::variant<ColumnCompositions, std::string> CompositionsOf(const StageInputs& inputs,
                                                             const NumberConventions& conventions);

// Every finding of the pair, in full (UTF-8, Chinese first).
std::string PairFindingText(const PairFinding& finding, const PairView& view,
                            const ColumnCompositions& compositions,
                            const NumberConventions& conventions);
// The results in a few lines: T and α at xd, xf and xw, the azeotrope.
std::string PairResultsText(const PairView& view, const ColumnCompositions& compositions,
                            const NumberConventions& conventions);
// What the model assumes, in one line, for the window and the README.
std::string_view LiquidModelName(LiquidChoice liquid);

// What Ctrl+C copies: `name<TAB>value` rows named light, heavy, pressure kPa,
// model, T at xd K, T at xf K, T at xw K, alpha at xd, alpha at xf, alpha at xw,
// azeotrope x, azeotrope T K, values to 15 digits as the copied tables write them
// (an absent one an empty cell); a blank line, then the curve's x, y, T rows.
std::string PairTable(const PairView& view, const PairForm& form,
                      const NumberConventions& conventions);

// The pair's own curve at its pressure as knots of an Equilibrium, within 1e-9
// of the model's y (ComputeExactCurve); empty where a bubble point fails.
std::vector<Equilibrium::Knot> CurveKnots(const PairView& view);
// The line naming the pair in the note's details and the copies once the
// volatilities came from it: "苯 (benzene) / 甲苯 (toluene), 101.325 kPa, ideal (Raoult)".
std::string PairOriginText(const PairView& view, LiquidChoice liquid,
                           const NumberConventions& conventions);

}  // namespace stagecalc

namespace stagecalc::pair_text {
// The compound-pair window's captions (UTF-8, Chinese first).
inline constexpr std::string_view kTitle = "物系与相对挥发度 (compound pair and volatilities)";
inline constexpr std::string_view kLight = "轻组分 (light)";
inline constexpr std::string_view kHeavy = "重组分 (heavy)";
inline constexpr std::string_view kPressure = "压力 (pressure)";
inline constexpr std::string_view kUnit = "单位 (unit)";
// The column's bottom pressure, where it differs from the top's.
inline constexpr std::string_view kBottomPressure = "塔底压力 (bottom pressure)";
inline constexpr std::string_view kBottomPressureHint = "= 塔顶 (= top)";
inline constexpr std::string_view kModel = "液相模型 (liquid model)";
inline constexpr std::string_view kTable =
    "粘贴 x、y（或 x、y、T/K）两列或三列 (paste two columns x, y, or three with T in K)";
inline constexpr std::string_view kCompoundTip =
    "输入名称（中文或英文）、分子式或 CAS 号；回车取第一个匹配。\n(Type a name, Chinese or "
    "English, a formula or a CAS number; Enter takes the best match.)";
inline constexpr std::string_view kUse = "用这些 α (use these volatilities)";
inline constexpr std::string_view kUseTip =
    "把 αd、αf、αw 写入主窗口并重新计算；Ctrl+Z 一次撤销三栏。\n(Writes αd, αf and αw into the "
    "main window and calculates; one Ctrl+Z undoes all three.)";
inline constexpr std::string_view kSwap = "⇄";
inline constexpr std::string_view kSwapName = "交换轻重组分 (swap light and heavy)";
inline constexpr std::string_view kSaveTitle = "保存 T–x–y 与 x–y 图 (Save the diagrams)";
inline constexpr std::string_view kSaveName = "pair.png";
inline constexpr std::string_view kTxyTitle = "T–x–y";
inline constexpr std::string_view kXyTitle = "x–y";
inline constexpr std::string_view kXAxis = "x, y: 轻组分摩尔分数 (light-component mole fraction)";
inline constexpr std::string_view kXAxisLiquid = "x: 液相 (liquid)";
inline constexpr std::string_view kYAxisVapour = "y: 汽相 (vapour)";
inline constexpr std::string_view kTAxis = "T / K";
inline constexpr std::string_view kBubble = "泡点线 (bubble)";
inline constexpr std::string_view kDew = "露点线 (dew)";
inline constexpr std::string_view kNoTemperature =
    "实测数据未给温度：无 T–x–y 图 (the measured data give no temperatures)";
}  // namespace stagecalc::pair_text
