// SPDX-License-Identifier: Apache-2.0
#include "widgets/reflux_chart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "calc/assessment.h"
#include "presentation/chart_text.h"
#include "presentation/curve_text.h"
#include "presentation/label_placement.h"
#include "widgets/chart_painter.h"
#include "widgets/qt_text.h"

namespace stagecalc {
namespace {

// The most ticks either axis asks NiceTicks for, and the count that WholeRange and DefaultRange
// round the view's ends to.
constexpr int kMaxTicks = 9;
// The keys' step of R/Rmin: 0.01 (Left, Right), ten of them for Page Up and
// Page Down; coarser where a pixel spans more, so a key always moves the cursor.
constexpr GridStep kKeyStep{.mantissa = 1, .exponent = -2};
// The floor that Resolvable, ZoomRange and PanToInclude are given, so neither the wheel nor the
// Plus key can narrow the view below it.
constexpr double kLeastViewWidth = 0.05;  // five key steps
// Zoom's factor per notch: wheelEvent raises it to the notches turned, so two notches forward give
// 0.8² = 0.64 and one back gives 1.25; Plus and Equal pass 0.8, Minus 1/0.8 = 1.25.
constexpr double kZoomPerWheelNotch = 0.8;
// A wheel reporting finer deltas gets a fractional power: a delta of 60 zooms by 0.8^0.5, about
// 0.894.
constexpr int kWheelNotch = 120;  // QWheelEvent's angle delta of one notch

// The two series: N and N进料, each a member of a point.
constexpr double RefluxPoint::*kSeries[] = {&RefluxPoint::N, &RefluxPoint::NFeed};

}  // namespace

// The plot rectangle and both axes, rebuilt by FrameFor for each paint and each pointer or wheel
// event; the call operator maps an (R/Rmin, N) pair to a pixel.
struct RefluxChart::Frame {
  QRectF plot;
  ChartAxis x, y;  // x ticks only within the view; y ticks from axis end to axis end
  QPointF operator()(double r, double n) const { return {x.map.ToPixel(r), y.map.ToPixel(n)}; }
};

// Numbers are written by `conventions`, the locale's digits and separator.
RefluxChart::RefluxChart(const QLocale& /*locale*/, const NumberConventions& conventions,
                         QWidget* parent)
    : QWidget(parent), conventions_(conventions) {
  // Move events arrive without a button held, so the cursor follows the pointer across the plot.
  setMouseTracking(true);
  // The arrow, Page, Home, End and zoom keys reach keyPressEvent only while the chart has the
  // focus.
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(300, 200);
  // Qt skips erasing the widget before paintEvent; Render's background covers the whole area
  // instead.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // With no model yet this is the no-result text.
  setAccessibleDescription(NoCurveMessage());
}

// Order matters here: the old cursor is dropped before anything else so a ratio from the previous
// calculation never survives, and the view is reset before the cursor is clamped into the curve's
// span. Without a curve the view and cursor stay as they are, and the listeners still hear of it,
// with an empty readout.
void RefluxChart::SetCalculation(const StageCalculation& calculation) {
  model_.emplace(calculation);
  cursor_.reset();
  if (Curve()) {
    view_ = DefaultRange();
    const AxisRange span = CurveSpan();
    // The cursor starts on the design's ratio when the design lies on the curve, else at the usual
    // band's low end; either is clamped to the curve, so with a span of [2, 6] a start of 1.3
    // becomes 2.
    const double start = Curve()->designOnCurve ? Curve()->design.RRatio : kUsualRatioLow;
    cursor_ = std::clamp(start, span.low, span.high);
  }
  setAccessibleDescription(NoCurveMessage());
  update();
  if (viewChanged_) viewChanged_();
  if (cursorMoved_) cursorMoved_(cursor_ ? DescribePoint(*cursor_) : QString());
}

// A static empty optional lets the reference outlive the call while no model is set.
const std::optional<RefluxCurve>& RefluxChart::Curve() const {
  static const std::optional<RefluxCurve> kNone;
  return model_ ? model_->Curve() : kNone;
}

QString RefluxChart::NoCurveMessage() const {
  return ToQString(model_ ? model_->NoCurveMessage(conventions_) : std::string(NoResultYetText()));
}

// Needs a curve with at least one segment holding points: the span runs from the first segment's
// first point to the last segment's last.
AxisRange RefluxChart::CurveSpan() const {
  return {Curve()->segments.front().points.front().RRatio,
          Curve()->segments.back().points.back().RRatio};
}

// From the minimum reflux, R/Rmin = 1, to the curve's far end, widened by ToTick; without a curve
// the current view comes back unchanged.
AxisRange RefluxChart::WholeRange() const {
  if (!Curve()) return view_;
  return ToTick({1, CurveSpan().high}, kMaxTicks);
}

// Built around the design's ratio when it lies on the curve, else around 1.
AxisRange RefluxChart::DefaultRange() const {
  if (!Curve()) return view_;
  return DefaultRefluxRatioRange(Curve()->designOnCurve ? Curve()->design.RRatio : 1, WholeRange(),
                                 kMaxTicks);
}

void RefluxChart::ShowWholeRange(bool whole) {
  if (Curve()) SetView(whole ? WholeRange() : DefaultRange());
}

void RefluxChart::Zoom(double anchor, double factor) {
  SetView(ZoomRange(view_, anchor, factor, WholeRange(), kLeastViewWidth));
}

// Equal views return early, so nothing redraws and viewChanged_ is not called twice for one
// change.
void RefluxChart::SetView(AxisRange view) {
  view = Resolvable(view, kLeastViewWidth, WholeRange());
  if (view == view_) return;
  view_ = view;
  // The cursor stays on show: a view that leaves it behind takes it along.
  const AxisRange span = CurveSpan();
  // The cursor is taken into the overlap of view and curve: with view [1, 2], curve [1.1, 5] and
  // cursor 3, the overlap is [1.1, 2] and the cursor moves to 2. Where view and curve do not
  // overlap, low exceeds high and the cursor is left where it is.
  const double low = std::max(view.low, span.low), high = std::min(view.high, span.high);
  if (cursor_ && low <= high && !view.Contains(*cursor_))
    MoveCursor(std::clamp(*cursor_, low, high));
  update();
  if (viewChanged_) viewChanged_();
}

// Clamping first means the pan that follows always brings a point of the curve into view.
void RefluxChart::SetCursor(double ratio) {
  if (!Curve()) return;
  const AxisRange span = CurveSpan();
  ratio = std::clamp(ratio, span.low, span.high);
  MoveCursor(ratio);
  SetView(PanToInclude(view_, ratio, kLeastViewWidth));
}

// Moves the cursor without touching the view; callers that need it on show pan afterwards.
void RefluxChart::MoveCursor(double ratio) {
  cursor_ = ratio;
  update();
  if (cursorMoved_) cursorMoved_(DescribePoint(ratio));
}

RefluxChart::Frame RefluxChart::FrameFor(const QRectF& area) const {
  const QFontMetricsF metrics(font());
  const qreal line = metrics.height();
  // Left margin for four digits of tick labels and two lines for the y title; 1.8 lines on top for
  // the heading; three lines below for x ticks, title and legend.
  const QRectF plot = area.adjusted(metrics.horizontalAdvance(QStringLiteral("0000")) + line * 2,
                                    line * 1.8, -line * 1.5, -line * 3);
  double yLow = 0, yHigh = 1;
  if (Curve()) {
    // The y axis takes in the curve where it is on show and in the fit's range.
    yHigh = Curve()->nMin;
    for (const CurveSegment& segment : Curve()->segments) {
      if (!segment.inFitRange) continue;
      for (const RefluxPoint& p : segment.points) {
        if (view_.Contains(p.RRatio)) yHigh = std::max({yHigh, p.N, p.NFeed});
      }
    }
    const RefluxPoint& d = Curve()->design;
    if (Curve()->designOnCurve && view_.Contains(d.RRatio)) yHigh = std::max(yHigh, d.N);
    // The bottom is never above zero and takes in the design's feed-stage count when the design is
    // on the curve.
    yLow = std::min({0.0, Curve()->nMin, Curve()->designOnCurve ? d.NFeed : 0.0});
  }
  Ticks xTicks = NiceTicks(view_.low, view_.high, kMaxTicks);
  // One billionth of the view's width, so a tick landing a hair outside an end by rounding is
  // kept: a view of [1, 3] gives a slack of 2e-9.
  const double slack = view_.Width() * 1e-9;
  const auto outside = [&](double t) { return t < view_.low - slack || t > view_.high + slack; };
  std::erase_if(xTicks.values, outside);
  std::erase_if(xTicks.minor, outside);
  // The minimum reflux, R/Rmin = 1, is labelled whenever the axis starts there.
  if (view_.low == 1 && (xTicks.values.empty() || xTicks.First() > 1)) {
    xTicks.values.insert(xTicks.values.begin(), 1);
  }
  Ticks yTicks = NiceTicks(yLow, yHigh, kMaxTicks);
  const double yFirst = yTicks.First(), yLast = yTicks.Last();
  // The y axis runs from its first tick to its last, not from the data's ends, so both end ticks
  // sit on the frame.
  return Frame{
      plot,
      MakeAxis(std::move(xTicks), view_.low, view_.high, plot.left(), plot.right(), conventions_),
      MakeAxis(std::move(yTicks), yFirst, yLast, plot.bottom(), plot.top(), conventions_)};
}

// PointAt may find no point; CursorReadoutText is given that empty result as it is.
QString RefluxChart::DescribePoint(double rRatio) const {
  if (!model_) return {};
  return ToQString(CursorReadoutText(rRatio, model_->PointAt(rRatio), conventions_));
}

// Only the points within the current view go into the table.
QString RefluxChart::TableText() const {
  if (!model_) return {};
  return ToQString(model_->Table(view_, conventions_));
}

void RefluxChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  Render(painter, rect(), ScreenLook());
}

