// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <variant>

namespace stagecalc {

// `stagecalc --batch`: designs one per row of a CSV text, their results one per
// row out, for scripts and spreadsheets.
//
// In: a header row naming the columns by the keys of kDesignInputs (blanks
// around a name ignored; a UTF-8 byte-order mark before it too), then one row per
// design. The separator is a tab if the header holds one, else a comma. Cells
// may be quoted as RFC 4180 has it ("a ""b"", c" holds a "b", c; a quoted cell
// may hold line breaks); lines end in LF or CR LF. Numbers are in C notation
// ("0.44", "1E-05"). An input without a column keeps a new design's text (αw
// and αf are empty there, so a batch gives them); an empty cell is an empty
// text, except for a choice, where it keeps the default.
//
// Out: the same separator and line ending; a header, then one row for every row
// read: the input cells as read, then n_min, n, n_feed (round-trip digits),
// finding (the id of the first finding, warnings first), finding_text and error
// (why the row was not calculated, or could not be read). No row stops the
// others and none is dropped: a row with too few or too many cells, a stray
// character after a closing quote, a quote never closed (it runs to the end of
// the text, so it is the last row) or a row over 1 MiB is an error row; so is a
// blank line between rows. Blank lines after the last row are the text's end
// and give no row. Memory stays bounded whatever the number of rows.
struct BatchSummary {
  std::size_t rows = 0;             // data rows written
  std::size_t failed = 0;           // of them, rows with an error
  std::size_t firstFailedLine = 0;  // where the first of them starts, from 1; 0 for none
};
// The header cannot be used (no header, a column that is no input's key, a
// column named twice): nothing is written. The message names the column.
struct BatchHeaderError {
  std::string message;
};

std::variant<BatchSummary, BatchHeaderError> RunBatch(std::istream& in, std::ostream& out);

// The longest row a batch reads, in bytes.
inline constexpr std::size_t kMaxBatchRowBytes = std::size_t(1) << 20;

}  // namespace stagecalc
