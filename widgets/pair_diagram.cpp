// SPDX-License-Identifier: Apache-2.0
#include "widgets/pair_diagram.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "presentation/chart_scale.h"
#include "presentation/form1_controls.h"

namespace stagecalc {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kMaxTicks = 6;

}  // namespace

PairDiagram::PairDiagram(Kind kind, const NumberConventions& conventions, QWidget* parent)
    : QWidget(parent), kind_(kind), conventions_(conventions) {
  setMinimumSize(240, 220);
  setFocusPolicy(Qt::NoFocus);
}

void PairDiagram::Clear() {
  view_.reset();
  update();
}

void PairDiagram::Show(const PairView& view, const ColumnCompositions& compositions) {
  view_ = view;
  compositions_ = compositions;
  update();
}

void PairDiagram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter, rect(), ChartLook{.palette = palette(), .cursor = true});
}

void PairDiagram::Render(QPainter& painter, const QRectF& area, const ChartLook& look) const {
  const ChartColors colors = ChartColorsFor(look.palette);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(area, colors.background);
  const QFontMetricsF metrics(painter.font());
  const qreal line = metrics.height();
  const QRectF plot = area.adjusted(3.5 * line, 1.6 * line, -0.8 * line, -2.6 * line);
  painter.setPen(colors.ink);
  const bool temperature = kind_ == Kind::TemperatureComposition;
  painter.drawText(QRectF(area.left(), area.top(), area.width(), 1.4 * line), Qt::AlignCenter,
                   ToQString(temperature ? pair_text::kTxyTitle : pair_text::kXyTitle));
  if (!view_ || view_->curve.empty()) {
    painter.restore();
    return;
  }

  // The vertical axis: T over the curve's range, or y on [0, 1].
  double low = 0, high = 1;
  if (temperature) {
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (const BubblePoint& p : view_->curve) {
      if (!p.temperature) continue;
      low = std::min(low, *p.temperature);
      high = std::max(high, *p.temperature);
    }
    if (!(low < high)) {
      painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap,
                       ToQString(pair_text::kNoTemperature));
      painter.restore();
      return;
    }
  }
  const Ticks xTicks = NiceTicks(0, 1, kMaxTicks);
  const Ticks yTicks = NiceTicks(low, high, kMaxTicks);
  const LinearMap toX(xTicks.First(), xTicks.Last(), plot.left(), plot.right());
  const LinearMap toY(yTicks.First(), yTicks.Last(), plot.bottom(), plot.top());
  const auto at = [&](double x, double y) { return QPointF(toX.ToPixel(x), toY.ToPixel(y)); };

  // Frame, grid and tick labels.
  painter.setPen(QPen(colors.grid, 0));
  for (const double x : xTicks.values)
    painter.drawLine(at(x, yTicks.First()), at(x, yTicks.Last()));
  for (const double y : yTicks.values)
    painter.drawLine(at(xTicks.First(), y), at(xTicks.Last(), y));
  painter.setPen(QPen(colors.ink, 1));
  painter.drawRect(plot);
  for (const double x : xTicks.values) {
    const QPointF p = at(x, yTicks.First());
    painter.drawText(QRectF(p.x() - 2 * line, p.y() + 0.2 * line, 4 * line, line),
                     Qt::AlignHCenter | Qt::AlignTop, ToQString(FormatRounded(x, 6, conventions_)));
  }
  for (const double y : yTicks.values) {
    const QPointF p = at(xTicks.First(), y);
    painter.drawText(QRectF(p.x() - 3.3 * line, p.y() - line / 2, 3 * line, line),
                     Qt::AlignRight | Qt::AlignVCenter,
                     ToQString(FormatRounded(y, 6, conventions_)));
  }
  painter.drawText(QRectF(plot.left(), plot.bottom() + 1.3 * line, plot.width(), line),
                   Qt::AlignCenter,
                   ToQString(temperature ? pair_text::kXAxis : pair_text::kXAxisLiquid));
  painter.save();
  painter.translate(area.left() + 0.2 * line, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line), Qt::AlignCenter,
                   ToQString(temperature ? pair_text::kTAxis : pair_text::kYAxisVapour));
  painter.restore();

  // The design's compositions, where the column's three bubble points lie.
  painter.setPen(QPen(colors.ink, 1, Qt::DotLine));
  const std::pair<Quantity, double> marks[] = {{Quantity::XW, compositions_.xw},
                                               {Quantity::XF, compositions_.xf},
                                               {Quantity::XD, compositions_.xd}};
  for (const auto& [quantity, x] : marks) {
    if (!(x >= 0 && x <= 1)) continue;
    painter.drawLine(at(x, yTicks.First()), at(x, yTicks.Last()));
    painter.drawText(at(x, yTicks.Last()) + QPointF(2, line), ToQString(SymbolOf(quantity)));
  }

  // The curves.
  QPainterPath bubble, dew;
  bool first = true;
  for (const BubblePoint& p : view_->curve) {
    const double y = temperature ? p.temperature.value_or(low) : p.y;
    const QPointF onBubble = at(p.x, y);
    const QPointF onDew = temperature ? at(p.y, y) : at(p.x, p.x);
    if (first) {
      bubble.moveTo(onBubble);
      dew.moveTo(onDew);
      first = false;
    } else {
      bubble.lineTo(onBubble);
      dew.lineTo(onDew);
    }
  }
  painter.setClipRect(plot);
  painter.setPen(QPen(colors.series[0], 2));
  painter.drawPath(bubble);
  painter.setPen(QPen(temperature ? colors.series[1] : colors.ink, temperature ? 2 : 1));
  painter.drawPath(dew);
  painter.setClipping(false);
  if (temperature) {
    painter.setPen(colors.series[0]);
    painter.drawText(plot.adjusted(line / 2, line / 2, -line / 2, -line / 2),
                     Qt::AlignLeft | Qt::AlignBottom, ToQString(pair_text::kBubble));
    painter.setPen(colors.series[1]);
    painter.drawText(plot.adjusted(line / 2, line / 2, -line / 2, -line / 2),
                     Qt::AlignRight | Qt::AlignTop, ToQString(pair_text::kDew));
  }
  painter.restore();
}

}  // namespace stagecalc
