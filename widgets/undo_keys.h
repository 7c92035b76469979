// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace stagecalc {

// Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y, in every window of the design undo and
// redo whole commands of the design's history: a field's own undo would step
// back through its text alone, behind the design's back.
class UndoKeys : public QObject {
 public:
  // Watches every key that reaches `owner` or a window it owns.
  UndoKeys(QWidget* owner, std::function<void()> undo, std::function<void()> redo);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Owns(QObject* watched) const;

  QWidget* owner_;
  std::function<void()> undo_, redo_;
};

}  // namespace stagecalc
