// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLineEdit>
#include <QString>

namespace stagecalc {

// An output field: read-only but in the focus cycle, to select and copy from.
// Whenever it does not have the focus it shows the beginning of its text, and a
// result wider than the field fades out at the cut edge, so that it never reads
// as another, shorter number; its text stays whole. Its tooltip holds the whole
// result before what the field is, and any finding about it.
class ResultField : public QLineEdit {
 public:
  explicit ResultField(const QString& description, QWidget* parent = nullptr);

  void ShowResult(const QString& text);
  // A warning concerns this result (empty: none does).
  void SetFinding(const QString& finding);
  // The result belongs to earlier inputs than those on screen.
  void SetStale(bool stale);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void UpdateLook();

  QString description_;
  QString finding_;
  bool stale_ = false;
};

}  // namespace stagecalc
