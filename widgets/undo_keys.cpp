// SPDX-License-Identifier: Apache-2.0
#include "widgets/undo_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace stagecalc {
namespace {

enum class Step { None, Undo, Redo };

// The platform's standard sequences and the fixed Ctrl combinations are both accepted. For
// example, Ctrl+Y redoes even where the platform's Redo is only Ctrl+Shift+Z.
Step StepOf(const QKeyEvent& key) {
  const QKeyCombination pressed = key.keyCombination();
  if (key.matches(QKeySequence::Undo) || pressed == (Qt::CTRL | Qt::Key_Z)) return Step::Undo;
  if (key.matches(QKeySequence::Redo) || pressed == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z) ||
      pressed == (Qt::CTRL | Qt::Key_Y)) {
    return Step::Redo;
  }
  return Step::None;
}

}  // namespace

UndoKeys::UndoKeys(QWidget* owner, std::function<void()> undo, std::function<void()> redo)
    : QObject(owner), owner_(owner), undo_(std::move(undo)), redo_(std::move(redo)) {
  // Filters the whole application, so it also sees keys for separate windows; Owns keeps only
  // those belonging to the owner.
  qApp->installEventFilter(this);
}

// Walks up the parent chain, which passes from an owned window to its owner. A watched object that
// is not a widget yields false.
bool UndoKeys::Owns(QObject* watched) const {
  for (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr;
       widget = widget->parentWidget()) {
    if (widget == owner_) return true;
  }
  return false;
}

bool UndoKeys::eventFilter(QObject* watched, QEvent* event) {
  // Accepting ShortcutOverride stops any shortcut or field handling; the matching KeyPress is
  // taken too.
  const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  if (!key || !watched->isWidgetType()) return false;
  const Step step = StepOf(*static_cast<QKeyEvent*>(event));
  if (step == Step::None || !Owns(watched)) return false;
  // Taken before any field sees it, as the override and as the press.
  event->accept();
  // The step runs only on the press, so one keystroke undoes or redoes once, though both events
  // are taken.
  if (event->type() == QEvent::KeyPress) (step == Step::Undo ? undo_ : redo_)();
  return true;
}

}  // namespace stagecalc
