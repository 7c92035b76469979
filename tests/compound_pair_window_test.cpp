// SPDX-License-Identifier: Apache-2.0
// Widget tests of the compound-pair window, run headless (QT_QPA_PLATFORM=offscreen).
#include "widgets/compound_pair_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>
#include <memory>

#include "tests/form1_fixture.h"
#include "widgets/form1.h"
#include "widgets/mccabe_thiele_window.h"
#include "widgets/note_area.h"

namespace stagecalc {

class CompoundPairWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Form1> form;

  QLineEdit* field(Quantity quantity) { return FieldIn(*form, quantity); }
  template <typename T>
  static T* part(QWidget* window, const char* name) {
    return window->findChild<T*>(name);
  }
  CompoundPairWindow* open() {
    QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
    auto* window = form->findChild<CompoundPairWindow*>("CompoundPairWindow");
    if (window != nullptr) window->activateWindow();
    return window;
  }
  // Types into a field as the user does (Chinese through the input method, as
  // it arrives), then Enter takes the best match.
  static void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QApplication::sendEvent(field, &committed);
    QTest::keyClick(field, Qt::Key_Return);
  }

 private slots:
  void init() {
    form = std::make_unique<Form1>(QLocale(QLocale::English, QLocale::UnitedStates));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  void cleanup() { form.reset(); }

  // 苯 and 甲苯 at 101.325 kPa: the volatilities land in the window as one
  // step, 计算 runs, the note names the pair, and one Ctrl+Z undoes all three.
  void pairToVolatilitiesAndBack() {
    CompoundPairWindow* window = open();
    QVERIFY(window && window->isVisible());
    // A transient window counts as active while its owner is: wait for the activation itself.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QCOMPARE(QApplication::focusWidget(), part<QLineEdit>(window, "LightCompound"));
    type(part<QLineEdit>(window, "LightCompound"), "苯");
    type(part<QLineEdit>(window, "HeavyCompound"), "甲苯");
    QCOMPARE(part<QLineEdit>(window, "HeavyCompound")->text(), QString("甲苯"));
    QVERIFY(window->View().has_value());
    QVERIFY(part<QPushButton>(window, "UseVolatilities")->isEnabled());
    const double alphaD = window->View()->volatilities.AlphaD();

    QTest::keyClick(part<QLineEdit>(window, "HeavyCompound"), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(field(Quantity::AlphaD)->text().toDouble(), alphaD);
    QVERIFY(!field(Quantity::AlphaW)->text().isEmpty());
    QVERIFY(!field(Quantity::AlphaF)->text().isEmpty());
    QVERIFY(!field(Quantity::N)->text().isEmpty());  // 计算 ran
    QVERIFY(form->Design().LastCalculation());
    QVERIFY(!form->Design().Stale());
    QVERIFY2(
        static_cast<NoteArea*>(form->findChild<QLabel*>("DesignNote"))
            ->Everything()
            .contains("苯 (benzene) / 甲苯 (toluene)"),
        qPrintable(static_cast<NoteArea*>(form->findChild<QLabel*>("DesignNote"))->Everything()));

    // One Ctrl+Z in αf restores all three; the results are stale then.
    field(Quantity::AlphaF)->setFocus();
    QTest::keyClick(field(Quantity::AlphaF), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field(Quantity::AlphaD)->text(), QString("2.46"));
    QCOMPARE(field(Quantity::AlphaW)->text(), QString());
    QCOMPARE(field(Quantity::AlphaF)->text(), QString());
    QCOMPARE(form->Design().Stale(), std::optional(StaleCause::InputsEdited));
    QVERIFY(form->Design().PairOrigin().empty());
  }

  // Once the volatilities came from the pair, the McCabe–Thiele view steps on
  // the pair's own curve, and says that the shortcut rows used α interpolated.
  void theViewStepsOnThePairsCurve() {
    CompoundPairWindow* window = open();
    type(part<QLineEdit>(window, "LightCompound"), "benzene");
    type(part<QLineEdit>(window, "HeavyCompound"), "toluene");
    McCabeThieleWindow* view = form->OpenMcCabeThieleWindow();
    auto* choice = part<QComboBox>(view, "EquilibriumChoice");
    const auto* items = qobject_cast<QStandardItemModel*>(choice->model());
    QVERIFY(!items->item(2)->isEnabled());  // no pair yet
    window->UseTheseVolatilities();
    QVERIFY(items->item(2)->isEnabled());
    choice->setCurrentIndex(2);
    QCOMPARE(view->View()->choice, EquilibriumChoice::FromCompoundPair);
    QVERIFY(view->View()->nStepped.has_value());
    // The curve is the pair's: y at the feed as its bubble point gives it.
    const double xf = 0.44;
    const PairResult pair =
        ComputePair(window->Form(), ColumnCompositions{.xd = 0.975, .xf = xf, .xw = 0.0235}, ".");
    QVERIFY(std::holds_alternative<PairView>(pair));
    const double yf = std::get<PairView>(pair).volatilities.feed.y;
    QVERIFY(std::fabs(view->View()->equilibrium.Vapour(xf) - yf) < 1e-3);
    QVERIFY2(part<QLabel>(view, "MethodsSpread")->text().contains("interpolated"),
             qPrintable(part<QLabel>(view, "MethodsSpread")->text()));
    // An α typed by hand: the pair no longer describes the design.
    field(Quantity::AlphaD)->setText("2.5");
    QVERIFY(!items->item(2)->isEnabled());
    QCOMPARE(form->Design().Equilibrium(), EquilibriumChoice::AlongColumn);
  }

  // Ctrl+C copies the named rows whatever has the focus; a field's selection
  // is the field's.
  void copyWhateverHasTheFocus() {
    CompoundPairWindow* window = open();
    type(part<QLineEdit>(window, "LightCompound"), "benzene");
    type(part<QLineEdit>(window, "HeavyCompound"), "toluene");
    QApplication::clipboard()->clear();
    QTest::keyClick(part<QLineEdit>(window, "HeavyCompound"), Qt::Key_End);
    QTest::keyClick(part<QLineEdit>(window, "HeavyCompound"), Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(QApplication::clipboard()->text().startsWith("light\tbenzene\nheavy\ttoluene\n"),
             qPrintable(QApplication::clipboard()->text()));
    part<QLineEdit>(window, "HeavyCompound")->selectAll();
    QTest::keyClick(part<QLineEdit>(window, "HeavyCompound"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("toluene"));
  }

  // A pressure that is not a number: said, nothing to use, nothing typed lost.
  void badPressureIsSaidAndNothingIsLost() {
    CompoundPairWindow* window = open();
    type(part<QLineEdit>(window, "LightCompound"), "benzene");
    type(part<QLineEdit>(window, "HeavyCompound"), "toluene");
    auto* pressure = part<QLineEdit>(window, "Pressure");
    pressure->selectAll();
    QTest::keyClicks(pressure, "1 atm");
    QVERIFY(part<QLabel>(window, "PairResults")->text().contains("must be a number"));
    QVERIFY(!part<QPushButton>(window, "UseVolatilities")->isEnabled());
    QCOMPARE(pressure->text(), QString("1 atm"));
    // In atm, 1 is the same column.
    pressure->selectAll();
    QTest::keyClicks(pressure, "1");
    part<QComboBox>(window, "PressureUnit")->setCurrentText("atm");
    QVERIFY(window->View().has_value());
    QCOMPARE(window->View()->pascals, 101325.0);
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::CompoundPairWindowTest)
#include "compound_pair_window_test.moc"
