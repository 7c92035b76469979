// SPDX-License-Identifier: Apache-2.0
// Everything the windows say about one design, from arbitrary bytes: the main
// window's eight texts, a q typed into the McCabe–Thiele view, its equilibrium
// and the locale's notation go through the calculate command, the note, the
// view, the curve window (its ranges, ticks, zooms and cursor) and every text
// these show or copy; and a compound pair's form through what its window shows,
// copies and hands the views (its curve's knots). Besides what the sanitizers catch, it aborts
// where a text is not UTF-8, is empty where the window needs words or keeps an unfilled {mark}, a
// figure is not finite, a copied table lacks a promised row, a chart axis cannot be drawn, or a
// failure names no input to correct.
//
// The bytes, read from the front (missing ones read as "the default"):
//   one byte of choices: notation (% 5), equilibrium (bit 3), "use as Rmin" (bit 4);
//   nine texts, the eight inputs in StageInputs order and then q, each a tag
//   byte and what it takes:
//     tag % 4 == 0  eight bytes of a double (little-endian), written as the window writes numbers
//     tag % 4 == 1  one byte: a value of kEdgeValues
//     tag % 4 == 2  one byte of length, then as many bytes of text, as a field holds them
//     tag % 4 == 3  the window's default text (for q: empty, the q the typed Rmin implies)
//   with tag bit 2: a number in ASCII digits (the locale's Latin notation), and bit 3:
//   at 15 digits rather than the shortest exact text;
//   with choices bit 6, the compound-pair window's form (see NextPairForm) and
//   everything it shows at the design's xd, xf and xw;
//   then up to 16 bytes of actions in the curve window.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calc/assessment.h"
#include "calc/calc_error.h"
#include "calc/column_view.h"
#include "calc/compounds.h"
#include "calc/equilibrium.h"
#include "calc/nrtl_databank.h"
#include "calc/reflux_curve.h"
#include "calc/stage_model.h"
#include "presentation/calc_error_text.h"
#include "presentation/chart_scale.h"
#include "presentation/chart_text.h"
#include "presentation/column_view_text.h"
#include "presentation/compound_pair.h"
#include "presentation/curve_text.h"
#include "presentation/design_notes.h"
#include "presentation/design_state.h"
#include "presentation/form1_controls.h"
#include "presentation/table_text.h"

