// SPDX-License-Identifier: Apache-2.0
#include "widgets/error_report.h"

#include <QMessageBox>

namespace stagecalc {

void ReportCalcError(QWidget* parent, const std::string& message) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("计算失败"), QString::fromStdString(message),
                  QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace stagecalc
