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
#include "calc/calc_error.h"
#include "calc/stage_model.h"
#include "presentation/chart_text.h"
#include "presentation/curve_text.h"

namespace stagecalc {
namespace {

constexpr int kMaxTicks = 9;
// The keys' step of R/Rmin: 0.01 (Left, Right), ten of them for Page Up and
// Page Down; coarser where a pixel spans more, so a key always moves the cursor.
constexpr GridStep kKeyStep{.mantissa = 1, .exponent = -2};
constexpr double kLeastViewWidth = 0.05;  // five key steps
constexpr double kZoomPerWheelNotch = 0.8;
constexpr int kWheelNotch = 120;  // QWheelEvent's angle delta of one notch

QString ToQString(const std::string& text) {
  return QString::fromStdString(text);
}

// The first of `texts` (longest first) that fits `width`; else the last, elided.
QString Fitting(const QFontMetricsF& metrics, std::initializer_list<QString> texts, qreal width) {
  for (const QString& text : texts) {
    if (metrics.horizontalAdvance(text) <= width) return text;
  }
  return metrics.elidedText(*std::prev(texts.end()), Qt::ElideRight, width);
}

}  // namespace

struct RefluxChart::Frame {
  QRectF plot;
  Ticks xTicks, yTicks;  // x ticks only within the view; y ticks from axis end to axis end
  LinearMap x, y;
};

RefluxChart::RefluxChart(const QLocale& locale, const NumberConventions& conventions,
                         QWidget* parent)
    : QWidget(parent), locale_(locale), conventions_(conventions) {
  locale_.setNumberOptions(QLocale::OmitGroupSeparator);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(300, 200);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleDescription(NoCurveMessage());
}

void RefluxChart::SetCalculation(const StageCalculation& calculation) {
  calculation_ = calculation;
  curve_ = ComputeRefluxCurve(calculation);
  cursor_.reset();
  if (curve_) {
    view_ = DefaultRange();
    const AxisRange span = CurveSpan();
    const double start = curve_->designOnCurve ? curve_->design.RRatio : kUsualRatioLow;
    cursor_ = std::clamp(start, span.low, span.high);
  }
  setAccessibleDescription(NoCurveMessage());
  update();
  if (viewChanged_) viewChanged_();
  if (cursorMoved_) cursorMoved_(cursor_ ? DescribePoint(*cursor_) : QString());
}

QString RefluxChart::NoCurveMessage() const {
  if (curve_) return {};
  return ToQString(calculation_ ? NoCurveText(WhyNoRefluxCurve(*calculation_),
                                              calculation_->quantities, conventions_)
                                : std::string(NoResultYetText()));
}

QString RefluxChart::Number(double value, int digits) const {
  return locale_.toString(value, 'g', digits);
}

AxisRange RefluxChart::CurveSpan() const {
  return {curve_->segments.front().points.front().RRatio,
          curve_->segments.back().points.back().RRatio};
}

AxisRange RefluxChart::WholeRange() const {
  if (!curve_) return view_;
  return ToTick({1, CurveSpan().high}, kMaxTicks);
}

AxisRange RefluxChart::DefaultRange() const {
  if (!curve_) return view_;
  return DefaultRefluxRatioRange(curve_->designOnCurve ? curve_->design.RRatio : 1, WholeRange(),
                                 kMaxTicks);
}

void RefluxChart::ShowWholeRange(bool whole) {
  if (curve_) SetView(whole ? WholeRange() : DefaultRange());
}

void RefluxChart::Zoom(double anchor, double factor) {
  SetView(ZoomRange(view_, anchor, factor, WholeRange(), kLeastViewWidth));
}

void RefluxChart::SetView(AxisRange view) {
  view = Resolvable(view, kLeastViewWidth, WholeRange());
  if (view == view_) return;
  view_ = view;
  // The cursor stays on show: a view that leaves it behind takes it along.
  const AxisRange span = CurveSpan();
  const double low = std::max(view.low, span.low), high = std::min(view.high, span.high);
  if (cursor_ && low <= high && !view.Contains(*cursor_))
    MoveCursor(std::clamp(*cursor_, low, high));
  update();
  if (viewChanged_) viewChanged_();
}

void RefluxChart::SetCursor(double ratio) {
  if (!curve_) return;
  const AxisRange span = CurveSpan();
  ratio = std::clamp(ratio, span.low, span.high);
  MoveCursor(ratio);
  SetView(PanToInclude(view_, ratio, kLeastViewWidth));
}

void RefluxChart::MoveCursor(double ratio) {
  cursor_ = ratio;
  update();
  if (cursorMoved_) cursorMoved_(DescribePoint(ratio));
}

RefluxChart::Frame RefluxChart::FrameFor(const QRectF& area) const {
  const QFontMetricsF metrics(font());
  const qreal line = metrics.height();
  const QRectF plot = area.adjusted(metrics.horizontalAdvance(QStringLiteral("0000")) + line * 2,
                                    line * 1.8, -line * 1.5, -line * 3);
  double yLow = 0, yHigh = 1;
  if (curve_) {
    // The y axis takes in the curve where it is on show and in the fit's range.
    yHigh = curve_->nMin;
    for (const CurveSegment& segment : curve_->segments) {
      if (!segment.inFitRange) continue;
      for (const RefluxPoint& p : segment.points) {
        if (view_.Contains(p.RRatio)) yHigh = std::max({yHigh, p.N, p.NFeed});
      }
    }
    const RefluxPoint& d = curve_->design;
    if (curve_->designOnCurve && view_.Contains(d.RRatio)) yHigh = std::max(yHigh, d.N);
    yLow = std::min({0.0, curve_->nMin, curve_->designOnCurve ? d.NFeed : 0.0});
  }
  Ticks xTicks = NiceTicks(view_.low, view_.high, kMaxTicks);
  const double slack = view_.Width() * 1e-9;
  const auto outside = [&](double t) { return t < view_.low - slack || t > view_.high + slack; };
  std::erase_if(xTicks.values, outside);
  std::erase_if(xTicks.minor, outside);
  // The minimum reflux, R/Rmin = 1, is labelled whenever the axis starts there.
  if (view_.low == 1 && (xTicks.values.empty() || xTicks.First() > 1)) {
    xTicks.values.insert(xTicks.values.begin(), 1);
  }
  const Ticks yTicks = NiceTicks(yLow, yHigh, kMaxTicks);
  return Frame{plot, xTicks, yTicks, LinearMap(view_.low, view_.high, plot.left(), plot.right()),
               LinearMap(yTicks.First(), yTicks.Last(), plot.bottom(), plot.top())};
}

QString RefluxChart::DescribePoint(double rRatio) const {
  if (!calculation_) return {};
  const QString ratio = ToQString(FormatRoundTrip(rRatio, conventions_));
  try {
    const RefluxPoint p = StagesAtRefluxRatio(*calculation_, rRatio);
    const bool inRange = InFitRange(p.X);
    return QStringLiteral("R/Rmin = %1   N = %2   N进料 = %3%4")
        .arg(ratio, Number(p.N), Number(p.NFeed),
             inRange ? QString() : QStringLiteral("   （拟合范围外 outside the fit's range）"));
  } catch (const CalcError&) {
    return QStringLiteral("R/Rmin = %1   —").arg(ratio);
  }
}

void RefluxChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  Render(painter, rect(), ScreenLook());
}

