// SPDX-License-Identifier: Apache-2.0
// Widget tests of the curve of stages against R/Rmin and of the views the
// main window tells of the design, run headless (QT_QPA_PLATFORM=offscreen).
#include "widgets/curve_window.h"

#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "calc/number_text.h"
#include "calc/reflux_curve.h"
#include "calc/stage_model.h"
#include "presentation/chart_text.h"
#include "presentation/curve_text.h"
#include "tests/form1_fixture.h"
#include "widgets/chart_export.h"
#include "widgets/chart_look.h"
#include "widgets/reflux_chart.h"

namespace stagecalc {
namespace {

// A second view of the calculation, as another chart window would be: it
// records what the main window tells it.
class RecordingView : public QWidget, public DesignView {
 public:
  // Records each change of what a chart of the last calculation would show.
  void ShowDesign(const DesignState& state) override {
    if (state.LastCalculation() && state.CalculationCount() != shown_) {
      shown_ = state.CalculationCount();
      told << QString("show %1").arg(state.LastCalculation()->quantities.RRatio);
    }
    const std::optional<StaleCause> stale = state.Stale();
    if (stale != stale_ && stale) {
      told << (*stale == StaleCause::InputsEdited ? "edited" : "failed");
    }
    stale_ = stale;
  }
  QStringList told;

 private:
  unsigned shown_ = 0;
  std::optional<StaleCause> stale_;
};

// The pointer moved over a widget, with no button down.
void MovePointer(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// The columns of a picture's row whose colour is within `tolerance` of `color`.
QList<int> ColumnsOf(const QImage& image, int row, const QColor& color, int tolerance = 60) {
  QList<int> columns;
  for (int x = 0; x < image.width(); ++x) {
    const QColor c = image.pixelColor(x, row);
    if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
            std::abs(c.blue() - color.blue()) <
        tolerance) {
      columns << x;
    }
  }
  return columns;
}

}  // namespace

class CurveWindowTest : public QObject, Form1Fixture {
  Q_OBJECT

 private:
  CurveWindow* openCurve() {
    CurveWindow* curve = form->OpenCurveWindow();
    if (!QTest::qWaitForWindowExposed(curve)) qWarning("curve window not exposed");
    return curve;
  }
  RefluxChart* chartOf(CurveWindow* curve) { return curve->findChild<RefluxChart*>("RefluxChart"); }

 private slots:
  void init() { QVERIFY(openForm()); }
  void cleanup() { form.reset(); }

