// SPDX-License-Identifier: Apache-2.0
#include "widgets/report_writer.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <vector>

#include "presentation/datasheet.h"
#include "presentation/design_state.h"
#include "presentation/program.h"
#include "widgets/chart_look.h"
#include "widgets/mccabe_thiele_chart.h"
#include "widgets/pair_diagram.h"
#include "widgets/qt_text.h"
#include "widgets/reflux_chart.h"

namespace stagecalc {
namespace {

// The page in pixels of a 100 % screen, the unit the charts draw in.
constexpr int kPixelsPerInch = 96;
constexpr qreal kMarginMillimetres = 10;
constexpr qreal kGap = 6;  // between rows and between columns
constexpr qreal kTextPoints = 8;
constexpr qreal kChartPoints = 7;
// The figures: height over width, and the size they have in the HTML file.
constexpr qreal kFigureAspect = 0.8;
constexpr QSize kHtmlFigure(360, 288);

QFont CaptionedFont(qreal points) {
  // The Chinese in the program's own glyphs, as the main window draws them.
  static const int fontId =
      QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/captions.ttf"));
  QFont font = QGuiApplication::font();
  font.setPointSizeF(points);
  font.setFamilies(QStringList{font.family()} + QFontDatabase::applicationFontFamilies(fontId));
  // No ligatures: "reflux" drawn with an "ﬂ" would not be found by a search.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// The charts of the report, fed from the state as their windows feed them.
// Never shown: they only lend their Render.
struct Charts {
  explicit Charts(const DesignState& state)
      : curve(QLocale::c(), state.Conventions()),
        diagram(state.Conventions()),
        font(CaptionedFont(kChartPoints)) {
    curve.setFont(font);
    diagram.setFont(font);
    curve.SetCalculation(*state.LastCalculation());
    diagram.SetView(state.ColumnViewNow());
    const PairView* view = std::get_if<PairView>(&state.Pair());
    const auto x = CompositionsOf(state.StageTexts(), state.Conventions());
    if (view != nullptr && view->light != nullptr && view->heavy != nullptr &&
        std::holds_alternative<ColumnCompositions>(x)) {
      txy = std::make_unique<PairDiagram>(PairDiagram::Kind::TemperatureComposition,
                                          state.Conventions());
      txy->setFont(font);
      txy->Show(*view, std::get<ColumnCompositions>(x));
    }
  }

  using Draw = std::function<void(QPainter&, const QRectF&)>;
  template <typename Chart>
  Draw Drawing(const Chart& chart) const {
    return [this, &chart](QPainter& painter, const QRectF& area) {
      painter.save();
      painter.setFont(font);  // the pair's diagrams draw in the painter's font
      chart.Render(painter, area, ExportChartLook());
      painter.restore();
    };
  }

  RefluxChart curve;
  McCabeThieleChart diagram;
  std::unique_ptr<PairDiagram> txy;
  QFont font;
};

// ---- PDF ----

// A part of the page that never splits across two pages.
struct Block {
  std::function<qreal(qreal width)> height;
  std::function<void(QPainter&, const QRectF&)> draw;
};
using Column = std::vector<Block>;  // blocks one under the other
using Row = std::vector<Column>;    // columns side by side, of equal width

Block TextBlock(const std::string& html, QPaintDevice* device) {
  auto document = std::make_shared<QTextDocument>();
  document->documentLayout()->setPaintDevice(device);
  document->setDefaultFont(CaptionedFont(kTextPoints));
  document->setDefaultStyleSheet(ToQString(DatasheetStyle()));
  document->setDocumentMargin(0);
  document->setHtml(ToQString(html));
  return {[document](qreal width) {
            document->setTextWidth(width);
            return document->size().height();
          },
          [document](QPainter& painter, const QRectF& area) {
            document->setTextWidth(area.width());
            painter.save();
            painter.translate(area.topLeft());
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, Qt::black);  // whatever the desktop's
            context.clip = QRectF(QPointF(0, 0), area.size());
            document->documentLayout()->draw(&painter, context);
            painter.restore();
          }};
}

Block FigureBlock(Charts::Draw draw) {
  return {[](qreal width) { return width * kFigureAspect; }, std::move(draw)};
}

qreal HeightOf(const Column& column, qreal width) {
  qreal height = 0;
  for (const Block& block : column) height += block.height(width);
  return height;
}

// Lays the rows out top to bottom, a row that does not fit beginning a new page.
bool Print(QPdfWriter& pdf, const std::vector<Row>& rows) {
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  const qreal pageWidth = pdf.width(), pageHeight = pdf.height();
  qreal top = 0;
  for (const Row& row : rows) {
    const qreal width = (pageWidth - kGap * qreal(row.size() - 1)) / qreal(row.size());
    qreal height = 0;
    for (const Column& column : row) height = std::max(height, HeightOf(column, width));
    if (top > 0 && top + height > pageHeight) {
      pdf.newPage();
      top = 0;
    }
    qreal left = 0;
    for (const Column& column : row) {
      qreal y = top;
      for (const Block& block : column) {
        const qreal h = block.height(width);
        block.draw(painter, QRectF(left, y, width, h));
        y += h;
      }
      left += width + kGap;
    }
    top += height + kGap;
  }
  return painter.end();
}

std::vector<Row> PageRows(const DatasheetParts& parts, const Charts& charts, QPaintDevice* device) {
  const auto text = [device](const std::string& html) { return TextBlock(html, device); };
  std::vector<Row> rows;
  rows.push_back({{text(parts.header)}});
  rows.push_back({{text(parts.inputs)}});
  rows.push_back({{text(parts.results)}, {text(parts.methods)}});
  if (!parts.pair.empty()) rows.push_back({{text(parts.pair)}, {text(parts.pairNotes)}});
  // Every figure in one row: two, or three with the pair's T–x–y diagram.
  Row figures = {{FigureBlock(charts.Drawing(charts.curve)), text(parts.curveCaption)},
                 {FigureBlock(charts.Drawing(charts.diagram)), text(parts.diagramCaption)}};
  if (charts.txy) {
    figures.push_back({FigureBlock(charts.Drawing(*charts.txy)), text(parts.pairCaption)});
  }
  rows.push_back(std::move(figures));
  // The heading stays with the first finding.
  Column first = {text(parts.findingsHeading)};
  if (!parts.findings.empty()) first.push_back(text(parts.findings.front()));
  rows.push_back({std::move(first)});
  for (std::size_t i = 1; i < parts.findings.size(); ++i)
    rows.push_back({{text(parts.findings[i])}});
  rows.push_back({{text(parts.footer)}});
  return rows;
}

std::optional<QString> WritePdf(QSaveFile& file, const Datasheet& sheet, const Charts& charts,
                                PageSize page) {
  QPdfWriter pdf(&file);
  pdf.setTitle(ToQString(sheet.title));
  pdf.setCreator(ToQString(kProgramName) + ' ' + ToQString(kProgramVersion));
  pdf.setResolution(kPixelsPerInch);
  pdf.setPageLayout(QPageLayout(
      QPageSize(page == PageSize::A4 ? QPageSize::A4 : QPageSize::Letter), QPageLayout::Portrait,
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter));
  const std::vector<Row> rows = PageRows(DatasheetHtmlParts(sheet), charts, &pdf);
  if (!Print(pdf, rows)) return file.errorString();
  return std::nullopt;
}

// ---- HTML ----

QString DataUri(const char* type, const QByteArray& bytes) {
  return QStringLiteral("data:%1;base64,").arg(QLatin1String(type)) +
         QString::fromLatin1(bytes.toBase64());
}

// A chart as a PNG twice as sharp as it is shown. Not SVG, even where Qt SVG
// is built: its generator (Qt 6.4) ignores the clip that keeps the curves
// inside their plot, so they would run past the frame.
DatasheetFigure HtmlFigure(const Charts::Draw& draw) {
  constexpr int kScale = 2;
  QImage image(kHtmlFigure * kScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kScale);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(kHtmlFigure)));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {.source = DataUri("image/png", bytes).toStdString(),
          .width = kHtmlFigure.width(),
          .height = kHtmlFigure.height()};
}

