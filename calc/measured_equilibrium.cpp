// SPDX-License-Identifier: Apache-2.0
#include "calc/measured_equilibrium.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/calc_error.h"

namespace stagecalc {
namespace {

bool SameSign(double a, double b) {
  return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// The end slope of PCHIP: a three-point estimate, held to the secant's sign and
// to three times it where the data turn, so that the end piece cannot overshoot.
double EndSlope(double h0, double h1, double d0, double d1) {
  double m = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
  if (!SameSign(m, d0)) return 0;
  if (!SameSign(d0, d1) && std::abs(m) > 3 * std::abs(d0)) m = 3 * d0;
  return m;
}

}  // namespace

MonotoneCurve::MonotoneCurve(std::vector<double> x, std::vector<double> y)
    : x_(std::move(x)), y_(std::move(y)), slope_(x_.size(), 0.0) {
  const std::size_t n = x_.size();
  if (n < 2) return;
  std::vector<double> h(n - 1), d(n - 1);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    h[k] = x_[k + 1] - x_[k];
    d[k] = (y_[k + 1] - y_[k]) / h[k];
  }
  if (n == 2) {
    slope_[0] = slope_[1] = d[0];
    return;
  }
  for (std::size_t k = 1; k + 1 < n; ++k) {
    // A weighted harmonic mean of the neighbouring secants; flat at a turn.
    if (!SameSign(d[k - 1], d[k])) continue;
    const double w1 = 2 * h[k] + h[k - 1];
    const double w2 = h[k] + 2 * h[k - 1];
    slope_[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
  }
  slope_[0] = EndSlope(h[0], h[1], d[0], d[1]);
  slope_[n - 1] = EndSlope(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
}

double MonotoneCurve::operator()(double x) const {
  if (x <= x_.front()) return y_.front();
  if (x >= x_.back()) return y_.back();
  const std::size_t k =
      static_cast<std::size_t>(std::upper_bound(x_.begin(), x_.end(), x) - x_.begin()) - 1;
  const double h = x_[k + 1] - x_[k];
  const double t = (x - x_[k]) / h;
  const double t2 = t * t;
  const double t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * y_[k] + (t3 - 2 * t2 + t) * h * slope_[k] +
         (-2 * t3 + 3 * t2) * y_[k + 1] + (t3 - t2) * h * slope_[k + 1];
}

namespace {

std::vector<std::string_view> SplitCells(std::string_view line, char separator) {
  std::vector<std::string_view> cells;
  if (separator != ' ') {
    std::size_t start = 0;
    while (true) {
      const std::size_t end = line.find(separator, start);
      cells.push_back(TrimNumberBlanks(line.substr(start, end - start)));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    // A spreadsheet may end a row with a separator: trailing empty cells are no columns.
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
  }
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at == line.size()) break;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    cells.push_back(TrimNumberBlanks(line.substr(at, end - at)));
    at = end;
  }
  while (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

std::optional<double> ReadCell(std::string_view cell, const NumberConventions& conventions) {
  if (cell.empty()) return std::nullopt;
  try {
    return ParseNumber(cell, conventions);
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

}  // namespace

std::variant<MeasuredEquilibrium, TableError> MeasuredEquilibrium::Parse(
    std::string_view text, const NumberConventions& conventions) {
  // Tabs from a spreadsheet, semicolons from a CSV of a comma locale, else blanks.
  const char separator = text.find('\t') != std::string_view::npos  ? '\t'
                         : text.find(';') != std::string_view::npos ? ';'
                                                                    : ' ';
  std::vector<double> xs, ys, ts;
  std::size_t columns = 0;
  int row = 0;
  bool seenLine = false;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++row;
    const std::vector<std::string_view> cells = SplitCells(line, separator);
    if (cells.empty()) continue;

    std::optional<double> values[3];
    const std::size_t read = std::min<std::size_t>(cells.size(), 3);
    bool allNumbers = true;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::optional<double> v = ReadCell(cells[c], conventions);
      if (c < read) values[c] = v;
      allNumbers = allNumbers && v.has_value();
    }
    const bool firstLine = !seenLine;
    seenLine = true;
    if (firstLine && !allNumbers) continue;  // a header

    if (columns == 0) columns = std::min<std::size_t>(cells.size(), 3);
    if (cells.size() > columns) {
      return TableError{TableErrorKind::ExtraColumn, row, static_cast<int>(columns) + 1};
    }
    for (std::size_t c = 0; c < std::max<std::size_t>(columns, 2); ++c) {
      if (c >= cells.size() || cells[c].empty()) {
        return TableError{TableErrorKind::MissingColumn, row, static_cast<int>(c) + 1};
      }
      if (!values[c]) return TableError{TableErrorKind::NotANumber, row, static_cast<int>(c) + 1};
    }
    const double x = *values[0], y = *values[1];
    if (!(x >= 0 && x <= 1)) return TableError{TableErrorKind::OutsideUnitRange, row, 1};
    if (!(y >= 0 && y <= 1)) return TableError{TableErrorKind::OutsideUnitRange, row, 2};
    if (!xs.empty() && !(x > xs.back())) return TableError{TableErrorKind::XNotIncreasing, row, 1};
    if (columns == 3) {
      if (!(*values[2] > 0)) return TableError{TableErrorKind::TemperatureNotPositive, row, 3};
      ts.push_back(*values[2]);
    }
    xs.push_back(x);
    ys.push_back(y);
  }
  if (xs.size() < 3) return TableError{TableErrorKind::TooFewRows, 0, 0};

  MeasuredEquilibrium equilibrium;
  if (!ts.empty()) equilibrium.temperature_.emplace(xs, std::move(ts));
  if (xs.front() > 0) {
    xs.insert(xs.begin(), 0.0);
    ys.insert(ys.begin(), 0.0);
  }
  if (xs.back() < 1) {
    xs.push_back(1.0);
    ys.push_back(1.0);
  }
  equilibrium.vapour_ = MonotoneCurve(std::move(xs), std::move(ys));
  return equilibrium;
}

std::optional<double> MeasuredEquilibrium::Temperature(double x) const {
  if (!temperature_ || x < temperature_->Low() || x > temperature_->High()) return std::nullopt;
  return (*temperature_)(x);
}

}  // namespace stagecalc
