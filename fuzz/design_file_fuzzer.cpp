// SPDX-License-Identifier: Apache-2.0
// The design file from arbitrary bytes, opened under a full-stop, a comma and
// an Arabic-digit locale. Whatever a locale opens must save and open again
// there as the very same inputs, and each number the file gives a value must
// read, as the field shows it, as that very double. Besides what the
// sanitizers catch, it aborts where that fails, a saved file is refused or is
// not valid JSON, or a refusal carries an empty message or a line beyond the
// file's.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "calc/calc_error.h"
#include "calc/number_text.h"
#include "presentation/design_file.h"
#include "presentation/design_inputs.h"
#include "presentation/json.h"

namespace {

using stagecalc::DesignFileError;
using stagecalc::DesignInputs;
using stagecalc::NumberConventions;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what,
               static_cast<int>(std::min<std::size_t>(detail.size(), 2000)), detail.data());
  std::abort();
}

// Every number's field reads as the double of its saved value, bit for bit.
void CheckValues(std::string_view bytes, const DesignInputs& inputs,
                 const NumberConventions& conventions) {
  const auto parsed = stagecalc::json::Parse(bytes);
  const auto* saved = std::get<stagecalc::json::Value>(parsed).Find("inputs");
  for (const auto& [key, row] : *saved->AsObject()) {
    const stagecalc::json::Value* value = row.Find("value");
    if (value == nullptr || value->AsNumber() == nullptr) continue;
    const double expected = *stagecalc::json::ToDouble(*value->AsNumber());
    const std::string& text = inputs.Text(stagecalc::FindInputRow(key)->input);
    double read = 0;
    try {
      read = stagecalc::ParseNumber(text, conventions);
    } catch (const stagecalc::CalcError&) {
      Fail("a number's field does not read as a number", text);
    }
    if (std::bit_cast<std::uint64_t>(read) != std::bit_cast<std::uint64_t>(expected)) {
      Fail("a number's field reads as another value", text);
    }
  }
}

void Check(std::string_view bytes, const NumberConventions& conventions) {
  const auto opened = stagecalc::ReadDesignFile(bytes, conventions);
  if (const auto* error = std::get_if<DesignFileError>(&opened)) {
    const std::size_t lines = static_cast<std::size_t>(std::ranges::count(bytes, '\n')) + 1;
    if (error->message.empty()) Fail("a refusal without a message", bytes);
    if (error->line > lines) Fail("a refusal beyond the last line", error->message);
    return;
  }
  const DesignInputs& inputs = std::get<DesignInputs>(opened);
  CheckValues(bytes, inputs, conventions);
  const std::string saved = stagecalc::WriteDesignFile(inputs, conventions, "1.0.0", nullptr);
  if (!std::holds_alternative<stagecalc::json::Value>(stagecalc::json::Parse(saved))) {
    Fail("saved a file that is not JSON", saved);
  }
  const auto reopened = stagecalc::ReadDesignFile(saved, conventions);
  if (const auto* error = std::get_if<DesignFileError>(&reopened)) {
    Fail("refused the file it saved", error->message + "\n" + saved);
  }
  if (std::get<DesignInputs>(reopened) != inputs) Fail("opened other inputs than it saved", saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const NumberConventions kFullStop(".");
  static const NumberConventions kComma = [] {
    NumberConventions c(",");
    c.groupSeparator = ".";
    return c;
  }();
  static const NumberConventions kArabic("\u066B", U'\u0660', "\u061C-");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const NumberConventions* conventions : {&kFullStop, &kComma, &kArabic}) {
    Check(bytes, *conventions);
  }
  return 0;
}
