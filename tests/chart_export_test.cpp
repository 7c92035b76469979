// SPDX-License-Identifier: Apache-2.0
// Saving a chart: every format the build offers writes a file its readers take.
#include "widgets/chart_export.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace stagecalc {
namespace {

// The chart's logical size: bitmaps come out at twice it, and a PDF at 96 pixels an inch gives 300
// × 72 / 96 = 225 by 200 × 72 / 96 = 150 points.
constexpr QSize kChartSize(300, 200);

// A chart anyone can recognise: red with a blue square in its top left quarter,
// drawn into whatever area it is given.
void DrawMarker(QPainter& painter, const QRectF& area) {
  painter.fillRect(area, Qt::red);
  painter.fillRect(QRectF(area.topLeft(), area.size() / 2), Qt::blue);
  // Text with Chinese characters makes each writer handle glyphs beyond ASCII.
  painter.drawText(area, Qt::AlignCenter, QStringLiteral("N 进料"));
}

// An unreadable file gives an empty array, so the checks after it fail instead of throwing.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ChartExportTest : public QObject {
  Q_OBJECT

 private slots:
  // QCOMPARE checks the order too: png, then jpg only if Qt has a JPEG writer, then pdf, then svg
  // only in builds with SVG.
  void offersPngAndPdfEverywhereJpegAndSvgWhereQtWritesThem() {
    QStringList suffixes;
    for (const ChartFormat& format : ChartFormats()) suffixes << format.suffix;
    QStringList expected = {"png"};
    if (QImageWriter::supportedImageFormats().contains("jpeg")) expected << "jpg";
    expected << "pdf";
#if STAGECALC_HAVE_SVG
    expected << "svg";
#endif
    QCOMPARE(suffixes, expected);
  }

  // The name typed and the filter chosen decide the file and its format; a
  // suffix that names no format is kept and announced, never silently doubled.
  void aTypedNameSavesAsItsSuffixSaysOrGetsTheChosenOnes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("jpegWritten");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("renamed");
    const struct {
      const char* row;
      const char* typed;
      const char* chosen;
      bool jpeg;
      const char* path;
      const char* format;
      bool renamed;
    } rows[] = {
        {"its own suffix", "fig.png", "PNG", true, "fig.png", "PNG", false},
        {"no suffix", "fig", "PDF", true, "fig.pdf", "PDF", false},
        {"a trailing dot", "fig.", "PNG", true, "fig.png", "PNG", false},
        {"another format's suffix wins", "fig.pdf", "PNG", true, "fig.pdf", "PDF", false},
        {"JPEG written", "fig.jpg", "PNG", true, "fig.jpg", "JPEG", false},
        {"JPEG by its other name, any case", "fig.JPEG", "PDF", true, "fig.JPEG", "JPEG", false},
        {"JPEG not written here", "fig.jpg", "PNG", false, "fig.jpg.png", "PNG", true},
        {"a suffix of no format", "fig.txt", "PDF", true, "fig.txt.pdf", "PDF", true},
        {"a dot in a folder's name", "/tmp/v1.5/fig", "PNG", true, "/tmp/v1.5/fig.png", "PNG",
         false},
    };
    for (const auto& r : rows) {
      QTest::newRow(r.row) << r.typed << r.chosen << r.jpeg << r.path << r.format << r.renamed;
    }
  }
  void aTypedNameSavesAsItsSuffixSaysOrGetsTheChosenOnes() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(bool, jpegWritten);
    // The formats are listed here so the cases do not depend on the image plugins installed;
    // JPEG's third field, "jpeg", is what lets "fig.JPEG" name it.
    QList<ChartFormat> formats = {{"PNG", "png", {}}, {"PDF", "pdf", {}}};
    if (jpegWritten) formats.insert(1, {"JPEG", "jpg", "jpeg"});
    const auto format = std::ranges::find(formats, chosen, &ChartFormat::name);
    QVERIFY(format != formats.end());
    // The chosen format counts only when the typed name's suffix names none of the formats
    // offered.
    const SaveTarget target = ResolveSaveName(typed, *format, formats);
    QTEST(target.path, "path");
    QTEST(target.format.name, "format");
    QTEST(target.renamed, "renamed");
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
    if (suffix == "png" || suffix == "jpg") {
      // Twice the pixels, and the drawing fills them: blue top left, red bottom right.
      const QImage image = QImage::fromData(bytes, suffix == "png" ? "PNG" : "JPEG");
      QCOMPARE(image.size(), kChartSize * 2);
      // A sum of channel differences under 40 absorbs JPEG's loss but still tells red from blue.
      const auto near = [](QColor a, QColor b) {  // JPEG's loss
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               40;
      };
      // In the 600 × 400 image, (10, 10) lies in the blue top-left quarter and (590, 390) in the
      // red corner.
      QVERIFY(near(image.pixelColor(10, 10), QColor(Qt::blue)));
      QVERIFY(near(image.pixelColor(590, 390), QColor(Qt::red)));
    } else if (suffix == "pdf") {
      // One page exactly the chart's size at 96 pixels an inch: 225 × 150 points.
      QVERIFY(bytes.startsWith("%PDF-"));
      QVERIFY(bytes.trimmed().endsWith("%%EOF"));
      const auto box = QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")
                           .match(QString::fromLatin1(bytes));
      QVERIFY(box.hasMatch());
      QCOMPARE(qRound(box.captured(1).toDouble()), 225);
      QCOMPARE(qRound(box.captured(2).toDouble()), 150);
      // The line end after "/Type /Page" excludes "/Type /Pages"; exactly one page object must be
      // there.
      QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
    } else {
      QVERIFY(bytes.contains("<svg"));
      // The SVG keeps the logical size in its viewBox and the title passed to SaveChart.
      QVERIFY(bytes.contains(R"(viewBox="0 0 300 200")"));
      QVERIFY(bytes.contains("<title>Chart</title>"));
    }
  }

  void refusesWhatItCannotWrite_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a suffix no format has") << "chart.txt";
    QTest::newRow("no suffix") << "chart";
    QTest::newRow("a folder that is not there") << "missing/chart.pdf";
  }
  void refusesWhatItCannotWrite() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(!SaveChart(path, kChartSize, QStringLiteral("Chart"), DrawMarker));
    // A refused save must leave no file behind, not even an empty one.
    QVERIFY(!QFile::exists(path));
  }
};

}  // namespace stagecalc

// QTEST_MAIN supplies main; the moc include below is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(stagecalc::ChartExportTest)
#include "chart_export_test.moc"
