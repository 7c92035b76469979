// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>

#include "presentation/design_notes.h"

class QFrame;

namespace stagecalc {

// The short note beside the results: what they mean, or that they mean nothing.
// It never takes the focus; screen readers read it (name and description) and
// are alerted to a new warning.
//
// It shows the first warning whole and the count of the rest, never smaller
// than 8 pt; its tooltip holds everything, and so does a small popup that a
// click on it or Ctrl+I opens. Its text selects with the mouse; its context
// menu copies everything it holds, details (αm, α1, X, Y) included.
class NoteArea : public QLabel {
 public:
  explicit NoteArea(QWidget* parent = nullptr);

  void ShowNote(const DesignNote& note);
  // A plain remark (not a finding), such as a refused paste.
  void ShowRemark(const QString& text, bool warning);
  void Clear();

  // Everything the note holds: its details, which take in every finding it
  // shows, and the intermediate quantities. What Copy puts on the clipboard.
  QString Everything() const { return details_; }
  void CopyEverything() const;
  // The popup with everything in it, under the note (nullptr while closed).
  QFrame* ShowEverything();
  QFrame* Popup() const { return popup_; }

  static constexpr qreal kSmallestPointSize = 8;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Show(const QString& text, const QString& details, bool warning);
  void FitText();

  QString details_;
  QPoint pressedAt_;
  QPointer<QFrame> popup_;
};

}  // namespace stagecalc
