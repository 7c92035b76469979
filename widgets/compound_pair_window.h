// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "presentation/compound_pair.h"
#include "widgets/calculation_view.h"
#include "widgets/chart_export.h"
#include "widgets/chart_window.h"

class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStringListModel;

namespace stagecalc {

class PairDiagram;

// A window of its own, owned by the main window: the volatilities of a compound
// pair at the column's pressure, at the design's xd, xf and xw, with its T–x–y
// and x–y diagrams; "use these volatilities" writes them into the design.
class CompoundPairWindow : public ChartWindow, public DesignView {
 public:
  // Every edit of the form is a command of the design's.
  CompoundPairWindow(const NumberConventions& conventions, DesignCommands commands, QWidget* owner);

  // The pair's inputs, and its answer at the design's xd, xf and xw; worked out
  // only while the window is shown.
  void ShowDesign(const DesignState& state) override;

  const PairForm& Form() const { return form_; }
  const std::optional<PairView>& View() const { return view_; }
  void CopyFigures() const;
  void UseTheseVolatilities();
  ChartFigure Figure() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* AddCompoundField(const char* name);
  void MakeTable();
  void OfferCompounds(QLineEdit* field, const QString& typed);
  void TakeBestMatch(QLineEdit* field);
  void SendCompound(QLineEdit* field);
  void ShowParameters(int modelIndex);
  void ShowForm(const DesignInputs& inputs);
  void ShowPair(const DesignState& state);
  // A view whose figures may be copied and used: two different compounds.
  bool Separable() const;
  void SaveAs();

  const NumberConventions& conventions_;
  DesignCommands commands_;
  const DesignState* state_ = nullptr;  // the design shown, which outlives the window
  PairForm form_;
  std::optional<PairView> view_;
  // What the shown answer was worked out from: the pair's revision and the
  // compositions typed.
  std::optional<std::pair<unsigned, std::string>> shownFrom_;

  QLineEdit* light_;
  QLineEdit* heavy_;
  QPushButton* swap_;
  QLineEdit* pressure_;
  QComboBox* unit_;
  QComboBox* model_;
  QStackedWidget* parameters_;
  std::vector<QLineEdit*> nrtl_;     // a12, a21, b12, b21, α
  QPlainTextEdit* table_ = nullptr;  // made on first use (MakeTable)
  QLabel* results_;
  QLabel* findings_;
  PairDiagram* txy_;
  PairDiagram* xy_;
  QPushButton* useButton_;
};

}  // namespace stagecalc
