// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stagecalc {

// Texts with {name} marks for numbers and words filled in at run time.
using Values = std::vector<std::pair<std::string_view, std::string>>;

// The pattern with each {name} replaced by its value.
std::string Fill(std::string_view pattern, const Values& values);

// Chinese first, then English in parentheses on a line of its own.
std::string Bilingual(std::string_view chinese, std::string_view english, const Values& values);

}  // namespace stagecalc
