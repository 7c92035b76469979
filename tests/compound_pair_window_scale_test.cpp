// SPDX-License-Identifier: Apache-2.0
// The compound-pair window at 200 % on a 1600 × 1000 screen (800 × 500 logical
// pixels), run headless: the offscreen platform given a screen of that size.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/form1_fixture.h"
#include "widgets/compound_pair_window.h"

namespace stagecalc {

class CompoundPairWindowScaleTest : public QObject, Form1Fixture {
  Q_OBJECT

 private:
  CompoundPairWindow* open() {
    QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
    return form->findChild<CompoundPairWindow*>("CompoundPairWindow");
  }
  static void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }

 private slots:
  void init() { QVERIFY(openForm()); }
  void cleanup() { form.reset(); }

  void theScreenIsHalved() {
    QCOMPARE(form->screen()->devicePixelRatio(), 2.0);
    QCOMPARE(form->screen()->geometry().size(), QSize(800, 500));
  }

  // In every liquid model, with the longest texts each gives (ethanol/water's
  // azeotrope and its findings, a long pasted table), the window stays on the
  // screen and its four buttons are whole, on screen and the widgets under the
  // pointer there.
  void theButtonsStayReachableInEveryModel_data() {
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("heavy");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("table");
    QTest::newRow("ideal") << "ethanol"
                           << "water" << 0 << QString();
    QTest::newRow("NRTL, azeotrope") << "ethanol"
                                     << "water" << 1 << QString();
    QString rows = "x\ty\tT\n";
    for (int i = 1; i < 40; ++i) {
      const double x = i / 40.0;
      rows += QString("%1\t%2\t%3\n").arg(x).arg(2.4 * x / (1 + 1.4 * x)).arg(383 - 30 * x);
    }
    QTest::newRow("measured table") << "benzene"
                                    << "toluene" << 2 << rows;
  }
  void theButtonsStayReachableInEveryModel() {
    QFETCH(QString, light);
    QFETCH(QString, heavy);
    QFETCH(int, model);
    QFETCH(QString, table);
    CompoundPairWindow* window = open();
    QVERIFY(window && window->isVisible());
    type(Part<QLineEdit>(window, "LightCompound"), light);
    type(Part<QLineEdit>(window, "HeavyCompound"), heavy);
    Part<QComboBox>(window, "LiquidModel")->setCurrentIndex(model);
    if (!table.isEmpty()) Part<QPlainTextEdit>(window, "MeasuredTable")->setPlainText(table);
    QVERIFY(window->View().has_value());
    QVERIFY(!Part<QLabel>(window, "PairResults")->text().isEmpty());
    QApplication::processEvents();  // the layout's growth, if any, takes effect

    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(QString("window %1×%2+%3+%4 on a %5×%6 screen")
                            .arg(window->width())
                            .arg(window->height())
                            .arg(window->x())
                            .arg(window->y())
                            .arg(screen.width())
                            .arg(screen.height())));
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 5);  // swap, use, copy, save, close
    for (QPushButton* button : buttons) {
      QVERIFY2(button->isVisible(), qPrintable(button->text()));
      const QRect inWindow(button->mapTo(window, QPoint(0, 0)), button->size());
      QVERIFY2(window->rect().contains(inWindow), qPrintable(button->text()));
      QVERIFY2(window->childAt(inWindow.center()) == button, qPrintable(button->text()));
    }
    // What does not fit scrolls, whole: no text squeezed out of its label.
    const QWidget* content = Part<QWidget>(window, "PairContent");
    QVERIFY(content->heightForWidth(content->width()) <= content->height());
    QTest::mouseClick(buttons.front(), Qt::LeftButton);  // "use": it answers
    QCOMPARE(field(Quantity::AlphaD)->text().toDouble(), window->View()->volatilities.AlphaD());
  }
};

}  // namespace stagecalc

int main(int argc, char** argv) {
  // 200 %, as Qt scales on request; the offscreen platform's screen as large as
  // a 1600 × 1000 monitor.
  qputenv("QT_SCALE_FACTOR", "2");
  QTemporaryDir dir;
  if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QStringLiteral("offscreen"))) {
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly)) return 1;
    config.write(R"({"screens": [{"name": "monitor", "x": 0, "y": 0, "width": 1600,
                    "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
  }
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  stagecalc::CompoundPairWindowScaleTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "compound_pair_window_scale_test.moc"
