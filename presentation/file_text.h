// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>

namespace stagecalc::file_text {

// What the main window says about the file a design lives in, and the dialogs
// that keep a design from being lost.

inline constexpr std::string_view kUntitled = "未命名 (untitled)";
// The file control's status: the name, marked while unsaved.
std::string FileStatus(std::string_view fileName, bool modified);
// The same for a screen reader, in whole words.
std::string FileStatusSpoken(std::string_view fileName, bool modified);

inline constexpr std::string_view kRecentName = "最近的设计文件 (recent designs)";
inline constexpr std::string_view kRecentTip =
    "新建 Ctrl+N，打开 Ctrl+O，保存 Ctrl+S，另存为 Ctrl+Shift+S，报告 Ctrl+Shift+P；"
    "最近的文件 Ctrl+1 … Ctrl+5\n(New Ctrl+N, open Ctrl+O, save Ctrl+S, save as Ctrl+Shift+S, "
    "report Ctrl+Shift+P; recent files Ctrl+1 … Ctrl+5)";
inline constexpr std::string_view kNoRecent = "（无最近的文件）(no recent files)";
inline constexpr std::string_view kNew = "新建 (New)";
inline constexpr std::string_view kOpen = "打开… (Open…)";
inline constexpr std::string_view kSave = "保存 (Save)";
inline constexpr std::string_view kSaveAs = "另存为… (Save as…)";
inline constexpr std::string_view kReport = "报告… (Report…)";

inline constexpr std::string_view kOpenTitle = "打开设计 (Open a design)";
inline constexpr std::string_view kSaveTitle = "保存设计 (Save the design)";
inline constexpr std::string_view kReportTitle = "保存报告 (Save the report)";
// The file dialogs' filters, Qt's notation.
inline constexpr std::string_view kDesignFilter = "设计文件 (design files) (*.stagecalc)";
inline constexpr std::string_view kAnyFilter = "所有文件 (all files) (*)";
inline constexpr std::string_view kReportFilter = "PDF (*.pdf);;HTML (*.html *.htm)";

inline constexpr std::string_view kUnsavedTitle = "未保存的更改 (Unsaved changes)";
// Its answers, each with its key (Alt+S, Alt+D; Escape cancels).
inline constexpr std::string_view kSaveAnswer = "保存 (&Save)";
inline constexpr std::string_view kDiscardAnswer = "不保存 (&Don't save)";
inline constexpr std::string_view kCancelAnswer = "取消 (Cancel)";
std::string UnsavedQuestion(std::string_view fileName);

inline constexpr std::string_view kOpenFailedTitle = "无法打开 (Cannot open)";
inline constexpr std::string_view kSaveFailedTitle = "无法保存 (Cannot save)";
// A file that could not be read or written: its path, then why.
std::string FileProblem(std::string_view path, std::string_view why);
inline constexpr std::string_view kTooLarge =
    "文件大于 1 MB，不是设计文件。(The file is larger than 1 MB: not a design file.)";

inline constexpr std::string_view kRecoveryTitle = "恢复设计 (Restore the design)";
std::string RecoveryQuestion(std::string_view fileName);

}  // namespace stagecalc::file_text