  void curveWindowFollowsTheCalculations() {
    // Nothing of it exists before it is first opened.
    const auto curveWindow = [this] {
      return static_cast<CurveWindow*>(form->findChild<QWidget*>("CurveWindow"));
    };
    QVERIFY(!curveWindow());
    fillVolatilities();
    calculate();

    // From the control, and from the shortcut its tooltip names.
    auto* control = form->findChild<QToolButton*>("CurveButton");
    QVERIFY(control->toolTip().contains("Ctrl+R"));
    QTest::mouseClick(control, Qt::LeftButton);
    CurveWindow* curve = curveWindow();
    QVERIFY(curve && curve->isVisible());
    QVERIFY(curve->windowTitle().contains("R/Rmin"));
    curve->close();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(curve->isVisible());
    QCOMPARE(form->findChildren<QWidget*>("CurveWindow").size(), 1);
    // Reopened, the focus is where its keys read the curve.
    QCOMPARE(curve->focusWidget(), curve->findChild<QWidget*>("RefluxChart"));

    // It copies its points for a spreadsheet.
    curve->CopyPoints();
    const QStringList rows = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QVERIFY2(rows.front().startsWith("设计 (design): αd = 2.46; αw = 2.46;"), qPrintable(rows[0]));
    QVERIFY(
        rows[1].startsWith("R/Rmin 精确值，键入窗口即得该行 (exact: typed into the window, it "
                           "gives this row)\tR\tN\tN进料"));
    // Round R/Rmin over the range shown, and the design's own row.
    QVERIFY2(rows.size() >= 2 + kLeastCurveTableRows, qPrintable(QString::number(rows.size())));
    QVERIFY(std::ranges::any_of(rows, [](const QString& row) { return row.startsWith("1.66\t"); }));

    // It follows a calculation, and keeps its curve after a failed one.
    auto* readout = curve->findChild<QLabel*>("CurveReadout");
    auto* stale = curve->findChild<QLabel*>("CurveStale");
    QVERIFY(readout->text().contains("N = 12.66"));
    // The keyboard reads the curve too: from the design, a step of 0.01 to the right.
    auto* chart = curve->findChild<QWidget*>("RefluxChart");
    QCOMPARE(chart->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(chart, Qt::Key_Right);
    QVERIFY2(readout->text().startsWith("R/Rmin = 1.67 "), qPrintable(readout->text()));
    // Home: the fit's range starts at 1.01488…; the readout gives the nearest
    // value on the pixel's grid inside it, in a few digits.
    QTest::keyClick(chart, Qt::Key_Home);
    QVERIFY2(QRegularExpression(R"(^R/Rmin = 1\.01[5-9]\d? )").match(readout->text()).hasMatch(),
             qPrintable(readout->text()));
    QVERIFY(!readout->text().contains("outside"));
    field(Quantity::RRatio)->setText("1.3");
    calculate();
    QVERIFY(readout->text().contains("R/Rmin = 1.3"));
    QVERIFY(stale->isHidden());
    field(Quantity::RRatio)->setText("1");
    QString shown;
    CloseNextMessageBox(&shown);
    calculate();
    QVERIFY(!stale->isHidden());
    QVERIFY(stale->text().contains("last successful inputs"));
    curve->CopyPoints();
    QVERIFY(QApplication::clipboard()->text().count('\n') >= 2 + kLeastCurveTableRows);

    // It saves in every format the build offers (chart_export_test checks the files).
    const QTemporaryDir saved;  // of its own: tests of other builds may run beside this one
    const QString png = saved.filePath("curve.png");
    QVERIFY(curve->Save(png));
    QVERIFY(QImage(png).width() > 0);
    for (const ChartFormat& format : ChartFormats()) {
      QFile file(saved.filePath("curve." + format.suffix));
      QVERIFY2(curve->Save(file.fileName()), qPrintable(format.name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY(file.size() > 1000);
    }

    // Escape closes it; the main window closes it too.
    curve->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(curve));
    QTest::keyClick(curve, Qt::Key_Escape);
    QVERIFY(!curve->isVisible());
    form->OpenCurveWindow();
    QPointer<CurveWindow> guard(curve);
    form.reset();
    QVERIFY(guard.isNull());
  }

  // Before any result there is nothing to copy or save, and the chart says what to do.
  void curveWindowBeforeAnyResult() {
    CurveWindow* curve = openCurve();
    RefluxChart* chart = chartOf(curve);
    QVERIFY(!chart->Curve());
    QVERIFY2(chart->accessibleDescription().contains("press 计算"),
             qPrintable(chart->accessibleDescription()));
    for (const char* action : {"CurveCopy", "CurveSave", "CurveWholeRange"}) {
      QVERIFY2(!curve->findChild<QPushButton*>(action)->isEnabled(), action);
    }
    QApplication::clipboard()->setText("untouched");
    curve->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(curve));
    QTest::keyClick(curve, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("untouched"));

    fillVolatilities();
    calculate();
    QVERIFY(chart->Curve());
    QVERIFY(chart->accessibleDescription().isEmpty());
    for (const char* action : {"CurveCopy", "CurveSave", "CurveWholeRange"}) {
      QVERIFY2(curve->findChild<QPushButton*>(action)->isEnabled(), action);
    }
  }

  // It opens where reflux is chosen; the whole range is a toggle or a key away,
  // and the wheel zooms about the pointer.
  void curveRangeDefaultWholeAndZoom() {
    fillVolatilities();
    calculate();
    CurveWindow* curve = openCurve();
    RefluxChart* chart = chartOf(curve);
    QCOMPARE(chart->View(), (AxisRange{1, 2.6}));  // 1.5 × 1.66 = 2.49, to its tick
    auto* whole = curve->findChild<QPushButton*>("CurveWholeRange");
    QTest::mouseClick(whole, Qt::LeftButton);
    QCOMPARE(chart->View(), chart->WholeRange());
    QVERIFY(chart->View().high >= chart->Curve()->fitHighRatio);
    curve->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(curve));
    QTest::keyClick(curve, Qt::Key_A);
    QCOMPARE(chart->View(), chart->DefaultRange());
    QVERIFY(!whole->isChecked());

    // A notch of the wheel zooms in; the value under the pointer stays under it.
    const QPoint at(chart->width() / 2, chart->height() / 2);
    MovePointer(chart, at);
    const double before = *chart->Cursor();
    QWheelEvent wheel(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &wheel);
    QVERIFY(chart->View().Width() < 1.6 * 0.81);
    MovePointer(chart, at + QPoint(1, 0));
    MovePointer(chart, at);
    QVERIFY2(std::abs(*chart->Cursor() - before) < 0.01 * chart->View().Width(),
             qPrintable(QString("%1 then %2").arg(before).arg(*chart->Cursor())));
  }

