// SPDX-License-Identifier: Apache-2.0
// The design's datasheet as a file, run headless (QT_QPA_PLATFORM=offscreen):
// its pages as poppler counts them, its text as a reader extracts it, its
// fonts, the HTML file standing alone in a browser, and the command line.
// Needs pdfinfo, pdftotext and pdffonts (poppler-utils) and, for the browser,
// Chromium (scripts/install-deps test); skips what is not installed.
#include "widgets/report_writer.h"

#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <iostream>
#include <sstream>

#include "presentation/design_file.h"
#include "presentation/design_state.h"
#include "presentation/program.h"
#include "tests/worked_example.h"
#include "widgets/report_command.h"

namespace stagecalc {
namespace {

const NumberConventions kFullStop(".");

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A reader breaks lines where the page did: texts are compared without blanks.
QString Squeezed(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

void Type(DesignState& state, const StageInputs& texts) {
  for (const FieldRow& row : kForm1Fields) {
    if (row.input != nullptr) state.Edit(row.quantity, texts.*row.input);
  }
}

// The README's worked example, calculated.
void WorkedExample(DesignState& state) {
  Type(state, testing::WorkedExample());
  QVERIFY(state.Calculate().calculated);
}

// Five findings, as many as a design without a compound pair gets: more than
// the page has room for.
void ManyFindings(DesignState& state) {
  Type(state, {.AlphaD = "2.46",
               .AlphaW = "0.8",
               .AlphaF = "2.46",
               .XD = "0.975",
               .XW = "0.5",
               .XF = "0.44",
               .RRatio = "0.5",
               .RMin = "-1"});
  state.Edit(Input::FeedCondition, "1");
  QVERIFY(state.Calculate().calculated);
  QCOMPARE(state.Findings().size(), std::size_t(5));
}

// Benzene/toluene with the databank's NRTL set, the volatilities the pair's.
void BenzeneToluene(DesignState& state) {
  Type(state, testing::WorkedExample());
  state.Edit(Input::LightCompound, "苯");
  state.Edit(Input::HeavyCompound, "toluene");
  QVERIFY(state.UseVolatilitiesFromPair().calculated);
}

}  // namespace

class ReportWriterTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString Path(const QString& name) const { return dir.filePath(name); }

