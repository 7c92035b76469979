// SPDX-License-Identifier: Apache-2.0
// Widget tests of the compound-pair window, run headless (QT_QPA_PLATFORM=offscreen).
#include "widgets/compound_pair_window.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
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

class CompoundPairWindowTest : public QObject, Form1Fixture {
  Q_OBJECT

 private:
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
  void init() { QVERIFY(openForm()); }
  void cleanup() { form.reset(); }

  // 苯 and 甲苯 at 101.325 kPa: the volatilities land in the window as one
  // step, 计算 runs, the note names the pair, and one Ctrl+Z undoes all three.
  void pairToVolatilitiesAndBack() {
    CompoundPairWindow* window = open();
    QVERIFY(window && window->isVisible());
    // A transient window counts as active while its owner is: wait for the activation itself.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QCOMPARE(QApplication::focusWidget(), Part<QLineEdit>(window, "LightCompound"));
    type(Part<QLineEdit>(window, "LightCompound"), "苯");
    type(Part<QLineEdit>(window, "HeavyCompound"), "甲苯");
    QCOMPARE(Part<QLineEdit>(window, "HeavyCompound")->text(), QString("甲苯"));
    QVERIFY(window->View().has_value());
    QVERIFY(Part<QPushButton>(window, "UseVolatilities")->isEnabled());
    const double alphaD = window->View()->volatilities.AlphaD();

    QTest::keyClick(Part<QLineEdit>(window, "HeavyCompound"), Qt::Key_Return, Qt::ControlModifier);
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

    // The pair window's own edits are commands of the design too: the swap,
    // undone by Ctrl+Z in the pair window, redone by Ctrl+Y.
    QTest::mouseClick(Part<QPushButton>(window, "SwapPair"), Qt::LeftButton);
    QCOMPARE(Part<QLineEdit>(window, "LightCompound")->text(), QString("甲苯"));
    QCOMPARE(form->Design().Text(Input::LightCompound), std::string("甲苯"));
    QTest::keyClick(Part<QLineEdit>(window, "HeavyCompound"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Part<QLineEdit>(window, "LightCompound")->text(), QString("苯"));
    QTest::keyClick(Part<QLineEdit>(window, "HeavyCompound"), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Part<QLineEdit>(window, "LightCompound")->text(), QString("甲苯"));
  }

  // Once the volatilities came from the pair, the McCabe–Thiele view steps on
  // the pair's own curve, and says that the shortcut rows used α interpolated.
  void theViewStepsOnThePairsCurve() {
    CompoundPairWindow* window = open();
    type(Part<QLineEdit>(window, "LightCompound"), "benzene");
    type(Part<QLineEdit>(window, "HeavyCompound"), "toluene");
    McCabeThieleWindow* view = form->OpenMcCabeThieleWindow();
    auto* choice = Part<QComboBox>(view, "EquilibriumChoice");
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
    QVERIFY2(Part<QLabel>(view, "MethodsSpread")->text().contains("interpolated"),
             qPrintable(Part<QLabel>(view, "MethodsSpread")->text()));
    // An α typed by hand: the pair no longer describes the design.
    field(Quantity::AlphaD)->setText("2.5");
    QVERIFY(!items->item(2)->isEnabled());
    QCOMPARE(form->Design().Equilibrium(), EquilibriumChoice::AlongColumn);
  }

  // Ctrl+C copies the named rows whatever has the focus; a field's selection
  // is the field's.
  void copyWhateverHasTheFocus() {
    CompoundPairWindow* window = open();
    type(Part<QLineEdit>(window, "LightCompound"), "benzene");
    type(Part<QLineEdit>(window, "HeavyCompound"), "toluene");
    QApplication::clipboard()->clear();
    QTest::keyClick(Part<QLineEdit>(window, "HeavyCompound"), Qt::Key_End);
    QTest::keyClick(Part<QLineEdit>(window, "HeavyCompound"), Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(QApplication::clipboard()->text().startsWith("light\tbenzene\nheavy\ttoluene\n"),
             qPrintable(QApplication::clipboard()->text()));
    Part<QLineEdit>(window, "HeavyCompound")->selectAll();
    QTest::keyClick(Part<QLineEdit>(window, "HeavyCompound"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("toluene"));
  }

  // Enter takes the best match as the user's key arrives: at the list the
  // completer opened, which hands it to the field past any event filter.
  static void typeKeys(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QWidget* popup = field->completer()->popup();
    QTest::keyClick(popup->isVisible() ? popup : static_cast<QWidget*>(field), Qt::Key_Return);
  }

  void enterCompletesAndRecomputes() {
    CompoundPairWindow* window = open();
    typeKeys(Part<QLineEdit>(window, "HeavyCompound"), "toluene");
    typeKeys(Part<QLineEdit>(window, "LightCompound"), "benz");
    QCOMPARE(Part<QLineEdit>(window, "LightCompound")->text(), QString("benzene"));
    QVERIFY(window->View().has_value());
    QVERIFY2(!Part<QLabel>(window, "PairResults")->text().contains("Unknown"),
             qPrintable(Part<QLabel>(window, "PairResults")->text()));
    QVERIFY(Part<QPushButton>(window, "UseVolatilities")->isEnabled());
  }

  // A formula several compounds share is not resolved silently: the field keeps
  // it, the message names the choices, and the results name what was used.
  void sharedFormulaOffersItsChoices() {
    CompoundPairWindow* window = open();
    typeKeys(Part<QLineEdit>(window, "HeavyCompound"), "toluene");
    typeKeys(Part<QLineEdit>(window, "LightCompound"), "C6H12");
    QCOMPARE(Part<QLineEdit>(window, "LightCompound")->text(), QString("C6H12"));
    const QString said = Part<QLabel>(window, "PairResults")->text();
    QVERIFY2(said.contains("names several compounds") && said.contains("cyclohexane") &&
                 said.contains("1-hexene"),
             qPrintable(said));
    QVERIFY(!Part<QPushButton>(window, "UseVolatilities")->isEnabled());
    typeKeys(Part<QLineEdit>(window, "LightCompound"), "C6H6");
    QVERIFY2(
        Part<QLabel>(window, "PairResults")->text().startsWith("苯 (benzene) / 甲苯 (toluene)"),
        qPrintable(Part<QLabel>(window, "PairResults")->text()));
  }

  // One compound twice separates nothing: nothing to use, copy or save, and
  // Ctrl+Return writes no α = 1 into the design.
  void theSameCompoundTwiceDisablesTheActions() {
    CompoundPairWindow* window = open();
    type(Part<QLineEdit>(window, "LightCompound"), "benzene");
    type(Part<QLineEdit>(window, "HeavyCompound"), "苯");
    QVERIFY(window->View().has_value());
    QVERIFY(!Part<QPushButton>(window, "UseVolatilities")->isEnabled());
    QTest::keyClick(Part<QLineEdit>(window, "HeavyCompound"), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(field(Quantity::AlphaD)->text(), QString("2.46"));
    QApplication::clipboard()->clear();
    window->CopyFigures();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
  }

  // Ethanol/water opens with the databank's NRTL set and its azeotrope; the
  // user's choice of another model then holds while the pair stays.
  void aPairInTheDatabankOpensWithItsParameters() {
    CompoundPairWindow* window = open();
    type(Part<QLineEdit>(window, "LightCompound"), "乙醇");
    type(Part<QLineEdit>(window, "HeavyCompound"), "水");
    QCOMPARE(window->Form().liquid, LiquidChoice::Nrtl);
    QVERIFY(Part<QLineEdit>(window, "Nrtl_b12")->isVisible());
    const QString said = Part<QLabel>(window, "PairResults")->text();
    QVERIFY2(said.contains("NRTL: DECHEMA") && said.contains("azeotrope"), qPrintable(said));
    Part<QComboBox>(window, "LiquidModel")->setCurrentIndex(0);
    type(Part<QLineEdit>(window, "HeavyCompound"), "water");
    QCOMPARE(window->Form().liquid, LiquidChoice::Ideal);
    QVERIFY2(Part<QLabel>(window, "PairFindings")->text().contains("seldom an ideal liquid"),
             qPrintable(Part<QLabel>(window, "PairFindings")->text()));
  }

  // A pressure that is not a number: said, nothing to use, nothing typed lost.
  void badPressureIsSaidAndNothingIsLost() {
    CompoundPairWindow* window = open();
    type(Part<QLineEdit>(window, "LightCompound"), "benzene");
    type(Part<QLineEdit>(window, "HeavyCompound"), "toluene");
    auto* pressure = Part<QLineEdit>(window, "Pressure");
    pressure->selectAll();
    QTest::keyClicks(pressure, "1 atm");
    QVERIFY(Part<QLabel>(window, "PairResults")->text().contains("must be a number"));
    QVERIFY(!Part<QPushButton>(window, "UseVolatilities")->isEnabled());
    QCOMPARE(pressure->text(), QString("1 atm"));
    // In atm, 1 is the same column.
    pressure->selectAll();
    QTest::keyClicks(pressure, "1");
    Part<QComboBox>(window, "PressureUnit")->setCurrentText("atm");
    QVERIFY(window->View().has_value());
    QCOMPARE(window->View()->pascals, 101325.0);
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::CompoundPairWindowTest)
#include "compound_pair_window_test.moc"
