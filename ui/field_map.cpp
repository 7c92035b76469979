/*
 * Finds, by linear search, the field-map entry whose input member is the given one; a null input,
 * or one no entry holds, yields null.
 */
#include "ui/field_map.h"

#include <algorithm>

namespace stagecalc {

const FieldMapEntry* FindFieldOfInput(InputText input) {
  if (input == nullptr) return nullptr;
  const auto* entry = std::find_if(kFieldMap.begin(), kFieldMap.end(),
                                   [input](const FieldMapEntry& e) { return e.input == input; });
  return entry == kFieldMap.end() ? nullptr : entry;
}

}  // namespace stagecalc