  // The mouse and the keys move one cursor; its line and the readout show the
  // same point, and it stays when the pointer leaves.
  void curveCursorLineAndReadoutAgree() {
    fillVolatilities();
    calculate();
    CurveWindow* curve = openCurve();
    RefluxChart* chart = chartOf(curve);
    auto* readout = curve->findChild<QLabel*>("CurveReadout");
    const StageCalculation calculation = *chart->Calculation();
    const QColor cursorColor = ChartColorsFor(chart->palette()).cursor;
    const int row = chart->height() / 2;
    const auto lineAt = [&] {
      const QList<int> columns = ColumnsOf(chart->grab().toImage(), row, cursorColor);
      return columns.isEmpty() ? -1.0 : (columns.front() + columns.back()) / 2.0;
    };
    const auto expectReadoutOf = [&](double ratio) {
      const RefluxPoint p = StagesAtRefluxRatio(calculation, ratio);
      const QString expected = QString("R/Rmin = %1   N = %2")
                                   .arg(Q(FormatRoundTrip(ratio, ".")))
                                   .arg(QLocale::c().toString(p.N, 'g', 4));
      QVERIFY2(readout->text().startsWith(expected), qPrintable(readout->text()));
    };

    // Two pointer positions give the value-to-pixel map of the line.
    MovePointer(chart, QPoint(chart->width() / 3, row));
    const double v1 = *chart->Cursor();
    const double x1 = lineAt();
    expectReadoutOf(v1);
    QVERIFY2(std::abs(x1 - chart->width() / 3) <= 1.5, qPrintable(QString::number(x1)));
    MovePointer(chart, QPoint(chart->width() * 2 / 3, row));
    const double v2 = *chart->Cursor();
    const double x2 = lineAt();
    expectReadoutOf(v2);
    const auto pixelOf = [&](double v) { return x1 + (v - v1) * (x2 - x1) / (v2 - v1); };

    // The keys step from where the mouse left it, onto round values.
    chart->setFocus();
    struct Step {
      Qt::Key key;
      double expected;
    };
    const double start = v2;
    const Step steps[] = {
        {Qt::Key_Right, std::ceil(start * 100 + 1e-9) / 100},
        {Qt::Key_Right, std::ceil(start * 100 + 1e-9) / 100 + 0.01},
        {Qt::Key_PageUp, std::ceil(start * 10 + 0.1 + 1e-9) / 10},
        {Qt::Key_PageDown, std::ceil(start * 10 + 0.1 + 1e-9) / 10 - 0.1},
        {Qt::Key_Left, std::ceil(start * 10 + 0.1 + 1e-9) / 10 - 0.11},
    };
    for (const Step& step : steps) {
      QTest::keyClick(chart, step.key);
      QVERIFY2(std::abs(*chart->Cursor() - step.expected) < 1e-12,
               qPrintable(QString("%1, not %2").arg(*chart->Cursor()).arg(step.expected)));
      QCOMPARE(*chart->Cursor() * 100, std::round(*chart->Cursor() * 100));  // a round value
      expectReadoutOf(*chart->Cursor());
      QVERIFY(std::abs(lineAt() - pixelOf(*chart->Cursor())) <= 1.5);
    }

    // The pointer leaves: the cursor, its line and the readout stay.
    const double kept = *chart->Cursor();
    const QString said = readout->text();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    QCOMPARE(*chart->Cursor(), kept);
    QCOMPARE(readout->text(), said);
    QVERIFY(std::abs(lineAt() - pixelOf(kept)) <= 1.5);
  }

