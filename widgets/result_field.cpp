// SPDX-License-Identifier: Apache-2.0
#include "widgets/result_field.h"

#include <QFocusEvent>

#include "widgets/warning_colors.h"

namespace stagecalc {

ResultField::ResultField(const QString& description, QWidget* parent)
    : QLineEdit(parent), description_(description) {
  setReadOnly(true);
  setToolTip(description_);
}

void ResultField::ShowResult(const QString& text) {
  setText(text);
  setCursorPosition(0);
  UpdateLook();
}

void ResultField::SetFinding(const QString& finding) {
  finding_ = finding;
  UpdateLook();
}

void ResultField::SetStale(bool stale) {
  stale_ = stale;
  UpdateLook();
}

void ResultField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Tab selects the whole text and scrolls to its end; keep it selected, for
  // copying, but show its beginning, so that it still reads as the result.
  if (hasSelectedText() && selectedText() == text()) setSelection(text().size(), -text().size());
}

void ResultField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A popup (the context menu) or another window taking the focus leaves the
  // field where it is: the user comes straight back to it.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
    setCursorPosition(0);
  }
}

void ResultField::UpdateLook() {
  QStringList tip;
  if (!text().isEmpty()) tip << text();
  tip << description_;
  if (stale_)
    tip << QStringLiteral("（上次成功计算的结果 / result of the last successful inputs）");
  if (!finding_.isEmpty()) tip << finding_;
  setToolTip(tip.join(QStringLiteral("\n\n")));

  // Colours from the inherited palette, so a dark theme stays readable.
  setPalette(QPalette());
  if (finding_.isEmpty() && !stale_) return;
  QPalette look = palette();
  if (!finding_.isEmpty()) look.setColor(QPalette::Base, WarningTint(look));
  if (stale_) look.setColor(QPalette::Text, look.color(QPalette::Disabled, QPalette::Text));
  setPalette(look);
}

}  // namespace stagecalc
