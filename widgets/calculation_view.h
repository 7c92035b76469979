// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>

#include "calc/equilibrium.h"
#include "presentation/design_state.h"

namespace stagecalc {

// A window that shows the design (a chart of its last calculation, say). The
// main window owns the design state and tells every view of each change; a
// view draws from the state and keeps no calculation of its own.
class DesignView {
 public:
  virtual ~DesignView() = default;
  virtual void ShowDesign(const DesignState& state) = 0;
};

// What a view may ask of the design: each command goes to the one owner of the
// state, which then tells every view.
struct DesignCommands {
  std::function<void(const std::string&)> setFeedCondition;
  std::function<void(EquilibriumChoice)> setEquilibrium;
  // Rmin(q) into the Rmin field as an undoable edit, then 计算; the view's q (the
  // implied one where q is empty).
  std::function<void()> useMinimumRefluxFromFeed;
};

}  // namespace stagecalc
