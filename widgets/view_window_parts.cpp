// SPDX-License-Identifier: Apache-2.0
#include "widgets/view_window_parts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace stagecalc {
namespace {

// Room left around the window on the screen for the window manager's frame.
constexpr QSize kFrameAllowance(24, 56);

}  // namespace

void FitIntoScreen(QWidget* window, QSize preferred) {
  QWidget* owner = window->parentWidget();
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  // Without a screen to measure, the window only takes its preferred size and keeps Qt's
  // placement.
  if (screen == nullptr) return window->resize(preferred);
  const QRect available = screen->availableGeometry();
  // The minimum size hint is applied last, so it wins over the screen bound: on 1024 × 768
  // available with preferred 1200 × 600, the bound is 1000 × 712 and the size 1000 × 600.
  const QSize size =
      preferred.boundedTo(available.size() - kFrameAllowance).expandedTo(window->minimumSizeHint());
  window->resize(size);
  const QPoint centre = owner != nullptr ? owner->frameGeometry().center() : available.center();
  QPoint topLeft = centre - QPoint(size.width() / 2, size.height() / 2);
  // Room goes negative when the minimum size overflows the area; max(0, …) keeps each clamp's
  // upper bound at or above its lower one, pinning the window to the top-left.
  const QSize room = available.size() - size - kFrameAllowance;
  topLeft.setX(
      std::clamp(topLeft.x(), available.left(), available.left() + std::max(0, room.width())));
  topLeft.setY(
      std::clamp(topLeft.y(), available.top(), available.top() + std::max(0, room.height())));
  window->move(topLeft);
}

QPushButton* AddButton(QHBoxLayout* row, const QString& text, const QKeySequence& key,
                       QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  // The key appears only in the tooltip, in the platform's native form; this function does not
  // bind it.
  button->setToolTip(key.toString(QKeySequence::NativeText));
  row->addWidget(button);
  return button;
}

bool CloseOnEscape(QWidget* window, QKeyEvent* event) {
  // Escape with any modifier is declined, so the caller can pass the event on.
  if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return false;
  window->close();
  return true;
}

}  // namespace stagecalc
