// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string_view>
#include <variant>

#include "calc/measured_equilibrium.h"
#include "calc/number_text.h"
#include "calc/pair_volatilities.h"

namespace stagecalc {

enum class LiquidChoice { Ideal, Nrtl, Measured };

// The pair's inputs as typed, in the locale's notation.
struct PairTexts {
  std::string_view lightCas;        // component 1, by CAS number (as the search offered it)
  std::string_view heavyCas;        // component 2
  std::string_view topPressure;     // in `pressureUnit`
  std::string_view bottomPressure;  // in `pressureUnit`; empty for no pressure drop
  double pressureUnit = 1e3;        // Pa in one unit of the pressures as typed: kPa
  LiquidChoice liquid = LiquidChoice::Ideal;
  // NRTL, as a simulator's databank lists them (see NrtlParameters).
  std::string_view a12, a21, b12, b21, alpha;
  std::string_view table;  // measured x–y (–T) rows, as pasted
};

enum class PairField {
  LightCompound,
  HeavyCompound,
  TopPressure,
  BottomPressure,
  NrtlA12,
  NrtlA21,
  NrtlB12,
  NrtlB21,
  NrtlAlpha,
  Table,
};

enum class PairInputErrorKind {
  UnknownCompound,  // no compound of the table has this CAS number
  Empty,            // nothing typed
  NotANumber,
  NotPositive,  // a pressure or NRTL's α at or below zero
  TooLarge,     // a number beyond the doubles, or a pressure beyond them in Pa
  Table,        // the pasted table; see `table`
};

struct PairInputError {
  PairField field;
  PairInputErrorKind kind;
  TableError table{TableErrorKind::TooFewRows};  // only for kind Table
};

struct PairSetup {
  BinaryPair pair;
  ColumnPressures pressures;  // Pa
};

// The pair and pressures the texts describe, or the first field that is wrong.
// Never throws.
std::variant<PairSetup, PairInputError> ReadPairInputs(const PairTexts& texts,
                                                       const NumberConventions& conventions);

}  // namespace stagecalc
