// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "presentation/column_view_text.h"

namespace stagecalc {

class DesignState;

// The design's one-page datasheet: what it holds, in words (UTF-8, Chinese
// first, then English in parentheses) and in the numbers of the state's
// locale. Built from the state as it is; the writer lays it out and adds the
// figures.

// One row of a table: what it names, its value, its unit and where it came
// from. A table leaves out the columns none of its rows fills.
struct DatasheetLine {
  std::string name{};     // "αd", "轻组分 (light)"
  std::string meaning{};  // a few words, Chinese (English)
  std::string value{};
  std::string unit{};
  std::string source{};
};

struct DatasheetFinding {
  bool warning = false;
  std::string text;
};

// The compound pair the design names, where its volatilities compute.
struct DatasheetPair {
  std::vector<DatasheetLine> inputs;  // compounds and CAS, pressure, liquid model and its data
  std::vector<std::string> results;   // T and α at xd, xf and xw, the azeotropes
  std::vector<std::string> findings;  // the pair's own checks
  std::vector<std::string> sources;   // where its data come from, and their licences
};

struct Datasheet {
  std::string title;
  std::string fileLine;  // the file, the date and the program
  // Where the results belong to earlier inputs than those on screen, the note
  // that says so; the inputs below are then the calculation's.
  std::string stale;
  std::vector<DatasheetLine> inputs;  // the eight of the shortcut, then q
  std::optional<DatasheetPair> pair;
  std::vector<DatasheetLine> results;  // Nmin, N, N进料 as the window writes them
  std::string reading;     // the column to build, as the note reads it, or why there is none
  std::string convention;  // how the stage counts round
  std::vector<DatasheetFinding> findings;  // warnings first, each whole
  std::vector<DatasheetLine> sheet;        // R, D/F, B/F, L/D, V/D (L′/B, V′/B with q)
  std::string equilibrium;                 // what the McCabe–Thiele view steps on
  std::string viewHeading;                 // the view's q and its minimum reflux
  // The methods side by side as the view lists them: the quantity as the name,
  // the method as the meaning, "—" for a value the method does not give.
  std::vector<DatasheetLine> methods;
  std::string staircase;  // the staircase in one sentence
  std::string spread;     // how far the methods' N spread
  std::string program;    // name and version, and its licence
};

// The datasheet of the state's last calculation; without one, why there is
// none. `fileName` is the name shown (empty: untitled), `date` as it is to read.
std::variant<Datasheet, std::string> MakeDatasheet(const DesignState& state,
                                                   std::string_view fileName, std::string_view date,
                                                   std::string_view programVersion);

// A figure of the datasheet, opaque here: a data: URI the writer made, and the
// size it is shown at in CSS pixels.
struct DatasheetFigure {
  std::string source;
  int width = 0, height = 0;
};

// The datasheet's parts as HTML fragments, in the order they print: the PDF
// lays each out as a block that never splits across a page, and the HTML file
// joins them. No fragment names an external resource.
struct DatasheetParts {
  std::string header;
  std::string inputs;
  std::string pair;       // the pair's inputs; empty without a pair
  std::string pairNotes;  // its results and checks
  std::string results;
  std::string methods;
  std::string findingsHeading;
  std::vector<std::string> findings;  // one each, so that a page may break between them
  std::string footer;                 // the data's sources and the program
  std::string curveCaption, diagramCaption, pairCaption;
};
DatasheetParts DatasheetHtmlParts(const Datasheet& sheet);

// The style both the PDF's text and the HTML file read: only what Qt's rich
// text and a browser both understand.
std::string_view DatasheetStyle();

enum class DatasheetPage { A4, Letter };

// The datasheet as one HTML file, the figures and the caption font inside it
// (`fontSource`, a data: URI, may be empty): nothing outside it is loaded.
struct DatasheetFigures {
  DatasheetFigure curve, diagram;
  std::optional<DatasheetFigure> pair;  // the T–x–y diagram
};
std::string DatasheetHtml(const Datasheet& sheet, const DatasheetFigures& figures,
                          DatasheetPage page, std::string_view fontSource);

// What writing a report says when it cannot.
std::string ReportSuffixText(std::string_view path);
std::string ReportNotWrittenText(std::string_view path, std::string_view reason);
// What the command line says of a design file it cannot read, and of a
// program that started it without the widgets its charts need.
std::string DesignFileUnreadableText(std::string_view path, std::string_view reason);
std::string_view ReportNeedsWidgetsText();

}  // namespace stagecalc
