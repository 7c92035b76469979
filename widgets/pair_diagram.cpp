// SPDX-License-Identifier: Apache-2.0
#include "widgets/pair_diagram.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <limits>

#include "presentation/chart_scale.h"
#include "presentation/form1_controls.h"
#include "presentation/label_placement.h"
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

namespace {

// The diagram's parts mapped onto one plot: its axes, its two curves (bubble
// and dew, or the equilibrium curve and the diagonal) and the boxes of xw, xf
// and xd's labels along the plot's top.
struct Mapped {
  ChartAxis x, y;
  Polyline bubble, dew;
  std::vector<std::pair<QString, double>> marks;  // name, x
  std::vector<PixelBox> markBoxes;
};

Mapped MapOnto(const QRectF& plot, AxisRange vertical, const PairView& view,
               const ColumnCompositions& compositions, bool temperature, const ChartPainter& paint,
               const NumberConventions& conventions) {
  Ticks yTicks = NiceTicks(vertical.low, vertical.high, kMaxTicks);
  const double yFirst = yTicks.First(), yLast = yTicks.Last();
  Mapped m{.x = MakeAxis(NiceTicks(0, 1, kMaxTicks), 0, 1, plot.left(), plot.right(), conventions),
           .y = MakeAxis(std::move(yTicks), yFirst, yLast, plot.bottom(), plot.top(), conventions),
           .bubble = {},
           .dew = {},
           .marks = {},
           .markBoxes = {}};
  const auto at = [&](double vx, double vy) {
    return PixelPoint{m.x.map.ToPixel(vx), m.y.map.ToPixel(vy)};
  };
  for (const BubblePoint& p : view.curve) {
    if (temperature && !p.temperature) continue;
    const double up = temperature ? *p.temperature : p.y;
    m.bubble.push_back(at(p.x, up));
    m.dew.push_back(temperature ? at(p.y, up) : at(p.x, p.x));
  }
  const std::pair<const char*, double> marks[] = {
      {"xw", compositions.xw}, {"xf", compositions.xf}, {"xd", compositions.xd}};
  for (const auto& [name, value] : marks) {
    if (!(value >= 0 && value <= 1)) continue;
    const QString label = QString::fromLatin1(name);
    const QSizeF size = paint.LabelSize(label);
    const qreal left = m.x.map.ToPixel(value) + 2;
    m.marks.emplace_back(label, value);
    m.markBoxes.push_back(ToBox(QRectF(std::clamp(left, plot.left(), plot.right() - size.width()),
                                       plot.top() + 2, size.width(), size.height())));
  }
  return m;
}

QPainterPath PathOf(const Polyline& line) {
  QPainterPath path;
  for (const PixelPoint& p : line) {
    if (path.elementCount() == 0) {
      path.moveTo(p.x, p.y);
    } else {
      path.lineTo(p.x, p.y);
    }
  }
  return path;
}

// The legend's room from the curves, the labels and the plot's edges.
constexpr qreal kLegendGap = 4;

}  // namespace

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
  QRectF plot = area.adjusted(3.8 * line, 1.6 * line, -0.8 * line, -2.8 * line);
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
  const QPen bubblePen(paint.Colors().series[0], 2);
  const QPen dewPen = temperature ? QPen(paint.Colors().series[1], 2) : QPen(paint.Colors().ink, 1);
  Mapped m = MapOnto(plot, *vertical, *view_, compositions_, temperature, paint, conventions_);

  // The T–x–y legend where no curve runs and no label stands (an azeotrope
  // brings both curves into any corner); where no such place is, below the
  // axis title, the plot made shorter for it.
  const LegendEntry legend[] = {{ToQString(pair_text::kBubble), bubblePen},
                                {ToQString(pair_text::kDew), dewPen}};
  Qt::Orientation orientation = Qt::Vertical;
  std::optional<QRectF> legendBox;
  if (temperature) {
    const QSizeF size = paint.LegendSize(legend, orientation);
    const Polyline curves[] = {m.bubble, m.dew};
    if (const std::optional<PixelBox> place = LegendPlace(size.width(), size.height(), ToBox(plot),
                                                          kLegendGap, m.markBoxes, curves)) {
      legendBox = ToRect(*place);
    } else {
      if (paint.LegendSize(legend, Qt::Horizontal).width() <= area.width()) {
        orientation = Qt::Horizontal;
      }
      const QSizeF below = paint.LegendSize(legend, orientation);
      plot.setBottom(plot.bottom() - below.height());
      m = MapOnto(plot, *vertical, *view_, compositions_, temperature, paint, conventions_);
      const qreal left = std::clamp(plot.center().x() - below.width() / 2, area.left(),
                                    std::max(area.left(), area.right() - below.width()));
      legendBox = QRectF(QPointF(left, plot.bottom() + 2.5 * line), below);
    }
  }

  // Frame, grid, ticks and titles, as every chart draws them.
  paint.Grid(plot, m.x, m.y);
  paint.Frame(plot);
  paint.XTicks(plot, m.x);
  paint.YTicks(plot, m.y, area.left() + 1.3 * line);
  paint.XTitle(plot, ToQString(temperature ? pair_text::kXAxis : pair_text::kXAxisLiquid));
  const QString yTitle[] = {ToQString(temperature ? pair_text::kTAxis : pair_text::kYAxisVapour)};
  paint.YTitle(plot, area.left(), yTitle);

  // The design's xd, xf and xw, where the column's three bubble points lie.
  for (std::size_t i = 0; i < m.marks.size(); ++i) {
    const qreal at = m.x.map.ToPixel(m.marks[i].second);
    painter.setPen(QPen(paint.Colors().ink, 1, Qt::DotLine));  // a label sets its own pen
    painter.drawLine(QPointF(at, plot.bottom()), QPointF(at, plot.top()));
    paint.Label(ToRect(m.markBoxes[i]), m.marks[i].first, paint.Colors().ink);
  }

  painter.save();
  painter.setClipRect(plot);
  painter.setPen(bubblePen);
  painter.drawPath(PathOf(m.bubble));
  painter.setPen(dewPen);
  painter.drawPath(PathOf(m.dew));
  painter.restore();
  if (legendBox) paint.Legend(legend, legendBox->topLeft(), orientation);
  painter.restore();
}

}  // namespace stagecalc
