// SPDX-License-Identifier: Apache-2.0
#include "widgets/mccabe_thiele_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "presentation/chart_scale.h"
#include "presentation/chart_text.h"

namespace stagecalc {
namespace {

constexpr int kCurveSamples = 240;  // the equilibrium curve, evenly in x
constexpr int kTicks = 11;          // 0, 0.1, …, 1

QString ToQString(const std::string& text) {
  return QString::fromStdString(text);
}

// The unit square on the screen: its two maps share one scale.
struct Frame {
  QRectF plot;
  LinearMap x, y;
  QPointF operator()(double vx, double vy) const { return {x.ToPixel(vx), y.ToPixel(vy)}; }
  QPointF operator()(const DiagramPoint& p) const { return (*this)(p.x, p.y); }
};

Frame FrameFor(const QRectF& area, const QFontMetricsF& metrics) {
  const qreal line = metrics.height();
  const PixelBox square =
      CentredSquare({.left = area.left() + metrics.horizontalAdvance("0.00") + line * 2,
                     .top = area.top() + line * 1.5,
                     .width = area.width() - metrics.horizontalAdvance("0.00") - line * 3,
                     .height = area.height() - line * 4.5});
  const QRectF plot(square.left, square.top, square.width, square.height);
  return {plot, LinearMap(0, 1, plot.left(), plot.right()),
          LinearMap(0, 1, plot.bottom(), plot.top())};
}

void DrawPolyline(QPainter& painter, const Frame& f, const std::vector<DiagramPoint>& points) {
  QPainterPath path;
  for (const DiagramPoint& p : points) {
    path.elementCount() == 0 ? path.moveTo(f(p)) : path.lineTo(f(p));
  }
  painter.drawPath(path);
}

}  // namespace

McCabeThieleChart::McCabeThieleChart(const NumberConventions& conventions, QWidget* parent)
    : QWidget(parent), conventions_(conventions) {
  setMinimumSize(240, 240);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void McCabeThieleChart::SetView(const ColumnView& view) {
  view_ = view;
  update();
}

void McCabeThieleChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  Render(painter, rect(), ChartLook{.palette = palette(), .cursor = true});
}

void McCabeThieleChart::Render(QPainter& painter, const QRectF& area, const ChartLook& look) const {
  painter.save();
  painter.setFont(font());
  const ChartColors colors = ChartColorsFor(look.palette);
  const QColor equilibriumColor = colors.series[0], staircaseColor = colors.series[1],
               feedColor = colors.series[2];
  painter.fillRect(area, colors.background);
  const QColor ink = colors.ink;
  const QColor faint = colors.grid;
  const QFontMetricsF metrics(font());
  const qreal line = metrics.height();
  const Frame f = FrameFor(area, metrics);
  const auto number = [this](double value) {
    return ToQString(FormatRounded(value, 3, conventions_));
  };

  // Grid, ticks and their labels: straight lines, crisp without antialiasing.
  const Ticks ticks = NiceTicks(0, 1, kTicks);
  painter.setPen(QPen(faint, 1));
  for (const double t : ticks.values) {
    painter.drawLine(f(t, 0), f(t, 1));
    painter.drawLine(f(0, t), f(1, t));
  }
  painter.setPen(ink);
  painter.drawRect(f.plot);
  for (const double t : ticks.values) {
    const QPointF below = f(t, 0);
    painter.drawText(QRectF(below.x() - 30, below.y() + 3, 60, line),
                     Qt::AlignHCenter | Qt::AlignTop, number(t));
    const QPointF left = f(0, t);
    painter.drawText(QRectF(area.left(), left.y() - line / 2, left.x() - area.left() - 5, line),
                     Qt::AlignRight | Qt::AlignVCenter, number(t));
  }
  painter.drawText(QRectF(f.plot.left(), f.plot.bottom() + line * 1.3, f.plot.width(), line),
                   Qt::AlignHCenter, QStringLiteral("x：液相中轻组分的摩尔分数 (liquid)"));
  painter.save();
  painter.translate(area.left() + line * 0.2, f.plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-f.plot.height() / 2, 0, f.plot.height(), line), Qt::AlignHCenter,
                   QStringLiteral("y：汽相中轻组分的摩尔分数 (vapour)"));
  painter.restore();

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ink, 1));
  painter.drawLine(f(0, 0), f(1, 1));  // the diagonal

  if (!view_ || view_->invalid) {
    painter.drawText(f.plot.adjusted(line, line, -line, -line), Qt::AlignCenter | Qt::TextWordWrap,
                     view_ ? QStringLiteral("无逐板图解 (no staircase)")
                           : QString::fromUtf8(NoResultYetText().data(),
                                               static_cast<qsizetype>(NoResultYetText().size())));
    painter.restore();
    return;
  }
  const ColumnView& v = *view_;
  const Separation& s = v.separation;

  // xw, xf and xd on the x axis, up to the diagonal.
  painter.setPen(QPen(ink, 1, Qt::DotLine));
  for (const auto& [x, name] :
       {std::pair{s.xw, QStringLiteral("xw")}, std::pair{s.xf, QStringLiteral("xf")},
        std::pair{s.xd, QStringLiteral("xd")}}) {
    painter.drawLine(f(x, 0), f(x, x));
    const qreal width = metrics.horizontalAdvance(name) + 4;
    const QPointF at = f(x, 0);
    const qreal left = x > 0.9 ? at.x() - width - 2 : at.x() + 2;
    painter.drawText(QRectF(left, at.y() - line - 2, width, line), Qt::AlignCenter, name);
  }

  // The equilibrium curve.
  std::vector<DiagramPoint> curve;
  for (int i = 0; i <= kCurveSamples; ++i) {
    const double x = static_cast<double>(i) / kCurveSamples;
    curve.push_back({x, v.equilibrium.Vapour(x)});
  }
  painter.setPen(QPen(equilibriumColor, 2));
  DrawPolyline(painter, f, curve);

  if (v.q && v.minimum && v.lines) {
    const OperatingLines& lines = *v.lines;
    const OperatingLines minimum = MakeOperatingLines(s, *v.q, v.minimum->r);
    // The feed line, from the diagonal to the curve (or to the operating lines
    // when a tangent pinch keeps them off it).
    painter.setPen(QPen(feedColor, 1.5));
    painter.drawLine(f(s.xf, s.xf), f(v.minimum->tangent ? lines.feed : minimum.feed));
    // The minimum-reflux lines and their pinch, dashed.
    painter.setPen(QPen(ink, 1, Qt::DashLine));
    DrawPolyline(painter, f, {{s.xd, s.xd}, minimum.feed, {s.xw, s.xw}});
    painter.drawEllipse(f(v.minimum->pinch), 4, 4);
    painter.drawText(f(v.minimum->pinch) + QPointF(6, line), QStringLiteral("夹紧点 (pinch)"));
    // The operating lines.
    painter.setPen(QPen(ink, 1.5));
    DrawPolyline(painter, f, {{s.xd, s.xd}, lines.feed, {s.xw, s.xw}});
  }

  // The staircase, its stages numbered where there is room, the feed stage marked.
  if (v.staircase && !v.staircase->points.empty()) {
    const Staircase& stairs = *v.staircase;
    painter.setPen(QPen(staircaseColor, 1.5));
    DrawPolyline(painter, f, stairs.points);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    const qreal smallLine = QFontMetricsF(small).height();
    const auto stage = [this](int n) { return ToQString(FormatNumber(n, conventions_)); };
    QPointF lastLabel(-1e9, -1e9);
    for (int n = 1; 2 * n - 1 < static_cast<int>(stairs.points.size()); ++n) {
      const QPointF corner = f(stairs.points[2 * n - 1]);
      const bool feed = stairs.feedStage && *stairs.feedStage == n;
      if (feed) {
        painter.setBrush(feedColor);
        painter.setPen(QPen(ink, 1));
        painter.drawEllipse(corner, 4.5, 4.5);
        painter.setBrush(Qt::NoBrush);
        painter.drawText(corner + QPointF(-smallLine * 4.5, -smallLine * 0.6),
                         QStringLiteral("进料 (feed) %1").arg(stage(n)));
        lastLabel = corner;
        continue;
      }
      if (QLineF(corner, lastLabel).length() < smallLine * 1.2) continue;
      painter.setPen(staircaseColor);
      painter.drawText(
          QRectF(corner.x() - smallLine * 2, corner.y() - smallLine, smallLine * 2 - 2, smallLine),
          Qt::AlignRight | Qt::AlignBottom, QString::number(n));
      lastLabel = corner;
    }
    painter.setFont(font());
  }

  // Legend, in the corner below the diagonal, which no line of the diagram enters.
  painter.setRenderHint(QPainter::Antialiasing, false);
  constexpr int kLegendEntries = 5;
  qreal y = f.plot.bottom() - line * (kLegendEntries + 1.5);
  const qreal x =
      f.plot.right() - metrics.horizontalAdvance(QStringLiteral("最小回流 (minimum reflux)")) - 48;
  for (const auto& [name, pen] :
       {std::pair{QStringLiteral("平衡线 (equilibrium)"), QPen(equilibriumColor, 2)},
        std::pair{QStringLiteral("操作线 (operating lines)"), QPen(ink, 1.5)},
        std::pair{QStringLiteral("q 线 (feed line)"), QPen(feedColor, 1.5)},
        std::pair{QStringLiteral("最小回流 (minimum reflux)"), QPen(ink, 1, Qt::DashLine)},
        std::pair{QStringLiteral("逐板 (stages)"), QPen(staircaseColor, 1.5)}}) {
    painter.setPen(pen);
    painter.drawLine(QPointF(x, y), QPointF(x + 24, y));
    painter.setPen(ink);
    painter.drawText(QPointF(x + 30, y + metrics.ascent() / 2 - 1), name);
    y += line;
  }
  painter.restore();
}

}  // namespace stagecalc
