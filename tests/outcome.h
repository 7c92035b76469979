// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <variant>

#include "calc/calc_error.h"

namespace stagecalc::testing {

// A conversion or calculation either gives a value or fails with a kind.
using Outcome = std::variant<double, CalcErrorKind>;

inline std::ostream& operator<<(std::ostream& out, CalcErrorKind kind) {
  return out << CalcError(kind).what();
}

// Runs `call` and returns what it gave or the kind it threw.
inline Outcome OutcomeOf(const std::function<double()>& call) {
  try {
    return call();
  } catch (const CalcError& error) {
    return error.Kind();
  }
}

// Doubles compare bit for bit, so that -0 differs from 0 and the last bit counts.
inline bool SameOutcome(const Outcome& a, const Outcome& b) {
  if (a.index() != b.index()) return false;
  if (const double* x = std::get_if<double>(&a)) {
    return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b));
  }
  return a == b;
}

inline std::string Describe(const Outcome& outcome) {
  if (const double* x = std::get_if<double>(&outcome)) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g (%a)", *x, *x);
    return buffer;
  }
  return CalcError(std::get<CalcErrorKind>(outcome)).what();
}

}  // namespace stagecalc::testing
