// SPDX-License-Identifier: Apache-2.0
#include "presentation/text_pattern.h"

namespace stagecalc {

std::string Fill(std::string_view pattern, const Values& values) {
  std::string text(pattern);
  for (const auto& [name, value] : values) {
    // Appended rather than "{" + name + "}", which g++ 12 -O3 wrongly flags (-Wrestrict).
    std::string mark = "{";
    mark.append(name).push_back('}');
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

std::string Bilingual(std::string_view chinese, std::string_view english, const Values& values) {
  return Fill(chinese, values) + "\n(" + Fill(english, values) + ")";
}

}  // namespace stagecalc
