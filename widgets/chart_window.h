// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>

#include "presentation/chart_text.h"
#include "widgets/chart_export.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QShortcut;

namespace stagecalc {

// What the chart windows share (the curve, the McCabe–Thiele view, the compound
// pair): a window of their own over the main window, which closing the main
// window closes too; a banner saying the chart belongs to earlier inputs;
// Copy, Save… and Close, with Ctrl+C and Ctrl+S wherever the focus is and
// Escape closing the window; and saving the window's figure.
class ChartWindow : public QWidget {
 public:
  // The chart as a saved figure: on a light background, captioned.
  virtual ChartFigure Figure() const = 0;

 protected:
  ChartWindow(QWidget* owner, const char* objectName, std::string_view title);

  // The banner, hidden until ShowStale says why it shows.
  QLabel* MakeStaleBanner(const char* objectName);
  void ShowStale(std::optional<StaleCause> cause);

  // Copy, Save… and Close at the end of `row`; `copy` and `save` also answer
  // their keys. Both disabled until SetActionsEnabled.
  struct Actions {
    QPushButton* copy;
    QPushButton* save;
  };
  Actions AddActions(QHBoxLayout* row, std::function<void()> copy, std::function<void()> save);
  void SetActionsEnabled(bool enabled);

  // Save… as the dialog asks, in the format chosen.
  void AskAndSave(std::string_view dialogTitle, std::string_view fileName);

  void keyPressEvent(QKeyEvent* event) override;  // Escape closes (CloseOnEscape)

 private:
  QLabel* stale_ = nullptr;
  Actions actions_{nullptr, nullptr};
  QShortcut* copyKey_ = nullptr;
  QShortcut* saveKey_ = nullptr;
};

}  // namespace stagecalc