// Ratio per pixel of plot width, floored at one pixel so a collapsed plot cannot divide by zero: a
// view 2 wide over 400 pixels gives 0.005.
GridStep RefluxChart::CursorGrid() const {
  const Frame frame = FrameFor(rect());
  const double perPixel = view_.Width() / std::max(1.0, frame.plot.width());
  return StepNoCoarserThan(perPixel);
}

// Rounding can land beyond an end, so each end steps one grid step inward: with a grid of 0.01 and
// a span of [1.0537, 3.998], 1.05 becomes 1.06 and 4.00 becomes 3.99. When the grid is too coarse
// for any value to fit, the raw span is used.
AxisRange RefluxChart::CursorSpan() const {
  const GridStep grid = CursorGrid();
  const AxisRange span = CurveSpan();
  // The grid values nearest the curve's ends on the curve: the cursor's
  // markers sit on it, and where the fit's range starts Home stays inside it.
  double low = RoundToStep(span.low, grid);
  if (low < span.low) low = StepOnGrid(low, 1, grid);
  double high = RoundToStep(span.high, grid);
  if (high > span.high) high = StepOnGrid(high, -1, grid);
  if (!(low <= high)) return span;
  return {low, high};
}

void RefluxChart::StepCursorTo(double ratio) {
  const AxisRange span = CursorSpan();
  SetCursor(std::clamp(ratio, span.low, span.high));
}

