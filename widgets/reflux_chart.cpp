// SPDX-License-Identifier: Apache-2.0
#include "widgets/reflux_chart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "calc/assessment.h"
#include "calc/calc_error.h"
#include "calc/stage_model.h"
#include "presentation/chart_scale.h"
#include "widgets/warning_colors.h"

namespace stagecalc {
namespace {

// The usual choice of operating reflux, where the curve bends.
constexpr double kBandLow = 1.1;
constexpr double kBandHigh = 1.5;
constexpr int kMaxTicks = 9;

struct SeriesColors {
  QColor n, nFeed;
};
SeriesColors ColorsFor(const QPalette& palette) {
  if (IsDarkPalette(palette)) return {QColor(0x6C, 0xB4, 0xFF), QColor(0xFF, 0xA0, 0x5A)};
  return {QColor(0x1F, 0x5F, 0xB4), QColor(0xC0, 0x50, 0x10)};
}

}  // namespace

struct RefluxChart::Frame {
  QRectF plot;
  Ticks xTicks, yTicks;  // the x axis starts at R/Rmin = 1, the minimum reflux
  LinearMap x, y;
};

RefluxChart::RefluxChart(const QLocale& locale, QWidget* parent)
    : QWidget(parent), locale_(locale) {
  locale_.setNumberOptions(QLocale::OmitGroupSeparator);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(360, 240);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RefluxChart::SetCalculation(const StageCalculation& calculation) {
  calculation_ = calculation;
  cursorRatio_.reset();
  curve_ = ComputeRefluxCurve(calculation);
  update();
}

QString RefluxChart::Number(double value, int digits) const {
  return locale_.toString(value, 'g', digits);
}

RefluxChart::Frame RefluxChart::FrameFor(const QRectF& area) const {
  const QFontMetricsF metrics(font());
  const qreal line = metrics.height();
  const QRectF plot = area.adjusted(metrics.horizontalAdvance(QStringLiteral("0000")) + line * 2,
                                    line * 1.8, -line, -line * 3);
  double xLow = 1, xHigh = 2, yLow = 0, yHigh = 1;
  if (curve_) {
    xHigh = std::max(curve_->fitHighRatio, curve_->design.RRatio);
    yHigh = curve_->nMin;
    for (const CurveSegment& segment : curve_->segments) {
      if (!segment.inFitRange) continue;
      for (const RefluxPoint& p : segment.points) yHigh = std::max({yHigh, p.N, p.NFeed});
    }
    if (curve_->designOnCurve) yHigh = std::max(yHigh, curve_->design.N);
    yLow = std::min({0.0, curve_->nMin, curve_->design.NFeed});
  }
  Ticks xTicks = NiceTicks(xLow, xHigh, kMaxTicks);
  std::erase_if(xTicks.values, [&](double t) { return t < xLow; });
  if (xTicks.values.empty() || xTicks.First() > xLow)
    xTicks.values.insert(xTicks.values.begin(), xLow);
  const Ticks yTicks = NiceTicks(yLow, yHigh, kMaxTicks);
  return Frame{plot, xTicks, yTicks, LinearMap(xLow, xTicks.Last(), plot.left(), plot.right()),
               LinearMap(yTicks.First(), yTicks.Last(), plot.bottom(), plot.top())};
}

QString RefluxChart::DescribePoint(double rRatio) const {
  if (!calculation_) return {};
  try {
    const RefluxPoint p = StagesAtRefluxRatio(*calculation_, rRatio);
    const bool inRange = InFitRange(p.X);
    return QStringLiteral("R/Rmin = %1   N = %2   N进料 = %3%4")
        .arg(Number(rRatio), Number(p.N), Number(p.NFeed),
             inRange ? QString() : QStringLiteral("   （拟合范围外 outside the fit's range）"));
  } catch (const CalcError&) {
    return QStringLiteral("R/Rmin = %1   —").arg(Number(rRatio));
  }
}

void RefluxChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  Render(painter, rect());
}

void RefluxChart::mouseMoveEvent(QMouseEvent* event) {
  if (!hover_ || !curve_) return;
  const Frame frame = FrameFor(rect());
  const QPointF at = event->position();
  const double ratio = frame.x.ToValue(at.x());
  const bool onPlot = frame.plot.contains(at) && ratio > 1;
  hover_(onPlot ? DescribePoint(ratio) : QString());
}

void RefluxChart::keyPressEvent(QKeyEvent* event) {
  if (!curve_ || curve_->segments.empty()) return QWidget::keyPressEvent(event);
  const double low = curve_->segments.front().points.front().RRatio;
  const double high = curve_->segments.back().points.back().RRatio;
  constexpr int kSteps = 100;  // across the span
  const double step = (high - low) / kSteps;
  double ratio = cursorRatio_.value_or(curve_->designOnCurve ? curve_->design.RRatio : low);
  switch (event->key()) {
    case Qt::Key_Left:
      ratio -= step;
      break;
    case Qt::Key_Right:
      ratio += step;
      break;
    case Qt::Key_Home:
      ratio = low;
      break;
    case Qt::Key_End:
      ratio = high;
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  cursorRatio_ = std::clamp(ratio, low, high);
  if (hover_) hover_(DescribePoint(*cursorRatio_));
  update();
}

void RefluxChart::leaveEvent(QEvent* /*event*/) {
  if (hover_) hover_(QString());
}

void RefluxChart::Render(QPainter& painter, const QRectF& area) const {
  painter.save();
  painter.setFont(font());
  const QPalette& pal = palette();
  painter.fillRect(area, pal.color(QPalette::Base));
  const QColor ink = pal.color(QPalette::Text);
  QColor faint = ink;
  faint.setAlphaF(0.18F);
  const SeriesColors colors = ColorsFor(pal);
  const QFontMetricsF metrics(font());
  const qreal line = metrics.height();

  if (!curve_) {
    painter.setPen(ink);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                     calculation_
                         ? QStringLiteral("Rmin ≤ 0：没有高于最小回流比的回流，无曲线。\n"
                                          "(Rmin ≤ 0: no reflux lies above the minimum, so "
                                          "there is no curve.)")
                         : QStringLiteral("尚无计算结果：请先按“计算”。\n"
                                          "(No calculation yet: press 计算 first.)"));
    painter.restore();
    return;
  }

  const Frame f = FrameFor(area);
  const auto point = [&](double r, double n) { return QPointF(f.x.ToPixel(r), f.y.ToPixel(n)); };

  // The usual design band.
  QColor band = pal.color(QPalette::Highlight);
  band.setAlphaF(0.16F);
  const QRectF bandRect(QPointF(f.x.ToPixel(kBandLow), f.plot.top()),
                        QPointF(f.x.ToPixel(kBandHigh), f.plot.bottom()));
  painter.fillRect(bandRect, band);

  // Grid, ticks and their labels: straight lines, crisp without antialiasing.
  painter.setPen(QPen(faint, 1));
  for (const double t : f.xTicks.values) {
    painter.drawLine(point(t, f.yTicks.First()), point(t, f.yTicks.Last()));
  }
  for (const double t : f.yTicks.values) {
    painter.drawLine(point(f.xTicks.First(), t), point(f.xTicks.Last(), t));
  }
  painter.setPen(ink);
  painter.drawRect(f.plot);
  for (const double t : f.xTicks.values) {
    const QPointF at = point(t, f.yTicks.First());
    painter.drawText(QRectF(at.x() - 40, at.y() + 4, 80, line), Qt::AlignHCenter | Qt::AlignTop,
                     Number(t, 6));
  }
  for (const double t : f.yTicks.values) {
    const QPointF at = point(f.xTicks.First(), t);
    painter.drawText(QRectF(area.left(), at.y() - line / 2, at.x() - area.left() - 6, line),
                     Qt::AlignRight | Qt::AlignVCenter, Number(t, 6));
  }
  painter.drawText(QRectF(f.plot.left(), f.plot.bottom() + line * 1.4, f.plot.width(), line),
                   Qt::AlignHCenter, QStringLiteral("R/Rmin"));
  painter.save();
  painter.translate(area.left() + line * 0.2, f.plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-f.plot.height() / 2, 0, f.plot.height(), line), Qt::AlignHCenter,
                   QStringLiteral("理论板数 (theoretical stages)"));
  painter.restore();
  painter.drawText(
      QRectF(bandRect.left() + 3, f.plot.top() + 2, 300, line), Qt::AlignLeft | Qt::AlignTop,
      QStringLiteral("常用 R/Rmin %1–%2 (usual choice)").arg(Number(kBandLow), Number(kBandHigh)));

