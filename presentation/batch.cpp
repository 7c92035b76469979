// SPDX-License-Identifier: Apache-2.0
#include "presentation/batch.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "calc/assessment.h"
#include "calc/number_text.h"
#include "presentation/design_inputs.h"
#include "presentation/design_notes.h"
#include "presentation/design_state.h"
#include "presentation/text_pattern.h"

namespace stagecalc {
namespace {

// A batch reads and writes C notation, whatever the user's locale.
const NumberConventions kConventions{"."};

constexpr std::array<std::string_view, 6> kResultColumns{
    "n_min", "n", "n_feed", "finding", "finding_text", "error"};

std::string LineNumber(std::size_t line) {
  return FormatNumber(double(line), kConventions);
}

std::string CellCountText(std::size_t line, std::size_t cells, std::size_t columns) {
  return Bilingual(
      "第 {line} 行有 {cells} 个单元格，而表头有 {columns} 列。",
      "line {line} has {cells} cells; the header has {columns} columns.",
      {{"line", LineNumber(line)}, {"cells", LineNumber(cells)}, {"columns", LineNumber(columns)}});
}

std::string BlankLineText(std::size_t line) {
  return Bilingual("第 {line} 行是空行。", "line {line} is blank.", {{"line", LineNumber(line)}});
}

std::string OverlongText(std::size_t line) {
  return Bilingual("第 {line} 行超过 1 MiB，未读取。",
                   "line {line} is over 1 MiB and was not read.", {{"line", LineNumber(line)}});
}

std::string StrayAfterQuoteText(std::size_t line) {
  return Bilingual(
      "第 {line} 行：闭合引号之后应是分隔符或行尾。",
      "line {line}: a closing quote must be followed by the separator or the end of the line.",
      {{"line", LineNumber(line)}});
}

std::string UnterminatedText(std::size_t line) {
  return Bilingual("第 {line} 行的引号直到文本末尾都未闭合。",
                   "the quote opened on line {line} is not closed before the end of the text.",
                   {{"line", LineNumber(line)}});
}

std::string Joined(std::span<const std::string_view> words) {
  std::string text;
  for (const std::string_view word : words) {
    if (!text.empty()) text.append(", ");
    text.append(word);
  }
  return text;
}

std::string NotAChoiceText(const InputRow& row, std::string_view text) {
  const std::string tokens = Joined(row.choices);
  return Bilingual(
      "{key}：“{text}”不是 {tokens} 之一。", "{key}: \"{text}\" is not one of {tokens}.",
      {{"key", std::string(row.key)}, {"text", std::string(text)}, {"tokens", tokens}});
}

std::string InputKeys() {
  std::vector<std::string_view> keys;
  for (const InputRow& row : kDesignInputs) keys.push_back(row.key);
  return Joined(keys);
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One record of the CSV text: its cells and what went wrong reading it.
struct Record {
  std::vector<std::string> cells;  // the first `count` hold this record's cells
  std::size_t count = 0;
  std::size_t line = 0;  // where it starts, from 1
  std::size_t bytes = 0;
  bool quoted = false;  // any cell was quoted
  bool strayAfterQuote = false;
  bool unterminated = false;
  bool overlong = false;

  std::span<const std::string> Cells() const { return {cells.data(), count}; }
  // Nothing at all on its line: not even "" (one empty cell).
  bool Blank() const { return count == 1 && cells[0].empty() && !quoted; }
};

// RFC 4180 records taken one character at a time, so that the same rules read
// the header line and the stream after it. A line ends in LF; a CR before it is
// part of the line end, outside quotes.
class RecordParser {
 public:
  explicit RecordParser(char separator) : separator_(separator) {}

  void Start(std::size_t line) {
    for (std::size_t i = 0; i < record_.count; ++i) record_.cells[i].clear();
    record_.count = 0;
    record_.line = line;
    record_.bytes = 0;
    record_.quoted = record_.strayAfterQuote = record_.unterminated = record_.overlong = false;
    state_ = State::CellStart;
    started_ = false;
    NewCell();
  }

  // True when `c` ends the record.
  bool Take(char c) {
    started_ = true;
    if (++record_.bytes > kMaxBatchRowBytes) record_.overlong = true;
    switch (state_) {
      case State::CellStart:
        if (c == '"') {
          record_.quoted = true;
          state_ = State::Quoted;
          return false;
        }
        state_ = State::Unquoted;
        [[fallthrough]];
      case State::Unquoted:
        if (c == separator_) return EndCell();
        if (c == '\n') return EndLine();
        Append(c);
        return false;
      case State::Quoted:
        if (c == '"') {
          state_ = State::ClosingQuote;
        } else {
          Append(c);
        }
        return false;
      case State::ClosingQuote:
        if (c == '"') {  // a doubled quote stands for one
          Append(c);
          state_ = State::Quoted;
          return false;
        }
        if (c == separator_) return EndCell();
        if (c == '\n') return true;
        if (c == '\r') {
          state_ = State::CrAfterQuote;
          return false;
        }
        break;
      case State::CrAfterQuote:
        if (c == '\n') return true;
        Append('\r');
        break;
    }
    // Text after a closing quote: kept, and the record marked.
    record_.strayAfterQuote = true;
    Append(c);
    state_ = State::Unquoted;
    return false;
  }

  // The text ended: true when a record was under way, which ends here.
  bool Finish() {
    if (!started_) return false;
    if (state_ == State::Quoted) record_.unterminated = true;
    if (state_ == State::Unquoted) StripCr();
    return true;
  }

  const Record& Current() const { return record_; }

 private:
  enum class State { CellStart, Unquoted, Quoted, ClosingQuote, CrAfterQuote };

  void NewCell() {
    if (record_.count == record_.cells.size()) record_.cells.emplace_back();
    ++record_.count;
  }
  void Append(char c) {
    if (!record_.overlong) record_.cells[record_.count - 1].push_back(c);
  }
  void StripCr() {
    std::string& cell = record_.cells[record_.count - 1];
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
  }
  bool EndCell() {
    NewCell();
    state_ = State::CellStart;
    return false;
  }
  bool EndLine() {
    StripCr();
    return true;
  }

  char separator_;
  State state_ = State::CellStart;
  bool started_ = false;
  Record record_;
};

// The text in chunks, so that a character costs a pointer increment.
class Source {
 public:
  explicit Source(std::streambuf& in) : in_(in) {}
  std::optional<char> Next() {
    if (at_ == size_) {
      size_ = static_cast<std::size_t>(in_.sgetn(buffer_.data(), std::streamsize(buffer_.size())));
      at_ = 0;
      if (size_ == 0) return std::nullopt;
    }
    return buffer_[at_++];
  }

 private:
  std::streambuf& in_;
  std::array<char, 1 << 16> buffer_{};
  std::size_t at_ = 0, size_ = 0;
};

void AppendCell(std::string& line, std::string_view cell, char separator) {
  const bool quote = cell.find_first_of(std::string{separator, '"', '\r', '\n'}) != cell.npos;
  if (!quote) {
    line.append(cell);
    return;
  }
  line.push_back('"');
  for (const char c : cell) {
    if (c == '"') line.push_back('"');
    line.push_back(c);
  }
  line.push_back('"');
}

struct Header {
  char separator = ',';
  std::string_view lineEnd = "\n";
  std::vector<const InputRow*> columns;
};

// The header's line, read whole to choose the separator, and its columns.
std::variant<Header, BatchHeaderError> ReadHeader(Source& source) {
  std::string text;
  bool ended = false;
  while (const std::optional<char> c = source.Next()) {
    if (*c == '\n') {
      ended = true;
      break;
    }
    if (text.size() < kMaxBatchRowBytes) text.push_back(*c);
  }
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  if (text.find_first_not_of(" \t\r") == text.npos) {
    return BatchHeaderError{
        Bilingual("没有表头行：第一行应以设计输入的键命名各列（{keys}）。",
                  "no header line: the first line names the columns by the inputs' keys ({keys}).",
                  {{"keys", InputKeys()}})};
  }
  Header header;
  if (ended && text.ends_with('\r')) header.lineEnd = "\r\n";
  header.separator = text.find('\t') != text.npos ? '\t' : ',';
  RecordParser parser(header.separator);
  parser.Start(1);
  for (const char c : text) parser.Take(c);
  parser.Finish();
  const Record& record = parser.Current();
  for (std::size_t i = 0; i < record.count; ++i) {
    const std::string_view name = TrimBlanks(record.cells[i]);
    const Values values = {
        {"column", LineNumber(i + 1)}, {"name", std::string(name)}, {"keys", InputKeys()}};
    const InputRow* row = FindInputRow(name);
    if (row == nullptr || record.unterminated || record.strayAfterQuote) {
      return BatchHeaderError{
          Bilingual("表头第 {column} 列“{name}”不是设计输入的键；可用的键：{keys}。",
                    "column {column} of the header, \"{name}\", is not an input's key; the keys "
                    "are {keys}.",
                    values)};
    }
    if (std::ranges::find(header.columns, row) != header.columns.end()) {
      return BatchHeaderError{Bilingual("表头第 {column} 列“{name}”重复出现。",
                                        "column {column} of the header, \"{name}\", appears twice.",
                                        values)};
    }
    header.columns.push_back(row);
  }
  return header;
}

// What a row gives: its results, or why there are none.
struct RowOutcome {
  std::array<std::string, kResultColumns.size()> cells;  // as kResultColumns
};

// Why a record cannot be read as a design; nullopt when it can.
std::optional<std::string> ReadingError(const Record& record, std::size_t columns) {
  if (record.unterminated) return UnterminatedText(record.line);
  if (record.overlong) return OverlongText(record.line);
  if (record.strayAfterQuote) return StrayAfterQuoteText(record.line);
  if (record.count != columns) return CellCountText(record.line, record.count, columns);
  return std::nullopt;
}

class BatchRun {
 public:
  BatchRun(Header header, std::ostream& out)
      : header_(std::move(header)), out_(out), defaults_(DesignInputs::Defaults(kConventions)) {}

  void WriteHeader() {
    line_.clear();
    for (const InputRow* column : header_.columns) Cell(column->key);
    for (const std::string_view name : kResultColumns) Cell(name);
    EndLine();
  }

  void Row(const Record& record) {
    if (record.Blank()) {
      if (blanks_ == 0) firstBlank_ = record.line;
      ++blanks_;
      return;
    }
    // Blank lines between rows are rows; only those at the end are not.
    for (std::size_t i = 0; i < blanks_; ++i) {
      ErrorRow({}, firstBlank_ + i, BlankLineText(firstBlank_ + i));
    }
    blanks_ = 0;
    if (std::optional<std::string> error = ReadingError(record, header_.columns.size())) {
      ErrorRow(record.Cells(), record.line, std::move(*error));
      return;
    }
    DesignInputs inputs = defaults_;
    for (std::size_t i = 0; i < record.count; ++i) {
      const InputRow& row = *header_.columns[i];
      if (row.kind != InputKind::Choice) {
        inputs.Set(row.input, record.cells[i]);
        continue;
      }
      const std::string_view token = TrimBlanks(record.cells[i]);
      if (token.empty()) continue;  // a choice is never empty: the default holds
      if (!ChoiceIndex(row.input, token)) {
        ErrorRow(record.Cells(), record.line, NotAChoiceText(row, token));
        return;
      }
      inputs.Set(row.input, std::string(token));
    }
    DesignState state(kConventions);
    const DesignState::Outcome outcome = state.Replace(std::move(inputs));
    if (!outcome.calculated) {
      ErrorRow(record.Cells(), record.line, outcome.error);
      return;
    }
    RowOutcome result;
    const StageResults& r = state.LastCalculation()->results;
    result.cells[0] = FormatRoundTrip(r.NMin, kConventions);
    result.cells[1] = FormatRoundTrip(r.N, kConventions);
    result.cells[2] = FormatRoundTrip(r.NFeed, kConventions);
    if (const Finding* first = FirstFinding(state.Findings())) {
      result.cells[3] = FindingId(first->kind);
      result.cells[4] =
          FindingText(first->kind, *state.LastCalculation(), kConventions, state.Feed());
    }
    Write(record.Cells(), result);
  }

  BatchSummary Summary() const { return summary_; }

 private:
  static const Finding* FirstFinding(const std::vector<Finding>& findings) {
    for (const Severity severity : {Severity::Warning, Severity::Information}) {
      const auto found = std::ranges::find(findings, severity, &Finding::severity);
      if (found != findings.end()) return &*found;
    }
    return nullptr;
  }

  void ErrorRow(std::span<const std::string> cells, std::size_t line, std::string error) {
    ++summary_.failed;
    if (summary_.firstFailedLine == 0) summary_.firstFailedLine = line;
    RowOutcome result;
    result.cells.back() = std::move(error);
    Write(cells, result);
  }

  // The inputs as read, as many as the header has columns, then the results.
  void Write(std::span<const std::string> cells, const RowOutcome& result) {
    ++summary_.rows;
    line_.clear();
    for (std::size_t i = 0; i < header_.columns.size(); ++i) {
      Cell(i < cells.size() ? std::string_view(cells[i]) : std::string_view());
    }
    for (const std::string& cell : result.cells) Cell(cell);
    EndLine();
  }

  void Cell(std::string_view cell) {
    if (!first_) line_.push_back(header_.separator);
    first_ = false;
    AppendCell(line_, cell, header_.separator);
  }
  void EndLine() {
    line_.append(header_.lineEnd);
    out_.write(line_.data(), std::streamsize(line_.size()));
    first_ = true;
  }

  Header header_;
  std::ostream& out_;
  DesignInputs defaults_;
  std::string line_;
  bool first_ = true;
  std::size_t blanks_ = 0, firstBlank_ = 0;
  BatchSummary summary_;
};

}  // namespace

std::variant<BatchSummary, BatchHeaderError> RunBatch(std::istream& in, std::ostream& out) {
  Source source(*in.rdbuf());
  auto header = ReadHeader(source);
  if (auto* error = std::get_if<BatchHeaderError>(&header)) return std::move(*error);
  RecordParser parser(std::get<Header>(header).separator);
  BatchRun run(std::get<Header>(std::move(header)), out);
  run.WriteHeader();
  std::size_t line = 2;
  parser.Start(line);
  while (const std::optional<char> c = source.Next()) {
    if (*c == '\n') ++line;
    if (parser.Take(*c)) {
      run.Row(parser.Current());
      parser.Start(line);
    }
  }
  if (parser.Finish()) run.Row(parser.Current());
  return run.Summary();
}

}  // namespace stagecalc
