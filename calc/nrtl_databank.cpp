// SPDX-License-Identifier: Apache-2.0
#include "calc/nrtl_databank.h"

namespace stagecalc {

// Finds the first table row naming the pair in either order and returns it with the light compound
// as component 1, dividing the row's energy terms by kNrtlGasConstant into b12 and b21 with a12
// and a21 zero; nullopt when no row matches.
std::optional<NrtlDatabankEntry> FindNrtlParameters(std::string_view lightCas,
                                                    std::string_view heavyCas) {
  // A pair of one compound with itself is refused before the table is searched.
  if (lightCas == heavyCas) return std::nullopt;
  for (const NrtlTableRow& row : NrtlTable()) {
    const bool asListed = row.cas1 == lightCas && row.cas2 == heavyCas;
    const bool swapped = row.cas1 == heavyCas && row.cas2 == lightCas;
    // Only the first matching row counts, since the loop returns on it.
    if (!asListed && !swapped) continue;
    // Component 1 of the result is the light compound: the row's 2 when swapped.
    const double b12 = (asListed ? row.a12 : row.a21) / kNrtlGasConstant;
    const double b21 = (asListed ? row.a21 : row.a12) / kNrtlGasConstant;
    return NrtlDatabankEntry{
        .parameters = {.a12 = 0, .a21 = 0, .b12 = b12, .b21 = b21, .alpha = row.alpha},
        .source = row.source};
  }
  return std::nullopt;
}

}  // namespace stagecalc
