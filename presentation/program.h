// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string_view>

namespace stagecalc {

inline constexpr std::string_view kProgramName = "stagecalc";
// The project's version, as CMake's project() states it.
inline constexpr std::string_view kProgramVersion = STAGECALC_VERSION;

}  // namespace stagecalc
