// SPDX-License-Identifier: Apache-2.0
#include "widgets/chart_export.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#if STAGECALC_HAVE_SVG
#include <QSvgGenerator>
#endif

namespace stagecalc {
namespace {

constexpr int kPngScale = 2;        // PNGs as sharp as a 200 % screen
constexpr int kPixelsPerInch = 96;  // a PDF page as large as the chart on a 100 % screen

QRectF Area(QSize size) {
  return QRectF(QPointF(0, 0), QSizeF(size));
}

bool SavePng(const QString& path, QSize size, const ChartRender& render,
             const QString& description) {
  QImage image(size * kPngScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kPngScale);
  {
    QPainter painter(&image);
    render(painter, Area(size));
  }
  if (!description.isEmpty()) image.setText(QStringLiteral("Description"), description);
  return image.save(path, "PNG");
}

bool SavePdf(const QString& path, QSize size, const QString& title, const ChartRender& render) {
  QPdfWriter pdf(path);
  pdf.setTitle(title);
  pdf.setCreator(QStringLiteral("stagecalc"));
  pdf.setResolution(kPixelsPerInch);
  pdf.setPageMargins(QMarginsF());
  pdf.setPageSize(
      QPageSize(QSizeF(size) / kPixelsPerInch, QPageSize::Inch, QString(), QPageSize::ExactMatch));
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  render(painter, Area(size));
  return painter.end();
}

#if STAGECALC_HAVE_SVG
bool SaveSvg(const QString& path, QSize size, const QString& title, const ChartRender& render,
             const QString& description) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(title);
  svg.setDescription(description);
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  render(painter, Area(size));
  return painter.end();
}
#endif

const ChartFormat* FormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const ChartFormat& format : ChartFormats()) {
    if (format.suffix == suffix) return &format;
  }
  return nullptr;
}

}  // namespace

const QList<ChartFormat>& ChartFormats() {
  static const QList<ChartFormat> formats = {
    {QStringLiteral("PNG"), QStringLiteral("png")},
    {QStringLiteral("PDF"), QStringLiteral("pdf")},
#if STAGECALC_HAVE_SVG
    {QStringLiteral("SVG"), QStringLiteral("svg")},
#endif
  };
  return formats;
}

bool SaveChart(const QString& path, QSize size, const QString& title, const ChartRender& render,
               const QString& description) {
  const ChartFormat* format = FormatOf(path);
  if (!format) return false;
  if (format->suffix == QLatin1String("pdf")) return SavePdf(path, size, title, render);
#if STAGECALC_HAVE_SVG
  if (format->suffix == QLatin1String("svg"))
    return SaveSvg(path, size, title, render, description);
#endif
  return SavePng(path, size, render, description);
}

QSize ChartFigure::Size() const {
  const QFontMetrics metrics(font);
  const int margin = metrics.height() / 2;
  const QRect text = metrics.boundingRect(QRect(0, 0, chartSize.width() - 2 * margin, 10000),
                                          Qt::TextWordWrap, caption);
  return {chartSize.width(), chartSize.height() + text.height() + 2 * margin};
}

void ChartFigure::Render(QPainter& painter) const {
  const QSize size = Size();
  const ChartLook look = ExportChartLook();
  render(painter, QRectF(0, 0, size.width(), chartSize.height()), look);
  const ChartColors colors = ChartColorsFor(look.palette);
  const QRectF captionArea(0, chartSize.height(), size.width(), size.height() - chartSize.height());
  painter.fillRect(captionArea, colors.background);
  painter.setPen(colors.ink);
  painter.setFont(font);
  const qreal margin = QFontMetricsF(font).height() / 2;
  painter.drawText(captionArea.adjusted(margin, margin, -margin, -margin),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
}

bool SaveFigure(const QString& path, const ChartFigure& figure) {
  return SaveChart(
      path, figure.Size(), figure.title,
      [&figure](QPainter& painter, const QRectF& /*area*/) { figure.Render(painter); },
      figure.caption);
}

void SaveFigureAs(QWidget* window, const QString& dialogTitle, const QString& fileName,
                  const ChartFigure& figure) {
  QStringList filters;
  for (const ChartFormat& format : ChartFormats())
    filters << QStringLiteral("%1 (*.%2)").arg(format.name, format.suffix);
  QString filter = filters.front();
  QString path = QFileDialog::getSaveFileName(window, dialogTitle, fileName,
                                              filters.join(QStringLiteral(";;")), &filter);
  if (path.isEmpty()) return;
  if (!FormatOf(path))
    path += '.' + ChartFormats().at(std::max<qsizetype>(0, filters.indexOf(filter))).suffix;
  if (!SaveFigure(path, figure)) {
    QMessageBox::warning(window, QStringLiteral("保存失败 (Not saved)"),
                         QStringLiteral("无法写入 (cannot write) %1").arg(path));
  }
}

}  // namespace stagecalc
