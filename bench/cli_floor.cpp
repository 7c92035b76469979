// SPDX-License-Identifier: Apache-2.0
// The floors of the command line's figures (bench/run_command_line.py), linked
// with the same libraries as stagecalc so that loading them costs both alike:
//   cli_floor            starts and exits: what any run of the program costs
//   cli_floor ROWS.csv   the calculation alone: a plain split of each line (no
//                        quotes, no checks) into a design, DesignState::Replace,
//                        and nothing written
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/design_inputs.h"
#include "presentation/design_state.h"

int main(int argc, char* argv[]) {
  using namespace stagecalc;
  if (argc < 2) return 0;
  std::ifstream in(argv[1], std::ios::binary);
  std::string line;
  std::getline(in, line);
  std::vector<const InputRow*> columns;
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t end = std::min(line.find(',', start), line.size());
    columns.push_back(FindInputRow(std::string_view(line).substr(start, end - start)));
    start = end + 1;
  }
  const DesignInputs defaults = DesignInputs::Defaults(".");
  double sum = 0;
  while (std::getline(in, line)) {
    DesignInputs inputs = defaults;
    std::size_t start = 0;
    for (const InputRow* column : columns) {
      const std::size_t end = std::min(line.find(',', start), line.size());
      inputs.Set(column->input, line.substr(start, end - start));
      start = end + 1;
    }
    DesignState state(".");
    if (state.Replace(std::move(inputs)).calculated) sum += state.LastCalculation()->results.N;
  }
  return sum > 0 ? 0 : 1;
}