  // Under a locale with Arabic-Indic digits the band's range still reads
  // 1.1–1.5 from left to right, as Qt lays the text out.
  void rangesReadLeftToRightInArabicDigits() {
    const QString band = Q(UsualBandText(NumberConventions("٫", U'٠', "\u061C-")));
    QTextLayout layout(band, form->font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(2000);
    layout.endLayout();
    const qreal low = line.cursorToX(band.indexOf("١٫١"));
    const qreal high = line.cursorToX(band.indexOf("١٫٥"));
    QVERIFY2(low < high, qPrintable(QString("1.1 at %1, 1.5 at %2").arg(low).arg(high)));
  }

  // After an edit the views say they show the last calculation; a new
  // calculation clears that. Any view the main window is given is told alike.
  void viewsAreToldWhenTheInputsChange() {
    fillVolatilities();
    calculate();
    CurveWindow* curve = openCurve();
    auto* stale = curve->findChild<QLabel*>("CurveStale");
    QVERIFY(stale->isHidden());
    field(Quantity::RRatio)->setText("1.5");
    QVERIFY(!stale->isHidden());
    QVERIFY2(stale->text().contains("shows the last calculation"), qPrintable(stale->text()));
    QCOMPARE(stale->text(), Q(StaleChartText(StaleCause::InputsEdited)));

    RecordingView second;  // given while stale: it learns both at once
    form->AddDesignView(&second, &second);
    QCOMPARE(second.told, (QStringList{"show 1.66", "edited"}));
    calculate();
    QVERIFY(stale->isHidden());
    field(Quantity::RRatio)->setText("1");
    QString shown;
    CloseNextMessageBox(&shown);
    calculate();
    QCOMPARE(second.told, (QStringList{"show 1.66", "edited", "show 1.5", "edited", "failed"}));
    QCOMPARE(stale->text(), Q(StaleChartText(StaleCause::CalculationFailed)));
    form.reset();  // before `second`: a view may outlive the window it is given to
  }

  // Saved figures are drawn light whatever the screen's palette, and carry
  // the design's eight inputs in a caption line.
  void savedFiguresAreLightAndCaptioned() {
    fillVolatilities();
    calculate();
    CurveWindow* curve = openCurve();
    QPalette dark = curve->palette();
    for (const auto role : {QPalette::Window, QPalette::Base})
      dark.setColor(role, QColor(0x20, 0x20, 0x20));
    for (const auto role : {QPalette::Text, QPalette::WindowText}) dark.setColor(role, Qt::white);
    curve->setPalette(dark);
    RefluxChart* chart = chartOf(curve);
    QCOMPARE(chart->grab().toImage().pixelColor(2, 2), QColor(0x20, 0x20, 0x20));

    const QString caption = Q(DesignCaption(chart->Calculation()->quantities, "."));
    const QTemporaryDir saved;
    const QString png = saved.filePath("figure.png");
    QVERIFY(curve->Save(png));
    const QImage image(png);
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    QVERIFY(image.height() > 2 * chart->height());  // the chart at 2 ×, and the caption below it
    QCOMPARE(image.text("Description"), caption);
#if STAGECALC_HAVE_SVG
    const QString svg = saved.filePath("figure.svg");
    QVERIFY(curve->Save(svg));
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svgFile.readAll());
    QVERIFY2(svgText.contains("<desc>" + caption.toHtmlEscaped() + "</desc>"),
             qPrintable(svgText.left(600)));
    QVERIFY(svgText.contains("αd = 2.46; αw = 2.46"));
#endif
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::CurveWindowTest)
#include "curve_window_test.moc"
