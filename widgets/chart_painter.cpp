// SPDX-License-Identifier: Apache-2.0
#include "widgets/chart_painter.h"

#include <iterator>

#include "presentation/chart_text.h"
#include "widgets/qt_text.h"

namespace stagecalc {

// Labels are built in tick order, so labels[i] belongs to ticks.values[i]; XTicks and YTicks index
// both vectors together and rely on their equal length.
ChartAxis MakeAxis(Ticks ticks, double value0, double value1, double pixel0, double pixel1,
                   const NumberConventions& conventions) {
  std::vector<QString> labels;
  for (const double t : ticks.values) {
    const std::string text = TickText(t, ticks.step, conventions);
    labels.push_back(ToQString(text));
  }
  // `ticks` is moved only after the loop has read its values and step, so the labels must be made
  // first.
  return {std::move(ticks), std::move(labels), LinearMap(value0, value1, pixel0, pixel1)};
}

namespace {

// Both in the painter's pixels: kSample is the length of a legend's sample line, kGap the space
// between that line and its name and, doubled, between entries.
constexpr qreal kSample = 24, kGap = 6;  // a legend's line, and the room around it

}  // namespace

// The metrics come from the same font the painter is given, so measured widths match what drawText
// draws. The painter is held by reference and must outlive this object.
ChartPainter::ChartPainter(QPainter& painter, const ChartColors& colors, const QFont& font)
    : painter_(painter), colors_(colors), metrics_(font) {
  painter_.setFont(font);
}

void ChartPainter::Background(const QRectF& area) const {
  painter_.fillRect(area, colors_.background);
}

void ChartPainter::Grid(const QRectF& plot, const ChartAxis& x, const ChartAxis& y) const {
  // save and restore keep the antialiasing and pen changes out of the caller's later drawing.
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(QPen(colors_.grid, 1));
  // Only the labelled ticks get grid lines; minor ticks get none.
  for (const double t : x.ticks.values) {
    const qreal at = x.map.ToPixel(t);
    painter_.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
  }
  for (const double t : y.ticks.values) {
    const qreal at = y.map.ToPixel(t);
    painter_.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
  }
  painter_.restore();
}

void ChartPainter::Frame(const QRectF& plot) const {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(colors_.ink);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(plot);
  painter_.restore();
}

void ChartPainter::XTicks(const QRectF& plot, const ChartAxis& x) const {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(colors_.ink);
  // Mark lengths scale with the font's line height: with a 16 px line, minor marks are 4 px and
  // major ones 7.2 px, drawn upward from the bottom edge into the plot.
  const qreal line = Line(), minorLength = line * 0.25, majorLength = line * 0.45;
  for (const double t : x.ticks.minor) {
    const QPointF at(x.map.ToPixel(t), plot.bottom());
    painter_.drawLine(at, at - QPointF(0, minorLength));
  }
  for (std::size_t i = 0; i < x.ticks.values.size(); ++i) {
    const QPointF at(x.map.ToPixel(x.ticks.values[i]), plot.bottom());
    painter_.drawLine(at, at - QPointF(0, majorLength));
    // The label's box is 4 px wider than its text, centred on the tick, and starts 3 px under the
    // plot's bottom edge.
    const qreal width = metrics_.horizontalAdvance(x.labels[i]) + 4;
    painter_.drawText(QRectF(at.x() - width / 2, at.y() + 3, width, line),
                      Qt::AlignHCenter | Qt::AlignTop, x.labels[i]);
  }
  painter_.restore();
}

void ChartPainter::YTicks(const QRectF& plot, const ChartAxis& y, qreal left) const {
  // This method sets the pen without save and restore, so the ink pen stays set after it returns.
  painter_.setPen(colors_.ink);
  const qreal line = Line();
  for (std::size_t i = 0; i < y.ticks.values.size(); ++i) {
    const qreal at = y.map.ToPixel(y.ticks.values[i]);
    // The box runs from `left` to 6 px short of the plot's left edge and is one line high, centred
    // on the tick, so right-aligned labels end 6 px before the frame.
    painter_.drawText(QRectF(left, at - line / 2, plot.left() - left - 6, line),
                      Qt::AlignRight | Qt::AlignVCenter, y.labels[i]);
  }
}

void ChartPainter::XTitle(const QRectF& plot, const QString& title) const {
  painter_.setPen(colors_.ink);
  // Placed 1.35 lines under the plot, below the x tick labels, which start 3 px under the plot and
  // are one line high.
  painter_.drawText(QRectF(plot.left(), plot.bottom() + Line() * 1.35, plot.width(), Line()),
                    Qt::AlignHCenter, title);
}

void ChartPainter::YTitle(const QRectF& plot, qreal left, std::span<const QString> titles) const {
  painter_.save();
  painter_.setPen(colors_.ink);
  // After the move to the plot's vertical centre and the -90° turn, local x runs upward, so the
  // box from -height/2 to +height/2 spans the plot's height and the text reads bottom to top.
  painter_.translate(left + Line() * 0.2, plot.center().y());
  painter_.rotate(-90);
  painter_.drawText(QRectF(-plot.height() / 2, 0, plot.height(), Line()), Qt::AlignHCenter,
                    Fitting(metrics_, titles, plot.height()));
  painter_.restore();
}

QSizeF ChartPainter::LegendSize(std::span<const LegendEntry> entries,
                                Qt::Orientation orientation) const {
  qreal width = 0, widest = 0;
  for (const LegendEntry& entry : entries) {
    // Each entry is its sample, a gap, its name and two more gaps: with a 50 px name that is 24 +
    // 6 + 50 + 12 = 92 px. Legend advances by the same sum, so the ground drawn from this size
    // covers every entry.
    const qreal entryWidth = kSample + kGap + metrics_.horizontalAdvance(entry.name) + 2 * kGap;
    width += entryWidth;
    widest = std::max(widest, entryWidth);
  }
  // Horizontal legends are one line of all entries side by side; vertical ones are as wide as the
  // widest entry, one line per entry.
  if (orientation == Qt::Horizontal) return {width, Line()};
  return {widest, Line() * static_cast<qreal>(entries.size())};
}

void ChartPainter::Legend(std::span<const LegendEntry> entries, QPointF topLeft,
                          Qt::Orientation orientation) const {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  QColor ground = colors_.background;
  ground.setAlphaF(0.85F);
  painter_.fillRect(QRectF(topLeft, LegendSize(entries, orientation)), ground);
  // The first sample starts half a gap in and half a line down, on the middle of its row; the
  // name's baseline is shifted by half the ascent to centre the text on that line.
  QPointF at = topLeft + QPointF(kGap / 2, Line() / 2);
  for (const LegendEntry& entry : entries) {
    painter_.setPen(entry.pen);
    painter_.drawLine(at, at + QPointF(kSample, 0));
    painter_.setPen(colors_.ink);
    painter_.drawText(at + QPointF(kSample + kGap, metrics_.ascent() / 2 - 1), entry.name);
    if (orientation == Qt::Horizontal) {
      at.rx() += kSample + kGap + metrics_.horizontalAdvance(entry.name) + 2 * kGap;
    } else {
      at.ry() += Line();
    }
  }
  painter_.restore();
}

QSizeF ChartPainter::LabelSize(const QString& text) const {
  return {metrics_.horizontalAdvance(text) + 4, Line()};
}

void ChartPainter::Label(const QRectF& box, const QString& text, const QColor& ink) const {
  QColor ground = colors_.background;
  ground.setAlphaF(0.8F);
  painter_.fillRect(box, ground);
  painter_.setPen(ink);
  painter_.drawText(box, Qt::AlignCenter, text);
}

// The order of `texts` sets the preference. When none fits, the last is cut at the right with an
// ellipsis; an empty list gives an empty string.
QString Fitting(const QFontMetricsF& metrics, std::span<const QString> texts, qreal width) {
  for (const QString& text : texts) {
    if (metrics.horizontalAdvance(text) <= width) return text;
  }
  return texts.empty() ? QString() : metrics.elidedText(texts.back(), Qt::ElideRight, width);
}

QString Fitting(const QFontMetricsF& metrics, const std::vector<std::string>& texts, qreal width) {
  std::vector<QString> converted;
  // Each UTF-8 text is converted, then the QString overload chooses.
  for (const std::string& text : texts) converted.push_back(QString::fromStdString(text));
  return Fitting(metrics, converted, width);
}

QString Fitting(const QFontMetricsF& metrics, const std::vector<std::string_view>& texts,
                qreal width) {
  std::vector<QString> converted;
  for (const std::string_view text : texts) {
    converted.push_back(ToQString(text));
  }
  return Fitting(metrics, converted, width);
}

}  // namespace stagecalc
