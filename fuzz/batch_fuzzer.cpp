// SPDX-License-Identifier: Apache-2.0
// `stagecalc --batch` on arbitrary bytes as its CSV text. Besides what the
// sanitizers catch, it aborts where a header it accepted gives an output whose
// records (the header and one per row) are not as many as it says it wrote,
// where a record has other than the header's cells, or where the same text
// handed out a few bytes at a time reads otherwise than whole.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "presentation/batch.h"
#include "tests/trickle_buffer.h"

namespace {

using stagecalc::testing::TrickleBuffer;

// The cells of each record of RFC 4180 text, counted plainly.
std::vector<std::size_t> CellsPerRecord(std::string_view csv, char separator) {
  std::vector<std::size_t> cells;
  std::size_t current = 1;
  bool quoted = false;
  for (const char c : csv) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == separator) ++current;
    if (c == '\n') {
      cells.push_back(current);
      current = 1;
    }
  }
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::istringstream whole{std::string(text)};
  std::ostringstream out;
  const auto result = stagecalc::RunBatch(whole, out);
  const auto* summary = std::get_if<stagecalc::BatchSummary>(&result);
  if (summary == nullptr) {
    if (!out.str().empty()) std::abort();  // a refused header writes nothing
    return 0;
  }
  const std::string written = out.str();
  const std::string_view header(written.data(), written.find('\n'));
  const char separator = header.find('\t') != std::string_view::npos ? '\t' : ',';
  const std::vector<std::size_t> cells = CellsPerRecord(written, separator);
  if (cells.size() != summary->rows + 1) std::abort();
  if (std::ranges::any_of(cells, [&](std::size_t n) { return n != cells.front(); })) std::abort();

  TrickleBuffer trickle(std::string(text), 1 + size % 7);
  std::istream trickled(&trickle);
  std::ostringstream again;
  stagecalc::RunBatch(trickled, again);
  if (again.str() != written) std::abort();
  return 0;
}
