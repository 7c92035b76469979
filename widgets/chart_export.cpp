// SPDX-License-Identifier: Apache-2.0
#include "widgets/chart_export.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <string_view>

#include "presentation/chart_text.h"
#if STAGECALC_HAVE_SVG
#include <QSvgGenerator>
#endif

#include "widgets/qt_text.h"

namespace stagecalc {
namespace {

// Device-pixel ratio for every raster export, JPEG included: a 400×300 chart becomes an 800×600
// image still drawn in 400×300 coordinates.
constexpr int kPngScale = 2;        // PNGs as sharp as a 200 % screen
// A 960×720 chart gives a 10×7.5 inch page, one PDF unit per chart pixel.
constexpr int kPixelsPerInch = 96;  // a PDF page as large as the chart on a 100 % screen

QRectF Area(QSize size) {
  return QRectF(QPointF(0, 0), QSizeF(size));
}

// PNG, or JPEG (which has no transparency: drawn on white first).
bool SaveRaster(const QString& path, QSize size, const ChartRender& render,
                const QString& description, const char* format) {
  // Every format other than PNG is treated as having no alpha channel.
  const bool opaque = qstrcmp(format, "PNG") != 0;
  QImage image(size * kPngScale,
               opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kPngScale);
  if (opaque) image.fill(Qt::white);
  {
    QPainter painter(&image);
    render(painter, Area(size));
  }
  // Stored as a text entry in the image; skipped when empty.
  if (!description.isEmpty()) image.setText(QStringLiteral("Description"), description);
  return image.save(path, format);
}

bool SavePdf(const QString& path, QSize size, const QString& title, const ChartRender& render) {
  QPdfWriter pdf(path);
  pdf.setTitle(title);
  pdf.setCreator(QStringLiteral("stagecalc"));
  pdf.setResolution(kPixelsPerInch);
  pdf.setPageMargins(QMarginsF());
  // ExactMatch keeps the custom size rather than snapping it to a standard page; with zero margins
  // the page is exactly the chart's area.
  pdf.setPageSize(
      QPageSize(QSizeF(size) / kPixelsPerInch, QPageSize::Inch, QString(), QPageSize::ExactMatch));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  render(painter, Area(size));
  // The result of end is returned, so a failure while finishing the file also counts as not saved.
  return painter.end();
}

#if STAGECALC_HAVE_SVG
bool SaveSvg(const QString& path, QSize size, const QString& title, const ChartRender& render,
             const QString& description) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(size);
  // A view box equal to the size gives one SVG unit per chart pixel.
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(title);
  svg.setDescription(description);
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  render(painter, Area(size));
  return painter.end();
}
#endif

// The path's last suffix is matched case-insensitively, so "fig.v2.PNG" picks PNG; the first
// matching format wins.
const ChartFormat* FormatOf(const QString& path, const QList<ChartFormat>& formats) {
  const QString suffix = QFileInfo(path).suffix();
  for (const ChartFormat& format : formats) {
    if (format.Names(suffix)) return &format;
  }
  return nullptr;
}

}  // namespace

// An empty suffix never matches, even against a format whose alias is empty.
bool ChartFormat::Names(const QString& other) const {
  return !other.isEmpty() && (other.compare(suffix, Qt::CaseInsensitive) == 0 ||
                              (!alias.isEmpty() && other.compare(alias, Qt::CaseInsensitive) == 0));
}

const QList<ChartFormat>& ChartFormats() {
  // Built once, on the first call, in the order PNG, JPEG (if the image writer has it), PDF, then
  // SVG (if built in). SaveFigureAs builds its filter list in this same order.
  static const QList<ChartFormat> formats = [] {
    QList<ChartFormat> list = {{QStringLiteral("PNG"), QStringLiteral("png"), {}}};
    if (QImageWriter::supportedImageFormats().contains("jpeg")) {
      list.append({QStringLiteral("JPEG"), QStringLiteral("jpg"), QStringLiteral("jpeg")});
    }
    list.append({QStringLiteral("PDF"), QStringLiteral("pdf"), {}});
#if STAGECALC_HAVE_SVG
    list.append({QStringLiteral("SVG"), QStringLiteral("svg"), {}});
#endif
    return list;
  }();
  return formats;
}

