// SPDX-License-Identifier: Apache-2.0
#include "presentation/table_text.h"

namespace stagecalc {

std::string FormatTableNumber(double value, const NumberConventions& conventions,
                              TableDigits digits) {
  // Only the digits become ASCII; the locale's decimal separator stays, so a spreadsheet in that
  // locale reads each cell as a number.
  const NumberConventions ascii = conventions.LatinDigits();
  return digits == TableDigits::RoundTrip ? FormatRoundTrip(value, ascii)
                                          : FormatNumber(value, ascii);
}

}  // namespace stagecalc
