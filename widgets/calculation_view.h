// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "calc/stage_types.h"
#include "presentation/chart_text.h"

namespace stagecalc {

// A window that shows the last successful calculation (a chart of it, say).
// The main window tells every such view of each new calculation and of each
// moment its inputs stop matching what the views show.
class CalculationView {
 public:
  virtual ~CalculationView() = default;
  virtual void ShowCalculation(const StageCalculation& calculation) = 0;
  // What the view shows belongs to earlier inputs than those on screen; the
  // view keeps showing it, and says so (StaleChartText).
  virtual void MarkStale(StaleCause cause) = 0;
};

}  // namespace stagecalc
