// SPDX-License-Identifier: Apache-2.0
// Widget tests of the McCabe–Thiele view, run headless (QT_QPA_PLATFORM=offscreen).
#include "widgets/mccabe_thiele_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "calc/stage_model.h"
#include "presentation/column_view_text.h"
#include "tests/form1_fixture.h"
#include "tests/worked_example.h"
#include "widgets/form1.h"

namespace stagecalc {

class McCabeThieleWindowTest : public QObject, Form1Fixture {
  Q_OBJECT

 private:
  // The worked example: αf and αw filled in, then 计算.
  void calculate() {
    fillVolatilities();
    Form1Fixture::calculate();
  }
  // The view's figures for the worked example, as the library computes them.
  static ColumnView expectedView(std::optional<double> q) {
    return ComputeColumnView(ComputeStageCalculation(testing::WorkedExample(), NumberConventions{}),
                             q, EquilibriumChoice::AlongColumn);
  }

 private slots:
  void init() { QVERIFY(openForm()); }
  void cleanup() { form.reset(); }

  void opensAtTheImpliedFeedAndStatesItsSummary() {
    calculate();
    auto* control = form->findChild<QToolButton*>("McCabeThieleButton");
    QVERIFY(control->toolTip().contains("Ctrl+M"));
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    auto* view = form->findChild<McCabeThieleWindow*>("McCabeThieleWindow");
    QVERIFY(view && view->isVisible());
    // q is empty: the view steps at the implied q, shown in grey, not as text.
    QCOMPARE(Part<QLineEdit>(view, "FeedConditionField")->text(), QString());
    QCOMPARE(Part<QLineEdit>(view, "FeedConditionField")->placeholderText(), QString("0.383"));
    QVERIFY(Part<QLabel>(view, "ColumnViewHeading")
                ->text()
                .startsWith("q = 0.383，由 Rmin = 2.11 推得 (implied by Rmin = 2.11)"));

    // A screen reader learns the count and the feed stage without the picture; the
    // table, the copy and the summary agree with each other.
    const ColumnView expected = expectedView(std::nullopt);
    const QString count = QString::fromStdString(FormatRounded(*expected.nStepped, 4, "."));
    const QString feed = QString::number(*expected.feedStepped);
    QVERIFY2(view->accessibleDescription().contains(count + " theoretical stages"),
             qPrintable(view->accessibleDescription()));
    QVERIFY(view->accessibleDescription().contains("feed on stage " + feed));
    QCOMPARE(Part<QLabel>(view, "MethodValue3")->text(), count);
    QCOMPARE(Part<QLabel>(view, "MethodValue3")->accessibleName(), QString("N 逐板 (stepped)"));
    QCOMPARE(Part<QLabel>(view, "MethodValue6")->text(), feed);
    view->CopySummary();
    const QStringList rows = QApplication::clipboard()->text().split('\n');
    QCOMPARE(rows.at(3),
             "stages stepped\t" + QString::fromStdString(FormatNumber(*expected.nStepped, ".")));
    QCOMPARE(rows.at(4), "feed stage stepped\t" + feed);
  }

  void anotherQRedrawsAndItsRminCanBeUsedAndUndone() {
    calculate();
    McCabeThieleWindow* view = form->OpenMcCabeThieleWindow();
    auto* q = Part<QLineEdit>(view, "FeedConditionField");
    q->selectAll();
    QTest::keyClicks(q, "1");
    const ColumnView expected = expectedView(1.0);
    QCOMPARE(view->View()->q, std::optional<double>(1.0));
    QVERIFY(Part<QLabel>(view, "ColumnViewHeading")->text().startsWith("q = 1: "));
    const QString rMinAtQ = QString::fromStdString(FormatNumber(expected.minimum->r, "."));

    // The q is the design's: the main window's field shows it too.
    QCOMPARE(form->findChild<QLineEdit*>("FeedConditionField")->text(), QString("1"));

    // Writing it into Rmin calculates at once, so nothing shown belongs to the
    // old Rmin; Ctrl+Z in the field brings the old text back, and the results
    // are then stale.
    QTest::mouseClick(Part<QPushButton>(view, "UseAsRmin"), Qt::LeftButton);
    QCOMPARE(field(Quantity::RMin)->text(), rMinAtQ);
    QVERIFY(Part<QLabel>(view, "ColumnViewStale")->isHidden());
    QCOMPARE(view->View()->r, expected.minimum->r * 1.66);
    field(Quantity::RMin)->setFocus();
    QTest::keyClick(field(Quantity::RMin), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field(Quantity::RMin)->text(), QString("2.11"));
    QVERIFY(!Part<QLabel>(view, "ColumnViewStale")->isHidden());

    // A text that is not a number keeps the diagram and says what is expected.
    q->selectAll();
    QTest::keyClicks(q, "abc");
    QCOMPARE(q->text(), QString("abc"));
    QVERIFY(Part<QLabel>(view, "FeedConditionStatus")->text().contains("q is a number"));
    QCOMPARE(view->View()->q, std::optional<double>(1.0));

    // With q emptied the view is at the implied q again.
    q->selectAll();
    QTest::keyClick(q, Qt::Key_Backspace);
    QCOMPARE(q->text(), QString());
    calculate();
    QCOMPARE(q->placeholderText(), QString("0.383"));
    QCOMPARE(q->text(), QString());
    QVERIFY(Part<QLabel>(view, "ColumnViewStale")->isHidden());
  }

  void equilibriumChoiceAndClosing() {
    field(Quantity::AlphaD)->setText("2.8");  // αd ≠ αw: the two equilibria differ
    calculate();
    McCabeThieleWindow* view = form->OpenMcCabeThieleWindow();
    const double alongColumn = *view->View()->q;
    Part<QComboBox>(view, "EquilibriumChoice")->setCurrentIndex(1);
    QCOMPARE(view->View()->choice, EquilibriumChoice::ConstantMean);
    QVERIFY(*view->View()->q != alongColumn);

    // A transient window counts as active while its owner is, so wait for the
    // activation itself: keys go to the active window's focus widget.
    view->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), view);
    QCOMPARE(QApplication::focusWidget(), Part<QLineEdit>(view, "FeedConditionField"));
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
    form->OpenMcCabeThieleWindow();
    QPointer<McCabeThieleWindow> guard(view);
    form.reset();
    QVERIFY(guard.isNull());
  }

  void beforeAnyResultNothingToCopyOrSave() {
    McCabeThieleWindow* view = form->OpenMcCabeThieleWindow();
    QVERIFY(!view->View());
    QVERIFY(!Part<QLineEdit>(view, "FeedConditionField")->isEnabled());
    QVERIFY(Part<QLabel>(view, "ColumnViewHeading")->text().contains("No calculation yet"));
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::McCabeThieleWindowTest)
#include "mccabe_thiele_window_test.moc"
