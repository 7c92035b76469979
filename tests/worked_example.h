// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <utility>

#include "calc/stage_types.h"

namespace stagecalc::testing {

// The worked example: the window's default texts with αw and αf filled in.
// WorkedExample() is the first example (all three volatilities 2.46),
// WorkedExample("2.11", "2.3") the second.
inline StageInputs WorkedExample(std::string alphaW = "2.46", std::string alphaF = "2.46") {
  return StageInputs{.AlphaD = "2.46",
                     .AlphaW = std::move(alphaW),
                     .AlphaF = std::move(alphaF),
                     .XD = "0.975",
                     .XW = "0.0235",
                     .XF = "0.44",
                     .RRatio = "1.66",
                     .RMin = "2.11"};
}

// `base` with one text changed.
inline StageInputs With(std::string StageInputs::*field, std::string text,
                        StageInputs base = WorkedExample()) {
  base.*field = std::move(text);
  return base;
}

}  // namespace stagecalc::testing
