// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/assessment.h"
#include "calc/number_text.h"

namespace stagecalc {

// The note beside the results (UTF-8, Chinese first, then English).
struct DesignNote {
  bool warning = false;  // shown with the warning look, and announced
  std::string text;      // what the note area shows: the first warning, or the column to build
  std::string details;  // every finding, the stage-count convention and the intermediate quantities
  unsigned markedResults = 0;  // ResultMask bits of the results a warning concerns
};

DesignNote DescribeCalculation(const StageCalculation& calculation,
                               const std::vector<Finding>& findings,
                               const NumberConventions& conventions);

// One finding, in full.
std::string FindingText(FindingKind kind, const StageCalculation& calculation,
                        const NumberConventions& conventions);

// The note once the results no longer belong to the inputs on screen.
std::string_view StaleResultsText();

// The note when a paste or edit would make a field longer than any number needs.
std::string OverlongEditText(std::string_view symbol, int limit,
                             const NumberConventions& conventions);

}  // namespace stagecalc
