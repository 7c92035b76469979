// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <optional>

namespace stagecalc {

class DesignState;

enum class PageSize { A4, Letter };

// Writes the design's datasheet (presentation/datasheet.h) to `path`, in the
// format its suffix names: .pdf, text as text and the charts as vectors, one
// page unless the findings need a second; or .html, one file with its figures
// and font inside it. `fileNameShown` is the design's name on the sheet (empty:
// untitled). The file appears whole or not at all. Returns why it could not,
// nullopt once written. Needs a QApplication (its charts are widgets, never
// shown) and nothing else: no display, no window.
std::optional<QString> WriteReport(const DesignState& state, const QString& path, PageSize page,
                                   const QString& fileNameShown);

}  // namespace stagecalc
