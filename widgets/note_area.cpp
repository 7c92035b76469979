// SPDX-License-Identifier: Apache-2.0
#include "widgets/note_area.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "presentation/design_notes.h"
#include "widgets/qt_text.h"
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

constexpr auto kShowEverythingKey = Qt::CTRL | Qt::Key_I;

constexpr int kLeastPopupWidth = 420;

// One line of a text as a width wraps it.
struct LaidOutLine {
  QString text;
  bool endsParagraph = false;
};

std::vector<LaidOutLine> LaidOutLines(const QString& text, const QFont& font, int width) {
  std::vector<LaidOutLine> lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      lines.push_back({paragraph.mid(line.textStart(), line.textLength()), false});
    }
    layout.endLayout();
    if (!lines.empty()) lines.back().endsParagraph = true;
  }
  return lines;
}

// The first `kept` lines, the last cut short with an ellipsis to say more follows.
QString KeptLines(const std::vector<LaidOutLine>& lines, std::size_t kept, const QFont& font,
                  int width) {
  QString shown;
  for (std::size_t i = 0; i + 1 < kept; ++i) {
    shown += lines[i].text;
    if (lines[i].endsParagraph) shown += QLatin1Char('\n');
  }
  const QString ellipsis(QChar(0x2026));
  const QString last = lines[kept - 1].text.trimmed();
  const QFontMetrics metrics(font);
  QString cut = metrics.elidedText(last + ellipsis, Qt::ElideRight, width);
  if (!cut.endsWith(ellipsis)) cut += ellipsis;
  return shown + cut;
}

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
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setFocusPolicy(
      Qt::NoFocus);  // the flags above asked for click focus: the focus cycle stays as it is
  if (parent != nullptr) {
    connect(new QShortcut(QKeySequence(kShowEverythingKey), parent), &QShortcut::activated, this,
            &NoteArea::ShowEverything);
  }
  Clear();
}

void NoteArea::CopyEverything() const {
  if (!details_.isEmpty()) QApplication::clipboard()->setText(details_);
}

void NoteArea::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  if (hasSelectedText()) {
    menu.addAction(ToQString(note_text::kCopySelection),
                   [selected = selectedText()] { QApplication::clipboard()->setText(selected); });
  }
  menu.addAction(ToQString(note_text::kCopy), this, &NoteArea::CopyEverything)
      ->setEnabled(!details_.isEmpty());
  QAction* all = menu.addAction(ToQString(note_text::kShowAll), this, &NoteArea::ShowEverything);
  all->setShortcut(QKeySequence(kShowEverythingKey));  // shown; the window's shortcut acts
  all->setEnabled(!details_.isEmpty());
  menu.exec(event->globalPos());
}

void NoteArea::mousePressEvent(QMouseEvent* event) {
  pressedAt_ = event->position().toPoint();
  QLabel::mousePressEvent(event);
}

// A click opens everything; a drag selects text instead.
void NoteArea::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  const bool click = (event->position().toPoint() - pressedAt_).manhattanLength() <
                     QApplication::startDragDistance();
  if (event->button() == Qt::LeftButton && click && !hasSelectedText()) ShowEverything();
}

QFrame* NoteArea::ShowEverything() {
  if (details_.isEmpty()) return nullptr;
  if (popup_) popup_->close();
  auto* popup = new QFrame(this, Qt::Popup);
  popup->setObjectName(QStringLiteral("DesignNotePopup"));
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->setFrameShape(QFrame::StyledPanel);
  popup->setFont(parentWidget() != nullptr ? parentWidget()->font() : font());
  auto* text = new QLabel(details_);
  text->setObjectName(QStringLiteral("DesignNoteEverything"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text->setPalette(palette());  // amber while warning, as the note
  auto* scroll = new QScrollArea(popup);
  scroll->setWidget(text);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* copy = new QPushButton(ToQString(note_text::kCopy), popup);
  connect(copy, &QPushButton::clicked, this, &NoteArea::CopyEverything);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), popup), &QShortcut::activated, popup,
          &QWidget::close);
  auto* layout = new QVBoxLayout(popup);
  layout->addWidget(scroll, 1);
  layout->addWidget(copy, 0, Qt::AlignRight);

  // As wide as the note, as tall as its text, within the screen: below the
  // note where there is room, else above it.
  const QRect available = screen()->availableGeometry();
  const int width = std::min(std::max(this->width(), kLeastPopupWidth), available.width());
  const QMargins margins = layout->contentsMargins();
  const int textWidth = width - margins.left() - margins.right() - 2 * popup->frameWidth();
  const int wanted = text->heightForWidth(textWidth) + copy->sizeHint().height() +
                     layout->spacing() + margins.top() + margins.bottom() + 2 * popup->frameWidth();
  const int height = std::min(wanted, available.height() * 4 / 5);
  QPoint at = mapToGlobal(QPoint(0, this->height()));
  if (at.y() + height > available.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - height);
  at.setX(std::clamp(at.x(), available.left(), available.right() + 1 - width));
  at.setY(std::clamp(at.y(), available.top(), available.bottom() + 1 - height));
  popup->setGeometry(QRect(at, QSize(width, height)));
  popup->show();
  text->setFocus(Qt::PopupFocusReason);
  popup_ = popup;
  return popup;
}

void NoteArea::ShowNote(const DesignNote& note) {
  Show(QString::fromStdString(note.text), QString::fromStdString(note.details), note.warning);
}

void NoteArea::ShowRemark(const QString& text, bool warning) {
  Show(text, text, warning);
}

void NoteArea::Clear() {
  Show(QString(), QString(), false);
  setAccessibleName(ToQString(note_text::kName));
}

void NoteArea::Show(const QString& text, const QString& details, bool warning) {
  details_ = details;
  const QString shown =
      warning && !text.isEmpty() ? ToQString(note_text::kWarningMark) + text : text;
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

// A long note (a long first warning, a large font) is drawn a little smaller
// rather than cut off, but never below 8 pt. Where even 8 pt is too large (a
// font with tall lines, CJK fallbacks taller than the Latin font), the note
// keeps the lines that fit whole and ends the last with an ellipsis: a line
// the box cut through would lose its descenders. The tooltip and the popup
// hold everything.
void NoteArea::FitText() {
  QFont font = parentWidget() != nullptr ? parentWidget()->font() : QFont();
  setFont(font);
  const auto fits = [this] { return heightForWidth(width()) <= height(); };
  while (!fits() && font.pointSizeF() > kSmallestPointSize) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    setFont(font);
  }
  if (fits()) return;
  const std::vector<LaidOutLine> lines = LaidOutLines(text(), font, contentsRect().width());
  if (lines.size() < 2) return;
  // The label's own layout decides: drop a line until what is left fits.
  for (std::size_t kept = lines.size() - 1; kept >= 1; --kept) {
    setText(KeptLines(lines, kept, font, contentsRect().width()));
    if (fits()) return;
  }
}

}  // namespace stagecalc