GridStep RefluxChart::CursorGrid() const {
  const Frame frame = FrameFor(rect());
  const double perPixel = view_.Width() / std::max(1.0, frame.plot.width());
  return StepNoCoarserThan(perPixel);
}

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
  const AxisRange span = CursorSpan();
  MoveCursor(std::clamp(RoundToStep(ratio, CursorGrid()), span.low, span.high));
}

void RefluxChart::CursorToPointer(const QPointF& at) {
  if (!curve_) return;
  const Frame frame = FrameFor(rect());
  if (!frame.plot.contains(at)) return;
  const AxisRange span = CursorSpan();
  MoveCursor(std::clamp(RoundToStep(frame.x.ToValue(at.x()), CursorGrid()), span.low, span.high));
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
  if (!curve_ || delta == 0) return QWidget::wheelEvent(event);
  const Frame frame = FrameFor(rect());
  const double x = event->position().x();
  const double anchor = x >= frame.plot.left() && x <= frame.plot.right()
                            ? frame.x.ToValue(x)
                            : (view_.low + view_.high) / 2;
  const double factor = std::pow(kZoomPerWheelNotch, double(delta) / kWheelNotch);
  Zoom(anchor, factor);
  event->accept();
}

void RefluxChart::keyPressEvent(QKeyEvent* event) {
  if (!curve_ || !cursor_) return QWidget::keyPressEvent(event);
  const double at = *cursor_;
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
      return Zoom(at, kZoomPerWheelNotch);
    case Qt::Key_Minus:
      return Zoom(at, 1 / kZoomPerWheelNotch);
    default:
      return QWidget::keyPressEvent(event);
  }
}

