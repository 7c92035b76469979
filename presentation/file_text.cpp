// SPDX-License-Identifier: Apache-2.0
#include "presentation/file_text.h"

#include "presentation/text_pattern.h"

namespace stagecalc::file_text {
namespace {

// An empty name stands for a design never saved or opened, and every message below shows kUntitled
// for it.
std::string NameOrUntitled(std::string_view fileName) {
  return fileName.empty() ? std::string(kUntitled) : std::string(fileName);
}

}  // namespace

// The mark is appended only while modified, e.g. "a.stagecalc •". An unsaved new design reads "未命名
// (untitled) •".
std::string FileStatus(std::string_view fileName, bool modified) {
  return NameOrUntitled(fileName) + (modified ? " •" : "");
}

// Picks a Chinese and an English pattern by `modified`, and Bilingual fills {name} into both.
std::string FileStatusSpoken(std::string_view fileName, bool modified) {
  return Bilingual(
      modified ? "设计文件：{name}，有未保存的更改" : "设计文件：{name}，已保存",
      modified ? "Design file: {name}, with unsaved changes" : "Design file: {name}, saved",
      {{"name", NameOrUntitled(fileName)}});
}

std::string UnsavedQuestion(std::string_view fileName) {
  return Bilingual("“{name}”有未保存的更改。先保存吗？",
                   "\"{name}\" has unsaved changes. Save them first?",
                   {{"name", NameOrUntitled(fileName)}});
}

// The path, a blank line, then the reason as given. Both are inserted unchanged, so the reason
// keeps whatever languages it came in.
std::string FileProblem(std::string_view path, std::string_view why) {
  return Fill("{path}\n\n{why}", {{"path", std::string(path)}, {"why", std::string(why)}});
}

// Names the design to restore, or untitled when it never had a file.
std::string RecoveryQuestion(std::string_view fileName) {
  return Bilingual(
      "上次程序未正常退出。恢复当时未保存的设计（{name}）吗？",
      "The program did not end normally last time. Restore the unsaved design ({name})?",
      {{"name", NameOrUntitled(fileName)}});
}

}  // namespace stagecalc::file_text
