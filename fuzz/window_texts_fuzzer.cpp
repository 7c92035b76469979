// SPDX-License-Identifier: Apache-2.0
// Everything the windows say about one design, from arbitrary bytes: the main
// window's eight texts, a q typed into the McCabe–Thiele view, its equilibrium
// and the locale's notation go through the calculate command, the note, the
// view, the curve window (its ranges, ticks, zooms and cursor) and every text
// these show or copy. Besides what the sanitizers catch, it aborts where a
// text is not UTF-8, is empty where the window needs words or keeps an
// unfilled {mark}, a figure is not finite, a copied table lacks a promised row,
// a chart axis cannot be drawn, or a failure names no input to correct.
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
//   then up to 16 bytes of actions in the curve window.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/assessment.h"
#include "calc/calc_error.h"
#include "calc/column_view.h"
#include "calc/reflux_curve.h"
#include "calc/stage_model.h"
#include "presentation/calc_error_text.h"
#include "presentation/chart_scale.h"
#include "presentation/chart_text.h"
#include "presentation/column_view_text.h"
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