  painter.setClipRect(f.plot);
  // The asymptote: total reflux.
  painter.setPen(QPen(ink, 1, Qt::DashDotLine));
  painter.drawLine(point(f.xTicks.First(), curve_->nMin), point(f.xTicks.Last(), curve_->nMin));
  painter.drawText(
      QRectF(f.plot.left(), f.y.ToPixel(curve_->nMin) - line - 2, f.plot.width() - 6, line),
      Qt::AlignRight | Qt::AlignBottom,
      QStringLiteral("Nmin = %1（全回流 total reflux）").arg(Number(curve_->nMin)));

  // The two series, solid in the fit's range and dashed outside it; curves and
  // markers antialiased.
  painter.setRenderHint(QPainter::Antialiasing);
  bool labelledOutside = false;
  for (const CurveSegment& segment : curve_->segments) {
    for (const auto& [value, color] :
         {std::pair{&RefluxPoint::N, colors.n}, std::pair{&RefluxPoint::NFeed, colors.nFeed}}) {
      QPainterPath path;
      for (const RefluxPoint& p : segment.points) {
        const QPointF at = point(p.RRatio, p.*value);
        path.elementCount() == 0 ? path.moveTo(at) : path.lineTo(at);
      }
      painter.setPen(QPen(color, segment.inFitRange ? 2.0 : 1.5,
                          segment.inFitRange ? Qt::SolidLine : Qt::DashLine));
      painter.drawPath(path);
    }
    if (!segment.inFitRange && !labelledOutside) {
      labelledOutside = true;
      const RefluxPoint& mid = segment.points[segment.points.size() / 2];
      QPointF at = point(mid.RRatio, mid.N);
      at.setY(std::clamp(at.y(), f.plot.top() + line, f.plot.bottom() - line));
      painter.setPen(ink);
      painter.drawText(at + QPointF(6, -4), QStringLiteral("拟合范围外 (outside the fit's range)"));
    }
  }

