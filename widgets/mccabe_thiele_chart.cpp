// SPDX-License-Identifier: Apache-2.0
#include "widgets/mccabe_thiele_chart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "presentation/chart_scale.h"
#include "presentation/chart_text.h"
#include "presentation/form1_controls.h"
#include "presentation/label_placement.h"
#include "widgets/chart_painter.h"
#include "widgets/qt_text.h"

namespace stagecalc {
namespace {

// 240 intervals give 241 points. They are spread over the visible x clipped to [0, 1], so zooming
// in makes the curve finer: at x 0.4–0.6 the step is 0.2/240 ≈ 0.00083.
constexpr int kCurveSamples = 240;  // the equilibrium curve, evenly across the x on show
constexpr int kTicks = 11;          // 0, 0.1, …, 1 on the whole diagram
constexpr double kZoomPerWheelNotch = 0.8;
// A wheel delta of 240 (two notches) gives ZoomSquare a factor of 0.8² = 0.64, and −120 gives
// 1/0.8 = 1.25; fractional deltas from fine-grained wheels scale smoothly.
constexpr int kWheelNotch = 120;    // QWheelEvent's angle delta of one notch
// For example, with a side of 0.5 on show, each arrow key pans by 0.05.
constexpr double kPanPerKey = 0.1;  // of the side on show
constexpr qreal kLabelGap = 2;      // between a label and the point it names

// Ticks are chosen for the visible range only, so a zoomed axis gets its own nice values rather
// than those of 0…1.
ChartAxis AxisOver(AxisRange shown, double pixel0, double pixel1,
                   const NumberConventions& conventions) {
  Ticks ticks = NiceTicks(shown.low, shown.high, kTicks);
  // A billionth of the width lets an end tick that rounding put just past the range stay. For a
  // range of 0.2–0.5 the slack is 3e-10.
  const double slack = shown.Width() * 1e-9;
  const auto outside = [&](double t) { return t < shown.low - slack || t > shown.high + slack; };
  std::erase_if(ticks.values, outside);
  // Every minor tick is dropped, whatever NiceTicks returned.
  std::erase_if(ticks.minor, [](double) { return true; });  // the grid is enough here
  return MakeAxis(std::move(ticks), shown.low, shown.high, pixel0, pixel1, conventions);
}

}  // namespace

// The square plot on the screen and its two axes, which share one scale.
struct McCabeThieleChart::Frame {
  // The y axis runs from the plot's bottom edge for the low value to its top edge for the high
  // one, so larger y is drawn higher.
  QRectF plot;
  ChartAxis x, y;
  QPointF operator()(double vx, double vy) const { return {x.map.ToPixel(vx), y.map.ToPixel(vy)}; }
  QPointF operator()(const DiagramPoint& p) const { return (*this)(p.x, p.y); }
  // This is the same mapping as operator(), but it gives a PixelPoint for the label-placement
  // helpers.
  PixelPoint Pixel(const DiagramPoint& p) const { return {x.map.ToPixel(p.x), y.map.ToPixel(p.y)}; }
};

namespace {

// Everything one drawing needs, and the labels placed so far.
struct Scene {
  // These references are valid only during the one Render call that builds the Scene.
  const ChartPainter& paint;
  const ColumnView& view;
  const NumberConventions& conventions;
  QColor equilibrium, staircase, feed;
  // Boxes are appended in drawing order, so each label avoids the legend and every label placed
  // before it.
  std::vector<PixelBox> taken;  // labels and the legend, which later labels keep off
  std::vector<Polyline> lines;  // the lines labels keep off, in pixels
};

// The first point starts the path and the rest extend it. An empty list draws nothing, and a
// single point draws no visible line.
template <typename Frame>
void DrawPolyline(QPainter& painter, const Frame& f, const std::vector<DiagramPoint>& points) {
  QPainterPath path;
  for (const DiagramPoint& p : points) {
    path.elementCount() == 0 ? path.moveTo(f(p)) : path.lineTo(f(p));
  }
  painter.drawPath(path);
}

template <typename Frame>
Polyline PixelLine(const Frame& f, const std::vector<DiagramPoint>& points) {
  Polyline line;
  for (const DiagramPoint& p : points) line.push_back(f.Pixel(p));
  return line;
}

}  // namespace

// The minimum of 240×240 pixels keeps room for the axis labels and margins that FrameFor
// subtracts.
McCabeThieleChart::McCabeThieleChart(const NumberConventions& conventions, QWidget* parent)
    : QWidget(parent), conventions_(conventions) {
  setMinimumSize(240, 240);
  // Render paints the background over the whole area, so Qt need not clear the widget first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);  // the keys zoom and pan
}

// The zoom is kept only when a previous view exists and xd, xf and xw are all unchanged. Otherwise
// the shown square resets to the default and the listener is told. The chart is repainted either
// way.
void McCabeThieleChart::SetView(const ColumnView& view) {
  const bool sameSeparation = view_ && view_->separation.xd == view.separation.xd &&
                              view_->separation.xf == view.separation.xf &&
                              view_->separation.xw == view.separation.xw;
  view_ = view;
  if (!sameSeparation) {
    shown_ = SquareView{};
    if (shownChanged_) shownChanged_();
  }
  update();
}

// Normalising goes through PanSquare with no offset. An unchanged result neither repaints nor
// notifies, which stops a listener that calls SetShown back from looping.
void McCabeThieleChart::SetShown(const SquareView& shown) {
  // Through the zoom's own rules: square, within the unit square, never collapsed.
  const SquareView kept = PanSquare(shown, 0, 0);
  if (kept == shown_) return;
  shown_ = kept;
  update();
  if (shownChanged_) shownChanged_();
}

// Without a view there is nothing to frame, so this does nothing.
void McCabeThieleChart::ShowEnd(DiagramEnd end) {
  if (view_) SetShown(EndView(*view_, end));
}

// Room is kept left for y tick labels as wide as "0.000" plus two lines, 1.5 lines above, and one
// line right. The box is 4.5 lines shorter for the x labels and title. Example: a 400×400 area, a
// 16 px line and 40 px labels give a box at (72, 24) of 312×328 for CentredSquare.
McCabeThieleChart::Frame McCabeThieleChart::FrameFor(const QRectF& area) const {
  const QFontMetricsF metrics(font());
  const qreal line = metrics.height();
  const qreal labels = metrics.horizontalAdvance(QStringLiteral("0.000"));
  const PixelBox square = CentredSquare({.left = area.left() + labels + line * 2,
                                         .top = area.top() + line * 1.5,
                                         .width = area.width() - labels - line * 3,
                                         .height = area.height() - line * 4.5});
  const QRectF plot(square.left, square.top, square.width, square.height);
  // The y axis is mapped from the bottom pixel to the top pixel, which makes the y values increase
  // upward.
  return {plot, AxisOver(shown_.x, plot.left(), plot.right(), conventions_),
          AxisOver(shown_.y, plot.bottom(), plot.top(), conventions_)};
}

// This inverts the mapping for the whole widget rectangle, which is the same area paintEvent draws
// into, so it matches what is on screen.
DiagramPoint McCabeThieleChart::ValueAt(QPointF pixel) const {
  const Frame f = FrameFor(rect());
  return {f.x.map.ToValue(pixel.x()), f.y.map.ToValue(pixel.y())};
}

void McCabeThieleChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  Render(painter, rect(), ChartLook{.palette = palette(), .cursor = true});
}

