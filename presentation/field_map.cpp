// SPDX-License-Identifier: Apache-2.0
#include "presentation/field_map.h"

#include <algorithm>

#include "calc/assessment.h"

namespace stagecalc {

// Result entries hold a null input, so searching for nullptr would match the first of them
// (Text8). Returning early keeps a null input from finding a field.
const FieldMapEntry* FindFieldOfInput(InputText input) {
  if (input == nullptr) return nullptr;
  const auto* entry = std::find_if(kFieldMap.begin(), kFieldMap.end(),
                                   [input](const FieldMapEntry& e) { return e.input == input; });
  return entry == kFieldMap.end() ? nullptr : entry;
}

const FieldMapEntry* FindField(std::string_view textField) {
  const auto* entry = std::ranges::find(kFieldMap, textField, &FieldMapEntry::textField);
  return entry == kFieldMap.end() ? nullptr : entry;
}

// Compares the member pointer against the three results. Any other value, nullptr included,
// returns 0: no assessment bit.
unsigned ResultMaskOf(ResultValue result) {
  if (result == &StageResults::NMin) return kNMin;
  if (result == &StageResults::N) return kN;
  if (result == &StageResults::NFeed) return kNFeed;
  return 0;
}

}  // namespace stagecalc
