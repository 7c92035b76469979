// SPDX-License-Identifier: Apache-2.0
// What the widget tests of the main window share: the window in en_US, its
// fields named by quantity, and message boxes closed as a user closes them.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "presentation/form1_controls.h"
#include "widgets/form1.h"

Q_DECLARE_METATYPE(stagecalc::Quantity)

namespace stagecalc {

inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The field of a quantity in a window, found by the name the table gives it.
inline QLineEdit* FieldIn(const QWidget& window, Quantity quantity) {
  if (const FieldRow* row = FindFieldRow(quantity)) {
    return window.findChild<QLineEdit*>(Q(row->field.name));
  }
  const auto* feed = std::ranges::find(kFeedControls, ControlKind::TextField, &FeedControl::kind);
  return window.findChild<QLineEdit*>(Q(feed->name));
}

// A named part of a window (a view's field, label or button).
template <typename T>
T* Part(const QWidget* window, const char* name) {
  return window->findChild<T*>(name);
}

inline QPushButton* CalculateButtonIn(const QWidget& window) {
  return window.findChild<QPushButton*>(Q(kCalculateButton.control.name));
}

// Arms a watcher that closes the next message box and keeps its text.
inline void CloseNextMessageBox(QString* text) {
  QTimer::singleShot(0, [text] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        *text = box->text();
        QCOMPARE(box->buttons().size(), 1);
        box->buttons().front()->click();
        return;
      }
    }
    CloseNextMessageBox(text);
  });
}

using Texts = std::map<QString, QString>;

inline constexpr Quantity kResults[] = {Quantity::NMin, Quantity::N, Quantity::NFeed};

// One main window per test, shown and active.
class Form1Fixture {
 protected:
  std::unique_ptr<Form1> form;

  bool openForm() {
    form = std::make_unique<Form1>(QLocale(QLocale::English, QLocale::UnitedStates));
    form->show();
    return QTest::qWaitForWindowActive(form.get());
  }

  QLineEdit* field(Quantity quantity) const { return FieldIn(*form, quantity); }
  QPushButton* button() const { return CalculateButtonIn(*form); }
  QLabel* note() const { return form->findChild<QLabel*>("DesignNote"); }
  void calculate() { QTest::mouseClick(button(), Qt::LeftButton); }
  // αf and αw, which start empty.
  void fillVolatilities(const QString& alpha = "2.46") {
    field(Quantity::AlphaF)->setText(alpha);
    field(Quantity::AlphaW)->setText(alpha);
  }
  // Every field's text, by its name.
  Texts allTexts() const {
    Texts texts;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>())
      texts[edit->objectName()] = edit->text();
    return texts;
  }
};

}  // namespace stagecalc
