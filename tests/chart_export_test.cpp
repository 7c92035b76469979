// SPDX-License-Identifier: Apache-2.0
// Saving a chart: every format the build offers writes a file its readers take.
#include "widgets/chart_export.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace stagecalc {
namespace {

constexpr QSize kChartSize(300, 200);

// A chart anyone can recognise: red with a blue square in its top left quarter,
// drawn into whatever area it is given.
void DrawMarker(QPainter& painter, const QRectF& area) {
  painter.fillRect(area, Qt::red);
  painter.fillRect(QRectF(area.topLeft(), area.size() / 2), Qt::blue);
  painter.drawText(area, Qt::AlignCenter, QStringLiteral("N 进料"));
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ChartExportTest : public QObject {
  Q_OBJECT

 private slots:
  void offersPngAndPdfEverywhereAndSvgWhereQtSvgIs() {
    QStringList suffixes;
    for (const ChartFormat& format : ChartFormats()) suffixes << format.suffix;
#if STAGECALC_HAVE_SVG
    QCOMPARE(suffixes, QStringList({"png", "pdf", "svg"}));
#else
    QCOMPARE(suffixes, QStringList({"png", "pdf"}));
#endif
  }

  void eachOfferedFormatWritesAReadableFile_data() {
    QTest::addColumn<QString>("suffix");
    for (const ChartFormat& format : ChartFormats())
      QTest::newRow(qPrintable(format.name)) << format.suffix;
  }
  void eachOfferedFormatWritesAReadableFile() {
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    // The suffix decides, whatever its case.
    const QString path = dir.filePath("chart." + suffix.toUpper());
    QVERIFY(SaveChart(path, kChartSize, QStringLiteral("Chart"), DrawMarker));
    const QByteArray bytes = Contents(path);
    if (suffix == "png") {
      // Twice the pixels, and the drawing fills them: blue top left, red bottom right.
      const QImage image = QImage::fromData(bytes, "PNG");
      QCOMPARE(image.size(), kChartSize * 2);
      QCOMPARE(image.pixelColor(10, 10), QColor(Qt::blue));
      QCOMPARE(image.pixelColor(590, 390), QColor(Qt::red));
    } else if (suffix == "pdf") {
      // One page exactly the chart's size at 96 pixels an inch: 225 × 150 points.
      QVERIFY(bytes.startsWith("%PDF-"));
      QVERIFY(bytes.trimmed().endsWith("%%EOF"));
      const auto box = QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")
                           .match(QString::fromLatin1(bytes));
      QVERIFY(box.hasMatch());
      QCOMPARE(qRound(box.captured(1).toDouble()), 225);
      QCOMPARE(qRound(box.captured(2).toDouble()), 150);
      QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
    } else {
      QVERIFY(bytes.contains("<svg"));
      QVERIFY(bytes.contains(R"(viewBox="0 0 300 200")"));
      QVERIFY(bytes.contains("<title>Chart</title>"));
    }
  }

  void refusesWhatItCannotWrite_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a suffix no format has") << "chart.jpg";
    QTest::newRow("no suffix") << "chart";
    QTest::newRow("a folder that is not there") << "missing/chart.pdf";
  }
  void refusesWhatItCannotWrite() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(!SaveChart(path, kChartSize, QStringLiteral("Chart"), DrawMarker));
    QVERIFY(!QFile::exists(path));
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::ChartExportTest)
#include "chart_export_test.moc"
