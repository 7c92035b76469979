// SPDX-License-Identifier: Apache-2.0
// Widget tests of the McCabe–Thiele diagram on its own, run headless
// (QT_QPA_PLATFORM=offscreen): its zoom, its pan and its ends.
#include "widgets/mccabe_thiele_chart.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include "calc/stage_model.h"
#include "tests/worked_example.h"

namespace stagecalc {
namespace {

const NumberConventions kFullStop(".");

// A close-boiling separation: α 1.15 from 0.01 to 0.99, about 150 stages.
ColumnView CloseBoiling() {
  const StageInputs inputs{"1.15", "1.15", "1.15", "0.99", "0.01", "0.5", "1.1", "13.05"};
  return ComputeColumnView(ComputeStageCalculation(inputs, kFullStop), 1.0,
                           EquilibriumChoice::AlongColumn);
}

bool Holds(const SquareView& shown, double x, double y) {
  return shown.x.Contains(x) && shown.y.Contains(y);
}

QImage Rendered(const McCabeThieleChart& chart) {
  QImage image(chart.size(), QImage::Format_ARGB32);
  QPainter painter(&image);
  chart.Render(painter, image.rect(), ChartLook{.palette = chart.palette(), .cursor = true});
  return image;
}

}  // namespace

class McCabeThieleChartTest : public QObject {
  Q_OBJECT

 private slots:
  // Home and End show the column's ends magnified, a few stages each; A all.
  void endsAreAKeyAway() {
    McCabeThieleChart chart(kFullStop);
    chart.resize(600, 600);
    const ColumnView view = CloseBoiling();
    QVERIFY(view.nStepped && *view.nStepped > 140);
    chart.SetView(view);
    QVERIFY(chart.ShowsWhole());
    const Staircase& stairs = *view.staircase;
    const struct {
      Qt::Key key;
      double cornerX;
      DiagramPoint stage;  // a stage's corner at that end, on show
    } ends[] = {{Qt::Key_Home, 0.99, stairs.points[2 * 3 - 1]},
                {Qt::Key_End, 0.01, stairs.points[stairs.points.size() - 3]}};
    for (const auto& end : ends) {
      QTest::keyClick(&chart, end.key);
      const SquareView shown = chart.Shown();
      QVERIFY2(shown.Side() < 0.1, qPrintable(QString::number(shown.Side())));
      QCOMPARE(shown.x.Width(), shown.y.Width());  // the diagonal keeps its 45°
      QVERIFY(Holds(shown, end.cornerX, end.cornerX));
      QVERIFY(Holds(shown, end.stage.x, end.stage.y));
      Rendered(chart);
    }
    QTest::keyClick(&chart, Qt::Key_A);
    QVERIFY(chart.ShowsWhole());
  }

  // The wheel zooms about the pointer, which keeps its value; a drag pans;
  // nothing zooms past the least side or out of the unit square.
  void wheelZoomsAboutThePointerAndADragPans() {
    McCabeThieleChart chart(kFullStop);
    chart.resize(600, 600);
    chart.SetView(CloseBoiling());
    const QPoint at(400, 200);
    QWheelEvent wheel(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120 * 5), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    const DiagramPoint under = chart.ValueAt(at);
    const SquareView before = chart.Shown();
    QApplication::sendEvent(&chart, &wheel);
    const SquareView zoomed = chart.Shown();
    QVERIFY(zoomed.Side() < before.Side() * 0.4);
    const DiagramPoint still = chart.ValueAt(at);
    QVERIFY(std::abs(still.x - under.x) < 1e-9 && std::abs(still.y - under.y) < 1e-9);

    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(&chart, QPoint(350, 300));
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(350, 300));
    QVERIFY2(chart.Shown().x.low < zoomed.x.low, "dragged right, the diagram shows lower x");
    QCOMPARE(chart.Shown().y, zoomed.y);

    for (int i = 0; i < 80; ++i) QTest::keyClick(&chart, Qt::Key_Plus);
    QVERIFY(chart.Shown().Side() >= kLeastDiagramSide * 0.999);
    for (int i = 0; i < 80; ++i) QTest::keyClick(&chart, Qt::Key_Minus);
    QVERIFY(chart.ShowsWhole());
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::McCabeThieleChartTest)
#include "mccabe_thiele_chart_test.moc"
