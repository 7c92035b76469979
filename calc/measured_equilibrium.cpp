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

// The end slope: PCHIP's one-sided three-point estimate, held to three times the
// end's secant so that the end piece cannot overshoot (Fritsch–Carlson). Where
// the estimate is zero or turns against the secant, as where the data flatten
// towards the end, PCHIP takes 0; the secant keeps the piece monotone as well
// and leaves a rising end a positive slope, so α = 1/y'(1) stays finite.
double EndSlope(double h0, double h1, double d0, double d1) {
  if (d0 == 0) return 0;
  const double m = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
  if (!SameSign(m, d0)) return d0;
  return std::abs(m) > 3 * std::abs(d0) ? 3 * d0 : m;
}

}  // namespace

std::variant<MonotoneCurve, CurveError> MonotoneCurve::Make(std::vector<double> x,
                                                            std::vector<double> y) {
  using Kind = CurveError::Kind;
  if (x.size() != y.size()) return CurveError{Kind::SizesDiffer, std::min(x.size(), y.size())};
  if (x.size() < 2) return CurveError{Kind::TooFewPoints, x.size()};
  std::vector<double> secant(x.size() - 1);
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) return CurveError{Kind::NotFinite, k};
    if (k == 0) continue;
    if (!(x[k] > x[k - 1])) return CurveError{Kind::XNotRising, k};
    secant[k - 1] = (y[k] - y[k - 1]) / (x[k] - x[k - 1]);
    if (!std::isfinite(secant[k - 1])) return CurveError{Kind::SlopeNotFinite, k};
  }
  return MonotoneCurve(std::move(x), std::move(y), std::move(secant));
}

MonotoneCurve::MonotoneCurve(std::vector<double> x, std::vector<double> y,
                             std::vector<double> secant)
    : x_(std::move(x)), y_(std::move(y)), slope_(x_.size(), 0.0) {
  const std::vector<double>& d = secant;
  const std::size_t n = x_.size();
  if (n == 2) {
    slope_[0] = slope_[1] = d[0];
    return;
  }
  std::vector<double> h(n - 1);
  for (std::size_t k = 0; k + 1 < n; ++k) h[k] = x_[k + 1] - x_[k];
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
  if (!(x > x_.front())) return y_.front();  // NaN too
  if (x >= x_.back()) return y_.back();
  // Strictly between the ends: x_[k] <= x < x_[k + 1] with k + 1 < size.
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

// Tabs from a spreadsheet, semicolons from a CSV of a comma locale, else blanks.
char CellSeparator(std::string_view text) {
  return text.find('\t') != std::string_view::npos  ? '\t'
         : text.find(';') != std::string_view::npos ? ';'
                                                    : ' ';
}

int Side(double x, double y) {
  return y > x ? 1 : y < x ? -1 : 0;
}

// A table of a pair with at most one azeotrope: y above x at some row, and y − x
// changing sign at most once along the rows (rows on y = x aside). Else the
// first row below the diagonal that breaks this: the first row of a table with
// none above, or the first below past the first change of sign.
std::optional<std::size_t> RowBelowDiagonal(const std::vector<double>& xs,
                                            const std::vector<double>& ys) {
  int last = 0, changes = 0;
  bool above = false;
  std::optional<std::size_t> breaking;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    const int side = Side(xs[k], ys[k]);
    if (side == 0) continue;
    if (last != 0 && side != last) ++changes;
    last = side;
    above = above || side > 0;
    if (side < 0 && changes > 0 && !breaking) breaking = k;
  }
  if (!above) return 0;
  if (changes > 1) return breaking;
  return std::nullopt;
}

// The root of y(x) − x between a and b, where it has opposite signs: bisection,
// which the monotone curve's few crossings per piece make safe, to the last bit.
double Crossing(const MonotoneCurve& vapour, double a, double b) {
  const bool risingAtA = vapour(a) > a;
  for (int step = 0; step < 200; ++step) {
    const double mid = a + (b - a) / 2;
    if (!(mid > a && mid < b)) break;
    ((vapour(mid) > mid) == risingAtA ? a : b) = mid;
  }
  return a + (b - a) / 2;
}

}  // namespace

