// SPDX-License-Identifier: Apache-2.0
// Widget tests of the note beside the results, run headless
// (QT_QPA_PLATFORM=offscreen).
#include "widgets/note_area.h"

#include <QAccessible>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QtMath>
#include <QtTest>
#include <map>

#include "calc/number_text.h"
#include "calc/stage_model.h"
#include "tests/form1_fixture.h"

namespace stagecalc {
namespace {

// A mouse button pressed, or released, over a widget.
void SendButton(QWidget* widget, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Whether the note, drawn in a box taller than its own, draws anything below its
// own height: a line its box cuts off. Drawn at the screen's pixel ratio, as
// the window draws it. Nothing drawn at all fails too.
bool DrawsBelowItsHeight(QLabel* note) {
  const QSize own = note->size();
  const qreal ratio = note->devicePixelRatioF();
  note->resize(own.width(), own.height() + 40);
  QImage image(note->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  note->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  note->resize(own);
  int lowest = -1;  // the lowest row with ink
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) lowest = y;
    }
  }
  return lowest < 0 || lowest >= qCeil(own.height() * ratio);
}

}  // namespace

class NoteAreaTest : public QObject, Form1Fixture {
  Q_OBJECT

 private:
  std::map<QString, QRect> geometries() {
    std::map<QString, QRect> all;
    for (QWidget* w : form->findChildren<QWidget*>()) all[w->objectName()] = w->geometry();
    return all;
  }
  bool marked(Quantity output) {
    return field(output)->palette().color(QPalette::Base) != form->palette().color(QPalette::Base);
  }

 private slots:
  void init() { QVERIFY(openForm()); }
  void cleanup() { form.reset(); }

  void noteSaysWhatTheResultsMean() {
    const auto before = geometries();
    QVERIFY(note()->text().isEmpty());
    QCOMPARE(note()->focusPolicy(), Qt::NoFocus);
    QVERIFY(note()->geometry().bottom() < 323 && note()->geometry().right() < 623);

    fillVolatilities();
    calculate();
    QVERIFY2(note()->text().contains("13 stages + reboiler, feed on stage 8"),
             qPrintable(note()->text()));
    QVERIFY(note()->toolTip().contains("X = 0.309287966952427"));
    QVERIFY(note()->toolTip().contains("αm = 2.46"));
    QCOMPARE(note()->accessibleDescription(), note()->toolTip());
    QVERIFY(field(Quantity::N)->toolTip().startsWith("12.6607507100019\n"));

    // Below the minimum reflux: the same texts as ever, and a warning beside them.
    field(Quantity::RRatio)->setText("0.5");
    calculate();
    const StageResults expected = ComputeStages(
        StageInputs{"2.46", "2.46", "2.46", "0.975", "0.0235", "0.44", "0.5", "2.11"}, ".");
    QCOMPARE(field(Quantity::N)->text(), QString::fromStdString(FormatNumber(expected.N, ".")));
    QCOMPARE(field(Quantity::NMin)->text(),
             QString::fromStdString(FormatNumber(expected.NMin, ".")));
    QCOMPARE(field(Quantity::NFeed)->text(),
             QString::fromStdString(FormatNumber(expected.NFeed, ".")));
    QVERIFY(note()->text().contains("The operating reflux is below the minimum"));
    QVERIFY(note()->accessibleName().contains("below the minimum"));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(note());
    QCOMPARE(spoken->role(), QAccessible::AlertMessage);
    QVERIFY(spoken->text(QAccessible::Name).contains("below the minimum"));
    QVERIFY(spoken->text(QAccessible::Description).contains("X = "));
    QVERIFY(marked(Quantity::N) && marked(Quantity::NFeed) && !marked(Quantity::NMin));
    QVERIFY(field(Quantity::N)->toolTip().contains("below the minimum"));

    // Several warnings still fit the note, uncut.
    field(Quantity::AlphaW)->setText("0.9");
    calculate();
    QVERIFY(note()->text().contains("2 more"));
    QVERIFY(note()->heightForWidth(note()->width()) <= note()->height());
    field(Quantity::AlphaW)->setText("2.46");

    // The next calculation replaces the note and clears the marks.
    field(Quantity::RRatio)->setText("1.66");
    calculate();
    QVERIFY(note()->text().contains("13 stages"));
    QCOMPARE(QAccessible::queryAccessibleInterface(note())->role(), QAccessible::StaticText);
    QVERIFY(!marked(Quantity::N) && !marked(Quantity::NFeed));
    QVERIFY(!field(Quantity::N)->toolTip().contains("below the minimum"));
    QCOMPARE(geometries(), before);
    QCOMPARE(QApplication::focusWidget(), button());
  }

