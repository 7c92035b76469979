// SPDX-License-Identifier: Apache-2.0
#include "widgets/curve_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include "presentation/curve_text.h"
#include "widgets/reflux_chart.h"
#include "widgets/warning_colors.h"

namespace stagecalc {
namespace {

constexpr QSize kWindowSize(760, 520);
constexpr int kExportScale = 2;  // PNGs as sharp as a 200 % screen

QPushButton* AddButton(QHBoxLayout* row, const QString& text, const QKeySequence& key,
                       QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setToolTip(key.toString(QKeySequence::NativeText));
  row->addWidget(button);
  return button;
}

}  // namespace

CurveWindow::CurveWindow(const QLocale& locale, const NumberConventions& conventions,
                         QWidget* owner)
    : QWidget(owner, Qt::Window), conventions_(conventions) {
  setObjectName(QStringLiteral("CurveWindow"));
  setWindowTitle(QStringLiteral("N、N进料 与 R/Rmin 的关系 (N and N进料 against R/Rmin)"));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window ends the program
  resize(kWindowSize);

  chart_ = new RefluxChart(locale, this);
  chart_->setObjectName(QStringLiteral("RefluxChart"));
  chart_->setAccessibleName(QStringLiteral("N–R/Rmin 曲线 (curve)"));
  stale_ = new QLabel(this);
  stale_->setObjectName(QStringLiteral("CurveStale"));
  stale_->setWordWrap(true);
  stale_->setText(
      QStringLiteral("此曲线属于上次成功计算的输入；最近一次计算失败。\n"
                     "(This curve belongs to the last successful inputs: the latest "
                     "calculation failed.)"));
  stale_->hide();
  readout_ = new QLabel(this);
  readout_->setObjectName(QStringLiteral("CurveReadout"));
  readout_->setText(QStringLiteral("指向曲线读取数值 (point at the curve to read it)"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(readout_, 1);
  connect(AddButton(buttons, QStringLiteral("复制数据 (Copy)"), QKeySequence::Copy, this),
          &QPushButton::clicked, this, &CurveWindow::CopyPoints);
  connect(AddButton(buttons, QStringLiteral("保存… (Save…)"), QKeySequence::Save, this),
          &QPushButton::clicked, this, &CurveWindow::SaveAs);
  connect(AddButton(buttons, QStringLiteral("关闭 (Close)"), QKeySequence(Qt::Key_Escape), this),
          &QPushButton::clicked, this, &QWidget::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(stale_);
  layout->addWidget(chart_, 1);
  layout->addLayout(buttons);

  connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
          &CurveWindow::CopyPoints);
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
          &CurveWindow::SaveAs);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
  chart_->OnHover([this](const QString& text) {
    if (!text.isEmpty()) readout_->setText(text);
  });
}

void CurveWindow::ShowCalculation(const StageCalculation& calculation) {
  chart_->SetCalculation(calculation);
  stale_->hide();
  readout_->setText(chart_->DescribePoint(calculation.quantities.RRatio));
}

void CurveWindow::MarkStale() {
  if (!chart_->Curve()) return;
  QPalette look = stale_->palette();
  look.setColor(QPalette::WindowText, WarningTextColor(look));
  stale_->setPalette(look);
  stale_->show();
}

void CurveWindow::CopyPoints() const {
  if (!chart_->Curve()) return;
  QApplication::clipboard()->setText(
      QString::fromStdString(CurveTable(*chart_->Curve(), conventions_)));
}

bool CurveWindow::SavePng(const QString& path) const {
  QImage image(chart_->size() * kExportScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kExportScale);
  {
    QPainter painter(&image);
    chart_->Render(painter, QRectF(QPointF(0, 0), QSizeF(chart_->size())));
  }
  return image.save(path, "PNG");
}

bool CurveWindow::SaveSvg(const QString& path) const {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(chart_->size());
  svg.setViewBox(QRect(QPoint(0, 0), chart_->size()));
  svg.setTitle(windowTitle());
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  chart_->Render(painter, QRectF(QPointF(0, 0), QSizeF(chart_->size())));
  return painter.end();
}

void CurveWindow::SaveAs() {
  if (!chart_->Curve()) return;
  QString filter;
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("保存曲线 (Save the curve)"), QStringLiteral("reflux-curve.png"),
      QStringLiteral("PNG (*.png);;SVG (*.svg)"), &filter);
  if (path.isEmpty()) return;
  const bool saved =
      path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? SaveSvg(path) : SavePng(path);
  if (!saved) {
    QMessageBox::warning(this, QStringLiteral("保存失败 (Not saved)"),
                         QStringLiteral("无法写入 (cannot write) %1").arg(path));
  }
}

}  // namespace stagecalc