// The steps of a drawing, in the order they are drawn.
namespace {

// The grid goes first so the frame, ticks and titles are drawn over it. YTicks is given the area's
// left edge to bound its labels.
template <typename F>
void DrawAxes(const ChartPainter& paint, const QRectF& area, const F& f) {
  paint.Grid(f.plot, f.x, f.y);
  paint.Frame(f.plot);
  paint.XTicks(f.plot, f.x);
  paint.YTicks(f.plot, f.y, area.left());
  paint.XTitle(f.plot, ToQString(DiagramXTitle()));
  const QString title[] = {ToQString(DiagramYTitle())};
  paint.YTitle(f.plot, area.left(), title);
}

// xw, xf and xd: dotted from the x axis up to the diagonal, named at the axis.
template <typename F>
void DrawCompositions(Scene& scene, const F& f) {
  // The order xw, xf, xd means a later name avoids an earlier one. These labels check only the
  // boxes already taken, not the lines.
  QPainter& painter = scene.paint.Painter();
  const Separation& s = scene.view.separation;
  painter.setPen(QPen(scene.paint.Colors().ink, 1, Qt::DotLine));
  for (const auto& [x, name] : {std::pair{s.xw, ToQString(SymbolOf(Quantity::XW))},
                                std::pair{s.xf, ToQString(SymbolOf(Quantity::XF))},
                                std::pair{s.xd, ToQString(SymbolOf(Quantity::XD))}}) {
    painter.save();
    painter.setClipRect(f.plot);
    // The dotted line is clipped to the plot, so when zoomed in only the visible part shows.
    painter.drawLine(f(x, 0), f(x, x));
    painter.restore();
    const QPointF at = f(x, 0);
    // The centre's y is used so that only x is tested, with 1 px of tolerance. A composition
    // scrolled out of view gets its line clipped and no label.
    if (!f.plot.adjusted(-1, -1, 1, 1).contains(QPointF(at.x(), f.plot.center().y()))) continue;
    const QSizeF size = scene.paint.LabelSize(name);
    const qreal top = f.plot.bottom() - size.height() - kLabelGap;
    const PixelBox candidates[] = {
        {at.x() + kLabelGap, top, size.width(), size.height()},
        {at.x() - kLabelGap - size.width(), top, size.width(), size.height()}};
    // The label is placed right of the line, else left. If both collide, the right-hand box is
    // pushed inside the plot anyway.
    const PixelBox box = FirstFreeBox(candidates, ToBox(f.plot), scene.taken)
                             .value_or(KeptInside(candidates[0], ToBox(f.plot)));
    scene.taken.push_back(box);
    scene.paint.Label(ToRect(box), name, scene.paint.Colors().ink);
  }
}

// The equilibrium curve, the feed line, the minimum-reflux lines and the
// operating lines, and the staircase.
template <typename F>
void DrawSeries(Scene& scene, const F& f, const SquareView& shown) {
  // This function expects the painter to be clipped to the plot already; Render does that before
  // calling it.
  QPainter& painter = scene.paint.Painter();
  const ColumnView& v = scene.view;
  const Separation& s = v.separation;
  const QColor ink = scene.paint.Colors().ink;
  std::vector<DiagramPoint> curve;
  const double from = std::max(0.0, shown.x.low), to = std::min(1.0, shown.x.high);
  for (int i = 0; i <= kCurveSamples; ++i) {
    const double x = from + (to - from) * i / kCurveSamples;
    curve.push_back({x, v.equilibrium.Vapour(x)});
  }
  painter.setPen(QPen(scene.equilibrium, 2));
  DrawPolyline(painter, f, curve);
  scene.lines.push_back(PixelLine(f, curve));

  // The feed and operating lines need q, a minimum reflux and operating lines all present; without
  // any one of them only the curve and staircase are drawn.
  if (v.q && v.minimum && v.lines) {
    const OperatingLines& lines = *v.lines;
    // These are the operating lines at the minimum reflux ratio, whose feed point is where the
    // dashed minimum-reflux lines meet.
    const OperatingLines minimum = MakeOperatingLines(s, *v.q, v.minimum->r);
    // The feed line, from the diagonal to the curve (or to the operating lines
    // when a tangent pinch keeps them off it).
    const std::vector<DiagramPoint> feedLine = {{s.xf, s.xf},
                                                v.minimum->tangent ? lines.feed : minimum.feed};
    painter.setPen(QPen(scene.feed, 1.5));
    DrawPolyline(painter, f, feedLine);
    // The dashed pair runs from (xd, xd) through the minimum's feed point to (xw, xw).
    const std::vector<DiagramPoint> least = {{s.xd, s.xd}, minimum.feed, {s.xw, s.xw}};
    painter.setPen(QPen(ink, 1, Qt::DashLine));
    DrawPolyline(painter, f, least);
    const std::vector<DiagramPoint> operating = {{s.xd, s.xd}, lines.feed, {s.xw, s.xw}};
    painter.setPen(QPen(ink, 1.5));
    DrawPolyline(painter, f, operating);
    // The pixel forms are recorded after drawing so that the marker labels drawn next keep off the
    // curve and these three lines; the staircase is not among them.
    for (const auto* line : {&feedLine, &least, &operating})
      scene.lines.push_back(PixelLine(f, *line));
  }
  if (v.staircase && !v.staircase->points.empty()) {
    painter.setPen(QPen(scene.staircase, 1.5));
    DrawPolyline(painter, f, v.staircase->points);
  }
}

// The pinch and the feed stage: a marker each, and its label where no line runs.
template <typename F>
void DrawMarkers(Scene& scene, const F& f) {
  QPainter& painter = scene.paint.Painter();
  const ColumnView& v = scene.view;
  const ChartPainter& paint = scene.paint;
  const QColor ink = paint.Colors().ink;
  const PixelBox plot = ToBox(f.plot);
  const auto around = [&](QPointF at, const QString& text) {
    // Below right, above left, below left, above right of the point.
    const QSizeF size = paint.LabelSize(text);
    // Labels sit 6 px (three label gaps) diagonally from the point, so they clear a marker of
    // radius 4–4.5.
    const qreal w = size.width(), h = size.height(), g = kLabelGap * 3;
    return std::vector<PixelBox>{{at.x() + g, at.y() + g, w, h},
                                 {at.x() - g - w, at.y() - g - h, w, h},
                                 {at.x() - g - w, at.y() + g, w, h},
                                 {at.x() + g, at.y() - g - h, w, h}};
  };
  const auto place = [&](QPointF at, const QString& text, const QColor& color) {
    // A point scrolled out of the plot gets neither a box nor a label, although its marker is
    // still drawn, clipped or not.
    if (!f.plot.contains(at)) return;
    const std::vector<PixelBox> candidates = around(at, text);
    const PixelBox box = FirstFreeBox(candidates, plot, scene.taken, scene.lines)
                             .value_or(KeptInside(candidates.front(), plot));
    scene.taken.push_back(box);
    paint.Label(ToRect(box), text, color);
  };
  painter.setRenderHint(QPainter::Antialiasing);
  if (v.minimum && v.q && v.lines) {
    const QPointF pinch = f(v.minimum->pinch);
    painter.setPen(QPen(ink, 1, Qt::DashLine));
    painter.drawEllipse(pinch, 4, 4);
    place(pinch, ToQString(PinchText(v.minimum->limit)), ink);
  }
  const Staircase* stairs = v.staircase ? &*v.staircase : nullptr;
  // Stage n's corner on the curve is points[2n − 1]. For example, feed stage 3 needs at least six
  // points to reach points[5]; a shorter staircase skips the marker.
  if (stairs && stairs->feedStage && 2 * *stairs->feedStage - 1 < std::ssize(stairs->points)) {
    const QPointF corner = f(stairs->points[2 * *stairs->feedStage - 1]);
    painter.setBrush(scene.feed);
    painter.setPen(QPen(ink, 1));
    painter.drawEllipse(corner, 4.5, 4.5);
    painter.setBrush(Qt::NoBrush);
    place(corner, ToQString(FeedStageText(*stairs->feedStage, scene.conventions)), ink);
  }
}

// The stages' numbers, up and left of each stage's corner on the curve, where
// no line of the diagram runs: every k-th of them, thinned evenly, off the
// labels already placed and inside the plot.
template <typename F>
void DrawStageNumbers(Scene& scene, const F& f, const QFont& font) {
  // This runs last among the label steps, so stage numbers give way to the composition, marker and
  // legend boxes, and ThinEvenly drops those that do not fit.
  const ColumnView& v = scene.view;
  if (!v.staircase || v.staircase->points.empty()) return;
  const Staircase& stairs = *v.staircase;
  QPainter& painter = scene.paint.Painter();
  QFont small = font;
  small.setPointSizeF(small.pointSizeF() * 0.85);
  const QFontMetricsF metrics(small);
  std::vector<std::optional<PixelBox>> wanted;
  std::vector<QString> texts;
  // There is one text per stage, even for stages without a box, so the label number minus one
  // indexes texts.
  for (int n = 1; 2 * n - 1 < std::ssize(stairs.points); ++n) {
    texts.push_back(ToQString(StageNumberText(n, scene.conventions)));
    const QPointF corner = f(stairs.points[2 * n - 1]);
    // An empty box keeps that stage's slot but asks for no label.
    const bool named = stairs.feedStage && *stairs.feedStage == n;  // the feed's label names it
    if (named || !f.plot.contains(corner)) {
      wanted.emplace_back();
      continue;
    }
    // The text is 85 % of the chart font, measured with its own metrics. The 2 px of width leaves
    // room for the right alignment.
    const qreal width = metrics.horizontalAdvance(texts.back()) + 2, height = metrics.height();
    // The box ends one label gap left of the corner, with its bottom on the corner's y.
    wanted.push_back(PixelBox{corner.x() - kLabelGap - width, corner.y() - height, width, height});
  }
  const ThinnedLabels thinned = ThinEvenly(wanted, ToBox(f.plot), scene.taken);
  painter.setFont(small);
  painter.setPen(scene.staircase);
  for (const ThinnedLabel& label : thinned.labels) {
    painter.drawText(ToRect(label.box), Qt::AlignRight | Qt::AlignBottom,
                     texts[static_cast<std::size_t>(label.number - 1)]);
  }
  // The painter's font is put back so that the legend drawn afterwards uses the normal size.
  painter.setFont(font);
}

}  // namespace