std::variant<MeasuredEquilibrium, TableError> MeasuredEquilibrium::Parse(
    std::string_view text, const NumberConventions& conventions) {
  const char separator = CellSeparator(text);
  std::vector<double> xs, ys, ts;
  std::vector<int> lines;  // each row's line of the text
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
    lines.push_back(row);
  }
  if (xs.size() < 3) return TableError{TableErrorKind::TooFewRows, 0, 0};

  if (const std::optional<std::size_t> below = RowBelowDiagonal(xs, ys)) {
    return TableError{TableErrorKind::VapourBelowLiquid, lines[*below], 2};
  }

  std::vector<double> nodeX = xs, nodeY = ys;
  const bool fromZero = nodeX.front() > 0;
  if (fromZero) {
    nodeX.insert(nodeX.begin(), 0.0);
    nodeY.insert(nodeY.begin(), 0.0);
  }
  if (nodeX.back() < 1) {
    nodeX.push_back(1.0);
    nodeY.push_back(1.0);
  }
  auto vapour = MonotoneCurve::Make(nodeX, nodeY);
  if (const auto* error = std::get_if<CurveError>(&vapour)) {
    // Only x so close that no slope is finite between them is left to fail here.
    const std::size_t at =
        std::min(error->index - (fromZero && error->index > 0 ? 1 : 0), lines.size() - 1);
    return TableError{TableErrorKind::XNotIncreasing, lines[at], 1};
  }

  std::optional<MonotoneCurve> temperature;
  if (!ts.empty()) {
    auto made = MonotoneCurve::Make(xs, std::move(ts));
    if (const auto* error = std::get_if<CurveError>(&made)) {
      return TableError{TableErrorKind::TemperatureNotPositive, lines[error->index], 3};
    }
    temperature = std::get<MonotoneCurve>(std::move(made));
  }

  MeasuredEquilibrium equilibrium(std::get<MonotoneCurve>(std::move(vapour)));
  equilibrium.temperature_ = std::move(temperature);
  for (std::size_t k = 0; k < xs.size(); ++k) {
    const int side = Side(xs[k], ys[k]);
    if (side == 0 && xs[k] > 0 && xs[k] < 1) equilibrium.azeotropes_.push_back(xs[k]);
    if (k + 1 < xs.size() && side * Side(xs[k + 1], ys[k + 1]) < 0) {
      equilibrium.azeotropes_.push_back(Crossing(equilibrium.vapour_, xs[k], xs[k + 1]));
    }
  }
  for (std::size_t k = 0; k + 1 < nodeX.size(); ++k) {
    if (!(nodeY[k + 1] < nodeY[k])) continue;
    if (!equilibrium.falling_) equilibrium.falling_.emplace(nodeX[k], nodeX[k + 1]);
    equilibrium.falling_->second = nodeX[k + 1];
  }
  return equilibrium;
}

std::string_view TableCellText(std::string_view text, int row, int column) {
  const char separator = CellSeparator(text);
  std::size_t start = 0;
  for (int line = 1; line < row; ++line) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
  if (row < 1 || column < 1 || start > text.size()) return {};
  const std::size_t end = std::min(text.find('\n', start), text.size());
  const std::vector<std::string_view> cells =
      SplitCells(text.substr(start, end - start), separator);
  return static_cast<std::size_t>(column) <= cells.size() ? cells[column - 1] : std::string_view();
}

std::optional<double> MeasuredEquilibrium::Temperature(double x) const {
  if (!temperature_ || !(x >= temperature_->Low() && x <= temperature_->High())) {
    return std::nullopt;
  }
  return (*temperature_)(x);
}

}  // namespace stagecalc
