// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLabel>

#include "presentation/design_notes.h"

namespace stagecalc {

// The short note beside the results: what they mean, or that they mean nothing.
// It never takes the focus; screen readers read it (name and description) and
// are alerted to a new warning.
class NoteArea : public QLabel {
 public:
  explicit NoteArea(QWidget* parent = nullptr);

  void ShowNote(const DesignNote& note);
  // A plain remark (not a finding), such as a refused paste.
  void ShowRemark(const QString& text, bool warning);
  void Clear();

 private:
  void Show(const QString& text, const QString& details, bool warning);
  void FitText();
};

}  // namespace stagecalc
