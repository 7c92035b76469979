// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLocale>
#include <QWidget>
#include <optional>

#include "calc/number_text.h"
#include "calc/stage_types.h"
#include "widgets/calculation_view.h"
#include "widgets/chart_export.h"
#include "widgets/chart_window.h"

class QLabel;
class QPushButton;
class QShortcut;

namespace stagecalc {

class RefluxChart;

// A window of its own, owned by the main window, that shows the trade-off
// between reflux and stages for the last successful calculation.
class CurveWindow : public ChartWindow, public DesignView {
 public:
  CurveWindow(const QLocale& locale, const NumberConventions& conventions, QWidget* owner);

  void ShowDesign(const DesignState& state) override;

  void CopyPoints() const;
  // Saves the chart in the format the suffix names (widgets/chart_export.h).
  bool Save(const QString& path) const;

  // The chart as a saved figure: on a light background, with a caption line
  // naming the design's eight inputs (DesignCaption). Only with a curve.
  ChartFigure Figure() const override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SaveAs();
  void UpdateActions();

  const NumberConventions& conventions_;
  RefluxChart* chart_;
  QLabel* readout_;
  QPushButton* whole_;
  std::optional<unsigned> drawnFrom_;  // DesignState::CalculationCount of the curve drawn
};

}  // namespace stagecalc
