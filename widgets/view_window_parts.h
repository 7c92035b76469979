// SPDX-License-Identifier: Apache-2.0
#pragma once

// What the windows of the views (the curve, the McCabe–Thiele view) share.

#include <QSize>

class QHBoxLayout;
class QKeyEvent;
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

// Escape closes a view window as it closes a dialog. Called from the window's
// keyPressEvent, so it answers the key that reached the window whichever window
// Qt takes for the active one: a window shortcut asks that, and on Windows it
// lags the focus messages. True when it closed the window.
bool CloseOnEscape(QWidget* window, QKeyEvent* event);

}  // namespace stagecalc
