// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/number_text.h"
#include "presentation/chart_scale.h"
#include "presentation/label_placement.h"
#include "widgets/chart_look.h"

namespace stagecalc {

// One axis as a chart draws it: its ticks, their labels (one a tick value,
// from TickText) and its map from values to pixels.
struct ChartAxis {
  Ticks ticks;
  std::vector<QString> labels;
  LinearMap map;
};

// An axis of `ticks` labelled in the locale's notation, mapping value0–value1
// onto pixel0–pixel1.
ChartAxis MakeAxis(Ticks ticks, double value0, double value1, double pixel0, double pixel1,
                   const NumberConventions& conventions);

// A legend's entry: a short line in the series' pen, then its name.
struct LegendEntry {
  QString name;
  QPen pen;
};

// What both charts draw alike: background, grid, frame, ticks with their
// labels, axis titles, legend and labels on a ground of their own, in a
// chart's colours and font. Grid, frame and ticks are straight lines, drawn
// crisp without antialiasing.
class ChartPainter {
 public:
  ChartPainter(QPainter& painter, const ChartColors& colors, const QFont& font);

  QPainter& Painter() const { return painter_; }
  const ChartColors& Colors() const { return colors_; }
  const QFontMetricsF& Metrics() const { return metrics_; }
  qreal Line() const { return metrics_.height(); }

  void Background(const QRectF& area) const;
  // Grid lines at the labelled ticks of both axes, across the plot.
  void Grid(const QRectF& plot, const ChartAxis& x, const ChartAxis& y) const;
  void Frame(const QRectF& plot) const;
  // Marks inward from the plot's bottom edge (the minor ones shorter) and the
  // labels under them.
  void XTicks(const QRectF& plot, const ChartAxis& x) const;
  // Labels left of the plot, right-aligned, from `left` on.
  void YTicks(const QRectF& plot, const ChartAxis& y, qreal left) const;
  // The x title under the tick labels; the y title turned, at `left`: the
  // first of `titles` (longest first) that fits the plot's height.
  void XTitle(const QRectF& plot, const QString& title) const;
  void YTitle(const QRectF& plot, qreal left, std::span<const QString> titles) const;

  // The legend's size, and the legend drawn from its top left corner, on a
  // ground that hides what runs below it.
  QSizeF LegendSize(std::span<const LegendEntry> entries, Qt::Orientation orientation) const;
  void Legend(std::span<const LegendEntry> entries, QPointF topLeft,
              Qt::Orientation orientation) const;

  // A text's box, a little wider than its text, for the label placement.
  QSizeF LabelSize(const QString& text) const;
  // A text centred in `box` on a translucent ground of the background.
  void Label(const QRectF& box, const QString& text, const QColor& ink) const;

 private:
  QPainter& painter_;
  ChartColors colors_;
  QFontMetricsF metrics_;
};

// The first of `texts` (longest first) that fits `width`; else the last, elided.
QString Fitting(const QFontMetricsF& metrics, std::span<const QString> texts, qreal width);
// The same of UTF-8 texts, as presentation/ gives them.
QString Fitting(const QFontMetricsF& metrics, const std::vector<std::string>& texts, qreal width);
QString Fitting(const QFontMetricsF& metrics, const std::vector<std::string_view>& texts,
                qreal width);

// Between the label placement's boxes and Qt's rectangles.
inline PixelBox ToBox(const QRectF& r) {
  return {.left = r.left(), .top = r.top(), .width = r.width(), .height = r.height()};
}
inline QRectF ToRect(const PixelBox& b) {
  return {b.left, b.top, b.width, b.height};
}

}  // namespace stagecalc
