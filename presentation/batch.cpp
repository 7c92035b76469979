// SPDX-License-Identifier: Apache-2.0
#include "presentation/batch.h"

#include <algorithm>
#include <array>
#include <charconv>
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

// The result columns that follow the input columns, in the order Write fills them: three numbers,
// the finding id, the finding's text and the error.
constexpr std::array<std::string_view, 6> kResultColumns{
    "n_min", "n", "n_feed", "finding", "finding_text", "error"};

// Line and cell counts are formatted with the batch's fixed conventions, so messages read the same
// whatever the locale.
std::string LineNumber(std::size_t line) {
  return FormatNumber(double(line), kConventions);
}

// Each {name} placeholder in both texts takes the value paired with that name.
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

// Puts ", " between words only, so an empty span gives an empty string and one word comes back as
// itself.
std::string Joined(std::span<const std::string_view> words) {
  std::string text;
  for (const std::string_view word : words) {
    if (!text.empty()) text.append(", ");
    text.append(word);
  }
  return text;
}

// The message lists the row's accepted tokens, so the user sees every valid spelling.
std::string NotAChoiceText(const InputRow& row, std::string_view text) {
  const std::string tokens = Joined(row.choices);
  return Bilingual(
      "{key}：“{text}”不是 {tokens} 之一。", "{key}: \"{text}\" is not one of {tokens}.",
      {{"key", std::string(row.key)}, {"text", std::string(text)}, {"tokens", tokens}});
}

// Every input's key, in kDesignInputs order; header errors list these as the names a column may
// have.
std::string InputKeys() {
  std::vector<std::string_view> keys;
  for (const InputRow& row : kDesignInputs) keys.push_back(row.key);
  return Joined(keys);
}

// Strips spaces and tabs from both ends only. For example, " \tn_min " becomes "n_min", and a text
// of only blanks becomes empty.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One record of the CSV text: its cells and what went wrong reading it.
struct Record {
  // Slots are reused from record to record: Start clears only the first `count`, so the vector
  // never shrinks and each string keeps its capacity.
  std::vector<std::string> cells;  // the first `count` hold this record's cells
  std::size_t count = 0;
  std::size_t line = 0;  // where it starts, from 1
  // Bytes appended to cells so far, with quotes and separators not counted; once past
  // kMaxBatchRowBytes the record is marked overlong.
  std::size_t bytes = 0;
  bool quoted = false;  // any cell was quoted
  bool strayAfterQuote = false;
  bool unterminated = false;
  bool overlong = false;

  // Only the live cells, leaving out slots left over from longer earlier records.
  std::span<const std::string> Cells() const { return {cells.data(), count}; }
  // Nothing at all on its line: not even "" (one empty cell).
  bool Blank() const { return count == 1 && cells[0].empty() && !quoted; }
};

// RFC 4180 records read from chunks of the text, a run of plain characters at a
// time, so that the same rules read the header line and the stream after it. A
// line ends in LF; a CR before it is part of the line end, outside quotes.
class RecordParser {
 public:
  explicit RecordParser(char separator) : separator_(separator) {}

  // Must be called before the first Feed and after each finished record. It opens the first cell,
  // so count is at least 1, which is why an empty line reads as one empty cell.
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

