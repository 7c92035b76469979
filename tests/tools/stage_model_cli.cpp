// SPDX-License-Identifier: Apache-2.0
// The model's answer for eight texts, as the window under the C locale would
// show it; the GUI soak (tests/x11/soak.py) compares the window with it.
//   stage_model_cli [--view Q CHOICE] αd αw αf xd xw xf R/Rmin Rmin
// Prints "ok<TAB>Nmin<TAB>N<TAB>N进料" (FormatNumber) and exits 0, or
// "error<TAB>what" and exits 1. With --view (Q the q field's text, empty for the
// implied one; CHOICE 0 along the column, 1 constant α) a second line says what
// "用作 Rmin" would write: "rmin_at_q<TAB>text", or "rmin_at_q<TAB>-" when the
// button is disabled.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "calc/calc_error.h"
#include "calc/column_view.h"
#include "calc/number_text.h"
#include "calc/stage_model.h"

namespace {

using namespace stagecalc;

// The McCabe–Thiele view's minimum reflux, as its Recompute finds it.
std::string MinimumRefluxText(const StageCalculation& c, const std::string& qText,
                              EquilibriumChoice choice, const NumberConventions& conventions) {
  std::optional<double> q;
  const ColumnView implied = ComputeColumnView(c, std::nullopt, choice);
  const std::string impliedText =
      implied.implied.q ? FormatRounded(*implied.implied.q, 3, conventions) : std::string();
  if (!qText.empty() && qText != impliedText) {
    try {
      q = ParseNumber(qText, conventions);
    } catch (const CalcError&) {
      return "-";  // the view keeps its diagram and disables the button
    }
  }
  const ColumnView view = q ? ComputeColumnView(c, q, choice) : implied;
  return view.minimum ? FormatNumber(view.minimum->r, conventions) : "-";
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  std::optional<std::string> qText;
  EquilibriumChoice choice = EquilibriumChoice::AlongColumn;
  if (argc > 3 && std::strcmp(argv[1], "--view") == 0) {
    qText = argv[2];
    if (std::strcmp(argv[3], "1") == 0) choice = EquilibriumChoice::ConstantMean;
    first = 4;
  }
  if (argc - first != 8) {
    std::fprintf(stderr, "usage: %s [--view Q CHOICE] αd αw αf xd xw xf R/Rmin Rmin\n", argv[0]);
    return 2;
  }
  const StageInputs inputs{argv[first],     argv[first + 1], argv[first + 2], argv[first + 3],
                           argv[first + 4], argv[first + 5], argv[first + 6], argv[first + 7]};
  const NumberConventions conventions(".");
  try {
    const StageCalculation c = ComputeStageCalculation(inputs, conventions);
    std::printf("ok\t%s\t%s\t%s\n", FormatNumber(c.results.NMin, conventions).c_str(),
                FormatNumber(c.results.N, conventions).c_str(),
                FormatNumber(c.results.NFeed, conventions).c_str());
    if (qText) {
      std::printf("rmin_at_q\t%s\n", MinimumRefluxText(c, *qText, choice, conventions).c_str());
    }
    return 0;
  } catch (const CalcError& error) {
    std::printf("error\t%s step %d\n", error.what(), static_cast<int>(error.Step()));
    return 1;
  }
}
