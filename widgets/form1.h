// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLocale>
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/compound_pair.h"
#include "presentation/design_state.h"
#include "widgets/calculation_view.h"
#include "widgets/locale_conventions.h"

class QLabel;
class QLineEdit;

namespace stagecalc {

class CompoundPairWindow;
class CurveWindow;
class McCabeThieleWindow;
class NoteArea;
class UndoKeys;
class ResultField;

// No number needs more characters than this; a longer paste is refused whole.
inline constexpr int kMaxFieldLength = 10000;

// The program's one window: eight input fields, three output fields, their labels
// and the "计算" button, at the fixed places of the control table, with a note
// beside the results that says what they mean.
class Form1 : public QWidget {
 public:
  // Numbers are read and written in `locale`'s notation.
  explicit Form1(const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);

  // The window of N and N进料 against R/Rmin, opened (and made) on first use.
  CurveWindow* OpenCurveWindow();
  // The McCabe–Thiele view of the last successful calculation, opened (and made) on first use.
  McCabeThieleWindow* OpenMcCabeThieleWindow();
  // The volatilities from a compound pair, opened (and made) on first use.
  CompoundPairWindow* OpenCompoundPairWindow();
  // αd, αf and αw from the compound pair as one step, the design remembering
  // the pair; then 计算.
  void UseVolatilitiesFromPair();
  // Rmin(q) into the Rmin field as one step, then 计算.
  // With `ofView`, the minimum the McCabe–Thiele view shows ("用作 Rmin").
  void UseMinimumRefluxFromFeed(bool ofView);
  // From now on `view` (which is `widget`) is told of every change of the
  // design, starting with the state it is in; once `widget` is deleted it is
  // told nothing more.
  void AddDesignView(QWidget* widget, DesignView* view);
  const DesignState& Design() const { return state_; }
  // What the views may ask of the design.
  DesignCommands Commands();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Command1Click();
  void ShowDesign();
  void Report(const DesignState::Outcome& outcome);
  void ReportAndFocus(const std::string& message, std::optional<Input> input);
  void UndoOrRedo(bool (DesignState::*step)());
  // The field of a quantity, the feed condition's too; nullptr for none.
  QLineEdit* FieldOf(Quantity quantity) const;
  void ReportOverlongEdit(std::string_view symbol);

  QLocale locale_;
  LocaleConventions conventions_;
  std::map<Quantity, QLineEdit*> fields_;
  std::map<Quantity, ResultField*> outputs_;
  DesignState state_;
  QLineEdit* feedField_ = nullptr;
  NoteArea* note_ = nullptr;
  std::string shownNote_;  // what the note shows, so that only a change redraws it
  std::vector<std::pair<QPointer<QWidget>, DesignView*>> views_;
  CurveWindow* curveWindow_ = nullptr;
  McCabeThieleWindow* mccabeThieleWindow_ = nullptr;
  CompoundPairWindow* compoundPairWindow_ = nullptr;
  UndoKeys* undoKeys_ = nullptr;
  // Captions wider than their labels, drawn by the window into the free space
  // up to their field; the labels keep their places, sizes and texts.
  std::vector<std::pair<QLabel*, QRect>> overflowingCaptions_;
};

}  // namespace stagecalc
