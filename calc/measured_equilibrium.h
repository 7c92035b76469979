// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calc/number_text.h"

namespace stagecalc {

// Why points make no curve.
struct CurveError {
  enum class Kind {
    TooFewPoints,    // fewer than two
    SizesDiffer,     // not one y for every x
    NotFinite,       // an x or a y that is NaN or infinite
    XNotRising,      // an x not above the one before
    SlopeNotFinite,  // two points so close, or so far apart in y, that no slope is finite between
  } kind;
  std::size_t index = 0;  // the point at fault (for SizesDiffer the first without a partner)
};

// A curve through given points that keeps their shape: piecewise cubic Hermite
// with Fritsch–Carlson slopes (as PCHIP chooses them), so monotone data give a
// monotone curve that never overshoots a node. Only Make builds one, so every
// curve has at least two points, x finite and strictly rising, y finite.
class MonotoneCurve {
 public:
  static std::variant<MonotoneCurve, CurveError> Make(std::vector<double> x, std::vector<double> y);

  // The value at x, for any x: constant beyond the first and the last point; NaN
  // is read as the first point's x. Always finite.
  double operator()(double x) const;
  // The slope at the first and the last point: the one-sided three-point
  // estimate, positive wherever the end's secant rises (the secant itself where
  // the estimate turns), at most three times the secant.
  double FirstSlope() const { return slope_.front(); }
  double LastSlope() const { return slope_.back(); }
  double Low() const { return x_.front(); }
  double High() const { return x_.back(); }

 private:
  MonotoneCurve(std::vector<double> x, std::vector<double> y, std::vector<double> secant);

  std::vector<double> x_, y_, slope_;
};

enum class TableErrorKind {
  TooFewRows,              // fewer than 3 rows of numbers
  NotANumber,              // a cell that does not read as a number
  MissingColumn,           // a row with fewer columns than the first (or than two)
  ExtraColumn,             // more than three columns, or more than the first row
  XNotIncreasing,          // x not strictly above the row before (or too close to hold a slope)
  OutsideUnitRange,        // x or y outside [0, 1]
  TemperatureNotPositive,  // T <= 0 K (or so large that the T curve overflows)
  // y <= x for the light component where the table has no single azeotrope: y
  // nowhere above x, or y − x changing sign more than once.
  VapourBelowLiquid,
};

// Where a pasted table went wrong: the line of the pasted text (from 1, header
// and blank lines counted, as the rows of the spreadsheet it came from) and the
// column (1 x, 2 y, 3 T); 0 where the error is the table's as a whole.
struct TableError {
  TableErrorKind kind;
  int row = 0;
  int column = 0;
};

// The cell of a pasted table that a TableError names, as Parse read it (blanks
// trimmed); empty where that row has no such cell.
std::string_view TableCellText(std::string_view text, int row, int column);

// Measured x–y data of the pair, x and y the light component's mole fractions
// in the liquid and the vapour, with the bubble temperature T (K) when given.
// Only Parse builds one.
class MeasuredEquilibrium {
 public:
  // Reads the text pasted from a spreadsheet: per line x and y, or x, y and T,
  // separated by tabs, semicolons or blanks; numbers in the locale's notation. A
  // first line that is not all numbers is a header and skipped; blank lines too.
  // (0, 0) and (1, 1) are added when the data do not reach x = 0 or x = 1.
  // y − x must be positive at some row and change sign at most once along the
  // rows: a single azeotrope, minimum- or maximum-boiling.
  static std::variant<MeasuredEquilibrium, TableError> Parse(std::string_view text,
                                                             const NumberConventions& conventions);

  // y at x, interpolated monotonically; x is taken into [0, 1] (NaN as 0).
  double Vapour(double x) const { return vapour_(x); }
  // dy/dx at x = 0 and x = 1: α's limits there, α(0) = y'(0) and α(1) = 1/y'(1).
  // Positive wherever the table's first or last rows still rise.
  double SlopeAtZero() const { return vapour_.FirstSlope(); }
  double SlopeAtOne() const { return vapour_.LastSlope(); }
  // T at x when the table has temperatures and x lies within its rows' x; else nullopt.
  std::optional<double> Temperature(double x) const;
  bool HasTemperature() const { return temperature_.has_value(); }
  // Where the curve crosses y = x on 0 < x < 1, rising: a row with y = x, or the
  // root on the interpolated curve between two rows on either side of y = x.
  const std::vector<double>& Azeotropes() const { return azeotropes_; }
  // The x range over which the table's y falls as x rises (two liquid phases), if any.
  std::optional<std::pair<double, double>> Falling() const { return falling_; }

 private:
  explicit MeasuredEquilibrium(MonotoneCurve vapour) : vapour_(std::move(vapour)) {}

  MonotoneCurve vapour_;
  std::optional<MonotoneCurve> temperature_;
  std::vector<double> azeotropes_;
  std::optional<std::pair<double, double>> falling_;
};

}  // namespace stagecalc
