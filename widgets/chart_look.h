// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QPalette>
#include <array>

namespace stagecalc {

// How a chart is drawn: on the screen in the screen's palette with its reading
// cursor, or for a saved figure on a light palette without it. Every chart
// takes one in its Render.
struct ChartLook {
  QPalette palette;
  bool cursor = true;  // draw the reading cursor (the screen's, not a figure's)
};

// What saved figures are drawn with, whatever the screen's palette: a light
// background, as on paper and in documents.
ChartLook ExportChartLook();

// The colours a chart draws with on a palette. The series, the shaded band and
// the cursor are distinct from each other on light and on dark palettes alike:
// blue and orange series, a green band, a magenta cursor.
struct ChartColors {
  QColor background, ink, grid;
  std::array<QColor, 3> series;
  QColor band, cursor;
};
ChartColors ChartColorsFor(const QPalette& palette);

}  // namespace stagecalc
