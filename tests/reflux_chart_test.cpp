// SPDX-License-Identifier: Apache-2.0
// Widget tests of the trade-off chart on its own, run headless
// (QT_QPA_PLATFORM=offscreen): its ranges and its cursor at any magnitude.
#include "widgets/reflux_chart.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>

#include "calc/stage_model.h"
#include "tests/worked_example.h"

namespace stagecalc {
namespace {

const NumberConventions kFullStop(".");

// A design whose curve runs out to R/Rmin of about 1e32: Rmin is 1e-31.
StageCalculation FarOutDesign() {
  return ComputeStageCalculation(StageInputs{.AlphaD = "2.0862576",
                                             .AlphaW = "1.4178583898478132",
                                             .AlphaF = "1.8924541794474772",
                                             .XD = "0.75949",
                                             .XW = "0.177",
                                             .XF = "0.24",
                                             .RRatio = "3.340722",
                                             .RMin = "1e-31"},
                                 kFullStop);
}

// Every pixel of the plot reads a value of its own, and they rise left to right.
bool Resolves(const AxisRange& view) {
  const double least = kLeastRelativeWidth * std::max(std::abs(view.low), std::abs(view.high));
  return std::isfinite(view.low) && std::isfinite(view.high) && view.Width() >= least * 0.999;
}

}  // namespace

class RefluxChartTest : public QObject {
  Q_OBJECT

 private slots:
  // End, Left, Right at R/Rmin near 1e32: the view keeps a width the numbers
  // there can show, the cursor moves, and the chart draws.
  void farOutEndsKeepTheirRange() {
    RefluxChart chart(QLocale::c(), kFullStop);
    chart.resize(700, 450);
    chart.SetCalculation(FarOutDesign());
    QVERIFY(chart.Curve());
    QVERIFY(chart.WholeRange().high > 1e31);
    const struct {
      Qt::Key key;
      int direction;  // where the cursor goes: -1 down, 0 to the curve's end, 1 up
    } presses[] = {{Qt::Key_End, 0},       {Qt::Key_Left, -1}, {Qt::Key_Right, 1},
                   {Qt::Key_PageDown, -1}, {Qt::Key_Home, 0},  {Qt::Key_Right, 1}};
    for (const auto& press : presses) {
      const double before = *chart.Cursor();
      QTest::keyClick(&chart, press.key);
      const AxisRange view = chart.View();
      QVERIFY2(Resolves(view), qPrintable(QString("%1 to %2").arg(view.low).arg(view.high)));
      // On show, or within a pixel's rounding of the view's edge.
      const double cursor = *chart.Cursor();
      QVERIFY(std::abs(cursor - std::clamp(cursor, view.low, view.high)) <= view.Width() / 100);
      if (press.direction != 0) {
        QVERIFY2((*chart.Cursor() - before) * press.direction > 0,
                 qPrintable(QString("%1 stayed at %2").arg(press.key).arg(before, 0, 'g', 17)));
      }
      QImage image(chart.size(), QImage::Format_ARGB32);
      QPainter painter(&image);
      chart.Render(painter, image.rect(), chart.ScreenLook());
    }
  }

  // The readout gives the cursor's R/Rmin on the pixel's grid, in a few
  // digits, and N at exactly that value: what a user reads, types back.
  void readoutOnTheGrid() {
    RefluxChart chart(QLocale::c(), kFullStop);
    chart.resize(700, 450);
    QString readout;
    chart.OnCursorMoved([&](const QString& text) { readout = text; });
    const StageCalculation calculation =
        ComputeStageCalculation(testing::WorkedExample(), kFullStop);
    chart.SetCalculation(calculation);
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_End, Qt::Key_Left}) {
      QTest::keyClick(&chart, key);
      const QRegularExpressionMatch shown =
          QRegularExpression(R"(^R/Rmin = (\d+(\.\d{1,3})?)   N = (\S+) )").match(readout);
      QVERIFY2(shown.hasMatch(), qPrintable(readout));
      const double ratio = shown.captured(1).toDouble();
      QCOMPARE(ratio, *chart.Cursor());
      QCOMPARE(shown.captured(3).toStdString(),
               FormatRounded(StagesAtRefluxRatio(calculation, ratio).N, 4, kFullStop));
    }
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::RefluxChartTest)
#include "reflux_chart_test.moc"