  // What a tool prints; a skip where it is not installed.
  static QString Run(const QString& tool, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      qWarning("%s is not installed (scripts/install-deps test installs it)", qPrintable(tool));
      return {};
    }
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  static int Pages(const QString& pdf) {
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run("pdfinfo", {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
  }

  static QString Text(const QString& pdf, int page = 0) {
    QStringList arguments;
    if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    return Run("pdftotext", arguments << pdf << "-");
  }

  // The PDF's pages and text are read by poppler-utils, which Windows (and Wine)
  // lacks: the cases that read them skip there; the rest run everywhere.
  static bool HavePoppler() { return !QStandardPaths::findExecutable("pdfinfo").isEmpty(); }

  QString Report(const DesignState& state, const QString& name, PageSize page = PageSize::A4) {
    const QString path = Path(name);
    const std::optional<QString> error =
        WriteReport(state, path, page, QStringLiteral("example.stagecalc"));
    if (error) qWarning("%s", qPrintable(*error));
    return error ? QString() : path;
  }

 private slots:
  void initTestCase() { QVERIFY(dir.isValid()); }

  // The worked example on one page of either size, its figures as the window
  // writes them, its column as the note reads it.
  void workedExampleFitsOnePage_data() {
    QTest::addColumn<PageSize>("page");
    QTest::addColumn<QString>("size");
    QTest::newRow("A4") << PageSize::A4 << "595 x 842 pts (A4)";
    QTest::newRow("Letter") << PageSize::Letter << "612 x 792 pts (letter)";
  }

  void workedExampleFitsOnePage() {
    if (!HavePoppler()) QSKIP("poppler-utils (pdfinfo, pdftotext, pdffonts) is not installed");
    QFETCH(PageSize, page);
    QFETCH(QString, size);
    DesignState state(kFullStop);
    WorkedExample(state);
    const QString pdf = Report(state, QStringLiteral("worked.pdf"), page);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(Pages(pdf), 1);
    QVERIFY2(Run("pdfinfo", {pdf}).contains(size), qPrintable(Run("pdfinfo", {pdf})));
    const QString text = Squeezed(Text(pdf));
    for (const Quantity result : {Quantity::NMin, Quantity::N, Quantity::NFeed}) {
      QVERIFY2(text.contains(Q(state.Text(result))), state.Text(result).c_str());
    }
    QVERIFY(text.contains(Squeezed("13 块理论板 + 再沸器，自塔顶第 8 块板进料")));
    QVERIFY(text.contains(Squeezed("13 stages + reboiler, feed on stage 8 from the top")));
    QVERIFY(text.contains(QStringLiteral("example.stagecalc")));
    QVERIFY(text.contains(QStringLiteral("stagecalc") + Q(kProgramVersion)));
  }

  // Findings past the page's room flow to a second page; the rest stays on
  // the first, and every finding is there whole.
  void manyFindingsFlowToASecondPage_data() { workedExampleFitsOnePage_data(); }

  void manyFindingsFlowToASecondPage() {
    if (!HavePoppler()) QSKIP("poppler-utils (pdfinfo, pdftotext, pdffonts) is not installed");
    QFETCH(PageSize, page);
    DesignState state(kFullStop);
    ManyFindings(state);
    const QString pdf = Report(state, QStringLiteral("many.pdf"), page);
    QCOMPARE(Pages(pdf), 2);
    QVERIFY(Squeezed(Text(pdf, 1)).contains(Q(state.Text(Quantity::N))));
    const QString text = Squeezed(Text(pdf));
    for (const Finding& finding : state.Findings()) {
      const std::string said =
          FindingText(finding.kind, *state.LastCalculation(), kFullStop, state.Feed());
      QVERIFY2(text.contains(Squeezed(Q(said))), said.c_str());
    }
    const Finding& last = state.Findings().back();
    QCOMPARE(last.severity, Severity::Information);  // warnings first: the information last
    QVERIFY(Squeezed(Text(pdf, 2))
                .contains(Squeezed(
                    Q(FindingText(last.kind, *state.LastCalculation(), kFullStop, state.Feed())))));
  }

  // The Chinese, the compound names and the pair's sources included, in the
  // program's own caption font: a glyph it lacks would bring the system's CJK
  // font into the file (scripts/make-caption-font adds it).
  void chineseIsDrawnInTheCaptionFont() {
    if (!HavePoppler()) QSKIP("poppler-utils (pdfinfo, pdftotext, pdffonts) is not installed");
    DesignState pair(kFullStop), many(kFullStop);
    BenzeneToluene(pair);
    ManyFindings(many);
    for (const auto& [state, name] : {std::pair{&pair, "pair.pdf"}, std::pair{&many, "m.pdf"}}) {
      const QString pdf = Report(*state, QString::fromLatin1(name));
      QVERIFY(!pdf.isEmpty());
      // The report has registered the font by now.
      QVERIFY(QFontDatabase::families().contains(QStringLiteral("Stagecalc Captions")));
      QFont font(QStringLiteral("Stagecalc Captions"));
      font.setStyleStrategy(QFont::NoFontMerging);  // its own glyphs, not a fallback's
      const QFontMetrics captions(font);
      for (const char32_t c : Text(pdf).toUcs4()) {
        const bool chinese = (c >= 0x3000 && c <= 0x303F) || (c >= 0x4E00 && c <= 0x9FFF) ||
                             (c >= 0xFF00 && c <= 0xFFEF);
        if (chinese) QVERIFY2(captions.inFontUcs4(c), qPrintable(QString::fromUcs4(&c, 1)));
      }
      const QStringList fonts = Run("pdffonts", {pdf}).split('\n').mid(2);
      QVERIFY(!fonts.filter(QStringLiteral("StagecalcCaptions")).isEmpty());
      QVERIFY2(
          fonts.filter(QRegularExpression(QStringLiteral("WenQuanYi|Droid|Noto|CJK"))).isEmpty(),
          qPrintable(fonts.join('\n')));
    }
    const QString text = Squeezed(Text(Path(QStringLiteral("pair.pdf"))));
    for (const char* said :
         {"苯(benzene),CAS71-43-2", "甲苯(toluene),CAS108-88-3", "DECHEMA,Benzene/Toluene",
          "ArtisticLicense2.0", "MITLicense", "T–x–y"}) {
      QVERIFY2(text.contains(QString::fromUtf8(said)), said);
    }
  }

  // One file that loads nothing from outside: its figures and its font are
  // data: URIs, and a browser shows them.
  void htmlStandsAlone_data() {
    QTest::addColumn<PageSize>("page");
    QTest::addColumn<QString>("pageRule");
    QTest::newRow("A4") << PageSize::A4 << "@page { size: A4;";
    QTest::newRow("Letter") << PageSize::Letter << "@page { size: letter;";
  }

  void htmlStandsAlone() {
    QFETCH(PageSize, page);
    QFETCH(QString, pageRule);
    DesignState state(kFullStop);
    BenzeneToluene(state);
    const QString path = Report(state, QStringLiteral("report.html"), page);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains(pageRule));
    QVERIFY(html.contains(Q(state.Text(Quantity::N))));
    for (const char* outside : {"http:", "https:", "file:", "<script", "<link", "@import"}) {
      QVERIFY2(!html.contains(QLatin1String(outside)), outside);
    }
    int images = 0;
    for (const auto& reference :
         QRegularExpression(QStringLiteral("(?:src=\"|url\\(\")([^\"]*)\"")).globalMatch(html)) {
      QVERIFY2(reference.captured(1).startsWith("data:"),
               qPrintable(reference.captured(1).left(80)));
      images += reference.captured(0).startsWith("src");
    }
    QCOMPARE(images, 3);  // the curve, the McCabe–Thiele diagram, the pair's T–x–y

    // In a browser: every image decodes and the font loads. A probe appended to
    // a copy says so in the DOM the browser dumps; the report itself runs nothing.
    QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) chromium = QStandardPaths::findExecutable("chromium-browser");
    if (chromium.isEmpty()) QSKIP("chromium is not installed: the browser's check is skipped");
    QString probed = html;
    probed.replace(
        QStringLiteral("</body>"),
        QStringLiteral("<script>window.addEventListener('load', function () {"
                       "  var broken = 0;"
                       "  for (var i = 0; i < document.images.length; ++i) {"
                       "    var m = document.images[i];"
                       "    if (!m.complete || m.naturalWidth === 0) ++broken;"
                       "  }"
                       "  document.body.setAttribute('data-images', document.images.length + "
                       "' ' + broken);"
                       "  document.fonts.ready.then(function () {"
                       "    var states = [];"
                       "    document.fonts.forEach(function (f) { states.push(f.status); });"
                       "    document.body.setAttribute('data-fonts', states.join(' '));"
                       "  });"
                       "});</script></body>"));
    QFile probe(Path(QStringLiteral("probe.html")));
    QVERIFY(probe.open(QIODevice::WriteOnly));
    probe.write(probed.toUtf8());
    probe.close();
    QProcess browser;
    browser.start(chromium,
                  {"--headless", "--disable-gpu", "--no-sandbox", "--virtual-time-budget=5000",
                   "--dump-dom", QUrl::fromLocalFile(probe.fileName()).toString()});
    QVERIFY(browser.waitForFinished(120000));
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    QVERIFY2(dom.contains(QStringLiteral("data-images=\"3 0\"")), qPrintable(dom.left(300)));
    QVERIFY2(dom.contains(QStringLiteral("data-fonts=\"loaded\"")), qPrintable(dom.left(300)));
  }

