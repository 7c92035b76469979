// SPDX-License-Identifier: Apache-2.0
#include "presentation/text_pattern.h"

#include <algorithm>

namespace stagecalc {
namespace {

// The pattern appended to `text` in one pass, each {name} that `values` holds
// replaced by its value; any other brace kept as written. A value is not read
// again for marks.
void AppendFilled(std::string& text, std::string_view pattern, const Values& values) {
  std::size_t at = 0;
  while (at < pattern.size()) {
    // The next "}" and the "{" nearest before it: the mark, if any, ends there.
    const std::size_t close = pattern.find('}', at);
    if (close == std::string_view::npos) break;
    const std::size_t open = pattern.rfind('{', close);
    if (open == std::string_view::npos || open < at) {
      text.append(pattern.substr(at, close + 1 - at));
      at = close + 1;
      continue;
    }
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    const auto value = std::ranges::find(values, name, [](const auto& v) { return v.first; });
    text.append(pattern.substr(at, open - at));
    if (value == values.end()) {
      text.append(pattern.substr(open, close + 1 - open));
    } else {
      text.append(value->second);
    }
    at = close + 1;
  }
  text.append(pattern.substr(std::min(at, pattern.size())));
}

}  // namespace

std::string Fill(std::string_view pattern, const Values& values) {
  std::string text;
  text.reserve(pattern.size() + 32);
  AppendFilled(text, pattern, values);
  return text;
}

std::string Bilingual(std::string_view chinese, std::string_view english, const Values& values) {
  std::string text;
  text.reserve(chinese.size() + english.size() + 64);
  AppendFilled(text, chinese, values);
  text.append("\n(");
  AppendFilled(text, english, values);
  text.push_back(')');
  return text;
}

}  // namespace stagecalc
