// SPDX-License-Identifier: Apache-2.0
// Widget tests of the result fields of the main window, run headless
// (QT_QPA_PLATFORM=offscreen).
#include "widgets/result_field.h"

#include <QImage>
#include <QLineEdit>
#include <QtTest>

#include "tests/form1_fixture.h"

namespace stagecalc {
namespace {

// How much ink (darkness) a picture holds in a rectangle.
double InkIn(const QImage& image, const QRect& area) {
  double ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ink += 255 - qGray(image.pixel(x, y));
  }
  return ink;
}

}  // namespace

class ResultFieldTest : public QObject, Form1Fixture {
  Q_OBJECT

 private:
  bool dimmed(Quantity output) {
    return field(output)->palette().color(QPalette::Text) !=
           form->palette().color(QPalette::Active, QPalette::Text);
  }

  // Every output shows its first figures; entered by Tab, one is selected whole
  // for copying, from its start.
  void expectOutputsShowTheirStart() {
    for (const Quantity output : kResults) {
      QCOMPARE(field(output)->cursorPosition(), 0);
      QCOMPARE(field(output)->text().size(), 16);
    }
    field(Quantity::NFeed)->setFocus();
    QTest::keyClick(field(Quantity::NFeed), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field(Quantity::N));
    QCOMPARE(field(Quantity::N)->selectedText(), field(Quantity::N)->text());
    QCOMPARE(field(Quantity::N)->cursorPosition(), 0);
  }

 private slots:
  void init() { QVERIFY(openForm()); }
  void cleanup() { form.reset(); }

  void resultShowsItsBeginning() {
    fillVolatilities();
    QTest::mouseClick(button(), Qt::LeftButton);
    expectOutputsShowTheirStart();
  }

  void outputsShowTheirStartWhenTheFocusLeaves_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Tab round the cycle") << 0;
    QTest::newRow("Shift+Tab round the cycle") << 1;
    QTest::newRow("click in, select to the end, click out") << 2;
  }

  void outputsShowTheirStartWhenTheFocusLeaves() {
    QFETCH(int, how);
    fillVolatilities();
    calculate();
    field(Quantity::AlphaF)->setFocus();
    if (how < 2) {
      for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), how == 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                        how == 0 ? Qt::NoModifier : Qt::ShiftModifier);
      }
    } else {
      for (const Quantity output : kResults) {
        QTest::mouseClick(field(output), Qt::LeftButton);
        QTest::keyClick(field(output), Qt::Key_End, Qt::ShiftModifier);
        QVERIFY(field(output)->hasSelectedText());
        QTest::mouseClick(field(Quantity::AlphaD), Qt::LeftButton);
      }
    }
    expectOutputsShowTheirStart();
  }

  void typingIntoAnOutputChangesNothing() {
    fillVolatilities();
    calculate();
    field(Quantity::N)->setFocus();
    QTest::keyClicks(field(Quantity::N), "99");
    QTest::keyClick(field(Quantity::N), Qt::Key_Backspace);
    QCOMPARE(field(Quantity::N)->text(), QString("12.6607507100019"));
    QVERIFY(field(Quantity::N)->isReadOnly());
  }

  void resultsOfEarlierInputsAreShownAsSuch_data() {
    QTest::addColumn<bool>("failedCalculation");  // else an edited input
    QTest::newRow("after an edit") << false;
    QTest::newRow("after a failed calculation") << true;
  }

  void resultsOfEarlierInputsAreShownAsSuch() {
    QFETCH(bool, failedCalculation);
    fillVolatilities();
    calculate();
    const Texts results = allTexts();
    QVERIFY(!dimmed(Quantity::N));

    field(Quantity::XF)->setText(failedCalculation ? "abc" : "0.5");
    if (failedCalculation) {
      QString shown;
      CloseNextMessageBox(&shown);
      calculate();
      QVERIFY(!shown.isEmpty());
    }
    for (const Quantity output : kResults) {
      QCOMPARE(field(output)->text(), results.at(field(output)->objectName()));
      QVERIFY(dimmed(output));
    }
    QVERIFY(note()->text().contains("belong to the last successful inputs"));

    field(Quantity::XF)->setText("0.44");
    calculate();
    QVERIFY(!dimmed(Quantity::N));
    QVERIFY(note()->text().contains("13 stages"));
  }

  // A result wider than its field fades out at the cut edge while the field
  // is unfocused; its text stays whole.
  void resultsFadeWhereTheyAreCut() {
    fillVolatilities();
    calculate();
    QLineEdit* n = field(Quantity::N);
    QCOMPARE(n->text(), QString("12.6607507100019"));
    // Cut by the field: where the platform's font is narrow enough for it to
    // fit (Wine's Tahoma 8 pt), a larger one cuts it.
    for (QFont font = n->font(); n->fontMetrics().horizontalAdvance(n->text()) <= n->width();) {
      font.setPixelSize(QFontInfo(font).pixelSize() + 1);
      n->setFont(font);
    }
    QVERIFY(n->fontMetrics().horizontalAdvance(n->text()) > n->width());
    const int fadeWidth = n->fontMetrics().horizontalAdvance("00");
    const QRect cutEdge(n->width() - 4 - fadeWidth, 4, fadeWidth, n->height() - 8);
    const double unfocused = InkIn(n->grab().toImage(), cutEdge);
    n->setFocus();
    QCOMPARE(n->cursorPosition(), 0);
    const double focused = InkIn(n->grab().toImage(), cutEdge);
    QVERIFY2(unfocused < 0.6 * focused,
             qPrintable(QString("%1 and %2").arg(unfocused).arg(focused)));
    QCOMPARE(n->text(), QString("12.6607507100019"));
    // A result that fits is left alone.
    QLineEdit* nMin = field(Quantity::NMin);
    nMin->setText("7.2");
    button()->setFocus();
    const QImage shown = nMin->grab().toImage();
    nMin->setFocus();
    QCOMPARE(nMin->grab().toImage().copy(cutEdge), shown.copy(cutEdge));
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::ResultFieldTest)
#include "result_field_test.moc"
