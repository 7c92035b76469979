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
  // `use` writes αd, αf and αw (as the fields would hold them) into the design
  // with where they came from.
  using UseVolatilities = std::function<void(const std::string& alphaD, const std::string& alphaF,
                                             const std::string& alphaW, const PairOrigin& origin)>;
  CompoundPairWindow(const NumberConventions& conventions, UseVolatilities use, QWidget* owner);

  // The design's xd, xf and xw, as the main window holds them now.
  void ShowDesign(const DesignState& state) override;

  const PairForm& Form() const { return form_; }
  const std::optional<PairView>& View() const { return view_; }
  void CopyFigures() const;
  void UseTheseVolatilities();
  ChartFigure Figure() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* AddCompoundField(const char* name);
  void MakeTable();
  void OfferCompounds(QLineEdit* field, const QString& typed);
  void TakeBestMatch(QLineEdit* field);
  void ShowParameters(int modelIndex);
  void OfferDatabank();
  void ReadForm();
  void Recompute();
  // A view whose figures may be copied and used: two different compounds.
  bool Separable() const;
  void SaveAs();

  const NumberConventions& conventions_;
  UseVolatilities use_;
  PairForm form_;
  std::variant<ColumnCompositions, std::string> compositions_ = std::string();
  std::optional<PairView> view_;
  std::string pairKey_;  // the pair last named (PairKey), to offer the databank's set once

  QLineEdit* light_;
  QLineEdit* heavy_;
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
