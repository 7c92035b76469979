// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "calc/number_text.h"
#include "presentation/design_inputs.h"
#include "presentation/json.h"

namespace stagecalc {

// A design saved to disk: UTF-8 JSON holding every row of kDesignInputs by its
// key, and the results for readers that are not this program.
//   {"format": "stagecalc-design", "version": 1,
//    "program": {"name": "stagecalc", "version": "1.0.0"},
//    "inputs": {
//      "alpha_d": {"text": "2,46", "value": 2.46},  a Number: the text as typed, and
//      "q": {"text": ""},                           its value in C notation when it reads
//                                                   as one in the row's range
//      "equilibrium": "along_column",               a Choice: its token
//      "light": {"text": "benzene", "cas": "71-43-2"},  a Compound: the text, and the
//                                                   CAS number when it names one
//      "measured_table": "x y\n0.1 0.2"},           a Text: as typed
//    "results": ...}                                any JSON; never read back
// The value, not the text, carries a number across locales: a design saved
// with "2,46" opens as "2.46" under a full-stop locale, the same double.
inline constexpr std::string_view kDesignFileFormat = "stagecalc-design";
inline constexpr int kDesignFileVersion = 1;
inline constexpr std::size_t kMaxDesignFileBytes = 1 << 20;  // refused above, unread
inline constexpr std::string_view kDesignFileSuffix = "stagecalc";
// The number fields accept no longer text (counted as Qt counts, in UTF-16
// units): a file holds none either.
inline constexpr std::size_t kMaxNumberTextLength = 10000;

// Why a file was refused: the input or member it concerns (empty for the file
// as a whole), the line it stands on (0 when none), and the message (UTF-8,
// Chinese first, then English in parentheses), naming both.
struct DesignFileError {
  std::string key;
  std::size_t line = 0;
  std::string message;
};

// The design file of these inputs; numbers are read under the conventions of
// the locale they were typed in. Ends in a line break.
std::string WriteDesignFile(const DesignInputs& inputs, const NumberConventions& saving,
                            std::string_view programVersion, json::Value results);

// The inputs a design file holds, as the fields show them under the opening
// locale's conventions: a number whose saved text reads there as its value
// keeps the text, any other is written anew from its value; an input the file
// lacks is the new design's. Never throws.
std::variant<DesignInputs, DesignFileError> ReadDesignFile(std::string_view bytes,
                                                           const NumberConventions& opening);

}  // namespace stagecalc