void RefluxChart::Render(QPainter& painter, const QRectF& area, const ChartLook& look) const {
  painter.save();
  painter.setFont(font());
  const ChartColors colors = ChartColorsFor(look.palette);
  painter.fillRect(area, colors.background);
  const QFontMetricsF metrics(font());
  const qreal line = metrics.height();

  if (!curve_) {
    painter.setPen(colors.ink);
    painter.drawText(area.adjusted(line, line, -line, -line), Qt::AlignCenter | Qt::TextWordWrap,
                     NoCurveMessage());
    painter.restore();
    return;
  }

  const Frame f = FrameFor(area);
  const auto point = [&](double r, double n) { return QPointF(f.x.ToPixel(r), f.y.ToPixel(n)); };
  const double yBottom = f.yTicks.First(), yTop = f.yTicks.Last();

  // The usual design band, where it is on show.
  const double bandLow = std::max(kUsualRatioLow, view_.low);
  const double bandHigh = std::min(kUsualRatioHigh, view_.high);
  const bool bandShown = bandLow < bandHigh;
  const QRectF bandRect(QPointF(f.x.ToPixel(bandLow), f.plot.top()),
                        QPointF(f.x.ToPixel(bandHigh), f.plot.bottom()));
  if (bandShown) painter.fillRect(bandRect, colors.band);

  // Grid, ticks and their labels: straight lines, crisp without antialiasing.
  painter.setPen(QPen(colors.grid, 1));
  for (const double t : f.xTicks.values) painter.drawLine(point(t, yBottom), point(t, yTop));
  for (const double t : f.yTicks.values) {
    painter.drawLine(point(view_.low, t), point(view_.high, t));
  }
  painter.setPen(colors.ink);
  painter.drawRect(f.plot);
  const qreal minorLength = line * 0.25, majorLength = line * 0.45;
  for (const double t : f.xTicks.minor) {
    const QPointF at = point(t, yBottom);
    painter.drawLine(at, at - QPointF(0, minorLength));
  }
  for (const double t : f.xTicks.values) {
    const QPointF at = point(t, yBottom);
    painter.drawLine(at, at - QPointF(0, majorLength));
    painter.drawText(QRectF(at.x() - 40, at.y() + 4, 80, line), Qt::AlignHCenter | Qt::AlignTop,
                     ToQString(TickText(t, f.xTicks.step, conventions_)));
  }
  for (const double t : f.yTicks.values) {
    const QPointF at = point(view_.low, t);
    painter.drawText(QRectF(area.left(), at.y() - line / 2, at.x() - area.left() - 6, line),
                     Qt::AlignRight | Qt::AlignVCenter,
                     ToQString(TickText(t, f.yTicks.step, conventions_)));
  }
  painter.drawText(QRectF(f.plot.left(), f.plot.bottom() + line * 1.4, f.plot.width(), line),
                   Qt::AlignHCenter, QStringLiteral("R/Rmin"));
  painter.save();
  painter.translate(area.left() + line * 0.2, f.plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-f.plot.height() / 2, 0, f.plot.height(), line), Qt::AlignHCenter,
                   Fitting(metrics,
                           {QStringLiteral("理论板数 (theoretical stages)"),
                            QStringLiteral("理论板数 (stages)"), QStringLiteral("理论板数")},
                           f.plot.height()));
  painter.restore();

  painter.setClipRect(f.plot);
  if (bandShown) {
    painter.drawText(QRectF(bandRect.left() + 3, f.plot.top() + 2, f.plot.width(), line),
                     Qt::AlignLeft | Qt::AlignTop, ToQString(UsualBandText(conventions_)));
  }
  // The asymptote: total reflux.
  painter.setPen(QPen(colors.ink, 1, Qt::DashDotLine));
  painter.drawLine(point(view_.low, curve_->nMin), point(view_.high, curve_->nMin));

  // The two series, solid in the fit's range and dashed outside it; curves and
  // markers antialiased.
  painter.setRenderHint(QPainter::Antialiasing);
  const std::pair<double RefluxPoint::*, QColor> series[] = {
      {&RefluxPoint::N, colors.series[0]}, {&RefluxPoint::NFeed, colors.series[1]}};
  bool labelledOutside = false;
  for (const CurveSegment& segment : curve_->segments) {
    for (const auto& [value, color] : series) {
      QPainterPath path;
      for (const RefluxPoint& p : segment.points) {
        const QPointF at = point(p.RRatio, p.*value);
        path.elementCount() == 0 ? path.moveTo(at) : path.lineTo(at);
      }
      painter.setPen(QPen(color, segment.inFitRange ? 2.0 : 1.5,
                          segment.inFitRange ? Qt::SolidLine : Qt::DashLine));
      painter.drawPath(path);
    }
    const RefluxPoint& mid = segment.points[segment.points.size() / 2];
    if (!segment.inFitRange && !labelledOutside && view_.Contains(mid.RRatio)) {
      labelledOutside = true;
      QPointF at = point(mid.RRatio, mid.N);
      at.setY(std::clamp(at.y(), f.plot.top() + line, f.plot.bottom() - line));
      painter.setPen(colors.ink);
      painter.drawText(at + QPointF(6, -4), QStringLiteral("拟合范围外 (outside the fit's range)"));
    }
  }

  {
    // The asymptote's label, over the curves on a ground of its own: in a small
    // window they pass where it stands.
    const QString nMin = QStringLiteral("Nmin = %1").arg(Number(curve_->nMin));
    const QString label = Fitting(metrics, {nMin + QStringLiteral("（全回流 total reflux）"), nMin},
                                  f.plot.width() / 2);
    const qreal width = metrics.horizontalAdvance(label) + 4;
    const QRectF box(f.plot.right() - 6 - width, f.y.ToPixel(curve_->nMin) - line - 2, width, line);
    QColor ground = colors.background;
    ground.setAlphaF(0.8F);
    painter.fillRect(box, ground);
    painter.setPen(colors.ink);
    painter.drawText(box, Qt::AlignCenter, label);
  }

  // The current design.
  const RefluxPoint& d = curve_->design;
  if (curve_->designOnCurve) {
    painter.setPen(QPen(colors.ink, 1, Qt::DotLine));
    painter.drawLine(point(d.RRatio, yBottom), point(d.RRatio, yTop));
    for (const auto& [value, color] : series) {
      painter.setPen(QPen(colors.ink, 1.5));
      painter.setBrush(color);
      painter.drawEllipse(point(d.RRatio, d.*value), 4.5, 4.5);
    }
    painter.setBrush(Qt::NoBrush);
  }
  // The reading cursor: its line and its point on each curve, as the readout says.
  if (look.cursor && cursor_ && calculation_) {
    painter.setRenderHint(QPainter::Antialiasing, false);  // a straight line, crisp
    painter.setPen(QPen(colors.cursor, 2));
    painter.drawLine(point(*cursor_, yBottom), point(*cursor_, yTop));
    painter.setRenderHint(QPainter::Antialiasing);
    try {
      const RefluxPoint p = StagesAtRefluxRatio(*calculation_, *cursor_);
      painter.setPen(QPen(colors.cursor, 2));
      for (const auto& [value, color] : series)
        painter.drawEllipse(point(p.RRatio, p.*value), 6, 6);
    } catch (const CalcError&) {
      // No point there: the readout says so too.
    }
  }
  painter.setClipping(false);
  painter.setPen(colors.ink);
  const QString values = QStringLiteral("R/Rmin = %1，N = %2，N进料 = %3")
                             .arg(Number(d.RRatio), Number(d.N), Number(d.NFeed));
  const QString below = QStringLiteral("当前设计 R/Rmin = %1 不大于 1，低于最小回流，不在曲线上")
                            .arg(Number(d.RRatio));
  const QRectF designArea(f.plot.left(), area.top() + 2, area.right() - f.plot.left() - line / 2,
                          line);
  painter.drawText(
      designArea, Qt::AlignLeft | Qt::AlignTop,
      curve_->designOnCurve
          ? Fitting(
                metrics,
                {QStringLiteral("当前设计 (current design)：") + values,
                 QStringLiteral("当前设计：") + values, QStringLiteral("设计：") + values, values},
                designArea.width())
          : Fitting(
                metrics,
                {below + QStringLiteral(" (at or below the minimum reflux: no curve reaches it)"),
                 below},
                designArea.width()));

  // Legend: right of the axis title, below the plot, where no curve runs.
  const QString names[] = {QStringLiteral("N"), QStringLiteral("N进料")};
  constexpr qreal kSample = 24, kGap = 6;
  qreal x = f.plot.right();
  for (std::size_t i = std::size(names); i-- > 0;)
    x -= kSample + kGap + metrics.horizontalAdvance(names[i]) + 2 * kGap;
  const qreal y = f.plot.bottom() + line * 1.4 + line / 2;
  for (std::size_t i = 0; i < std::size(names); ++i) {
    painter.setPen(QPen(series[i].second, 2));
    painter.drawLine(QPointF(x, y), QPointF(x + kSample, y));
    painter.setPen(colors.ink);
    painter.drawText(QPointF(x + kSample + kGap, y + metrics.ascent() / 2 - 1), names[i]);
    x += kSample + kGap + metrics.horizontalAdvance(names[i]) + 2 * kGap;
  }
  painter.restore();
}

}  // namespace stagecalc
