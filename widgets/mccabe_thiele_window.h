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
#include "widgets/chart_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stagecalc {

class McCabeThieleChart;

// A window of its own, owned by the main window: the McCabe–Thiele diagram of
// the last successful calculation at a feed condition q, and the shortcut
// methods side by side.
class McCabeThieleWindow : public ChartWindow, public DesignView {
 public:
  McCabeThieleWindow(const NumberConventions& conventions, DesignCommands commands, QWidget* owner);

  // The design's q, or with q empty the q implied by the calculation's Rmin.
  void ShowDesign(const DesignState& state) override;

  const std::optional<ColumnView>& View() const;
  void CopySummary() const;
  // The diagram as a saved figure, captioned with the design's eight inputs.
  ChartFigure Figure() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowNoCalculation();
  void ShowColumnView(const DesignState& state);
  void SaveAs();

  const NumberConventions& conventions_;
  DesignCommands commands_;
  // What the diagram shows was drawn from this calculation, q text and choice:
  // the view is computed again only when one of them changes.
  std::optional<unsigned> drawnFrom_;  // DesignState::CalculationCount
  std::string drawnFeed_;
  std::optional<EquilibriumChoice> drawnChoice_;
  std::string caption_;     // names the design drawn, for saved figures
  std::string pairOrigin_;  // the compound pair the volatilities came from, if they did

  QLabel* heading_;
  QLineEdit* qField_;
  QLabel* qStatus_;
  QPushButton* useButton_;
  QComboBox* equilibrium_;
  McCabeThieleChart* chart_;
  QWidget* methods_;
  std::vector<QLabel*> methodValues_;  // in the order of MethodRows
  QLabel* staircase_;
  QLabel* spread_;
};

}  // namespace stagecalc
