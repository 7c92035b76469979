// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string_view>

#include "presentation/design_state.h"
#include "presentation/json.h"

namespace stagecalc {

// The design and what it gives, for readers that are not this program: what
// `stagecalc --print` writes, and what a design file stores as its "results".
//   {"inputs": {"alpha_d": 2.46, ..., "q": null, "equilibrium": "along_column", ...},
//    "results": {"n_min": …, "n": …, "n_feed": …},
//    "findings": [{"kind": "outside_fit_range", "severity": "warning",
//                  "results": ["n", "n_feed"], "text": "…"}],
//    "design_sheet": {"reflux_ratio": …, "distillate_per_feed": …, …},
//    "intermediate": {"alpha_m": …, "alpha_1": …, "x": …, "y": …, …},
//    "pair": {…} or null}
// Every input by its key: a number as a JSON number with the digits that read
// back to the same double, a text that is not one as that text, an empty input
// as null. Without current results (the calculation failed, or the inputs were
// edited after it) "results" is null, "error" says why, and findings,
// design_sheet and intermediate are empty or null. "pair" is null unless the
// inputs name a compound; then it holds the pair's figures or its "error".
json::Value DesignReport(const DesignState& state);

// The key under which the report writes a design-sheet row (DesignSheetRows'
// "D/F": "distillate_per_feed"); the row's own name for one it does not know.
std::string_view DesignSheetKey(std::string_view rowName);

}  // namespace stagecalc