void RefluxChart::CursorToEnd(double ratio) {
  // The view first: the grid the end is rounded to is the one shown there.
  SetView(PanToInclude(view_, ratio, kLeastViewWidth));
  // Rounded to the grid and kept within CursorSpan after the pan, so Home lands on a grid value
  // inside the curve.
  const AxisRange span = CursorSpan();
  MoveCursor(std::clamp(RoundToStep(ratio, CursorGrid()), span.low, span.high));
}

// A pointer outside the plot leaves the cursor alone; inside, its x becomes a ratio rounded to the
// current grid, so the readout shows grid values.
void RefluxChart::CursorToPointer(const QPointF& at) {
  if (!Curve()) return;
  const Frame frame = FrameFor(rect());
  if (!frame.plot.contains(at)) return;
  const AxisRange span = CursorSpan();
  MoveCursor(
      std::clamp(RoundToStep(frame.x.map.ToValue(at.x()), CursorGrid()), span.low, span.high));
}

void RefluxChart::mouseMoveEvent(QMouseEvent* event) {
  CursorToPointer(event->position());
}

void RefluxChart::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);  // takes the focus, for the keys
  CursorToPointer(event->position());
}

void RefluxChart::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Without a curve, or with a purely horizontal scroll, the event goes to QWidget so a parent may
  // act on it.
  if (!Curve() || delta == 0) return QWidget::wheelEvent(event);
  const Frame frame = FrameFor(rect());
  const double x = event->position().x();
  // Zoom holds the ratio under the pointer; a pointer beside the plot zooms about the view's
  // middle.
  const double anchor = x >= frame.plot.left() && x <= frame.plot.right()
                            ? frame.x.map.ToValue(x)
                            : (view_.low + view_.high) / 2;
  const double factor = std::pow(kZoomPerWheelNotch, double(delta) / kWheelNotch);
  Zoom(anchor, factor);
  event->accept();
}

