// Widget tests of the window, run headless (QT_QPA_PLATFORM=offscreen).
#include "ui/form1.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <map>
#include <memory>

#include "ui/field_map.h"
#include "ui/form1_controls.h"

namespace stagecalc {
namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), text.size());
}

using Texts = std::map<QString, QString>;

}  // namespace

class Form1Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Form1> form;

  QLineEdit* field(const char* name) { return form->findChild<QLineEdit*>(name); }
  QPushButton* button() { return form->findChild<QPushButton*>("Command1"); }
  Texts allTexts() {
    Texts texts;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>())
      texts[edit->objectName()] = edit->text();
    return texts;
  }
  void fillVolatilities(const QString& alpha = "2.46") {
    field("Text11")->setText(alpha);
    field("Text10")->setText(alpha);
  }
  // Arms a watcher that closes the next message box and keeps its text.
  static void closeNextMessageBox(QString* text) {
    QTimer::singleShot(0, [text] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          *text = box->text();
          QCOMPARE(box->buttons().size(), 1);
          box->buttons().front()->click();
          return;
        }
      }
      closeNextMessageBox(text);
    });
  }

 private slots:
  void init() {
    form = std::make_unique<Form1>(QLocale(QLocale::English, QLocale::UnitedStates));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  void cleanup() { form.reset(); }

  void windowAsBuilt() {
    QCOMPARE(form->windowTitle(), QString("Form1"));
    QCOMPARE(form->size(), QSize(623, 323));
    QCOMPARE(form->findChildren<QWidget*>().size(), 23);
    for (const ControlDescription& c : kForm1Controls) {
      QWidget* widget = form->findChild<QWidget*>(Q(c.name));
      QVERIFY2(widget, c.name.data());
      QCOMPARE(widget->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
      switch (c.kind) {
        case ControlKind::Label: {
          auto* label = qobject_cast<QLabel*>(widget);
          QVERIFY(label);
          QCOMPARE(label->text(), Q(c.text));
          QCOMPARE(label->focusPolicy(), Qt::NoFocus);
          QVERIFY(label->alignment() & Qt::AlignLeft);
          QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                   "caption clipped");
          break;
        }
        case ControlKind::TextField: {
          auto* edit = qobject_cast<QLineEdit*>(widget);
          QVERIFY(edit);
          QCOMPARE(edit->text(), Q(c.text));
          QVERIFY(!edit->isReadOnly());
          QVERIFY(edit->alignment() & Qt::AlignLeft);
          QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
          break;
        }
        case ControlKind::PushButton: {
          auto* push = qobject_cast<QPushButton*>(widget);
          QVERIFY(push);
          QCOMPARE(push->text(), QString("计算"));
          QVERIFY(!push->isDefault());
          break;
        }
      }
    }
    // A few places read straight off the layout, in pixels.
    QCOMPARE(field("Text11")->geometry(), QRect(288, 0, 89, 33));
    QCOMPARE(field("Text10")->geometry(), QRect(56, 56, 81, 25));
    QCOMPARE(button()->geometry(), QRect(0, 272, 97, 33));
  }

  void fieldsNamedByTheirQuantity() {
    for (const FieldMapEntry& entry : kFieldMap) {
      QLineEdit* edit = form->findChild<QLineEdit*>(Q(entry.textField));
      auto* label = form->findChild<QLabel*>(Q(entry.label));
      QCOMPARE(label->text(), Q(entry.symbol));
      QCOMPARE(label->buddy(), edit);
      QCOMPARE(edit->accessibleName(), Q(entry.symbol));
      QVERIFY(edit->toolTip().contains(" ("));  // Chinese, then English
    }
  }

  // The shipped caption font must hold every Chinese character of the captions,
  // or start-up falls back to loading the whole system CJK font.
  void captionFontCoversChineseCaptions() {
    const QFontMetrics captions(QFont(QStringLiteral("Stagecalc Captions")));
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Stagecalc Captions")));
    for (const ControlDescription& c : kForm1Controls) {
      for (const char32_t ch : Q(c.text).toUcs4()) {
        if (ch >= 0x4E00 && ch <= 0x9FFF) QVERIFY2(captions.inFontUcs4(ch), c.name.data());
      }
    }
  }

  void startsInAlphaF() { QCOMPARE(QApplication::focusWidget(), field("Text11")); }

  void focusCycleBothWays() {
    const QStringList cycle = {"Text11", "Text10", "Text9", "Text8", "Text7", "Command1",
                               "Text6",  "Text5",  "Text4", "Text3", "Text2", "Text1"};
    QStringList forward{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < cycle.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, cycle + QStringList{"Text11"});

    QStringList backward{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < cycle.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, cycle + QStringList{"Text11"});
  }

  void enterAndEscapeInAFieldDoNothing() {
    fillVolatilities();
    const Texts before = allTexts();
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
      edit->setFocus();
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(edit, key);
    }
    QCOMPARE(allTexts(), before);
    QVERIFY(form->isVisible());
  }

  void buttonCalculates_data() {
    QTest::addColumn<int>("key");  // 0 for a mouse click
    QTest::newRow("mouse click") << 0;
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
  }
  void buttonCalculates() {
    QFETCH(int, key);
    fillVolatilities();
    field("Text8")->setText("typed by the user");
    button()->setFocus();
    if (key == 0) {
      QTest::mouseClick(button(), Qt::LeftButton);
    } else {
      QTest::keyClick(button(), Qt::Key(key));
    }
    QCOMPARE(field("Text8")->text(), QString("12.6607507100019"));
    QCOMPARE(field("Text7")->text(), QString("7.21023472708955"));
    QCOMPARE(field("Text9")->text(), QString("6.49665826494305"));
    QCOMPARE(QApplication::focusWidget(), button());
    QCOMPARE(field("Text11")->text(), QString("2.46"));
  }

  void resultShowsItsBeginning() {
    fillVolatilities();
    QTest::mouseClick(button(), Qt::LeftButton);
    for (const char* output : {"Text7", "Text8", "Text9"}) {
      QCOMPARE(field(output)->cursorPosition(), 0);
      QCOMPARE(field(output)->text().size(), 16);
    }
  }

  void failureReportedAndEverythingKept_data() {
    QTest::addColumn<QString>("alpha");  // αf and αw
    QTest::addColumn<QString>("xf");
    QTest::addColumn<QString>("message");
    QTest::newRow("start-up: αw empty") << ""
                                        << "0.44"
                                        << "类型不匹配 (type mismatch)：αw";
    QTest::newRow("late: xf not a number") << "2.46"
                                           << "abc"
                                           << "类型不匹配 (type mismatch)：xf";
    QTest::newRow("arithmetic: αd × αw = 1") << "0.40650406504065045"
                                             << "0.44"
                                             << "除数为零";
  }
  void failureReportedAndEverythingKept() {
    QFETCH(QString, alpha);
    QFETCH(QString, xf);
    QFETCH(QString, message);
    fillVolatilities(alpha);
    field("Text4")->setText(xf);
    field("Text7")->setText("earlier Nmin");
    const Texts before = allTexts();

    QString shown;
    closeNextMessageBox(&shown);
    QTest::mouseClick(button(), Qt::LeftButton);
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    QCOMPARE(allTexts(), before);
    QVERIFY(form->isVisible());

    // Corrected, it calculates.
    fillVolatilities();
    field("Text4")->setText("0.44");
    QTest::mouseClick(button(), Qt::LeftButton);
    QCOMPARE(field("Text8")->text(), QString("12.6607507100019"));
  }

  void commaLocaleReadsAndWritesCommas() {
    Form1 comma(QLocale(QLocale::German, QLocale::Germany));
    const std::map<QString, QString> inputs = {
        {"Text1", "2,46"},   {"Text11", "2,46"}, {"Text10", "2,46"}, {"Text2", "0,975"},
        {"Text3", "0,0235"}, {"Text4", "0,44"},  {"Text5", "1,66"},  {"Text6", "2,11"}};
    for (const auto& [name, text] : inputs) comma.findChild<QLineEdit*>(name)->setText(text);
    QTest::mouseClick(comma.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(comma.findChild<QLineEdit*>("Text8")->text(), QString("12,6607507100019"));
    QCOMPARE(comma.findChild<QLineEdit*>("Text7")->text(), QString("7,21023472708955"));
  }

  void resizeLeavesControlsInPlace() {
    std::map<QString, QRect> before;
    for (QWidget* w : form->findChildren<QWidget*>()) before[w->objectName()] = w->geometry();
    form->resize(1200, 900);
    QApplication::processEvents();
    form->showMaximized();
    QApplication::processEvents();
    form->resize(200, 100);
    QApplication::processEvents();
    for (QWidget* w : form->findChildren<QWidget*>())
      QCOMPARE(w->geometry(), before[w->objectName()]);
  }

  void longPasteIsKept() {
    const QString pasted(100000, QChar('7'));
    field("Text1")->setFocus();
    field("Text1")->selectAll();
    field("Text1")->insert(pasted);
    QCOMPARE(field("Text1")->text(), pasted);
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::Form1Test)
#include "form1_test.moc"
