// SPDX-License-Identifier: Apache-2.0
#include "widgets/note_area.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "widgets/warning_colors.h"

namespace stagecalc {
namespace {

// What screen readers see of the note: its text and details, and the role of
// an alert while it holds a warning, so that its showing is announced.
class NoteAccessible : public QAccessibleWidget {
 public:
  explicit NoteAccessible(NoteArea* note) : QAccessibleWidget(note, QAccessible::StaticText) {}
  QAccessible::Role role() const override {
    return widget()->property(kWarningProperty).toBool() ? QAccessible::AlertMessage
                                                         : QAccessible::StaticText;
  }
  static constexpr const char* kWarningProperty = "stagecalcWarning";
};

QAccessibleInterface* NoteAccessibleFactory(const QString& /*className*/, QObject* object) {
  if (auto* note = dynamic_cast<NoteArea*>(object)) return new NoteAccessible(note);
  return nullptr;
}

}  // namespace

NoteArea::NoteArea(QWidget* parent) : QLabel(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(NoteAccessibleFactory);
    return true;
  }();
  (void)factoryInstalled;
  setObjectName(QStringLiteral("DesignNote"));
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextInteractionFlags(Qt::NoTextInteraction);
  Clear();
}

void NoteArea::ShowNote(const DesignNote& note) {
  Show(QString::fromStdString(note.text), QString::fromStdString(note.details), note.warning);
}

void NoteArea::ShowRemark(const QString& text, bool warning) {
  Show(text, text, warning);
}

void NoteArea::Clear() {
  Show(QString(), QString(), false);
  setAccessibleName(QStringLiteral("说明 (Notes)"));
}

void NoteArea::Show(const QString& text, const QString& details, bool warning) {
  const QString shown = warning && !text.isEmpty() ? QStringLiteral("⚠ ") + text : text;
  setText(shown);
  setToolTip(details);
  setAccessibleName(shown);
  setAccessibleDescription(details);

  FitText();
  setPalette(QPalette());
  if (warning) {
    QPalette look = palette();
    look.setColor(QPalette::WindowText, WarningTextColor(look));
    setPalette(look);
  }
  setProperty(NoteAccessible::kWarningProperty, warning && !text.isEmpty());
  if (warning && !text.isEmpty()) {
    // Announced: an alert that shows (AT-SPI's state-changed:showing), and Qt's alert event.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }
}

// A long note (several findings, a large font) is drawn a little smaller
// rather than cut off; the tooltip holds it all anyway.
void NoteArea::FitText() {
  QFont font = parentWidget() != nullptr ? parentWidget()->font() : QFont();
  setFont(font);
  constexpr qreal kSmallestPointSize = 7;
  while (heightForWidth(width()) > height() && font.pointSizeF() > kSmallestPointSize) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    setFont(font);
  }
}

}  // namespace stagecalc
