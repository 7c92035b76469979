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
#include "widgets/qt_text.h"
#include "widgets/reflux_chart.h"
#include "widgets/view_window_parts.h"
#include "widgets/warning_colors.h"

namespace stagecalc {
namespace {

// The size the window is made at, handed to FitIntoScreen once everything is laid out.
constexpr QSize kWindowSize(760, 520);
// One key for both the button's own shortcut and the window-wide QShortcut below, so both always
// agree.
constexpr auto kWholeRangeKey = Qt::Key_A;

}  // namespace

CurveWindow::CurveWindow(const QLocale& locale, const NumberConventions& conventions,
                         QWidget* owner)
    : ChartWindow(owner, "CurveWindow", curve_window_text::kTitle), conventions_(conventions) {
  chart_ = new RefluxChart(locale, conventions, this);
  chart_->setObjectName(QStringLiteral("RefluxChart"));
  chart_->setAccessibleName(ToQString(curve_window_text::kChart));
  QLabel* stale = MakeStaleBanner("CurveStale");
  readout_ = new QLabel(this);
  readout_->setObjectName(QStringLiteral("CurveReadout"));
  readout_->setWordWrap(true);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QHBoxLayout;
  // Checkable so that its state can mirror the chart's: checked while the chart shows the whole
  // range.
  whole_ = AddButton(buttons, ToQString(curve_window_text::kWholeRange),
                     QKeySequence(kWholeRangeKey), this);
  whole_->setObjectName(QStringLiteral("CurveWholeRange"));
  whole_->setCheckable(true);
  buttons->addStretch(1);
  const Actions actions = AddActions(
      buttons, [this] { CopyPoints(); }, [this] { SaveAs(); });
  actions.copy->setObjectName(QStringLiteral("CurveCopy"));
  actions.save->setObjectName(QStringLiteral("CurveSave"));
  // Button to chart: a click or the key changes what the chart shows. The reverse direction is
  // handled in OnViewChanged below.
  connect(whole_, &QPushButton::toggled, this,
          [this](bool whole) { chart_->ShowWholeRange(whole); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(stale);
  layout->addWidget(chart_, 1);
  layout->addWidget(readout_);
  layout->addLayout(buttons);

  // The shortcut toggles the button rather than calling the chart, so the key takes the same path
  // as a click through toggled.
  connect(new QShortcut(QKeySequence(kWholeRangeKey), this), &QShortcut::activated, whole_,
          &QPushButton::toggle);
  chart_->OnCursorMoved([this](const QString& text) { readout_->setText(text); });
  // Chart to button: when the chart changes its own view, the button follows. The blocker keeps
  // setChecked from emitting toggled and calling ShowWholeRange back into the chart.
  chart_->OnViewChanged([this] {
    const QSignalBlocker quiet(whole_);
    whole_->setChecked(chart_->ShowsWholeRange());
  });
  // With no design yet there is no curve, so this starts Copy, Save and Whole range disabled and
  // the readout hidden.
  UpdateActions();
  FitIntoScreen(this, kWindowSize);
}

// Opened or opened again, the keys go where they read the curve.
void CurveWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus is set after the base handler, so that it lands on the chart every time the window is
  // shown again, not only the first time.
  chart_->setFocus(Qt::OtherFocusReason);
}

// The curve of the design's last calculation; drawn again only after a new one.
void CurveWindow::ShowDesign(const DesignState& state) {
  // ShowDesign runs after every edit. Comparing counts redraws only for a new calculation: with
  // count 3 drawn, edits that leave it at 3 skip this, and a calculation making it 4 redraws.
  // Without any calculation the chart keeps what it has.
  if (state.LastCalculation() && drawnFrom_ != state.CalculationCount()) {
    drawnFrom_ = state.CalculationCount();
    chart_->SetCalculation(*state.LastCalculation());
    UpdateActions();
  }
  // Before the chart holds a calculation there is nothing to be stale, so nullopt is passed.
  ShowStale(chart_->Calculation() ? state.Stale() : std::nullopt);
}

// Copy and Save have nothing to work on before there is a curve; the chart
// says what to do instead.
void CurveWindow::UpdateActions() {
  const bool curve = chart_->Curve().has_value();
  SetActionsEnabled(curve);
  whole_->setEnabled(curve);
  readout_->setVisible(curve);
}

void CurveWindow::CopyPoints() const {
  if (!chart_->Curve()) return;
  // The rows over the range on show, at round R/Rmin, and the design's own.
  QApplication::clipboard()->setText(chart_->TableText());
}

ChartFigure CurveWindow::Figure() const {
  // Calculation() is dereferenced unchecked, so callers must first make sure there is a curve, as
  // Save and SaveAs do.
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
  // Short-circuits: without a curve nothing is written and false is returned.
  return chart_->Curve() && SaveFigure(path, Figure());
}

void CurveWindow::SaveAs() {
  if (!chart_->Curve()) return;
  AskAndSave(curve_window_text::kSaveTitle, curve_window_text::kSaveName);
}

}  // namespace stagecalc