namespace {

using namespace stagecalc;

// What the windows use, as the widgets have them.
constexpr int kCurveMaxTicks = 9;
constexpr int kMcCabeTicks = 11;
constexpr double kLeastViewWidth = 0.05;
constexpr double kLeastRelativeViewWidth = 1e-9;
constexpr double kZoomPerNotch = 0.8;
constexpr double kPlotPixels = 600;
constexpr int kFieldLengthLimit = 10000;  // Form1's kMaxFieldLength

[[noreturn]] void Fail(const char* what, std::string_view text = {}) {
  std::fprintf(stderr, "window_texts_fuzzer: %s\n%.*s\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

void CheckFinite(double value, const char* what) {
  if (!std::isfinite(value)) Fail(what);
}
void CheckFinite(const std::optional<double>& value, const char* what) {
  if (value) CheckFinite(*value, what);
}

bool ValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t code = 0, least = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// As a text field holds the bytes: QString replaces what is not UTF-8.
std::string AsFieldText(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = 1;
    while (length <= 4 && i + length <= bytes.size() && !ValidUtf8(bytes.substr(i, length))) {
      ++length;
    }
    if (length <= 4 && i + length <= bytes.size()) {
      text.append(bytes.substr(i, length));
      i += length;
    } else {
      text.append("\uFFFD");
      ++i;
    }
  }
  return text;
}

// A text the window shows: UTF-8, and, where it must say something, not empty.
void CheckText(std::string_view text, const char* what, bool mayBeEmpty = false) {
  if (!ValidUtf8(text)) Fail(what, "(not UTF-8)");
  if (!mayBeEmpty && text.empty()) Fail(what, "(empty)");
}

// A text made only of the program's words and numbers: no mark left unfilled.
void CheckWords(std::string_view text, const char* what, bool mayBeEmpty = false) {
  CheckText(text, what, mayBeEmpty);
  if (text.find('{') != std::string_view::npos || text.find('}') != std::string_view::npos) {
    Fail(what, text);
  }
}

std::vector<std::string_view> Split(std::string_view text, char mark) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(mark, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// A number of a copied table reads back in the table's notation; but for one
// within the last rounding of the largest double, which 15 digits round past it.
void CheckTableNumber(std::string_view cell, const NumberConventions& conventions,
                      const char* what) {
  try {
    ParseNumber(cell, conventions.LatinDigits());
  } catch (const CalcError& error) {
    const bool largest = error.Kind() == CalcErrorKind::Overflow &&
                         cell.find("79769313486232E+308") != std::string_view::npos;
    if (!largest) Fail(what, cell);
  }
}

// The notations: ".", "," (de_DE, which groups with "."), and Arabic-Indic
// digits with the Latin notations of ar_EG and ar_LB, and Persian ones.
NumberConventions Notation(unsigned which) {
  switch (which % 5) {
    case 0:
      return NumberConventions(".");
    case 1: {
      NumberConventions c(",");
      c.groupSeparator = ".";
      return c;
    }
    case 2: {
      NumberConventions c("\u066B", U'\u0660', "\u061C-");
      c.groupSeparator = "\u066C";
      return c;
    }
    case 3: {
      NumberConventions c("\u066B", U'\u0660', "\u061C-");
      c.groupSeparator = "\u066C";
      c.latinDecimalSeparator = ",";
      c.latinGroupSeparator = ".";
      return c;
    }
    default: {
      NumberConventions c("\u066B", U'\u06F0', "\u200E\u2212");
      c.groupSeparator = "\u066C";
      return c;
    }
  }
}

constexpr double kEdgeValues[] = {
    0,
    -0.0,
    1,
    -1,
    0.5,
    2,
    -5,
    0.9999999999999999,
    1.0000000000000002,
    1e-300,
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    1e300,
    -1e300,
    1e308,
    1e-31,
    1e32,
    1e15,
    1e-4,
    0.006,
    0.01,
    0.9,
    1.1,
    1.5,
    2.46,
    0.975,
    0.0235,
    0.44,
    1.66,
    2.11,
};

// Reads the bytes from the front; past their end, every text is the default.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte(std::uint8_t otherwise) { return Empty() ? otherwise : data_[at_++]; }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte(0) | (Byte(0) << 8)); }
  std::string_view Bytes(std::size_t count) {
    count = std::min(count, size_ - std::min(at_, size_));
    const std::string_view bytes(reinterpret_cast<const char*>(data_) + at_, count);
    at_ += count;
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr std::uint8_t kDefaultTag = 3;

// A number written as the window or a user writes it; non-finite ones as C
// writes them ("inf", "nan"), which no field reads.
std::string NumberText(double value, std::uint8_t tag, const NumberConventions& conventions) {
  if (!std::isfinite(value)) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
  }
  const NumberConventions notation = (tag & 4) ? conventions.LatinDigits() : conventions;
  return (tag & 8) ? FormatNumber(value, notation) : FormatRoundTrip(value, notation);
}

// One text of the form, or nullopt for the default.
std::optional<std::string> NextText(Reader& in, const NumberConventions& conventions) {
  const std::uint8_t tag = in.Byte(kDefaultTag);
  switch (tag % 4) {
    case 0: {
      std::uint64_t bits = 0;
      const std::string_view bytes = in.Bytes(8);
      std::memcpy(&bits, bytes.data(), bytes.size());
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return NumberText(value, tag, conventions);
    }
    case 1:
      return NumberText(kEdgeValues[in.Byte(0) % std::size(kEdgeValues)], tag, conventions);
    case 2:
      return AsFieldText(in.Bytes(in.Byte(0)));
    default:
      return std::nullopt;
  }
}

// The main window's defaults, in the locale's notation; αw and αf empty.
DesignState DefaultDesign(const NumberConventions& conventions) {
  DesignState design(conventions);
  for (const FieldRow& row : kForm1Fields) {
    if (row.input == nullptr) continue;
    design.Edit(row.quantity,
                row.text.empty() ? std::string() : LocalizeNumberText(row.text, conventions));
  }
  return design;
}

std::string OutputsOf(const DesignState& design) {
  std::string outputs;
  for (const Quantity q : {Quantity::NMin, Quantity::N, Quantity::NFeed}) {
    outputs.append(design.Text(q)).push_back('\n');
  }
  return outputs;
}

// Presses 计算: the outputs and the note, or the message and the field to correct.
std::optional<StageCalculation> Calculate(DesignState& design,
                                          const NumberConventions& conventions) {
  const std::string before = OutputsOf(design);
  const DesignState::Outcome outcome = design.Calculate();
  if (!outcome.calculated) {
    if (OutputsOf(design) != before) Fail("a failed calculation wrote an output");
    CheckText(outcome.error, "the error message");
    // The caret goes to a field for every failure.
    if (!outcome.inputToFix) Fail("a failure names no input to correct", outcome.error);
    return std::nullopt;
  }
  const StageCalculation& c = *design.LastCalculation();
  for (const FieldRow& row : kForm1Fields) {
    if (row.result == nullptr) continue;
    CheckFinite(c.results.*row.result, "a result is not finite");
    const std::string& shown = design.Text(row.quantity);
    CheckText(shown, "an output");
    if (shown != FormatNumber(c.results.*row.result, conventions)) Fail("output", shown);
  }
  const std::vector<Finding>& findings = design.Findings();
  const DesignNote& note = design.Note();
  CheckWords(note.text, "the note");
  CheckWords(note.details, "the note's details");
  if (note.warning != HasWarning(findings)) Fail("the note's look disagrees with its findings");
  for (const Finding& finding : findings) {
    CheckWords(FindingText(finding.kind, c, conventions, design.Feed()), "a finding");
    CheckWords(FindingText(finding.kind, c, conventions, design.Feed(), kShownDigits),
               "a finding as shown");
  }
  if (!HasWarning(findings)) {
    const PracticalReading reading = ReadPractically(c.results);
    CheckFinite(reading.stages, "stages to build");
    CheckFinite(reading.feedStage, "feed stage to build");
  }
  return c;
}

void CheckStaircase(const Staircase& s) {
  if (s.points.empty() || s.points.size() > 2 * kMaxStaircaseStages + 1) {
    Fail("staircase size");
  }
  for (const DiagramPoint& p : s.points) {
    CheckFinite(p.x, "staircase x");
    CheckFinite(p.y, "staircase y");
  }
  CheckFinite(s.stages, "staircase count");
}

void CheckViewFigures(const ColumnView& v) {
  CheckFinite(v.r, "R");
  CheckFinite(v.implied.q, "implied q");
  if (!v.implied.q && !v.implied.none && !v.invalid) Fail("no implied q and no reason");
  CheckFinite(v.q, "q");
  if (v.minimum) {
    CheckFinite(v.minimum->r, "Rmin at q");
    CheckFinite(v.minimum->pinch.x, "pinch x");
    CheckFinite(v.minimum->pinch.y, "pinch y");
  }
  if (v.lines) {
    CheckFinite(v.lines->feed.x, "lines' meeting x");
    CheckFinite(v.lines->feed.y, "lines' meeting y");
    CheckFinite(v.lines->rectifyingSlope, "rectifying slope");
    CheckFinite(v.lines->strippingSlope, "stripping slope");
  }
  if (v.staircase) CheckStaircase(*v.staircase);
  if (v.totalReflux) CheckStaircase(*v.totalReflux);
  for (const std::optional<double> figure :
       {std::optional<double>(v.nThisFit), v.nEduljee, v.nMolokanov, v.nStepped,
        std::optional<double>(v.feedThisFit), v.feedKirkbride, std::optional<double>(v.nMinFenske),
        v.nMinStepped, std::optional<double>(v.spreadLow), std::optional<double>(v.spreadHigh)}) {
    CheckFinite(figure, "a figure of the methods");
  }
  if (v.spreadLow > v.spreadHigh) Fail("spread upside down");
}

constexpr std::string_view kViewTableRows[] = {
    "q",
    "Rmin at q",
    "R",
    "stages stepped",
    "feed stage stepped",
    "Nmin stepped",
    "N this fit",
    "N Eduljee",
    "N Molokanov",
    "feed stage this fit",
    "feed stage Kirkbride",
    "D/F",
    "B/F",
    "L/D",
    "V/D",
};
// Below the feed, only where the view has a q.
constexpr std::string_view kViewTableRowsWithQ[] = {"L′/B", "V′/B"};

void CheckViewTable(const ColumnView& v, const NumberConventions& conventions) {
  const std::string table = ColumnViewTable(v, conventions);
  CheckText(table, "the view's table");
  std::vector<std::string_view> lines = Split(table, '\n');
  const std::size_t points = v.staircase ? v.staircase->points.size() : 0;
  std::vector<std::string_view> names(std::begin(kViewTableRows), std::end(kViewTableRows));
  if (v.q)
    names.insert(names.end(), std::begin(kViewTableRowsWithQ), std::end(kViewTableRowsWithQ));
  // The rows, a blank line, the header, the points, and the empty rest after the last break.
  if (lines.size() != names.size() + 2 + points + 1 || !lines.back().empty()) {
    Fail("the view's table has the wrong number of lines", table);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::vector<std::string_view> cells = Split(lines[i], '\t');
    if (cells.size() != 2 || cells[0] != names[i]) Fail("a row of the view's table", table);
    if (!cells[1].empty()) CheckTableNumber(cells[1], conventions, "a figure of the view's table");
  }
  if (!lines[names.size()].empty() || lines[names.size() + 1] != "x\ty") {
    Fail("the view's table's points header", table);
  }
  for (std::size_t i = 0; i < points; ++i) {
    const std::vector<std::string_view> cells = Split(lines[names.size() + 2 + i], '\t');
    if (cells.size() != 2) Fail("a point of the view's table", table);
    for (const std::string_view cell : cells) {
      CheckTableNumber(cell, conventions, "a point of the view's table");
    }
  }
}

// What the McCabe–Thiele view shows and copies of one view.
void CheckViewTexts(const ColumnView& v, FeedSource source, const StageCalculation& c,
                    const NumberConventions& conventions) {
  CheckViewFigures(v);
  CheckWords(ColumnViewHeading(v, source, c, conventions), "the view's heading");
  const std::string staircase = StaircaseSentence(v, conventions);
  CheckWords(staircase, "the staircase sentence", v.invalid || !v.staircase);
  CheckWords(MethodsSpread(v, conventions), "the spread");
  CheckWords(ColumnViewSummary(v, source, c, conventions), "the view's summary");
  const std::vector<MethodRow> rows = MethodRows(v, conventions);
  if (rows.size() != 9) Fail("the methods' rows");
  for (const MethodRow& row : rows) {
    CheckWords(row.quantity, "a method's quantity");
    CheckWords(row.method, "a method's name");
    CheckWords(row.value, "a method's value", true);
  }
  // The figures that every design has.
  if (rows[0].value.empty() || rows[4].value.empty() || rows[7].value.empty()) {
    Fail("a figure of the fit is missing");
  }
  CheckViewTable(v, conventions);
  // The q field and its status, and the diagram's stage numbers.
  if (v.implied.q) CheckWords(FormatRounded(*v.implied.q, 3, conventions), "the implied q");
  if (v.q) CheckWords(FeedConditionName(*v.q), "the feed's name");
  if (v.minimum) CheckWords(FormatRounded(v.minimum->r, 4, conventions), "Rmin at q");
  if (v.staircase && v.staircase->wholeStages > 0) {
    CheckWords(FormatNumber(v.staircase->wholeStages, conventions), "a stage number");
  }
  const Ticks ticks = NiceTicks(0, 1, kMcCabeTicks);
  for (const double t : ticks.values) CheckWords(FormatRounded(t, 3, conventions), "a tick");
}

// Ticks of an axis; `ends`: the axis runs from the first to the last, which must differ
// (the N axis). The R/Rmin axis runs over the view, and a view one double wide may have
// its ticks fall on one value.
Ticks CheckedTicks(double low, double high, int maxCount, const char* what, bool ends) {
  if (!std::isfinite(low) || !std::isfinite(high)) Fail(what, "(an end is not finite)");
  const Ticks ticks = NiceTicks(low, high, maxCount);
  if (ticks.values.empty()) Fail(what, "(no ticks)");
  if (ends && (ticks.values.size() < 2 || !(ticks.First() < ticks.Last()))) Fail(what, "(no axis)");
  for (const double t : ticks.values) CheckFinite(t, what);
  for (const double t : ticks.minor) CheckFinite(t, what);
  if (!std::is_sorted(ticks.values.begin(), ticks.values.end())) Fail(what, "(unsorted)");
  return ticks;
}

// The curve window of a result: its default view, then a few of the user's
// moves, each drawn (ticks on both axes) with the readout under the cursor.
void CheckCurveWindow(const StageCalculation& c, Reader& in, const NumberConventions& conventions) {
  CheckWords(UsualBandText(conventions), "the band's label");
  const std::optional<RefluxCurve> curve = ComputeRefluxCurve(c);
  if (!curve) {
    CheckWords(NoCurveText(WhyNoRefluxCurve(c), c.quantities, conventions), "no curve");
    return;
  }
  std::size_t points = 0;
  double last = -std::numeric_limits<double>::infinity();
  for (const CurveSegment& segment : curve->segments) {
    if (segment.points.empty()) Fail("an empty segment");
    for (const RefluxPoint& p : segment.points) {
      for (const double figure : {p.RRatio, p.X, p.Y, p.N, p.NFeed}) {
        CheckFinite(figure, "a point of the curve");
      }
      if (p.RRatio < last) Fail("the curve goes back");
      last = p.RRatio;
      ++points;
    }
  }
  if (points == 0) Fail("a curve without points");
  CheckFinite(curve->nMin, "the asymptote");

  // The copied points over the range shown: the design, the header, one row a
  // round R/Rmin (and the design's own), six figures a row.
  const AxisRange shownRange = DefaultRefluxRatioRange(
      curve->designOnCurve ? curve->design.RRatio : 1,
      ToTick({1, curve->segments.back().points.back().RRatio}, kCurveMaxTicks), kCurveMaxTicks);
  const std::string table = CurveTable(c, *curve, shownRange, conventions);
  CheckText(table, "the curve's table");
  const std::vector<std::string_view> lines = Split(table, '\n');
  if (lines.size() < 3 || !lines.back().empty()) Fail("the curve's table's lines", table);
  if (lines[0] != DesignCaption(c.quantities, conventions)) Fail("the curve's table's caption");
  if (!lines[1].starts_with("R/Rmin") || Split(lines[1], '\t').size() != 6) {
    Fail("the curve's table's header", lines[1]);
  }
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    const std::vector<std::string_view> cells = Split(lines[i], '\t');
    if (cells.size() != 6) Fail("a curve row", lines[i]);
    for (const std::string_view cell : cells) {
      CheckTableNumber(cell, conventions, "a curve figure");
    }
  }

  const AxisRange span{curve->segments.front().points.front().RRatio,
                       curve->segments.back().points.back().RRatio};
  const AxisRange whole = ToTick({1, span.high}, kCurveMaxTicks);
  const auto defaultRange = [&] {
    return DefaultRefluxRatioRange(curve->designOnCurve ? curve->design.RRatio : 1, whole,
                                   kCurveMaxTicks);
  };
  AxisRange view = defaultRange();
  double cursor =
      std::clamp(curve->designOnCurve ? curve->design.RRatio : kUsualRatioLow, span.low, span.high);

  const auto draw = [&] {
    if (!(view.Width() > 0) || !std::isfinite(view.Width())) Fail("the view has no width");
    CheckedTicks(view.low, view.high, kCurveMaxTicks, "the R/Rmin axis", false);
    double yHigh = curve->nMin;
    for (const CurveSegment& segment : curve->segments) {
      if (!segment.inFitRange) continue;
      for (const RefluxPoint& p : segment.points) {
        if (view.Contains(p.RRatio)) yHigh = std::max({yHigh, p.N, p.NFeed});
      }
    }
    const RefluxPoint& d = curve->design;
    if (curve->designOnCurve && view.Contains(d.RRatio)) yHigh = std::max(yHigh, d.N);
    const double yLow = std::min({0.0, curve->nMin, curve->designOnCurve ? d.NFeed : 0.0});
    CheckedTicks(yLow, yHigh, kCurveMaxTicks, "the N axis", true);
    // The readout at the cursor.
    CheckWords(FormatRoundTrip(cursor, conventions), "the cursor's R/Rmin");
    try {
      const RefluxPoint p = StagesAtRefluxRatio(c, cursor);
      CheckFinite(p.N, "N at the cursor");
      CheckFinite(p.NFeed, "N进料 at the cursor");
    } catch (const CalcError&) {
    }
  };
  const auto setView = [&](AxisRange next) {
    view = next;
    const double low = std::max(view.low, span.low), high = std::min(view.high, span.high);
    if (low <= high && !view.Contains(cursor)) cursor = std::clamp(cursor, low, high);
  };
  const auto zoom = [&](double anchor, double factor) {
    setView(ZoomRange(view, anchor, factor, whole,
                      std::max(kLeastViewWidth, kLeastRelativeViewWidth * whole.high)));
  };
  const auto setCursor = [&](double ratio) {
    cursor = std::clamp(ratio, span.low, span.high);
    setView(PanToInclude(view, cursor));
  };
  draw();
  for (int action = 0; action < 16 && !in.Empty(); ++action) {
    const std::uint8_t a = in.Byte(0);
    const double fraction = (a >> 3) / 31.0;  // where the pointer is across the plot
    switch (a % 8) {
      case 0:
        zoom(cursor, kZoomPerNotch);  // +
        break;
      case 1:
        zoom(cursor, 1 / kZoomPerNotch);  // -
        break;
      case 2:
        zoom(view.low + fraction * view.Width(), std::pow(kZoomPerNotch, (a >> 3) - 15.5));
        break;
      case 3:
        setView((a & 8) ? whole : defaultRange());  // A, or A again
        break;
      case 4:
        setCursor(StepOnDecimalGrid(cursor, (a & 8) ? 1 : -1, (a & 16) ? 1 : 2));
        break;
      case 5:
        setCursor((a & 8) ? span.high : span.low);  // End, Home
        break;
      default: {  // the pointer over the plot
        const double value = view.low + fraction * view.Width();
        const double perPixel = view.Width() / kPlotPixels;
        if (!(perPixel > 0) || !std::isfinite(perPixel)) Fail("a pixel spans nothing");
        cursor = std::clamp(RoundToResolution(value, perPixel), span.low, span.high);
        break;
      }
    }
    draw();
  }
}

// The compound-pair window. Its texts hold the user's own words (a compound
// typed, a cell quoted) and the compound table's names: a figure the program
// writes is what must never read "nan", "inf" or "?".

// Whether `text` holds "nan" or "inf" as a word of its own, or a "?", once the
// texts it may quote (`quoted`) are taken out.
bool HasBadFigure(std::string_view text, std::initializer_list<std::string_view> quoted) {
  std::string rest(text);
  for (const std::string_view q : quoted) {
    if (q.empty()) continue;
    for (std::size_t at = rest.find(q); at != std::string::npos; at = rest.find(q, at + 1)) {
      rest.replace(at, q.size(), "\x01");
    }
  }
  if (rest.find('?') != std::string::npos) return true;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (std::size_t i = 0; i + 3 <= rest.size(); ++i) {
    std::string word = rest.substr(i, 3);
    for (char& c : word) c = static_cast<char>(c | 0x20);
    if (word != "nan" && word != "inf") continue;
    if ((i == 0 || !letter(rest[i - 1])) && (i + 3 == rest.size() || !letter(rest[i + 3]))) {
      return true;
    }
  }
  return false;
}

void CheckPairWords(std::string_view text, const char* what,
                    std::initializer_list<std::string_view> quoted) {
  CheckWords(text, what);
  if (HasBadFigure(text, quoted)) Fail(what, text);
}

// A compound field: a compound of the table by index, as its name, CAS number
// or another of its keys (a formula several may share, a synonym, a Chinese
// name), whole or its first letters, or any text; with tag bit 3, Enter then
// takes the best match as the window does.
std::string NextCompoundText(Reader& in) {
  const std::uint8_t tag = in.Byte(0);
  const std::span<const Compound> table = CompoundTable();
  std::string text;
  if (tag % 4 == 3) {
    text = AsFieldText(in.Bytes(in.Byte(0)));
  } else {
    const Compound& compound = table[in.Word() % table.size()];
    if (tag % 4 == 0) {
      text = compound.name;
    } else if (tag % 4 == 1) {
      text = compound.cas;
    } else {
      text = compound.keys.empty() ? compound.name
                                   : compound.keys[in.Byte(0) % compound.keys.size()].text;
    }
    if (tag & 4) text = AsFieldText(std::string_view(text).substr(0, 1 + in.Byte(0) % 6));
  }
  if ((tag & 8) && CompoundsNamed(text).size() <= 1) {
    const std::vector<const Compound*> best = FindCompounds(text, 1);
    if (!best.empty()) text = best.front()->name;
  }
  return text;
}

// A measured table, as rows the fuzzer makes (x rising, y about x) or as bytes.
std::string NextTable(Reader& in, const NumberConventions& conventions) {
  const std::uint8_t tag = in.Byte(0);
  if (tag % 4 == 1) return AsFieldText(in.Bytes(in.Word() % 2048));
  if (tag % 4 != 2) return {};
  const int rows = 2 + in.Byte(0) % 24;
  const std::uint8_t look = in.Byte(0);
  const bool withT = look & 1;
  const std::string_view separator = std::array{"\t", ";", " ", "  "}[(look >> 1) % 4];
  const bool otherNotation = look & 16;  // "0,5" where the locale writes "0.5", and back
  const std::string_view end = (look & 32) ? "\r\n" : "\n";
  const int digits = (look & 64) ? 15 : 4;
  const auto cell = [&](double value) {
    if (!otherNotation) return FormatRounded(value, digits, conventions);
    std::string text = FormatRounded(value, digits, conventions.LatinDigits());
    for (char& c : text) c = c == '.' ? ',' : c == ',' ? '.' : c;
    return text;
  };
  std::string table;
  if (look & 8) table.append("x").append(separator).append("y").append(end);
  double x = 0;
  for (int row = 0; row < rows; ++row) {
    x += (1 + in.Byte(0) % 64) / (32.0 * rows);
    const double y = std::clamp(x + x * (1 - x) * ((in.Byte(64) - 64) / 48.0), 0.0, 1.0);
    table.append(cell(x)).append(separator).append(cell(y));
    if (withT) table.append(separator).append(cell(250 + 2 * in.Byte(0)));
    table.append(end);
  }
  return table;
}

// The pair's form: the compounds (or a pair of the NRTL databank), the pressure
// and its unit, the model, NRTL's five parameters (the databank's where it holds
// the pair, as the window fills them in) and a table.
PairForm NextPairForm(Reader& in, const NumberConventions& conventions) {
  PairForm form;
  const std::uint8_t pick = in.Byte(0);
  if (pick & 1) {
    const std::span<const NrtlTableRow> rows = NrtlTable();
    const NrtlTableRow& row = rows[in.Word() % rows.size()];
    for (const auto& [text, cas] : {std::pair{&form.light, (pick & 2) ? row.cas2 : row.cas1},
                                    std::pair{&form.heavy, (pick & 2) ? row.cas1 : row.cas2}}) {
      const Compound* compound = CompoundByCas(cas);
      *text = (pick & 4) || compound == nullptr ? std::string(cas) : std::string(compound->name);
    }
  } else {
    form.light = NextCompoundText(in);
    form.heavy = NextCompoundText(in);
  }
  form.pressure = NextText(in, conventions).value_or(LocalizeNumberText("101.325", conventions));
  const std::uint8_t model = in.Byte(0);
  form.unit = PressureUnits()[(model & 7) % PressureUnits().size()].unit;
  form.liquid =
      std::array{LiquidChoice::Ideal, LiquidChoice::Nrtl, LiquidChoice::Measured}[(model >> 3) % 3];
  form.alpha = LocalizeNumberText(form.alpha, conventions);
  if (const std::optional<DatabankParameters> bank = DatabankParametersFor(form, conventions)) {
    form.a12 = bank->a12, form.a21 = bank->a21, form.b12 = bank->b12, form.b21 = bank->b21;
    form.alpha = bank->alpha;
  }
  for (std::string* text : {&form.a12, &form.a21, &form.b12, &form.b21, &form.alpha}) {
    if (std::optional<std::string> typed = NextText(in, conventions)) *text = std::move(*typed);
  }
  form.table = NextTable(in, conventions);
  return form;
}

void CheckBubblePoint(const BubblePoint& p, const char* what) {
  for (const double figure : {p.x, p.y, p.alpha}) CheckFinite(figure, what);
  CheckFinite(p.temperature, what);
  // A model's bubble point never gives α = 0 (a light vapour pressure that
  // underflows is a reason); a pasted table whose vapour holds no light at its
  // first rows still may, a figure of that table.
  if (!(p.alpha >= 0)) Fail(what, "(α negative)");
}

// What the window copies: twelve named rows, a blank line, the curve's points.
void CheckPairTable(const PairView& view, const PairForm& form,
                    const NumberConventions& conventions) {
  const std::string table = PairTable(view, form, conventions);
  CheckText(table, "the pair's table");
  const std::vector<std::string_view> lines = Split(table, '\n');
  constexpr std::string_view kNames[] = {
      "light",     "heavy",       "pressure kPa", "model",       "T at xd K",   "T at xf K",
      "T at xw K", "alpha at xd", "alpha at xf",  "alpha at xw", "azeotrope x", "azeotrope T K"};
  const std::size_t named = std::size(kNames);
  if (lines.size() != named + 2 + view.curve.size() + 1 || !lines.back().empty()) {
    Fail("the pair's table has the wrong number of lines", table);
  }
  for (std::size_t i = 0; i < named; ++i) {
    const std::vector<std::string_view> cells = Split(lines[i], '\t');
    if (cells.size() != 2 || cells[0] != kNames[i]) Fail("a row of the pair's table", table);
    const bool figure = i == 2 || i >= 4;
    // The pressure and the α are always there; the others where the model gives them.
    if (figure && (!cells[1].empty() || i == 2 || (i >= 7 && i <= 9))) {
      CheckTableNumber(cells[1], conventions, "a figure of the pair's table");
    }
  }
  if (!lines[named].empty() || lines[named + 1] != "x\ty\tT K") {
    Fail("the pair's table's points header", table);
  }
  for (std::size_t i = 0; i < view.curve.size(); ++i) {
    const std::vector<std::string_view> cells = Split(lines[named + 2 + i], '\t');
    if (cells.size() != 3) Fail("a point of the pair's table", table);
    for (std::size_t k = 0; k < 3; ++k) {
      if (k < 2 || !cells[k].empty()) {
        CheckTableNumber(cells[k], conventions, "a point of the pair's table");
      }
    }
  }
}

// The pair's own curve as the views step on it: knots from 0 to 1 that make an
// Equilibrium.
void CheckCurveKnots(const PairView& view) {
  const std::vector<Equilibrium::Knot> knots = CurveKnots(view);
  if (knots.empty()) return;
  if (knots.size() < 2 || knots.front().x != 0 || knots.back().x != 1) {
    Fail("the pair's knots do not span 0 to 1");
  }
  for (std::size_t i = 0; i < knots.size(); ++i) {
    CheckFinite(knots[i].alpha, "a knot's α");
    if (i > 0 && !(knots[i].x > knots[i - 1].x)) Fail("the pair's knots go back");
  }
  if (std::holds_alternative<KnotError>(Equilibrium::Make(knots))) {
    Fail("the pair's knots make no equilibrium");
  }
}

// Everything the pair's window shows, copies and hands on, for one form.
void CheckPair(Reader& in, const StageInputs& inputs, const NumberConventions& conventions) {
  const PairForm form = NextPairForm(in, conventions);
  const std::uint8_t extras = in.Byte(0);

  const std::string key = PairKey(form);
  const Compound* light = CompoundNamed(form.light);
  const Compound* heavy = CompoundNamed(form.heavy);
  if (key.empty() != (light == nullptr || heavy == nullptr)) Fail("the pair's key", key);
  if (!key.empty() && key != std::string(light->cas) + "/" + std::string(heavy->cas)) {
    Fail("the pair's key", key);
  }
  if (const std::optional<DatabankParameters> bank = DatabankParametersFor(form, conventions)) {
    for (const std::string* text : {&bank->a12, &bank->a21, &bank->b12, &bank->b21, &bank->alpha}) {
      CheckWords(*text, "a databank parameter");
      try {
        CheckFinite(ParseNumber(*text, conventions), "a databank parameter");
      } catch (const CalcError&) {
        Fail("a databank parameter does not read back", *text);
      }
    }
    if (bank->source.empty()) Fail("a databank parameter without its source");
  }

  const auto compositions = CompositionsOf(inputs, conventions);
  if (const auto* problem = std::get_if<std::string>(&compositions)) {
    CheckWords(*problem, "why the pair has no compositions");
    return;
  }
  const ColumnCompositions& x = std::get<ColumnCompositions>(compositions);
  const PairResult result = ComputePair(form, x, conventions);
  if (const auto* failure = std::get_if<PairFailure>(&result)) {
    CheckText(failure->message, "the pair's failure");
    if (!failure->field) Fail("a pair's failure names no field", failure->message);
    // It quotes what was typed; the program's own words have no marks.
    const bool typedMarks = std::ranges::any_of(
        std::initializer_list<const std::string*>{&form.light, &form.heavy, &form.pressure,
                                                  &form.a12, &form.a21, &form.b12, &form.b21,
                                                  &form.alpha, &form.table},
        [](const std::string* text) { return text->find_first_of("{}") != std::string::npos; });
    if (!typedMarks) CheckWords(failure->message, "the pair's failure");
    return;
  }
  const PairView& view = std::get<PairView>(result);
  if (view.light == nullptr || view.heavy == nullptr) Fail("a pair without its compounds");
  CheckFinite(view.pascals, "the pair's pressure");
  const ColumnVolatilities& v = view.volatilities;
  CheckBubblePoint(v.distillate, "the pair at xd");
  CheckBubblePoint(v.feed, "the pair at xf");
  CheckBubblePoint(v.bottoms, "the pair at xw");
  for (const Azeotrope& a : v.azeotropes) {
    CheckFinite(a.x, "an azeotrope's x");
    CheckFinite(a.temperature, "an azeotrope's T");
    CheckFinite(a.threePhaseTemperature, "the three-phase T");
    CheckFinite(a.threePhaseVapour, "the three-phase y");
  }
  for (const BubblePoint& p : view.curve) CheckBubblePoint(p, "a point of the pair's curve");

  const std::string lightLabel = CompoundLabel(*view.light);
  const std::string heavyLabel = CompoundLabel(*view.heavy);
  CheckPairWords(PairResultsText(view, x, conventions), "the pair's results",
                 {lightLabel, heavyLabel, view.nrtlSource});
  for (const PairFinding& finding : v.findings) {
    CheckPairWords(PairFindingText(finding, view, x, conventions), "a finding of the pair",
                   {lightLabel, heavyLabel});
  }
  CheckPairTable(view, form, conventions);
  CheckWords(PairOriginText(view, form.liquid, conventions), "the pair's origin");
  // The curve is placed knot by knot until it holds the model's y within 1e-9:
  // for ethanol/water a tenth of a second under the sanitizers, ten times all
  // the rest of a pair. Drawn for one form in eight, it leaves the fuzzing its pace.
  if (extras % 8 == 0) CheckCurveKnots(view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  const std::uint8_t choices = in.Byte(0);
  const NumberConventions conventions = Notation(choices);
  const EquilibriumChoice choice =
      (choices & 8) ? EquilibriumChoice::ConstantMean : EquilibriumChoice::AlongColumn;

  DesignState design = DefaultDesign(conventions);
  for (const Quantity input : {Quantity::AlphaD, Quantity::AlphaW, Quantity::AlphaF, Quantity::XD,
                               Quantity::XW, Quantity::XF, Quantity::RRatio, Quantity::RMin}) {
    if (std::optional<std::string> text = NextText(in, conventions)) design.Edit(input, *text);
  }
  const std::string qText = NextText(in, conventions).value_or("");
  // Half the time q is the design's own, typed in the main window: then it is
  // checked against Rmin, and a q that is not a number fails 计算 like any field.
  const bool designQ = (choices & 32) != 0;
  if (designQ) design.Edit(Quantity::FeedCondition, qText);
  design.SetEquilibrium(choice);
  if (choices & 64) CheckPair(in, design.StageTexts(), conventions);

  // Texts that do not depend on a result.
  CheckWords(NoResultYetText(), "before a result");
  for (const StaleCause cause : {StaleCause::InputsEdited, StaleCause::CalculationFailed}) {
    CheckWords(StaleChartText(cause), "a stale chart");
  }
  CheckWords(StaleResultsText(), "stale results");
  CheckWords(EmptyFieldExample(conventions), "an empty field's example");
  for (const FieldRow& row : kForm1Fields) {
    CheckWords(OverlongEditText(row.symbol, kFieldLengthLimit, conventions), "an overlong edit");
  }

  const std::optional<StageCalculation> c = Calculate(design, conventions);
  if (!c) return 0;
  CheckWords(DesignCaption(c->quantities, conventions), "the design's caption");

  // The view opens at the implied q; a typed q that reads replaces it.
  const ColumnView implied = ComputeColumnView(*c, std::nullopt, choice);
  CheckViewTexts(implied, FeedSource::ImpliedByRmin, *c, conventions);
  const ColumnView* shown = &implied;
  std::optional<ColumnView> typed;
  const std::string impliedText =
      implied.implied.q ? FormatRounded(*implied.implied.q, 3, conventions) : std::string();
  if (!qText.empty() && qText != impliedText) {
    try {
      const double q = ParseNumber(qText, conventions);
      CheckFinite(q, "a q that reads");
      typed = ComputeColumnView(*c, q, choice);
      CheckViewTexts(*typed, FeedSource::Typed, *c, conventions);
      shown = &*typed;
    } catch (const CalcError&) {
      CheckWords(LocalizeNumberText("0.5", conventions), "the q field's example");
    }
  }

  CheckCurveWindow(*c, in, conventions);

  // "Rmin ← q" (or "用作 Rmin" at the view's q) writes Rmin(q) into Rmin, and 计算 again.
  if ((choices & 16) && shown->minimum) {
    const DesignState::MinimumFromFeed minimum = design.MinimumRefluxFromFeed(true);
    if (!minimum.text) {
      CheckText(minimum.error, "why Rmin cannot follow q");
      if (!minimum.inputToFix) Fail("no field to correct for Rmin from q");
    } else {
      design.Edit(Quantity::RMin, *minimum.text);
      if (const std::optional<StageCalculation> again = Calculate(design, conventions)) {
        const ColumnView view = design.ColumnViewNow();
        CheckViewTexts(view, designQ ? FeedSource::Typed : FeedSource::ImpliedByRmin, *again,
                       conventions);
      }
    }
  }
  return 0;
}
