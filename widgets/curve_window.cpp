// SPDX-License-Identifier: Apache-2.0
#include "widgets/curve_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "presentation/chart_text.h"
#include "presentation/curve_text.h"
#include "widgets/chart_look.h"
#include "widgets/reflux_chart.h"
#include "widgets/view_window_parts.h"
#include "widgets/warning_colors.h"

namespace stagecalc {
namespace {

constexpr QSize kWindowSize(760, 520);
constexpr auto kWholeRangeKey = Qt::Key_A;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CurveWindow::CurveWindow(const QLocale& locale, const NumberConventions& conventions,
                         QWidget* owner)
    : QWidget(owner, Qt::Window), conventions_(conventions) {
  setObjectName(QStringLiteral("CurveWindow"));
  setWindowTitle(ToQString(curve_window_text::kTitle));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window ends the program

  chart_ = new RefluxChart(locale, conventions, this);
  chart_->setObjectName(QStringLiteral("RefluxChart"));
  chart_->setAccessibleName(ToQString(curve_window_text::kChart));
  stale_ = new QLabel(this);
  stale_->setObjectName(QStringLiteral("CurveStale"));
  stale_->setWordWrap(true);
  stale_->hide();
  readout_ = new QLabel(this);
  readout_->setObjectName(QStringLiteral("CurveReadout"));
  readout_->setWordWrap(true);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QHBoxLayout;
  whole_ = AddButton(buttons, ToQString(curve_window_text::kWholeRange),
                     QKeySequence(kWholeRangeKey), this);
  whole_->setObjectName(QStringLiteral("CurveWholeRange"));
  whole_->setCheckable(true);
  buttons->addStretch(1);
  copy_ = AddButton(buttons, ToQString(curve_window_text::kCopy), QKeySequence::Copy, this);
  copy_->setObjectName(QStringLiteral("CurveCopy"));
  save_ = AddButton(buttons, ToQString(curve_window_text::kSave), QKeySequence::Save, this);
  save_->setObjectName(QStringLiteral("CurveSave"));
  auto* close =
      AddButton(buttons, ToQString(curve_window_text::kClose), QKeySequence(Qt::Key_Escape), this);
  connect(whole_, &QPushButton::toggled, this,
          [this](bool whole) { chart_->ShowWholeRange(whole); });
  connect(copy_, &QPushButton::clicked, this, &CurveWindow::CopyPoints);
  connect(save_, &QPushButton::clicked, this, &CurveWindow::SaveAs);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(stale_);
  layout->addWidget(chart_, 1);
  layout->addWidget(readout_);
  layout->addLayout(buttons);

  copyKey_ = new QShortcut(QKeySequence::Copy, this);
  connect(copyKey_, &QShortcut::activated, this, &CurveWindow::CopyPoints);
  saveKey_ = new QShortcut(QKeySequence::Save, this);
  connect(saveKey_, &QShortcut::activated, this, &CurveWindow::SaveAs);
  connect(new QShortcut(QKeySequence(kWholeRangeKey), this), &QShortcut::activated, whole_,
          &QPushButton::toggle);
  chart_->OnCursorMoved([this](const QString& text) { readout_->setText(text); });
  chart_->OnViewChanged([this] {
    const QSignalBlocker quiet(whole_);
    whole_->setChecked(chart_->ShowsWholeRange());
  });
  UpdateActions();
  FitIntoScreen(this, kWindowSize);
}

// Opened or opened again, the keys go where they read the curve.
void CurveWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  chart_->setFocus(Qt::OtherFocusReason);
}

void CurveWindow::keyPressEvent(QKeyEvent* event) {
  if (!CloseOnEscape(this, event)) QWidget::keyPressEvent(event);
}

// The curve of the design's last calculation; drawn again only after a new one.
void CurveWindow::ShowDesign(const DesignState& state) {
  if (state.LastCalculation() && drawnFrom_ != state.CalculationCount()) {
    drawnFrom_ = state.CalculationCount();
    chart_->SetCalculation(*state.LastCalculation());
    UpdateActions();
  }
  if (const std::optional<StaleCause> stale = state.Stale()) {
    ShowStale(*stale);
  } else {
    stale_->hide();
  }
}

void CurveWindow::ShowStale(StaleCause cause) {
  if (!chart_->Calculation()) return;
  stale_->setText(QString::fromUtf8(StaleChartText(cause)));
  QPalette look = stale_->palette();
  look.setColor(QPalette::WindowText, WarningTextColor(look));
  stale_->setPalette(look);
  stale_->show();
}

// Copy and Save have nothing to work on before there is a curve; the chart
// says what to do instead.
void CurveWindow::UpdateActions() {
  const bool curve = chart_->Curve().has_value();
  for (QWidget* action : {static_cast<QWidget*>(copy_), static_cast<QWidget*>(save_),
                          static_cast<QWidget*>(whole_)}) {
    action->setEnabled(curve);
  }
  copyKey_->setEnabled(curve);
  saveKey_->setEnabled(curve);
  readout_->setVisible(curve);
}

void CurveWindow::CopyPoints() const {
  if (!chart_->Curve()) return;
  // The rows over the range on show, at round R/Rmin, and the design's own.
  QApplication::clipboard()->setText(chart_->TableText());
}

ChartFigure CurveWindow::Figure() const {
  return {.chartSize = chart_->size(),
          .font = chart_->font(),
          .title = windowTitle(),
          .caption = QString::fromStdString(
              DesignCaption(chart_->Calculation()->quantities, conventions_)),
          .render = [chart = chart_](QPainter& painter, const QRectF& area, const ChartLook& look) {
            chart->Render(painter, area, look);
          }};
}

bool CurveWindow::Save(const QString& path) const {
  return chart_->Curve() && SaveFigure(path, Figure());
}

void CurveWindow::SaveAs() {
  if (!chart_->Curve()) return;
  SaveFigureAs(this, ToQString(curve_window_text::kSaveTitle),
               ToQString(curve_window_text::kSaveName), Figure());
}

}  // namespace stagecalc