void RefluxChart::keyPressEvent(QKeyEvent* event) {
  if (!Curve() || !cursor_) return QWidget::keyPressEvent(event);
  const double at = *cursor_;
  // The step is the coarser of 0.01 and the pixel grid, so one key press moves the cursor at least
  // one pixel; the Page keys take ten such steps.
  const GridStep key = Coarser(kKeyStep, CursorGrid());
  switch (event->key()) {
    case Qt::Key_Left:
      return StepCursorTo(StepOnGrid(at, -1, key));
    case Qt::Key_Right:
      return StepCursorTo(StepOnGrid(at, 1, key));
    case Qt::Key_PageDown:
      return StepCursorTo(StepOnGrid(at, -1, key.Times10()));
    case Qt::Key_PageUp:
      return StepCursorTo(StepOnGrid(at, 1, key.Times10()));
    case Qt::Key_Home:
      return CursorToEnd(CurveSpan().low);
    case Qt::Key_End:
      return CursorToEnd(CurveSpan().high);
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      // Keyboard zoom is anchored on the cursor rather than the pointer.
      return Zoom(at, kZoomPerWheelNotch);
    case Qt::Key_Minus:
      return Zoom(at, 1 / kZoomPerWheelNotch);
    default:
      return QWidget::keyPressEvent(event);
  }
}

// The band is drawn first so grid and curves lie over it; series, design and cursor are clipped to
// the plot; labels follow the series because their placement avoids the polylines DrawSeries
// returns.
void RefluxChart::Render(QPainter& painter, const QRectF& area, const ChartLook& look) const {
  painter.save();
  const ChartColors colors = ChartColorsFor(look.palette);
  const ChartPainter paint(painter, colors, font());
  paint.Background(area);
  if (!Curve()) {
    const qreal line = paint.Line();
    painter.setPen(colors.ink);
    painter.drawText(area.adjusted(line, line, -line, -line), Qt::AlignCenter | Qt::TextWordWrap,
                     NoCurveMessage());
    painter.restore();
    return;
  }
  const Frame f = FrameFor(area);
  const std::optional<QRectF> band = DrawBand(paint, f);
  DrawAxes(paint, area, f);
  painter.save();
  painter.setClipRect(f.plot);
  const std::vector<Polyline> series = DrawSeries(paint, f);
  DrawDesign(paint, f);
  // ScreenLook decides, for paintEvent, whether the cursor is drawn.
  if (look.cursor) DrawCursor(paint, f);
  painter.restore();
  DrawLabels(paint, f, band, series);
  DrawHeading(paint, area, f);
  DrawLegend(paint, f);
  painter.restore();
}

// The band is the overlap of the usual ratio range and the view; when they do not overlap, no band
// is drawn and DrawLabels gets no band label either.
std::optional<QRectF> RefluxChart::DrawBand(const ChartPainter& paint, const Frame& f) const {
  const double low = std::max(kUsualRatioLow, view_.low);
  const double high = std::min(kUsualRatioHigh, view_.high);
  if (!(low < high)) return std::nullopt;
  const QRectF band(QPointF(f.x.map.ToPixel(low), f.plot.top()),
                    QPointF(f.x.map.ToPixel(high), f.plot.bottom()));
  paint.Painter().fillRect(band, paint.Colors().band);
  return band;
}

void RefluxChart::DrawAxes(const ChartPainter& paint, const QRectF& area, const Frame& f) const {
  paint.Grid(f.plot, f.x, f.y);
  paint.Frame(f.plot);
  paint.XTicks(f.plot, f.x);
  paint.YTicks(f.plot, f.y, area.left());
  paint.XTitle(f.plot, ToQString(RefluxAxisTitle()));
  std::vector<QString> titles;
  for (const std::string_view title : StagesAxisTitles()) titles.push_back(ToQString(title));
  paint.YTitle(f.plot, area.left(), titles);
}