// The painter's state is saved and restored around the whole drawing. Background and axes come
// first, then the diagonal, then either a message or the diagram.
void McCabeThieleChart::Render(QPainter& painter, const QRectF& area, const ChartLook& look) const {
  painter.save();
  const ChartColors colors = ChartColorsFor(look.palette);
  const ChartPainter paint(painter, colors, font());
  const Frame f = FrameFor(area);
  paint.Background(area);
  DrawAxes(paint, area, f);

  painter.save();
  painter.setClipRect(f.plot);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.ink, 1));
  // The diagonal is drawn from (0, 0) to (1, 1) and clipped, so at any zoom it crosses the visible
  // square.
  painter.drawLine(f(0, 0), f(1, 1));  // the diagonal
  painter.restore();

  // With no view yet, the text says there is no result; with an invalid view, it says there is no
  // staircase. The axes and diagonal are drawn in both cases.
  if (!view_ || view_->invalid) {
    painter.setPen(colors.ink);
    painter.drawText(f.plot.adjusted(paint.Line(), paint.Line(), -paint.Line(), -paint.Line()),
                     Qt::AlignCenter | Qt::TextWordWrap,
                     ToQString(view_ ? NoStaircaseText() : NoResultYetText()));
    // This balances the save at the start before returning early.
    painter.restore();
    return;
  }
  Scene scene{.paint = paint,
              .view = *view_,
              .conventions = conventions_,
              .equilibrium = colors.series[0],
              .staircase = colors.series[1],
              .feed = colors.series[2],
              .taken = {},
              .lines = {}};
  // The legend first, in the corner below the diagonal, which no line of the
  // diagram enters: later labels keep off it.
  std::vector<LegendEntry> legend;
  // The pens follow kDiagramSeries in order: curve, operating lines, feed line, minimum-reflux
  // lines, staircase. The loop indexes pens by the series' position, so kDiagramSeries must not
  // grow past these five.
  const QPen pens[] = {QPen(scene.equilibrium, 2), QPen(colors.ink, 1.5), QPen(scene.feed, 1.5),
                       QPen(colors.ink, 1, Qt::DashLine), QPen(scene.staircase, 1.5)};
  for (std::size_t i = 0; i < kDiagramSeries.size(); ++i) {
    legend.push_back({ToQString(DiagramSeriesName(kDiagramSeries[i])), pens[i]});
  }
  const QSizeF legendSize = paint.LegendSize(legend, Qt::Vertical);
  // The legend sits half a line in from the plot's right edge and 1.5 lines above its bottom. Its
  // box is reserved now but drawn last, over the lines.
  const QPointF legendAt(f.plot.right() - legendSize.width() - paint.Line() / 2,
                         f.plot.bottom() - legendSize.height() - paint.Line() * 1.5);
  scene.taken.push_back(ToBox(QRectF(legendAt, legendSize)));

  painter.save();
  painter.setClipRect(f.plot);
  painter.setRenderHint(QPainter::Antialiasing);
  // The series are clipped to the plot. The labels that follow are unclipped, but their placement
  // keeps them inside it.
  DrawSeries(scene, f, shown_);
  painter.restore();
  DrawCompositions(scene, f);
  DrawMarkers(scene, f);
  DrawStageNumbers(scene, f, font());
  paint.Legend(legend, legendAt, Qt::Vertical);
  painter.restore();
}

