// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/number_text.h"

namespace stagecalc {

// A curve through given points that keeps their shape: piecewise cubic Hermite
// with Fritsch–Carlson slopes (as PCHIP chooses them), so monotone data give a
// monotone curve that never overshoots a node. The nodes' x rise strictly.
class MonotoneCurve {
 public:
  MonotoneCurve() = default;
  MonotoneCurve(std::vector<double> x, std::vector<double> y);

  // The value at x; constant beyond the first and last node.
  double operator()(double x) const;
  // The slope at the first and the last node.
  double FirstSlope() const { return slope_.front(); }
  double LastSlope() const { return slope_.back(); }
  double Low() const { return x_.front(); }
  double High() const { return x_.back(); }

 private:
  std::vector<double> x_, y_, slope_;
};

enum class TableErrorKind {
  TooFewRows,              // fewer than 3 rows of numbers
  NotANumber,              // a cell that does not read as a number
  MissingColumn,           // a row with fewer columns than the first (or than two)
  ExtraColumn,             // more than three columns, or more than the first row
  XNotIncreasing,          // x not strictly above the row before
  OutsideUnitRange,        // x or y outside [0, 1]
  TemperatureNotPositive,  // T <= 0 K
};

// Where a pasted table went wrong: the line of the pasted text (from 1, header
// and blank lines counted, as the rows of the spreadsheet it came from) and the
// column (1 x, 2 y, 3 T); 0 where the error is the table's as a whole.
struct TableError {
  TableErrorKind kind;
  int row = 0;
  int column = 0;
};

// Measured x–y data of the pair, x and y the light component's mole fractions
// in the liquid and the vapour, with the bubble temperature T (K) when given.
class MeasuredEquilibrium {
 public:
  // Reads the text pasted from a spreadsheet: per line x and y, or x, y and T,
  // separated by tabs, semicolons or blanks; numbers in the locale's notation. A
  // first line that is not all numbers is a header and skipped; blank lines too.
  // (0, 0) and (1, 1) are added when the data do not reach x = 0 or x = 1.
  static std::variant<MeasuredEquilibrium, TableError> Parse(std::string_view text,
                                                             const NumberConventions& conventions);

  // y at x (0 <= x <= 1), interpolated monotonically.
  double Vapour(double x) const { return vapour_(x); }
  // dy/dx at x = 0 and x = 1: α's limits there.
  double SlopeAtZero() const { return vapour_.FirstSlope(); }
  double SlopeAtOne() const { return vapour_.LastSlope(); }
  // T at x when the table has temperatures and x lies within its rows' x; else nullopt.
  std::optional<double> Temperature(double x) const;
  bool HasTemperature() const { return temperature_.has_value(); }

 private:
  MonotoneCurve vapour_;
  std::optional<MonotoneCurve> temperature_;
};

}  // namespace stagecalc
