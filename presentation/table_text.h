// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

#include "calc/number_text.h"

namespace stagecalc {

enum class TableDigits {
  Fifteen,    // 15 significant digits, as the window shows results
  RoundTrip,  // the shortest text that reads back as exactly the value
};

// A number in a table the program copies (tab-separated, for a spreadsheet in
// the user's locale): ASCII digits, which every spreadsheet reads, with the
// decimal separator the locale writes them with ("," under de_DE; "." under
// ar_EG, whose own digits a spreadsheet would take for text). Typed into the
// window, a RoundTrip number gives exactly the value.
std::string FormatTableNumber(double value, const NumberConventions& conventions,
                              TableDigits digits = TableDigits::Fifteen);

}  // namespace stagecalc