std::vector<Polyline> RefluxChart::DrawSeries(const ChartPainter& paint, const Frame& f) const {
  QPainter& painter = paint.Painter();
  const ChartColors& colors = paint.Colors();
  // The asymptote: total reflux.
  painter.setPen(QPen(colors.ink, 1, Qt::DashDotLine));
  // Total reflux's stage count, drawn across the whole view.
  painter.drawLine(f(view_.low, Curve()->nMin), f(view_.high, Curve()->nMin));
  // The two series, solid in the fit's range and dashed outside it; antialiased.
  painter.setRenderHint(QPainter::Antialiasing);
  // One polyline per segment per series, segment by segment: the first segment's N, then its
  // feed-stage line, then the next segment's.
  std::vector<Polyline> lines;
  for (const CurveSegment& segment : Curve()->segments) {
    for (std::size_t i = 0; i < std::size(kSeries); ++i) {
      QPainterPath path;
      Polyline& line = lines.emplace_back();
      for (const RefluxPoint& p : segment.points) {
        const QPointF at = f(p.RRatio, p.*kSeries[i]);
        // The first point opens the path and the rest extend it.
        path.elementCount() == 0 ? path.moveTo(at) : path.lineTo(at);
        line.push_back({at.x(), at.y()});
      }
      painter.setPen(QPen(colors.series[i], segment.inFitRange ? 2.0 : 1.5,
                          segment.inFitRange ? Qt::SolidLine : Qt::DashLine));
      painter.drawPath(path);
    }
  }
  return lines;
}

void RefluxChart::DrawDesign(const ChartPainter& paint, const Frame& f) const {
  if (!Curve()->designOnCurve) return;
  QPainter& painter = paint.Painter();
  const RefluxPoint& d = Curve()->design;
  painter.setPen(QPen(paint.Colors().ink, 1, Qt::DotLine));
  painter.drawLine(QPointF(f.x.map.ToPixel(d.RRatio), f.plot.bottom()),
                   QPointF(f.x.map.ToPixel(d.RRatio), f.plot.top()));
  for (std::size_t i = 0; i < std::size(kSeries); ++i) {
    painter.setPen(QPen(paint.Colors().ink, 1.5));
    painter.setBrush(paint.Colors().series[i]);
    painter.drawEllipse(f(d.RRatio, d.*kSeries[i]), 4.5, 4.5);
  }
  // Reset so the cursor's circles drawn afterwards are rings, not filled.
  painter.setBrush(Qt::NoBrush);
}

// The reading cursor: its line and its point on each curve, as the readout says.
void RefluxChart::DrawCursor(const ChartPainter& paint, const Frame& f) const {
  if (!cursor_ || !model_) return;
  QPainter& painter = paint.Painter();
  const QPen pen(paint.Colors().cursor, 2);
  // Antialiasing is turned off only for the vertical line and back on for the circles.
  painter.setRenderHint(QPainter::Antialiasing, false);  // a straight line, crisp
  painter.setPen(pen);
  const qreal x = f.x.map.ToPixel(*cursor_);
  painter.drawLine(QPointF(x, f.plot.bottom()), QPointF(x, f.plot.top()));
  painter.setRenderHint(QPainter::Antialiasing);
  // Where the model has no point at the cursor, only the line is drawn.
  if (const std::optional<RefluxPoint> p = model_->PointAt(*cursor_)) {
    for (const double RefluxPoint::*value : kSeries) {
      painter.drawEllipse(f(p->RRatio, (*p).*value), 6, 6);
    }
  }
}