// Only vertical wheel motion zooms; a purely horizontal scroll goes to QWidget.
void McCabeThieleChart::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return QWidget::wheelEvent(event);
  const Frame f = FrameFor(rect());
  // The zoom centres on the value under the pointer, or on the plot's centre when the pointer is
  // outside the plot.
  const QPointF at = f.plot.contains(event->position()) ? event->position() : f.plot.center();
  SetShown(ZoomSquare(shown_, f.x.map.ToValue(at.x()), f.y.map.ToValue(at.y()),
                      std::pow(kZoomPerWheelNotch, double(delta) / kWheelNotch)));
  event->accept();
}

void McCabeThieleChart::mousePressEvent(QMouseEvent* event) {
  // The base class handles the press first, which gives the chart keyboard focus.
  QWidget::mousePressEvent(event);  // takes the focus, for the keys
  if (event->button() == Qt::LeftButton) {
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
  }
}

void McCabeThieleChart::mouseMoveEvent(QMouseEvent* event) {
  // Moves without a left-button drag under way go to the base class.
  if (!dragFrom_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  const Frame f = FrameFor(rect());
  const QPointF moved = event->position() - *dragFrom_;
  // The start point is updated on every move, so each event pans only by its own small offset.
  dragFrom_ = event->position();
  // The diagram follows the pointer: right moves it right, to lower x.
  SetShown(PanSquare(shown_,
                     f.x.map.ToValue(f.plot.left()) - f.x.map.ToValue(f.plot.left() + moved.x()),
                     f.y.map.ToValue(f.plot.top()) - f.y.map.ToValue(f.plot.top() + moved.y())));
}

void McCabeThieleChart::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing any button ends the drag.
  dragFrom_.reset();
  unsetCursor();
  QWidget::mouseReleaseEvent(event);
}

