// SPDX-License-Identifier: Apache-2.0
#pragma once

// What the windows of the views (the curve, the McCabe–Thiele view) share.

#include <QSize>

class QHBoxLayout;
class QKeySequence;
class QPushButton;
class QString;
class QWidget;

namespace stagecalc {

// Sizes a window of its own to `preferred`, bounded by its screen's available
// area (at 200 % a 1024 × 768 screen holds 512 × 384) with room for the window
// manager's frame, and places it over its owner, within that area.
void FitIntoScreen(QWidget* window, QSize preferred);

// A button at the end of `row` whose tooltip names the key that does the same.
QPushButton* AddButton(QHBoxLayout* row, const QString& text, const QKeySequence& key,
                       QWidget* parent);

}  // namespace stagecalc
