// SPDX-License-Identifier: Apache-2.0
#include "presentation/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "presentation/design_notes.h"
#include "presentation/design_state.h"
#include "tests/trickle_buffer.h"

namespace stagecalc {
namespace {

using Row = std::vector<std::string>;

// RFC 4180 read back plainly, a character at a time, to check what was written:
// shares nothing with the batch's reader.
std::vector<Row> ReadCsv(std::string_view text, char separator, std::string_view lineEnd) {
  // Starts with one row of one empty cell; a separator opens a cell and a line end opens a row, so
  // text ending in a line end leaves a lone empty cell, which is checked and dropped below.
  std::vector<Row> rows(1, Row(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote is one literal quote; the bound check keeps the lookahead
      // within the text.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rows.back().back().push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        rows.back().back().push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      rows.back().emplace_back();
    } else if (text.substr(i).starts_with(lineEnd)) {
      // One less than the line end's length, because the loop's ++i steps past its last character.
      i += lineEnd.size() - 1;
      rows.emplace_back(1);
    } else {
      rows.back().back().push_back(c);
    }
  }
  // A quote still open at the end means the writer left a cell unclosed.
  EXPECT_FALSE(quoted);
  // Fails when the output's last line has no line end.
  EXPECT_EQ(rows.back(), Row(1)) << "the last line is ended";
  rows.pop_back();
  return rows;
}

struct Batch {
  std::variant<BatchSummary, BatchHeaderError> outcome;
  std::string out;
};

using testing::TrickleBuffer;

// Step 0 reads the text in one piece; any other step feeds it through the TrickleBuffer, so the
// same batch can be read in small pieces and compared.
Batch RunOn(const std::string& text, std::size_t step = 0) {
  TrickleBuffer trickle(text, step);
  std::istringstream whole(text);
  std::istream trickled(&trickle);
  std::ostringstream out;
  Batch batch{RunBatch(step > 0 ? trickled : whole, out), {}};
  batch.out = out.str();
  return batch;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// N of the defaults with some inputs changed, as the window would compute it.
double NOf(std::vector<std::pair<Input, std::string>> changes) {
  DesignInputs inputs = DesignInputs::Defaults(".");
  for (auto& [input, text] : changes) inputs.Set(input, std::move(text));
  DesignState state(".");
  EXPECT_TRUE(state.Replace(inputs).calculated);
  return state.LastCalculation()->results.N;
}

// The cell of `row` under the header's column `name`.
const std::string& Cell(const std::vector<Row>& rows, std::size_t row, std::string_view name) {
  // A name missing from the header leaves the index at the header's width, so at() throws instead
  // of reading past the row.
  const auto column = std::ranges::find(rows.front(), name);
  EXPECT_NE(column, rows.front().end()) << name;
  return rows.at(row).at(std::size_t(column - rows.front().begin()));
}

double Read(const std::string& text) {
  double value = 0;
  // from_chars ignores the locale and must take in the whole cell, so a comma decimal or trailing
  // text fails the check.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// One batch and what each of its rows says: the error's words ("" for none) and
// the first input cell as echoed.
struct RowExpectation {
  std::string_view error;
  std::string firstCell;
};
struct BatchCase {
  std::string_view name;
  std::string text;
  std::vector<RowExpectation> rows;
  char separator = ',';
  std::string_view lineEnd = "\n";
};

// The separator and line end the output is read with must be the input's, as the tab and CR LF
// case shows; line numbers in errors count physical lines, so a quoted line break moves every
// later number on by one.
TEST(BatchTest, EveryRowReadIsWrittenWithItsResultOrItsError) {
  // αw and αf are empty in a new design: every batch here gives them.
  const BatchCase cases[] = {
      {"good rows",
       "x_f,r_ratio,alpha_w,alpha_f\n0.3,1.5,2.2,2.3\n0.5,2,2.46,2.46\n",
       {{"", "0.3"}, {"", "0.5"}}},
      {"no line end at the end",
       "x_f,alpha_w,alpha_f\n0.3,2.4,2.4\n0.5,2.4,2.4",
       {{"", "0.3"}, {"", "0.5"}}},
      {"tabs and CR LF",
       "x_f\tr_ratio\talpha_w\talpha_f\r\n0.3\t1.5\t2.4\t2.4\r\n0.5\t2\t2.4\t2.4\r\n",
       {{"", "0.3"}, {"", "0.5"}},
       '\t',
       "\r\n"},
      {"a byte-order mark and blanks around the names",
       "\xEF\xBB\xBF x_f , alpha_w,alpha_f\n0.3,2.4,2.4\n",
       {{"", "0.3"}}},
      {"an empty αw", "x_f,alpha_f\n0.3,2.4\n", {{"αw is empty", "0.3"}}},
      {"a number that is not one",
       "x_f,alpha_w,alpha_f\nabc,2.4,2.4\n0.5,2.4,2.4\n",
       {{"xf", "abc"}, {"", "0.5"}}},
      {"a comma decimal, quoted", "x_f,alpha_w,alpha_f\n\"0,44\",2.4,2.4\n", {{"0.44", "0,44"}}},
      {"too few and too many cells",
       "x_f,alpha_w,alpha_f\n0.3,2.4\n0.3,2.4,2.4,7\n0.5,2.4,2.4\n",
       {{"line 2 has 2 cells; the header has 3 columns", "0.3"},
        {"line 3 has 4 cells", "0.3"},
        {"", "0.5"}}},
      {"quoted separators, quotes and line breaks",
       "light,x_f,alpha_w,alpha_f\n\"a,\"\"b\"\"\r\nc\",0.3,2.4,2.4\n\"\",x,2.4,2.4\n",
       {{"", "a,\"b\"\r\nc"}, {"xf", ""}}},
      {"a line count past a quoted line break",
       "light,x_f,alpha_w,alpha_f\n\"a\nb\",0.3,2.4,2.4\n0.3\n",
       {{"", "a\nb"}, {"line 4 has 1 cells", "0.3"}}},
      {"a blank line between rows; those at the end give none",
       "x_f,alpha_w,alpha_f\n0.3,2.4,2.4\n\n0.5,2.4,2.4\n\n\r\n",
       {{"", "0.3"}, {"line 3 is blank", ""}, {"", "0.5"}}},
      {"a stray character after a closing quote",
       "x_f,alpha_w,alpha_f\n\"0.3\"x,2.4,2.4\n0.5,2.4,2.4\n",
       {{"a closing quote must be followed", "0.3x"}, {"", "0.5"}}},
      {"a quote never closed runs to the end",
       "x_f,alpha_w,alpha_f\n0.3,2.4,2.4\n\"0.5,2\n0.6,2\n",
       {{"", "0.3"}, {"the quote opened on line 3 is not closed", "0.5,2\n0.6,2\n"}}},
      {"a choice by its token, blanks around it, or empty for the default",
       "x_f,equilibrium,alpha_w,alpha_f\n0.3, constant_mean,2.4,2.4\n0.3,,2.4,2.4\n"
       "0.3,constant mean,2.4,2.4\n",
       {{"", "0.3"}, {"", "0.3"}, {"equilibrium: \"constant mean\" is not one of", "0.3"}}},
      {"a header alone", "x_f,r_ratio\n", {}},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Batch batch = RunOn(c.text);
    ASSERT_TRUE(std::holds_alternative<BatchSummary>(batch.outcome));
    const BatchSummary& summary = std::get<BatchSummary>(batch.outcome);
    const std::vector<Row> rows = ReadCsv(batch.out, c.separator, c.lineEnd);
    // One written row for each expected row, plus the header; a header alone gives the header
    // only.
    ASSERT_EQ(rows.size(), c.rows.size() + 1);
    const Row& header = rows.front();
    ASSERT_GE(header.size(), 6U);
    // Results and errors are the last six columns, after the echoed inputs, whatever the header
    // names.
    EXPECT_EQ(Row(header.end() - 6, header.end()),
              (Row{"n_min", "n", "n_feed", "finding", "finding_text", "error"}));
    EXPECT_EQ(summary.rows, c.rows.size());
    std::size_t failed = 0;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const Row& row = rows[i + 1];
      // Error rows are padded to the header's width as well.
      ASSERT_EQ(row.size(), header.size()) << "row " << i;
      EXPECT_EQ(row.front(), c.rows[i].firstCell) << "row " << i;
      const std::string& error = row.back();
      if (c.rows[i].error.empty()) {
        EXPECT_EQ(error, "") << "row " << i;
        // The "n" column sits fifth from the end: a good row has N and no error, a failed row has
        // an error and no N.
        EXPECT_NE(row[row.size() - 5], "") << "row " << i << ": N";
      } else {
        ++failed;
        EXPECT_TRUE(Contains(error, c.rows[i].error)) << "row " << i << ": " << error;
        EXPECT_EQ(row[row.size() - 5], "") << "row " << i << ": no N beside an error";
      }
    }
    // The summary's failure count must agree with the error rows written.
    EXPECT_EQ(summary.failed, failed);
    // Reading 1, 2, 3 or 5 bytes at a time must give byte-identical output, so no case depends on
    // a quote, CR LF or byte-order mark arriving in one read.
    for (const std::size_t step : {1, 2, 3, 5}) {
      EXPECT_EQ(RunOn(c.text, step).out, batch.out) << "read " << step << " bytes at a time";
    }
  }
}

// The results are the window's, written so that they read back to the bit; an
// input the header leaves out keeps a new design's text.
TEST(BatchTest, ResultsAreTheWindowsToTheBit) {
  // The columns not named keep a new design's texts; αw and αf are given because a new design
  // leaves them empty.
  const Batch batch = RunOn("r_ratio,alpha_w,alpha_f\n1.5,2.11,2.3\n1.01,2.46,2.46\n");
  const std::vector<Row> rows = ReadCsv(batch.out, ',', "\n");
  ASSERT_EQ(rows.size(), 3U);
  // Exact equality: the written N must read back to the very double the window computes.
  EXPECT_EQ(Read(Cell(rows, 1, "n")),
            NOf({{Input::RRatio, "1.5"}, {Input::AlphaW, "2.11"}, {Input::AlphaF, "2.3"}}));
  EXPECT_EQ(Read(Cell(rows, 2, "n")),
            NOf({{Input::RRatio, "1.01"}, {Input::AlphaW, "2.46"}, {Input::AlphaF, "2.46"}}));
  // αw 2.11 beside αd 2.46 is within 30 %; R/Rmin 1.01 gives X below the fit's range.
  EXPECT_EQ(Cell(rows, 1, "finding"), "");
  // The finding column holds the kind's identifier; finding_text holds the words.
  EXPECT_EQ(Cell(rows, 2, "finding"), FindingId(FindingKind::OutsideFitRange));
  EXPECT_TRUE(
      Contains(Cell(rows, 2, "finding_text"), "outside the range the Gilliland fit was made for"));
}

// A warning is the row's finding ahead of an information found before it: at
// q = 1 the typed Rmin 2.11 lies well above Rmin(q) (information, said first),
// and R/Rmin 1.01 puts X below the fit's range (a warning).
TEST(BatchTest, TheFindingIsTheFirstWarning) {
  // Establishes first that the window, for the same inputs, reports MinimumRefluxAbovePinch ahead
  // of at least one other finding, so the batch's choice below shows a warning taking precedence
  // over an earlier information.
  DesignInputs inputs = DesignInputs::Defaults(".");
  inputs.Set(Input::RRatio, "1.01");
  inputs.Set(Input::FeedCondition, "1");
  inputs.Set(Input::AlphaW, "2.46");
  inputs.Set(Input::AlphaF, "2.46");
  DesignState state(".");
  ASSERT_TRUE(state.Replace(inputs).calculated);
  ASSERT_GE(state.Findings().size(), 2U);
  ASSERT_EQ(state.Findings().front().kind, FindingKind::MinimumRefluxAbovePinch);

  // The q column sets the feed condition, as Input::FeedCondition does above.
  const Batch batch = RunOn("r_ratio,q,alpha_w,alpha_f\n1.01,1,2.46,2.46\n");
  const std::vector<Row> rows = ReadCsv(batch.out, ',', "\n");
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(Cell(rows, 1, "finding"), FindingId(FindingKind::OutsideFitRange));
}

TEST(BatchTest, AHeaderThatNamesNoInputIsRefusedWholeNamingTheColumn) {
  // Column numbers count from 1; keys are matched case for case, so X_F is refused; an empty text
  // and a blank first line both mean no header.
  const std::pair<std::string, std::string_view> cases[] = {
      {"x_f,n\n0.3,1\n", "column 2 of the header, \"n\", is not an input's key"},
      {"x_f,,r_ratio\n", "column 2 of the header, \"\", is not"},
      {"x_f,X_F\n", "\"X_F\", is not"},
      {"x_f,x_f\n0.3,0.3\n", "column 2 of the header, \"x_f\", appears twice"},
      {"", "no header line"},
      {"\r\nx_f\n", "no header line"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    const Batch batch = RunOn(text);
    ASSERT_TRUE(std::holds_alternative<BatchHeaderError>(batch.outcome));
    EXPECT_TRUE(Contains(std::get<BatchHeaderError>(batch.outcome).message, message))
        << std::get<BatchHeaderError>(batch.outcome).message;
    // A refused header writes nothing at all, not even a header line.
    EXPECT_EQ(batch.out, "") << "nothing written";
  }
}

// A row over the limit is one error row, and the rows after it are read.
TEST(BatchTest, AnOverlongRowIsAnErrorRowAndTheNextIsRead) {
  const std::string text = "light,x_f,alpha_w,alpha_f\n\"" + std::string(kMaxBatchRowBytes, 'a') +
                           "\n\",0.3\n,0.5,2.4,2.4\n";
  const Batch batch = RunOn(text);
  const std::vector<Row> rows = ReadCsv(batch.out, ',', "\n");
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_TRUE(Contains(rows[1].back(), "line 2 is over 1 MiB"));
  // The echoed cell is cut short rather than copied whole.
  EXPECT_LT(rows[1][0].size(), kMaxBatchRowBytes + 1);
  EXPECT_EQ(rows[2][1], "0.5");
  EXPECT_EQ(rows[2].back(), "");
  EXPECT_EQ(std::get<BatchSummary>(batch.outcome).firstFailedLine, 2U);
}

}  // namespace
}  // namespace stagecalc
