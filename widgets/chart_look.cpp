// SPDX-License-Identifier: Apache-2.0
#include "widgets/chart_look.h"

#include "widgets/warning_colors.h"

namespace stagecalc {

// Only the Active and Inactive groups are set, so the Disabled group keeps the default palette's
// colours. Window and Base are white and Text and WindowText black, so ChartColorsFor, which reads
// Base and Text, gets a white background and black ink, and the cursor is off.
ChartLook ExportChartLook() {
  QPalette light;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    light.setColor(group, QPalette::Window, Qt::white);
    light.setColor(group, QPalette::Base, Qt::white);
    light.setColor(group, QPalette::Text, Qt::black);
    light.setColor(group, QPalette::WindowText, Qt::black);
  }
  return ChartLook{.palette = light, .cursor = false};
}

ChartColors ChartColorsFor(const QPalette& palette) {
  ChartColors colors;
  colors.background = palette.color(QPalette::Base);
  colors.ink = palette.color(QPalette::Text);
  colors.grid = colors.ink;
  // The grid is the ink at 18 % opacity, so it follows the palette's text colour on light and dark
  // palettes alike.
  colors.grid.setAlphaF(0.18F);
  // Only the series, band and cursor colours depend on the palette being dark; background, ink and
  // grid come from the palette either way.
  if (IsDarkPalette(palette)) {
    colors.series = {QColor(0x6C, 0xB4, 0xFF), QColor(0xFF, 0xA0, 0x5A), QColor(0x7E, 0xD9, 0x8A)};
    colors.band = QColor(0x7E, 0xD9, 0x8A, 0x38);
    colors.cursor = QColor(0xF0, 0x7C, 0xF0);
  } else {
    colors.series = {QColor(0x1F, 0x5F, 0xB4), QColor(0xC0, 0x50, 0x10), QColor(0x2E, 0x7D, 0x32)};
    colors.band = QColor(0x2E, 0x9D, 0x4A, 0x2C);
    colors.cursor = QColor(0xB0, 0x1C, 0xA8);
  }
  return colors;
}

}  // namespace stagecalc
