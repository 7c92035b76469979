// SPDX-License-Identifier: Apache-2.0
#include "widgets/pair_diagram.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <limits>

#include "presentation/chart_scale.h"
#include "presentation/form1_controls.h"
#include "widgets/chart_painter.h"
#include "widgets/qt_text.h"

namespace stagecalc {
namespace {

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

// The vertical axis's range: T over the curve, or y on [0, 1]; nullopt where
// the T–x–y diagram has no temperatures (measured data without them).
std::optional<AxisRange> PairDiagram::VerticalRange() const {
  if (kind_ == Kind::VapourLiquid) return AxisRange{0, 1};
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const BubblePoint& p : view_->curve) {
    if (!p.temperature) continue;
    low = std::min(low, *p.temperature);
    high = std::max(high, *p.temperature);
  }
  if (!(low < high)) return std::nullopt;
  return AxisRange{low, high};
}

void PairDiagram::Render(QPainter& painter, const QRectF& area, const ChartLook& look) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const ChartPainter paint(painter, ChartColorsFor(look.palette), painter.font());
  const qreal line = paint.Line();
  paint.Background(area);
  const bool temperature = kind_ == Kind::TemperatureComposition;
  painter.setPen(paint.Colors().ink);
  painter.drawText(QRectF(area.left(), area.top(), area.width(), 1.4 * line), Qt::AlignCenter,
                   ToQString(temperature ? pair_text::kTxyTitle : pair_text::kXyTitle));
  const QRectF plot = area.adjusted(3.8 * line, 1.6 * line, -0.8 * line, -2.8 * line);
  const std::optional<AxisRange> vertical =
      view_ && !view_->curve.empty() ? VerticalRange() : std::nullopt;
  if (view_ && !view_->curve.empty() && !vertical) {
    painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap,
                     ToQString(pair_text::kNoTemperature));
  }
  if (!vertical) {
    painter.restore();
    return;
  }
  Ticks yTicks = NiceTicks(vertical->low, vertical->high, kMaxTicks);
  const double yFirst = yTicks.First(), yLast = yTicks.Last();
  const ChartAxis x =
      MakeAxis(NiceTicks(0, 1, kMaxTicks), 0, 1, plot.left(), plot.right(), conventions_);
  const ChartAxis y =
      MakeAxis(std::move(yTicks), yFirst, yLast, plot.bottom(), plot.top(), conventions_);
  const auto at = [&](double vx, double vy) {
    return QPointF(x.map.ToPixel(vx), y.map.ToPixel(vy));
  };

  // Frame, grid, ticks and titles, as every chart draws them.
  paint.Grid(plot, x, y);
  paint.Frame(plot);
  paint.XTicks(plot, x);
  paint.YTicks(plot, y, area.left() + 1.3 * line);
  paint.XTitle(plot, ToQString(temperature ? pair_text::kXAxis : pair_text::kXAxisLiquid));
  const QString yTitle[] = {ToQString(temperature ? pair_text::kTAxis : pair_text::kYAxisVapour)};
  paint.YTitle(plot, area.left(), yTitle);
  DrawCompositions(paint, plot, at, yFirst, yLast);
  DrawCurves(paint, plot, at);
  painter.restore();
}

// The design's xd, xf and xw, where the column's three bubble points lie.
void PairDiagram::DrawCompositions(const ChartPainter& paint, const QRectF& plot,
                                   const std::function<QPointF(double, double)>& at, double yFirst,
                                   double yLast) const {
  QPainter& painter = paint.Painter();
  const std::pair<const char*, double> marks[] = {
      {"xw", compositions_.xw}, {"xf", compositions_.xf}, {"xd", compositions_.xd}};
  for (const auto& [name, value] : marks) {
    if (!(value >= 0 && value <= 1)) continue;
    painter.setPen(QPen(paint.Colors().ink, 1, Qt::DotLine));  // a label sets its own pen
    painter.drawLine(at(value, yFirst), at(value, yLast));
    const QString label = QString::fromLatin1(name);
    const QSizeF size = paint.LabelSize(label);
    const QPointF top = at(value, yLast);
    paint.Label(QRectF(std::clamp(top.x() + 2, plot.left(), plot.right() - size.width()),
                       top.y() + 2, size.width(), size.height()),
                label, paint.Colors().ink);
  }
}

// The bubble and dew curves (T–x–y), or the equilibrium curve and the diagonal
// (x–y), with their legend.
void PairDiagram::DrawCurves(const ChartPainter& paint, const QRectF& plot,
                             const std::function<QPointF(double, double)>& at) const {
  QPainter& painter = paint.Painter();
  const bool temperature = kind_ == Kind::TemperatureComposition;
  QPainterPath bubble, dew;
  for (std::size_t i = 0; i < view_->curve.size(); ++i) {
    const BubblePoint& p = view_->curve[i];
    if (temperature && !p.temperature) continue;
    const double vertical = temperature ? *p.temperature : p.y;
    const QPointF onBubble = at(p.x, vertical);
    const QPointF onDew = temperature ? at(p.y, vertical) : at(p.x, p.x);
    if (bubble.elementCount() == 0) {
      bubble.moveTo(onBubble);
      dew.moveTo(onDew);
    } else {
      bubble.lineTo(onBubble);
      dew.lineTo(onDew);
    }
  }
  const QPen bubblePen(paint.Colors().series[0], 2);
  const QPen dewPen = temperature ? QPen(paint.Colors().series[1], 2) : QPen(paint.Colors().ink, 1);
  painter.save();
  painter.setClipRect(plot);
  painter.setPen(bubblePen);
  painter.drawPath(bubble);
  painter.setPen(dewPen);
  painter.drawPath(dew);
  painter.restore();
  if (!temperature) return;
  const LegendEntry legend[] = {{ToQString(pair_text::kBubble), bubblePen},
                                {ToQString(pair_text::kDew), dewPen}};
  const QSizeF size = paint.LegendSize(legend, Qt::Vertical);
  paint.Legend(legend, plot.bottomRight() - QPointF(size.width() + 4, size.height() + 4),
               Qt::Vertical);
}

}  // namespace stagecalc
