// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/compounds.h"
#include "calc/number_text.h"
#include "calc/pair_inputs.h"
#include "calc/pair_volatilities.h"
#include "calc/stage_types.h"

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
  PressureUnit unit = PressureUnit::KiloPascal;
  LiquidChoice liquid = LiquidChoice::Ideal;
  std::string a12, a21, b12, b21, alpha = "0.3";  // NRTL, as a databank lists them
  std::string table;                              // measured x, y (, T) rows, as pasted
};

// The compound a field's text names exactly (any name, synonym, formula or CAS
// number, letters in any case), or nullptr. While typing, FindCompounds offers
// the candidates; Enter takes the first.
const Compound* CompoundNamed(std::string_view text);
// How a compound is shown in its field and in copies: its Chinese name first
// where it has one, "苯 (benzene)", else its English name.
std::string CompoundLabel(const Compound& compound);

// What the window shows for a filled-in form at the design's compositions.
struct PairView {
  const Compound* light = nullptr;
  const Compound* heavy = nullptr;
  double pascals = 0;
  BinaryPair pair;
  ColumnVolatilities volatilities;
  std::vector<BubblePoint> curve;  // bubble points at x = 0, 1/64, … 1: y(x), T(x) and T_dew(y)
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

// The line naming the pair in the note's details and the copies once the
// volatilities came from it: "苯 (benzene) / 甲苯 (toluene), 101.325 kPa, ideal (Raoult)".
struct PairOrigin {
  std::string light, heavy;
  double kiloPascals = 0;
  LiquidChoice liquid = LiquidChoice::Ideal;
};
std::string PairOriginText(const PairOrigin& origin, const NumberConventions& conventions);

}  // namespace stagecalc
