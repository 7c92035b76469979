// SPDX-License-Identifier: Apache-2.0
#include "widgets/error_report.h"

#include <QMessageBox>

#include "presentation/calc_error_text.h"

namespace stagecalc {

void ReportCalcError(QWidget* parent, const CalcError& error) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("计算失败"),
                  QString::fromStdString(CalcErrorMessage(error)), QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace stagecalc
