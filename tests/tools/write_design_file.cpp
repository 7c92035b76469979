// SPDX-License-Identifier: Apache-2.0
// A design file as the program saves it, for the command line's tests to open:
// a new design's inputs with KEY=TEXT changes, typed under a comma locale with
// --comma, and the design's report as its results.
//   write_design_file [--comma] [KEY=TEXT]... > design.stagecalc
#include <iostream>
#include <string>
#include <string_view>

#include "presentation/design_file.h"
#include "presentation/design_print.h"
#include "presentation/design_state.h"

int main(int argc, char** argv) {
  using namespace stagecalc;
  int first = 1;
  const bool comma = argc > 1 && std::string_view(argv[1]) == "--comma";
  first += comma;
  const NumberConventions conventions(comma ? "," : ".");
  DesignInputs inputs = DesignInputs::Defaults(conventions);
  for (int i = first; i < argc; ++i) {
    const std::string_view change = argv[i];
    const std::size_t equals = change.find('=');
    const InputRow* row = FindInputRow(change.substr(0, equals));
    if (equals == std::string_view::npos || row == nullptr) {
      std::cerr << "write_design_file: not KEY=TEXT with an input's key: " << change << '\n';
      return 2;
    }
    inputs.Set(row->input, std::string(change.substr(equals + 1)));
  }
  DesignState state(conventions);
  state.Replace(inputs);
  std::cout << WriteDesignFile(inputs, conventions, "1.0.0", DesignReport(state));
  return std::cout ? 0 : 1;
}
