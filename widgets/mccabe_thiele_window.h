// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "calc/column_view.h"
#include "calc/number_text.h"
#include "calc/stage_types.h"
#include "presentation/column_view_text.h"
#include "widgets/calculation_view.h"
#include "widgets/chart_export.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stagecalc {

class McCabeThieleChart;

// A window of its own, owned by the main window: the McCabe–Thiele diagram of
// the last successful calculation at a feed condition q, and the shortcut
// methods side by side.
class McCabeThieleWindow : public QWidget, public CalculationView {
 public:
  McCabeThieleWindow(const NumberConventions& conventions, QWidget* owner);

  // Opens at the q implied by the calculation's Rmin.
  void ShowCalculation(const StageCalculation& calculation) override;
  void MarkStale(StaleCause cause) override;
  // What "use as Rmin" does with the minimum reflux at the q shown.
  void OnUseAsMinimumReflux(std::function<void(double)> use) { useAsRmin_ = std::move(use); }

  const std::optional<ColumnView>& View() const;
  void CopySummary() const;
  // The diagram as a saved figure, captioned with the design's eight inputs.
  ChartFigure Figure() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // Escape closes (CloseOnEscape)

 private:
  void Recompute();
  void SaveAs();

  const NumberConventions& conventions_;
  std::optional<StageCalculation> calculation_;
  FeedSource source_ = FeedSource::ImpliedByRmin;
  QString impliedText_;  // the q field's text while it shows the implied q
  std::function<void(double)> useAsRmin_;

  QLabel* heading_;
  QLabel* stale_;
  QLineEdit* qField_;
  QLabel* qStatus_;
  QPushButton* useButton_;
  QComboBox* equilibrium_;
  McCabeThieleChart* chart_;
  QWidget* methods_;
  std::vector<QLabel*> methodValues_;  // in the order of MethodRows
  QLabel* staircase_;
  QLabel* spread_;
  QPushButton* copyButton_;
  QPushButton* saveButton_;
};

}  // namespace stagecalc
