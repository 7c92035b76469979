// SPDX-License-Identifier: Apache-2.0
// What the window should show for eight texts and a q, as the design state that
// the window shows answers under the C locale; the GUI soak (tests/x11/soak.py)
// compares the real window with it.
//   stage_model_cli [--q Q] [--view CHOICE] αd αw αf xd xw xf R/Rmin Rmin
// Prints "ok<TAB>Nmin<TAB>N<TAB>N进料" and exits 0, or "error<TAB>message" (a q
// that is not a number fails 计算 like any field) and exits 1. With --view
// (CHOICE 0 along the column, 1 constant α) a second line says what "用作 Rmin"
// would write at the view's q: "rmin_at_q<TAB>text", or "rmin_at_q<TAB>-" when
// the button is disabled.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "presentation/design_state.h"

int main(int argc, char** argv) {
  using namespace stagecalc;
  int first = 1;
  std::string qText;
  std::optional<EquilibriumChoice> view;
  while (argc - first > 8 && argv[first][0] == '-' && argv[first][1] == '-') {
    if (std::strcmp(argv[first], "--q") == 0) {
      qText = argv[first + 1];
    } else if (std::strcmp(argv[first], "--view") == 0) {
      view = std::strcmp(argv[first + 1], "1") == 0 ? EquilibriumChoice::ConstantMean
                                                    : EquilibriumChoice::AlongColumn;
    } else {
      break;
    }
    first += 2;
  }
  if (argc - first != 8) {
    std::fprintf(stderr, "usage: %s [--q Q] [--view CHOICE] αd αw αf xd xw xf R/Rmin Rmin\n",
                 argv[0]);
    return 2;
  }
  DesignState design(".");
  const Quantity inputs[] = {Quantity::AlphaD, Quantity::AlphaW, Quantity::AlphaF, Quantity::XD,
                             Quantity::XW,     Quantity::XF,     Quantity::RRatio, Quantity::RMin};
  for (int i = 0; i < 8; ++i) design.Edit(inputs[i], argv[first + i]);
  design.Edit(Quantity::FeedCondition, qText);
  if (view) design.SetEquilibrium(*view);
  const DesignState::Outcome outcome = design.Calculate();
  if (!outcome.calculated) {
    std::string oneLine = outcome.error;
    for (char& c : oneLine) c = c == '\n' ? ' ' : c;
    std::printf("error\t%s\n", oneLine.c_str());
    return 1;
  }
  std::printf("ok\t%s\t%s\t%s\n", design.Text(Quantity::NMin).c_str(),
              design.Text(Quantity::N).c_str(), design.Text(Quantity::NFeed).c_str());
  if (view) {
    const ColumnView shown = design.ColumnViewNow();
    std::printf("rmin_at_q\t%s\n", shown.minimum && shown.minimum->r > 0
                                       ? FormatNumber(shown.minimum->r, ".").c_str()
                                       : "-");
  }
  return 0;
}