// The band's, the fit's and the asymptote's labels, each at the first of its
// places that no series runs through and no other label takes (else the
// first, on a ground of its own), and inside the plot.
void RefluxChart::DrawLabels(const ChartPainter& paint, const Frame& f,
                             const std::optional<QRectF>& band,
                             const std::vector<Polyline>& series) const {
  const PixelBox plot = ToBox(f.plot);
  const qreal gap = 4;
  std::vector<PixelBox> taken;
  // 14-pixel squares around both design markers, so no label covers them.
  if (Curve()->designOnCurve) {  // the design's markers stay readable
    constexpr qreal kMarker = 7;
    for (const double RefluxPoint::*value : kSeries) {
      const QPointF at = f(Curve()->design.RRatio, Curve()->design.*value);
      taken.push_back({at.x() - kMarker, at.y() - kMarker, 2 * kMarker, 2 * kMarker});
    }
  }
  // The fallback is the first candidate pushed inside the plot; each placed box joins the taken
  // list, so the band's label has first pick, then the outside-fit label, then the asymptote's.
  const auto place = [&](const QString& text, const std::vector<PixelBox>& candidates) {
    const PixelBox box = FirstFreeBox(candidates, plot, taken, series)
                             .value_or(KeptInside(candidates.front(), plot));
    taken.push_back(box);
    paint.Label(ToRect(box), text, paint.Colors().ink);
  };
  if (band) {
    const QString text = ToQString(UsualBandText(conventions_));
    const QSizeF size = paint.LabelSize(text);
    const qreal left = band->left() + gap, w = size.width(), h = size.height();
    place(text, {{left, f.plot.top() + gap, w, h},
                 {left, f.plot.bottom() - h - paint.Line() * 0.6, w, h},
                 {left, f.plot.center().y() - h / 2, w, h}});
  }
  for (const CurveSegment& segment : Curve()->segments) {
    // Middle point by index, e.g. index 2 of five; a segment needs at least one point.
    const RefluxPoint& mid = segment.points[segment.points.size() / 2];
    if (segment.inFitRange || !view_.Contains(mid.RRatio)) continue;
    const QString text = ToQString(OutsideFitText());
    const QSizeF size = paint.LabelSize(text);
    const QPointF at = f(mid.RRatio, mid.N);
    const qreal w = size.width(), h = size.height();
    place(text, {{at.x() + gap, at.y() - h - gap, w, h},
                 {at.x() + gap, at.y() + gap, w, h},
                 {at.x() - w - gap, at.y() - h - gap, w, h},
                 {at.x() - w - gap, at.y() + gap, w, h}});
    break;  // one label says it for every such segment
  }
  // The asymptote's: above or below its line, at the right, the middle or the left.
  const QString text =
      Fitting(paint.Metrics(), AsymptoteTexts(Curve()->nMin, conventions_), f.plot.width() / 2);
  const QSizeF size = paint.LabelSize(text);
  const qreal w = size.width(), h = size.height(), y = f.y.map.ToPixel(Curve()->nMin);
  std::vector<PixelBox> candidates;
  // Six candidates, tried right, middle, left, each above its line before below it.
  for (const qreal x :
       {f.plot.right() - gap - w, f.plot.center().x() - w / 2, f.plot.left() + gap}) {
    candidates.push_back({x, y - h - 2, w, h});
    candidates.push_back({x, y + 2, w, h});
  }
  place(text, candidates);
}

// Above the plot: the current design's point, or why no curve reaches it.
void RefluxChart::DrawHeading(const ChartPainter& paint, const QRectF& area, const Frame& f) const {
  // From the plot's left edge to half a line short of the area's right edge, one line high.
  const QRectF line(f.plot.left(), area.top() + 2, area.right() - f.plot.left() - paint.Line() / 2,
                    paint.Line());
  paint.Painter().setPen(paint.Colors().ink);
  paint.Painter().drawText(
      line, Qt::AlignLeft | Qt::AlignTop,
      Fitting(paint.Metrics(),
              DesignPointTexts(Curve()->design, Curve()->designOnCurve, conventions_),
              line.width()));
}

// Right of the axis title, below the plot, where no curve runs.
void RefluxChart::DrawLegend(const ChartPainter& paint, const Frame& f) const {
  std::vector<LegendEntry> entries;
  for (std::size_t i = 0; i < std::size(kSeries); ++i) {
    entries.push_back(
        {ToQString(SeriesName(static_cast<int>(i))), QPen(paint.Colors().series[i], 2)});
  }
  // Right-aligned with the plot, 1.4 lines below its bottom, in the band the frame's bottom margin
  // leaves.
  const QSizeF size = paint.LegendSize(entries, Qt::Horizontal);
  paint.Legend(entries,
               QPointF(f.plot.right() - size.width(), f.plot.bottom() + paint.Line() * 1.4),
               Qt::Horizontal);
}

}  // namespace stagecalc
