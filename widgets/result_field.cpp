// SPDX-License-Identifier: Apache-2.0
#include "widgets/result_field.h"

#include <QFocusEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "presentation/design_notes.h"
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

void ResultField::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (hasFocus() || text().isEmpty()) return;
  QStyleOptionFrame option;
  initStyleOption(&option);
  // Where QLineEdit draws its text: the style's contents less the text
  // margins, of which it leaves two pixels a side before the text starts.
  constexpr int kLineEditMargin = 2;
  const QRect shown = style()
                          ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                          .marginsRemoved(textMargins());
  if (fontMetrics().horizontalAdvance(text()) <= shown.width() - 2 * kLineEditMargin) return;
  // Over the last two digits' width the text fades into the field's ground.
  const int width = std::min(fontMetrics().horizontalAdvance(QStringLiteral("00")), shown.width());
  const bool cutOnLeft = isRightToLeft();
  const QRect fade = cutOnLeft
                         ? QRect(shown.left(), shown.top(), width, shown.height())
                         : QRect(shown.right() + 1 - width, shown.top(), width, shown.height());
  QColor ground = palette().color(QPalette::Base);
  QColor clear = ground;
  clear.setAlpha(0);
  QLinearGradient gradient(cutOnLeft ? fade.topRight() : fade.topLeft(),
                           cutOnLeft ? fade.topLeft() : fade.topRight());
  gradient.setColorAt(0, clear);
  gradient.setColorAt(0.8, ground);
  gradient.setColorAt(1, ground);
  QPainter(this).fillRect(fade, gradient);
}

void ResultField::UpdateLook() {
  QStringList tip;
  if (!text().isEmpty()) tip << text();
  tip << description_;
  if (stale_)
    tip << QString::fromUtf8(note_text::kStaleResult.data(), note_text::kStaleResult.size());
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
