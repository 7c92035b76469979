// SPDX-License-Identifier: Apache-2.0
// A driver for counting instructions under callgrind: N rounds of reading the
// second worked example's eight texts, by ParseNumber or by bare from_chars.
// bench/run_instructions.py runs it at two N and takes the difference, so that
// start-up and exit cancel out.
//     parse_instructions parse|from_chars N
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "calc/number_text.h"
#include "tests/worked_example.h"

namespace {

using stagecalc::ParseNumber;

const stagecalc::StageInputs kInputs = stagecalc::testing::WorkedExample("2.11", "2.3");
const std::array<std::string_view, 8> kTexts{kInputs.AlphaD, kInputs.AlphaW, kInputs.AlphaF,
                                             kInputs.XD,     kInputs.XW,     kInputs.RMin,
                                             kInputs.RRatio, kInputs.XF};

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "parse" && mode != "from_chars") {
    std::fputs("usage: parse_instructions parse|from_chars N\n", stderr);
    return 2;
  }
  const long rounds = std::atol(argv[2]);
  // Summed and printed, so that no read can be left out.
  double sum = 0;
  if (mode == "parse") {
    for (long i = 0; i < rounds; ++i) {
      for (const std::string_view text : kTexts) sum += ParseNumber(text, ".");
    }
  } else {
    for (long i = 0; i < rounds; ++i) {
      for (const std::string_view text : kTexts) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        sum += value;
      }
    }
  }
  std::printf("%.17g\n", sum);
}
