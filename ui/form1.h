#pragma once

#include <QLocale>
#include <QWidget>
#include <map>
#include <string>
#include <string_view>

#include "ui/calculate_command.h"

class QLineEdit;

namespace stagecalc {

// The program's one window: eight input fields, three output fields, their labels
// and the "计算" button, at the fixed places of the control table.
class Form1 : public QWidget, public TextFields {
 public:
  // Numbers are read and written with `locale`'s decimal separator.
  explicit Form1(const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);

  std::string FieldText(std::string_view field) const override;
  // Replaces the whole text and scrolls to its beginning, so that a result wider
  // than its field shows its integer part.
  void ReplaceFieldText(std::string_view field, const std::string& text) override;

 private:
  void Command1Click();
  QLineEdit* Field(std::string_view name) const;

  std::string decimalSeparator_;
  std::map<std::string, QLineEdit*, std::less<>> fields_;
};

}  // namespace stagecalc
