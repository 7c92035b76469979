// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLocale>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/calculate_command.h"
#include "widgets/calculation_view.h"
#include "widgets/locale_conventions.h"

class QLabel;
class QLineEdit;

namespace stagecalc {

class CurveWindow;
class McCabeThieleWindow;
class NoteArea;
class ResultField;

// No number needs more characters than this; a longer paste is refused whole.
inline constexpr int kMaxFieldLength = 10000;

// The program's one window: eight input fields, three output fields, their labels
// and the "计算" button, at the fixed places of the control table, with a note
// beside the results that says what they mean.
class Form1 : public QWidget, public TextFields {
 public:
  // Numbers are read and written in `locale`'s notation.
  explicit Form1(const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);

  // The window of N and N进料 against R/Rmin, opened (and made) on first use.
  CurveWindow* OpenCurveWindow();
  // The McCabe–Thiele view of the last successful calculation, opened (and made) on first use.
  McCabeThieleWindow* OpenMcCabeThieleWindow();
  // Writes `rMin` into the Rmin field as an edit the user can undo there.
  void UseAsMinimumReflux(double rMin);
  // From now on `view` is told of every calculation and of every moment the
  // results stop matching the inputs, starting with the state they are in.
  // The view must outlive the window or be one of its children.
  void AddCalculationView(CalculationView* view);

  std::string FieldText(std::string_view field) const override;
  void ReplaceFieldText(std::string_view field, const std::string& text) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Command1Click();
  void ShowAssessment(const StageCalculation& calculation);
  void MarkResultsStale();
  void MarkViewsStale(StaleCause cause);
  void FocusInputToCorrect(InputText input);
  void ReportOverlongEdit(std::string_view symbol);
  QLineEdit* Field(std::string_view name) const;
  ResultField* Output(std::string_view name) const;

  QLocale locale_;
  LocaleConventions conventions_;
  std::map<std::string, QLineEdit*, std::less<>> fields_;
  NoteArea* note_ = nullptr;
  bool resultsStale_ = false;
  std::optional<StageCalculation> lastCalculation_;
  std::optional<StaleCause> viewsStale_;
  std::vector<CalculationView*> views_;
  CurveWindow* curveWindow_ = nullptr;
  McCabeThieleWindow* mccabeThieleWindow_ = nullptr;
  // Captions wider than their labels, drawn by the window into the free space
  // up to their field; the labels keep their places, sizes and texts.
  std::vector<std::pair<QLabel*, QRect>> overflowingCaptions_;
};

}  // namespace stagecalc
