// SPDX-License-Identifier: Apache-2.0
#include "widgets/error_report.h"

#include <QMessageBox>

#include "presentation/calc_error_text.h"
#include "widgets/qt_text.h"

namespace stagecalc {

void ReportCalcError(QWidget* parent, const std::string& message) {
  const std::string_view title = CalcFailedTitle();
  QMessageBox box(QMessageBox::Warning, ToQString(title), QString::fromStdString(message),
                  QMessageBox::Ok, parent);
  // exec blocks until OK, so a caller such as ReportAndFocus moves focus only after the box has
  // closed.
  box.exec();
}

}  // namespace stagecalc
