// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace stagecalc {

// Warnings are amber, lighter on a dark palette and darker on a light one, so
// that they read on either.
inline bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Window).lightnessF() < 0.5;
}

inline QColor WarningTextColor(const QPalette& palette) {
  return IsDarkPalette(palette) ? QColor(0xFF, 0xC8, 0x57) : QColor(0x8A, 0x3B, 0x00);
}

// A field's background with a little amber in it.
inline QColor WarningTint(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base);
  const QColor amber = IsDarkPalette(palette) ? QColor(0x80, 0x50, 0x00) : QColor(0xFF, 0xC0, 0x40);
  constexpr float kShare = 0.35F;
  return QColor::fromRgbF(base.redF() * (1 - kShare) + amber.redF() * kShare,
                          base.greenF() * (1 - kShare) + amber.greenF() * kShare,
                          base.blueF() * (1 - kShare) + amber.blueF() * kShare);
}

}  // namespace stagecalc
