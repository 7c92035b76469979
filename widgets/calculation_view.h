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
  // Typing in a field of the design's inputs.
  std::function<void(Input, const std::string&)> edit;
  std::function<void(EquilibriumChoice)> setEquilibrium;
  // Rmin(q) into the Rmin field as an undoable edit, then 计算; the view's q (the
  // implied one where q is empty).
  std::function<void()> useMinimumRefluxFromFeed;
  // αd, αf and αw from the compound pair, then 计算.
  std::function<void()> useVolatilitiesFromPair;
  std::function<void()> swapPair;
};

}  // namespace stagecalc