  // Reads from `text` up to the end of the record and drops what it read; true
  // when the record ended there, false when `text` ran out first.
  bool Feed(std::string_view& text) {
    // Lets Finish tell a record that got text apart from one that got none, so text ending in LF
    // adds no empty last record.
    started_ = started_ || !text.empty();
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
      switch (state_) {
        case State::CellStart:
          // Only a quote at the very start of a cell opens a quoted cell; a quote anywhere else is
          // kept as text.
          if (text[i] == '"') {
            record_.quoted = true;
            state_ = State::Quoted;
            ++i;
            continue;
          }
          state_ = State::Unquoted;
          [[fallthrough]];
        case State::Unquoted: {
          // Takes the whole run up to the separator or LF at once, rather than one character at a
          // time.
          std::size_t end = i;
          while (end < size && text[end] != separator_ && text[end] != '\n') ++end;
          Append(text.substr(i, end - i));
          i = end;
          // The chunk ended mid-cell: the state stays Unquoted, so the next chunk goes on with the
          // same cell.
          if (end == size) continue;
          ++i;
          if (text[end] == separator_) {
            EndCell();
            continue;
          }
          // The CR of a CRLF is stripped from the cell; this also works when the CR came at the
          // end of the previous chunk.
          StripCr();
          return EndRecord(text, i);
        }
        case State::Quoted: {
          // find gives npos when no quote follows; min turns that into the chunk's end.
          const std::size_t quote = std::min(text.find('"', i), size);
          const std::string_view run = text.substr(i, quote - i);
          newlines_ += std::size_t(std::ranges::count(run, '\n'));
          Append(run);
          i = quote;
          // With no quote left in this chunk, the state stays Quoted for the next one.
          if (quote < size) {
            state_ = State::ClosingQuote;
            ++i;
          }
          continue;
        }
        case State::ClosingQuote: {
          // Whether the last quote closed the cell or began a doubled quote depends on this
          // character, which may come from the next chunk.
          const char c = text[i++];
          if (c == '"') {  // a doubled quote stands for one
            Append("\"");
            state_ = State::Quoted;
          } else if (c == separator_) {
            EndCell();
          } else if (c == '\n') {
            return EndRecord(text, i);
          } else if (c == '\r') {
            // A CR may begin a CRLF line end, so the decision waits for the next character.
            state_ = State::CrAfterQuote;
          } else {
            Stray();
            --i;  // read again, as unquoted text
          }
          continue;
        }
        // The current character is not consumed: a CR not followed by LF is kept as text, and this
        // character is read again in the Unquoted state.
        case State::CrAfterQuote:
          if (text[i] == '\n') return EndRecord(text, i + 1);
          Append("\r");
          Stray();
          continue;
      }
    }
    // The whole chunk was used up by this record; the caller must fetch more text.
    text = {};
    return false;
  }

  // The text ended: true when a record was under way, which ends here.
  bool Finish() {
    // A record left in ClosingQuote ended properly. In CrAfterQuote, the trailing CR is dropped as
    // a line end.
    if (!started_) return false;
    if (state_ == State::Quoted) record_.unterminated = true;
    // A last line without LF may still end in CR; it is stripped here as Feed strips it before an
    // LF.
    if (state_ == State::Unquoted) StripCr();
    return true;
  }

  const Record& Current() const { return record_; }
  // The line ends read so far, those inside quotes included.
  std::size_t Newlines() const { return newlines_; }

 private:
  enum class State { CellStart, Unquoted, Quoted, ClosingQuote, CrAfterQuote };

  void NewCell() {
    // The vector grows only when every existing slot is in use.
    if (record_.count == record_.cells.size()) record_.cells.emplace_back();
    ++record_.count;
  }
  void Append(std::string_view run) {
    // Bytes are counted even after the limit, so the flag stays set; the cell keeps only the runs
    // appended before the limit was passed.
    record_.bytes += run.size();
    if (record_.bytes > kMaxBatchRowBytes) record_.overlong = true;
    if (!record_.overlong) record_.cells[record_.count - 1].append(run);
  }
  void StripCr() {
    std::string& cell = record_.cells[record_.count - 1];
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
  }
  void EndCell() {
    NewCell();
    state_ = State::CellStart;
  }
  // `read` includes the LF, so `text` is left holding what follows, which belongs to the next
  // record.
  bool EndRecord(std::string_view& text, std::size_t read) {
    ++newlines_;
    text.remove_prefix(read);
    return true;
  }
  // Text after a closing quote: kept as if unquoted, and the record marked.
  void Stray() {
    record_.strayAfterQuote = true;
    state_ = State::Unquoted;
  }

  char separator_;
  State state_ = State::CellStart;
  bool started_ = false;
  // Never reset by Start, so it counts every line end since construction; RunBatch derives each
  // record's line number from this.
  std::size_t newlines_ = 0;
  Record record_;
};

// The text in chunks.
class Source {
 public:
  explicit Source(std::streambuf& in) : in_(in) {}
  // The next chunk; empty at the end.
  std::string_view Next() {
    // Raw bytes come straight from the buffer, without formatting or locale. A zero or negative
    // count gives an empty view, which callers take as the end.
    const auto size = in_.sgetn(buffer_.data(), std::streamsize(buffer_.size()));
    return {buffer_.data(), std::size_t(std::max<std::streamsize>(size, 0))};
  }

 private:
  std::streambuf& in_;
  // Every view from Next points into this buffer and is invalid after the next call.
  std::array<char, 1 << 16> buffer_{};
};

// A text quoted whole, its quotes doubled; empty, as nothing.
void AppendQuoted(std::string& line, std::string_view text) {
  // An empty text writes nothing, not "", so an empty error or finding text leaves its cell empty.
  if (text.empty()) return;
  line.push_back('"');
  // Each quote is copied and then doubled. For example, a"b is written as "a""b".
  for (std::size_t at = 0;;) {
    const std::size_t mark = text.find('"', at);
    if (mark == std::string_view::npos) {
      line.append(text.substr(at));
      break;
    }
    line.append(text.substr(at, mark + 1 - at)).push_back('"');  // a quote doubled
    at = mark + 1;
  }
  line.push_back('"');
}

