// SPDX-License-Identifier: Apache-2.0
#include "ui/note_area.h"

#include <QAccessible>

#include "ui/warning_colors.h"

namespace stagecalc {

NoteArea::NoteArea(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("DesignNote"));
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextInteractionFlags(Qt::NoTextInteraction);
  // Starts empty, unwarned and with the fallback accessible name.
  Clear();
}

void NoteArea::ShowNote(const DesignNote& note) {
  Show(QString::fromStdString(note.text), QString::fromStdString(note.details), note.warning);
}

void NoteArea::ShowRemark(const QString& text, bool warning) {
  // A remark has no separate details, so its text also serves as the tooltip and the accessible
  // description.
  Show(text, text, warning);
}

void NoteArea::Clear() {
  Show(QString(), QString(), false);
  // Show has just set the accessible name to the empty shown text, so this line must come after it
  // to keep a name for screen readers.
  setAccessibleName(QStringLiteral("说明 (Notes)"));
}

void NoteArea::Show(const QString& text, const QString& details, bool warning) {
  // The sign is added only to non-empty text, so clearing during a warning shows nothing.
  const QString shown = warning && !text.isEmpty() ? QStringLiteral("⚠ ") + text : text;
  setText(shown);
  setToolTip(details);
  setAccessibleName(shown);
  setAccessibleDescription(details);

  FitText();
  // Resetting first drops the colour of an earlier warning, so a later plain note draws normally.
  setPalette(QPalette());
  if (warning) {
    QPalette look = palette();
    look.setColor(QPalette::WindowText, WarningTextColor(look));
    setPalette(look);
  }
  // An empty warning raises no alert, so nothing is announced when the area clears.
  if (warning && !text.isEmpty()) {
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }
}

// A long note (several findings, a large font) is drawn a little smaller
// rather than cut off; the tooltip holds it all anyway.
void NoteArea::FitText() {
  // Each fit starts again from the parent's font, so a short note after a long one returns to full
  // size; from 9 pt it steps 8.5, 8, 7.5, 7 at most.
  QFont font = parentWidget() != nullptr ? parentWidget()->font() : QFont();
  setFont(font);
  constexpr qreal kSmallestPointSize = 7;
  while (heightForWidth(width()) > height() && font.pointSizeF() > kSmallestPointSize) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    setFont(font);
  }
}

}  // namespace stagecalc
