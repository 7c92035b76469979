// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLocale>
#include <QWidget>

#include "calc/number_text.h"
#include "calc/stage_types.h"

class QLabel;

namespace stagecalc {

class RefluxChart;

// A window of its own, owned by the main window, that shows the trade-off
// between reflux and stages for the last successful calculation.
class CurveWindow : public QWidget {
 public:
  CurveWindow(const QLocale& locale, const NumberConventions& conventions, QWidget* owner);

  void ShowCalculation(const StageCalculation& calculation);
  // After a failed calculation: the curve stays, and says whose it is.
  void MarkStale();

  void CopyPoints() const;
  bool SavePng(const QString& path) const;
  bool SaveSvg(const QString& path) const;

 private:
  void SaveAs();

  const NumberConventions& conventions_;
  RefluxChart* chart_;
  QLabel* stale_;
  QLabel* readout_;
};

}  // namespace stagecalc