  // What cannot be written says why and leaves no file behind.
  void refusalsSayWhyAndWriteNothing() {
    DesignState calculated(kFullStop), fresh(kFullStop);
    WorkedExample(calculated);
    const struct {
      const DesignState* state;
      QString path;
      const char* said;
    } cases[] = {
        {&calculated, Path("report.txt"), ".pdf"},
        {&calculated, Path("no/such/folder/report.pdf"), "no/such/folder/report.pdf"},
        {&fresh, Path("fresh.pdf"), "calculate"},
    };
    for (const auto& c : cases) {
      const std::optional<QString> error = WriteReport(*c.state, c.path, PageSize::A4, {});
      QVERIFY(error);
      QVERIFY2(error->contains(QLatin1String(c.said)), qPrintable(*error));
      QVERIFY(!QFile::exists(c.path));
    }
  }

  // A saved design's report from the command line: the program's --report in
  // a process with no display; what is wrong with a file names the file.
  void commandLineWritesTheReportOfADesignFile() {
    if (!HavePoppler()) QSKIP("poppler-utils (pdfinfo, pdftotext, pdffonts) is not installed");
    DesignInputs inputs = DesignInputs::Defaults(kFullStop);
    inputs.Set(Input::AlphaW, "2.46");
    inputs.Set(Input::AlphaF, "2.46");
    const QString design = Path(QStringLiteral("worked.stagecalc"));
    QFile file(design);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(WriteDesignFile(inputs, kFullStop, "1.0.0", {})));
    file.close();
#ifdef STAGECALC_PROGRAM
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      environment.remove(QLatin1String(display));
    }
    cli.setProcessEnvironment(environment);
    const QString pdf = Path(QStringLiteral("cli.pdf"));
    cli.start(QStringLiteral(STAGECALC_PROGRAM),
              {"--report", design, "-o", pdf, "--page", "letter"});
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    QCOMPARE(Pages(pdf), 1);
    QVERIFY(Run("pdfinfo", {pdf}).contains(QStringLiteral("letter")));
    QVERIFY(Text(pdf).contains(QStringLiteral("worked.stagecalc")));
#endif

    QFile broken(Path(QStringLiteral("broken.stagecalc")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"format\": \"stagecalc-design\",");
    broken.close();
    for (const QString& bad : {broken.fileName(), Path(QStringLiteral("missing.stagecalc"))}) {
      std::ostringstream said;
      std::streambuf* const stderrBuffer = std::cerr.rdbuf(said.rdbuf());
      const int status =
          WriteReportFromCommandLine(bad.toStdString(), Path("bad.pdf").toStdString(), false);
      std::cerr.rdbuf(stderrBuffer);
      QCOMPARE(status, 1);
      QVERIFY2(said.str().find(bad.toStdString()) != std::string::npos, said.str().c_str());
      QVERIFY(!QFile::exists(Path("bad.pdf")));
    }
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::ReportWriterTest)
#include "report_writer_test.moc"
