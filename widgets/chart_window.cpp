// SPDX-License-Identifier: Apache-2.0
#include "widgets/chart_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "widgets/qt_text.h"
#include "widgets/view_window_parts.h"
#include "widgets/warning_colors.h"

namespace stagecalc {

// A widget with the Qt::Window flag and an owner is a top-level window of its own that stays tied
// to the owner.
ChartWindow::ChartWindow(QWidget* owner, const char* objectName, std::string_view title)
    : QWidget(owner, Qt::Window) {
  setObjectName(QString::fromLatin1(objectName));
  setWindowTitle(ToQString(title));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window ends the program
}

QLabel* ChartWindow::MakeStaleBanner(const char* objectName) {
  // The banner is a child of this window, so Qt deletes it with the window; ShowStale acts on this
  // one pointer.
  stale_ = new QLabel(this);
  stale_->setObjectName(QString::fromLatin1(objectName));
  stale_->setWordWrap(true);
  // Starts from the application's palette for a label and changes only the text colour to the
  // warning colour.
  QPalette look = QApplication::palette(stale_);
  look.setColor(QPalette::WindowText, WarningTextColor(look));
  stale_->setPalette(look);
  stale_->hide();
  return stale_;
}

// Does nothing before MakeStaleBanner. A cause sets the text and shows the banner; no cause only
// hides it and leaves the old text in place.
void ChartWindow::ShowStale(std::optional<StaleCause> cause) {
  if (stale_ == nullptr) return;
  if (cause) stale_->setText(ToQString(StaleChartText(*cause)));
  stale_->setVisible(cause.has_value());
}

ChartWindow::Actions ChartWindow::AddActions(QHBoxLayout* row, std::function<void()> copy,
                                             std::function<void()> save) {
  actions_.copy = AddButton(row, ToQString(ChartCopyText()), QKeySequence::Copy, this);
  actions_.save = AddButton(row, ToQString(ChartSaveText()), QKeySequence::Save, this);
  auto* close = AddButton(row, ToQString(ChartCloseText()), QKeySequence(Qt::Key_Escape), this);
  connect(actions_.copy, &QPushButton::clicked, this, copy);
  connect(actions_.save, &QPushButton::clicked, this, save);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // These shortcuts belong to the whole window, so Ctrl+C and Ctrl+S work wherever the focus is
  // inside it.
  copyKey_ = new QShortcut(QKeySequence::Copy, this);
  connect(copyKey_, &QShortcut::activated, this, copy);
  saveKey_ = new QShortcut(QKeySequence::Save, this);
  connect(saveKey_, &QShortcut::activated, this, save);
  // Everything starts disabled; the subclass enables it once it has something to copy or save.
  SetActionsEnabled(false);
  return actions_;
}

void ChartWindow::SetActionsEnabled(bool enabled) {
  // The null checks let this run before AddActions has made the buttons and shortcuts.
  for (QPushButton* button : {actions_.copy, actions_.save}) {
    if (button != nullptr) button->setEnabled(enabled);
  }
  for (QShortcut* key : {copyKey_, saveKey_}) {
    if (key != nullptr) key->setEnabled(enabled);
  }
}

void ChartWindow::AskAndSave(std::string_view dialogTitle, std::string_view fileName) {
  // Figure is the subclass's, called at the moment of saving, so the figure shows the window's
  // current chart.
  SaveFigureAs(this, ToQString(dialogTitle), ToQString(fileName), Figure());
}

void ChartWindow::keyPressEvent(QKeyEvent* event) {
  if (!CloseOnEscape(this, event)) QWidget::keyPressEvent(event);
}

}  // namespace stagecalc