QByteArray Html(const Datasheet& sheet, const Charts& charts, PageSize page) {
  DatasheetFigures figures{.curve = HtmlFigure(charts.Drawing(charts.curve)),
                           .diagram = HtmlFigure(charts.Drawing(charts.diagram)),
                           .pair = std::nullopt};
  if (charts.txy) figures.pair = HtmlFigure(charts.Drawing(*charts.txy));
  QFile font(QStringLiteral(":/fonts/captions.ttf"));
  const QString fontUri =
      font.open(QIODevice::ReadOnly) ? DataUri("font/ttf", font.readAll()) : QString();
  return QByteArray::fromStdString(DatasheetHtml(
      sheet, figures, page == PageSize::A4 ? DatasheetPage::A4 : DatasheetPage::Letter,
      fontUri.toStdString()));
}

}  // namespace

std::optional<QString> WriteReport(const DesignState& state, const QString& path, PageSize page,
                                   const QString& fileNameShown) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  const bool pdf = suffix == QLatin1String("pdf");
  if (!pdf && suffix != QLatin1String("html") && suffix != QLatin1String("htm")) {
    return ToQString(ReportSuffixText(path.toStdString()));
  }
  auto made =
      MakeDatasheet(state, fileNameShown.toStdString(),
                    QDate::currentDate().toString(Qt::ISODate).toStdString(), kProgramVersion);
  if (const auto* why = std::get_if<std::string>(&made)) return ToQString(*why);
  const Datasheet& sheet = std::get<Datasheet>(made);
  const Charts charts(state);

  // Written aside and moved into place only when whole.
  QSaveFile file(path);
  const auto failed = [&](const QString& reason) {
    file.cancelWriting();
    return ToQString(ReportNotWrittenText(path.toStdString(), reason.toStdString()));
  };
  if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
  if (pdf) {
    if (const std::optional<QString> error = WritePdf(file, sheet, charts, page)) {
      return failed(*error);
    }
  } else {
    const QByteArray html = Html(sheet, charts, page);
    if (file.write(html) != html.size()) return failed(file.errorString());
  }
  if (!file.commit()) return failed(file.errorString());
  return std::nullopt;
}

}  // namespace stagecalc