SaveTarget ResolveSaveName(const QString& typed, const ChartFormat& chosen,
                           const QList<ChartFormat>& formats) {
  // A typed suffix that names a known format wins over the chosen filter, and the name is kept as
  // typed.
  if (const ChartFormat* named = FormatOf(typed, formats)) return {typed, *named, false};
  // "fig." takes the suffix after its own dot.
  const QString path =
      typed + (typed.endsWith('.') ? QString() : QStringLiteral(".")) + chosen.suffix;
  // With PNG chosen, "fig" becomes "fig.png" and "fig." becomes "fig.png", both with renamed
  // false. "fig.txt" becomes "fig.txt.png" with renamed true.
  return {path, chosen, !QFileInfo(typed).suffix().isEmpty()};
}

bool SaveChart(const QString& path, QSize size, const QString& title, const ChartRender& render,
               const QString& description) {
  // The path's suffix alone decides the format; an unknown suffix saves nothing and returns false.
  const ChartFormat* format = FormatOf(path, ChartFormats());
  if (!format) return false;
  if (format->suffix == QLatin1String("pdf")) return SavePdf(path, size, title, render);
#if STAGECALC_HAVE_SVG
  if (format->suffix == QLatin1String("svg"))
    return SaveSvg(path, size, title, render, description);
#endif
  if (format->suffix == QLatin1String("jpg"))
    return SaveRaster(path, size, render, description, "JPEG");
  return SaveRaster(path, size, render, description, "PNG");
}

QSize ChartFigure::Size() const {
  const QFontMetrics metrics(font);
  const int margin = metrics.height() / 2;
  // The 10000 height only bounds the wrap measurement. For example, a 600×400 chart with a
  // three-line caption of 16 px lines (margin 8) gives 600×464.
  const QRect text = metrics.boundingRect(QRect(0, 0, chartSize.width() - 2 * margin, 10000),
                                          Qt::TextWordWrap, caption);
  return {chartSize.width(), chartSize.height() + text.height() + 2 * margin};
}

void ChartFigure::Render(QPainter& painter) const {
  const QSize size = Size();
  const ChartLook look = ExportChartLook();
  // The chart takes the top chartSize.height() rows at full width, drawn in the export look rather
  // than the screen's.
  render(painter, QRectF(0, 0, size.width(), chartSize.height()), look);
  const ChartColors colors = ChartColorsFor(look.palette);
  const QRectF captionArea(0, chartSize.height(), size.width(), size.height() - chartSize.height());
  // Filling the caption strip with the chart's background keeps a PNG from being transparent under
  // the caption.
  painter.fillRect(captionArea, colors.background);
  painter.setPen(colors.ink);
  painter.setFont(font);
  const qreal margin = QFontMetricsF(font).height() / 2;
  painter.drawText(captionArea.adjusted(margin, margin, -margin, -margin),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
}

bool SaveFigure(const QString& path, const ChartFigure& figure) {
  // The area SaveChart passes is ignored, because Render lays itself out from Size(), which is the
  // same size given to SaveChart.
  return SaveChart(
      path, figure.Size(), figure.title,
      [&figure](QPainter& painter, const QRectF& /*area*/) { figure.Render(painter); },
      figure.caption);
}

void SaveFigureAs(QWidget* window, const QString& dialogTitle, const QString& fileName,
                  const ChartFigure& figure) {
  QStringList filters;
  for (const ChartFormat& format : ChartFormats()) {
    QString patterns = QStringLiteral("*.") + format.suffix;
    if (!format.alias.isEmpty()) patterns += QStringLiteral(" *.") + format.alias;
    filters << QStringLiteral("%1 (%2)").arg(format.name, patterns);
  }
  // Pre-selects the first filter, PNG.
  QString filter = filters.front();
  const QString typed = QFileDialog::getSaveFileName(window, dialogTitle, fileName,
                                                     filters.join(QStringLiteral(";;")), &filter);
  if (typed.isEmpty()) return;
  // Filter and format share an index because both follow ChartFormats' order; a filter text not
  // found gives -1, which falls back to the first format.
  const ChartFormat& chosen = ChartFormats().at(std::max<qsizetype>(0, filters.indexOf(filter)));
  const SaveTarget target = ResolveSaveName(typed, chosen);
  // A failed save shows a warning. A saved file whose name was extended gets a note giving the
  // final name and format.
  if (!SaveFigure(target.path, figure)) {
    QMessageBox::warning(window, ToQString(NotSavedTitle()),
                         ToQString(CannotWriteText(target.path.toStdString())));
  } else if (target.renamed) {
    QMessageBox::information(
        window, dialogTitle,
        ToQString(SavedAsText(target.path.toStdString(), target.format.name.toStdString())));
  }
}

}  // namespace stagecalc
