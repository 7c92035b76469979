// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QSize>

class QWidget;

namespace stagecalc {

// Sizes a window of its own to `preferred`, bounded by its screen's available
// area (at 200 % a 1024 × 768 screen holds 512 × 384) with room for the window
// manager's frame, and places it over its owner, within that area.
void FitIntoScreen(QWidget* window, QSize preferred);

}  // namespace stagecalc