  // The current design.
  const RefluxPoint& d = curve_->design;
  if (curve_->designOnCurve) {
    painter.setPen(QPen(ink, 1, Qt::DotLine));
    painter.drawLine(point(d.RRatio, f.yTicks.First()), point(d.RRatio, f.yTicks.Last()));
    for (const auto& [value, color] :
         {std::pair{d.N, colors.n}, std::pair{d.NFeed, colors.nFeed}}) {
      painter.setPen(QPen(ink, 1.5));
      painter.setBrush(color);
      painter.drawEllipse(point(d.RRatio, value), 4.5, 4.5);
    }
    painter.setBrush(Qt::NoBrush);
  }
  if (cursorRatio_ && hasFocus()) {
    painter.setPen(QPen(pal.color(QPalette::Highlight), 1.5));
    painter.drawLine(point(*cursorRatio_, f.yTicks.First()), point(*cursorRatio_, f.yTicks.Last()));
  }
  painter.setClipping(false);
  painter.setPen(ink);
  const QString design =
      curve_->designOnCurve
          ? QStringLiteral("当前设计 (current design)：R/Rmin = %1，N = %2，N进料 = %3")
                .arg(Number(d.RRatio), Number(d.N), Number(d.NFeed))
          : QStringLiteral(
                "当前设计 R/Rmin = %1 低于最小回流，不在曲线上 (below the minimum "
                "reflux: no curve reaches it)")
                .arg(Number(d.RRatio));
  painter.drawText(QRectF(f.plot.left(), area.top() + 2, f.plot.width(), line),
                   Qt::AlignLeft | Qt::AlignTop, design);

  // Legend.
  qreal y = f.plot.top() + line * 0.8;
  for (const auto& [name, color] : {std::pair{QStringLiteral("N"), colors.n},
                                    std::pair{QStringLiteral("N进料"), colors.nFeed}}) {
    const qreal x = f.plot.right() - metrics.horizontalAdvance(QStringLiteral("N进料")) - 40;
    painter.setPen(QPen(color, 2));
    painter.drawLine(QPointF(x, y), QPointF(x + 24, y));
    painter.setPen(ink);
    painter.drawText(QPointF(x + 30, y + metrics.ascent() / 2 - 1), name);
    y += line;
  }
  painter.restore();
}

}  // namespace stagecalc