  // No line is ever cut at the note's bottom edge (the descenders of g, y and p
  // on its last line): a note that does not fit even at 8 pt keeps the lines
  // that fit whole, the last ending in an ellipsis; everything stays in its
  // tooltip and popup.
  void noteNeverCutsALine_data() {
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    const QString five =
        "Line one, gyp\nLine two, gyp\nLine three, gyp\nLine four, gyp\nLine five, gyp";
    const QString eight = five + "\nLine six, gyp\nLine seven, gyp\nLine eight, gyp";
    QString wrapped;
    for (int i = 0; i < 30; ++i) wrapped += "a long paragraph, typography ";
    const QString chinese =
        "低于最小回流比 gyp\n(below the minimum, gyp)\n相差超过 30 % gyp\n"
        "(differ by more than 30 %, gyp)\n另有 2 条提示 (2 more, gyp)";
    for (const qreal size : {9.0, 11.0, 14.0}) {
      const QByteArray at = " at " + QByteArray::number(size) + " pt";
      QTest::newRow("five lines" + at) << size << five << true;
      QTest::newRow("five lines, Chinese and English" + at) << size << chinese << true;
      QTest::newRow("eight lines" + at) << size << eight << false;
      QTest::newRow("a paragraph of ten lines" + at) << size << wrapped << false;
    }
  }
  void noteNeverCutsALine() {
    QFETCH(qreal, pointSize);
    QFETCH(QString, text);
    QFETCH(bool, whole);
    QFont font = form->font();
    font.setPointSizeF(pointSize);
    form->setFont(font);
    auto* area = static_cast<NoteArea*>(note());
    area->ShowRemark(text, true);
    QVERIFY(area->font().pointSizeF() >= NoteArea::kSmallestPointSize);
    QVERIFY2(area->heightForWidth(area->width()) <= area->height(),
             qPrintable(QString("%1 px of text in %2")
                            .arg(area->heightForWidth(area->width()))
                            .arg(area->height())));
    QVERIFY(!DrawsBelowItsHeight(area));
    const QString shown = area->text().mid(Q(note_text::kWarningMark).size());
    if (whole) {
      QCOMPARE(shown, text);
    } else {
      QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
      QVERIFY(text.startsWith(shown.left(shown.lastIndexOf('\n') + 1)));
    }
    QCOMPARE(area->Everything(), text);
    QCOMPARE(area->toolTip(), text);
  }

  // Its text selects with the mouse, and its context menu copies everything,
  // the intermediate quantities included.
  void noteSelectsAndCopiesItsDetails() {
    fillVolatilities();
    calculate();
    auto* area = static_cast<NoteArea*>(note());
    QCOMPARE(area->focusPolicy(), Qt::NoFocus);  // still outside the focus cycle
    SendButton(area, QEvent::MouseButtonPress, QPoint(2, 5));
    QMouseEvent drag(QEvent::MouseMove, QPoint(200, 5), area->mapToGlobal(QPoint(200, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drag);
    SendButton(area, QEvent::MouseButtonRelease, QPoint(200, 5));
    QVERIFY(area->hasSelectedText());
    QVERIFY(area->text().startsWith(area->selectedText()));
    QVERIFY(!area->Popup());  // a drag selects; only a click opens everything

    QApplication::clipboard()->clear();
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      for (QAction* action : menu->actions()) {
        offered << action->text();
        if (action->text() == "复制 (Copy)") action->trigger();
      }
      menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                area->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(area, &menuEvent);
    QVERIFY2(offered.contains("复制 (Copy)"), qPrintable(offered.join(", ")));
    QVERIFY(offered.contains("复制所选 (Copy selection)"));
    const QString copied = QApplication::clipboard()->text();
    for (const char* part : {"13 stages + reboiler", "αm = 2.46", "α1 = 2.46",
                             "X = 0.309287966952427", "Y = 0.37177604958"}) {
      QVERIFY2(copied.contains(part), part);
    }
  }

  // With several warnings the note stays legible: the first warning whole, the
  // count of the rest, never below 8 pt; everything in the tooltip and, on a
  // click or Ctrl+I, in a popup.
  void noteShowsTheFirstWarningLegiblyAndEverythingOnRequest() {
    QFont large = form->font();
    large.setPointSizeF(14);  // a large system font: the note shrinks, but not below 8 pt
    form->setFont(large);
    fillVolatilities();
    field(Quantity::AlphaW)->setText("0.9");
    field(Quantity::RRatio)->setText("0.5");
    calculate();
    auto* area = static_cast<NoteArea*>(note());
    QVERIFY(area->font().pointSizeF() >= NoteArea::kSmallestPointSize);
    QVERIFY(area->font().pointSizeF() < 14);
    QVERIFY(area->text().contains("The operating reflux is below the minimum"));
    QVERIFY(area->text().contains("2 more"));
    for (const char* finding : {"below the minimum", "must exceed 1", "differ by more than 30 %"}) {
      QVERIFY2(area->toolTip().contains(finding), finding);
    }
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(area);
    QCOMPARE(spoken->role(), QAccessible::AlertMessage);

    SendButton(area, QEvent::MouseButtonPress, QPoint(5, 5));
    SendButton(area, QEvent::MouseButtonRelease, QPoint(5, 5));
    QFrame* popup = area->Popup();
    QVERIFY(popup && popup->isVisible());
    auto* everything = popup->findChild<QLabel*>("DesignNoteEverything");
    QCOMPARE(everything->text(), area->toolTip());
    QVERIFY(form->screen()->availableGeometry().contains(popup->geometry()));
    QTest::keyClick(everything, Qt::Key_Escape);
    QTRY_VERIFY(!area->Popup());

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY(area->Popup() && area->Popup()->isVisible());
    area->Popup()->close();
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::NoteAreaTest)
#include "note_area_test.moc"