void McCabeThieleChart::keyPressEvent(QKeyEvent* event) {
  // The pan step is a tenth of the visible side. The midpoint is halved before adding, which gives
  // the same centre as (low + high)/2 for values within [0, 1].
  const double step = shown_.Side() * kPanPerKey;
  const double middleX = shown_.x.low / 2 + shown_.x.high / 2;
  const double middleY = shown_.y.low / 2 + shown_.y.high / 2;
  switch (event->key()) {
    case Qt::Key_A:
      return ShowWhole();
    case Qt::Key_Home:
      return ShowEnd(DiagramEnd::Top);
    case Qt::Key_End:
      return ShowEnd(DiagramEnd::Bottom);
    case Qt::Key_Plus:
    // Key_Equal is accepted as well, so "=" zooms like "+" without Shift.
    case Qt::Key_Equal:
      return SetShown(ZoomSquare(shown_, middleX, middleY, kZoomPerWheelNotch));
    case Qt::Key_Minus:
      return SetShown(ZoomSquare(shown_, middleX, middleY, 1 / kZoomPerWheelNotch));
    case Qt::Key_Left:
      return SetShown(PanSquare(shown_, -step, 0));
    case Qt::Key_Right:
      return SetShown(PanSquare(shown_, step, 0));
    case Qt::Key_Up:
      return SetShown(PanSquare(shown_, 0, step));
    case Qt::Key_Down:
      return SetShown(PanSquare(shown_, 0, -step));
    default:
      // Any other key goes to QWidget unchanged.
      return QWidget::keyPressEvent(event);
  }
}

}  // namespace stagecalc