// A cell as read, quoted where it must be.
void AppendCell(std::string& line, std::string_view cell, char separator) {
  // A cell is quoted only when it holds the separator, a quote, a CR or an LF; otherwise it is
  // echoed unchanged.
  const bool quote = std::ranges::any_of(
      cell, [separator](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; });
  if (quote) {
    AppendQuoted(line, cell);
  } else {
    line.append(cell);
  }
}

// The shortest digits that read back as the value, in C notation.
void AppendNumber(std::string& line, double value) {
  // If to_chars fails, nothing is appended and the cell stays empty.
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error == std::errc()) line.append(buffer, end);
}

struct Header {
  char separator = ',';
  // Follows the header line's own ending, so output lines end the same way.
  std::string_view lineEnd = "\n";
  // Points into kDesignInputs, one per header cell and in header order; the column index maps a
  // row's cell to its input.
  std::vector<const InputRow*> columns;
};

// The header's line, read whole to choose the separator, and its columns.
std::variant<Header, BatchHeaderError> ReadHeader(Source& source, std::string_view& pending) {
  // Collects at most kMaxBatchRowBytes of the first line across chunks and leaves whatever follows
  // its LF in `pending` for the rows.
  std::string text;
  bool ended = false;
  while (!ended) {
    if (pending.empty()) pending = source.Next();
    // The text ended before any LF; what was collected is the whole header.
    if (pending.empty()) break;
    const std::size_t end = std::min(pending.find('\n'), pending.size());
    // Bytes still allowed. Beyond the limit, the rest of the line is consumed but not kept.
    const std::size_t room = kMaxBatchRowBytes - std::min(text.size(), kMaxBatchRowBytes);
    text.append(pending.substr(0, std::min(end, room)));
    ended = end < pending.size();
    // Skips the LF itself so the rows begin right after it.
    pending.remove_prefix(ended ? end + 1 : end);
  }
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A leading byte order mark would otherwise become part of the first column's name.
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  if (text.find_first_not_of(" \t\r") == text.npos) {
    return BatchHeaderError{
        Bilingual("没有表头行：第一行应以设计输入的键命名各列（{keys}）。",
                  "no header line: the first line names the columns by the inputs' keys ({keys}).",
                  {{"keys", InputKeys()}})};
  }
  Header header;
  // CRLF is chosen only when an LF actually ended the line; a header that ends the text keeps LF.
  if (ended && text.ends_with('\r')) header.lineEnd = "\r\n";
  // A tab anywhere in the header line selects tab separation. For example, "n_min\tn,x" splits at
  // the tab only.
  header.separator = text.find('\t') != text.npos ? '\t' : ',';
  RecordParser parser(header.separator);
  parser.Start(1);
  std::string_view line = text;
  // `text` holds no LF, so one Feed reads all of it and Finish closes the record, also stripping a
  // trailing CR.
  parser.Feed(line);
  parser.Finish();
  const Record& record = parser.Current();
  for (std::size_t i = 0; i < record.count; ++i) {
    const std::string_view name = TrimBlanks(record.cells[i]);
    const Values values = {
        {"column", LineNumber(i + 1)}, {"name", std::string(name)}, {"keys", InputKeys()}};
    const InputRow* row = FindInputRow(name);
    // An unclosed quote or stray text after a quote is reported on the first column checked, even
    // when that column's name is a valid key.
    if (row == nullptr || record.unterminated || record.strayAfterQuote) {
      return BatchHeaderError{
          Bilingual("表头第 {column} 列“{name}”不是设计输入的键；可用的键：{keys}。",
                    "column {column} of the header, \"{name}\", is not an input's key; the keys "
                    "are {keys}.",
                    values)};
    }
    // Compares pointers, so a key named twice, even with different surrounding blanks, fails.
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
  // Empty on error rows, which leaves the three number cells empty.
  std::optional<StageResults> results;
  std::string_view finding;  // the first finding's id
  std::string findingText;
  std::string error;
};

// Why a record cannot be read as a design; nullopt when it can.
std::optional<std::string> ReadingError(const Record& record, std::size_t columns) {
  if (record.unterminated) return UnterminatedText(record.line);
  if (record.overlong) return OverlongText(record.line);
  if (record.strayAfterQuote) return StrayAfterQuoteText(record.line);
  if (record.count != columns) return CellCountText(record.line, record.count, columns);
  return std::nullopt;
}

// Call WriteHeader once, then Row for each record in order. Blank records are held back until a
// later non-blank one shows they lie between rows.
class BatchRun {
 public:
  // The defaults are built once and copied for each row.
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
      // Held blanks are consecutive lines starting at firstBlank_. Each becomes an error row with
      // empty input cells.
      ErrorRow({}, firstBlank_ + i, BlankLineText(firstBlank_ + i));
    }
    blanks_ = 0;
    // Even unreadable records echo whatever cells were read.
    if (std::optional<std::string> error = ReadingError(record, header_.columns.size())) {
      ErrorRow(record.Cells(), record.line, std::move(*error));
      return;
    }
    DesignInputs inputs = defaults_;
    for (std::size_t i = 0; i < record.count; ++i) {
      const InputRow& row = *header_.columns[i];
      // Values that are not choices go in as read, untrimmed; any complaint about them comes back
      // from Replace.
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
    // A fresh state for each row, so nothing carries over from one row to the next.
    DesignState state(kConventions);
    const DesignState::Outcome outcome = state.Replace(std::move(inputs));
    if (!outcome.calculated) {
      ErrorRow(record.Cells(), record.line, outcome.error);
      return;
    }
    RowOutcome result;
    result.results = state.LastCalculation()->results;
    if (const Finding* first = FirstFinding(state.Findings())) {
      result.finding = FindingId(first->kind);
      result.findingText =
          FindingText(first->kind, *state.LastCalculation(), kConventions, state.Feed());
    }
    Write(record.Cells(), result);
  }

  BatchSummary Summary() const { return summary_; }

 private:
  // A warning outranks information; within a severity, the earliest finding wins, and other
  // severities are never chosen.
  static const Finding* FirstFinding(const std::vector<Finding>& findings) {
    for (const Severity severity : {Severity::Warning, Severity::Information}) {
      const auto found = std::ranges::find(findings, severity, &Finding::severity);
      if (found != findings.end()) return &*found;
    }
    return nullptr;
  }

  void ErrorRow(std::span<const std::string> cells, std::size_t line, std::string error) {
    ++summary_.failed;
    // Zero means no failure so far; this works because lines count from 1.
    if (summary_.firstFailedLine == 0) summary_.firstFailedLine = line;
    RowOutcome result;
    result.error = std::move(error);
    Write(cells, result);
  }

  // The inputs as read, as many as the header has columns, then the results.
  void Write(std::span<const std::string> cells, const RowOutcome& result) {
    ++summary_.rows;
    line_.clear();
    for (std::size_t i = 0; i < header_.columns.size(); ++i) {
      Cell(i < cells.size() ? std::string_view(cells[i]) : std::string_view());
    }
    for (const ResultValue value : {&StageResults::NMin, &StageResults::N, &StageResults::NFeed}) {
      Separator();
      if (result.results) AppendNumber(line_, (*result.results).*value);
    }
    Separator();
    line_.append(result.finding);
    // Both texts are quoted whenever they are not empty, since they may hold separators or quotes;
    // the finding id is not quoted.
    for (const std::string* text : {&result.findingText, &result.error}) {
      Separator();
      AppendQuoted(line_, *text);
    }
    EndLine();
  }

  void Separator() {
    if (!first_) line_.push_back(header_.separator);
    first_ = false;
  }
  void Cell(std::string_view cell) {
    Separator();
    AppendCell(line_, cell, header_.separator);
  }
  // The finished line goes out in one write, and first_ is reset for the next line.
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

// A bad header returns before anything is written. Otherwise `pending` carries the chunk's rest
// past the header line into the rows, so no bytes are skipped.
std::variant<BatchSummary, BatchHeaderError> RunBatch(std::istream& in, std::ostream& out) {
  Source source(*in.rdbuf());
  std::string_view pending;
  auto header = ReadHeader(source, pending);
  if (auto* error = std::get_if<BatchHeaderError>(&header)) return std::move(*error);
  RecordParser parser(std::get<Header>(header).separator);
  BatchRun run(std::get<Header>(std::move(header)), out);
  run.WriteHeader();
  constexpr std::size_t kFirstRowLine = 2;
  parser.Start(kFirstRowLine);
  while (true) {
    if (pending.empty()) pending = source.Next();
    if (pending.empty()) break;
    // A record may end partway through `pending`; the loop goes on with the rest before fetching
    // more.
    if (parser.Feed(pending)) {
      run.Row(parser.Current());
      parser.Start(kFirstRowLine + parser.Newlines());
    }
  }
  // Reads a last record that has no final LF.
  if (parser.Finish()) run.Row(parser.Current());
  return run.Summary();
}

}  // namespace stagecalc
