// SPDX-License-Identifier: Apache-2.0
#include <QApplication>

#include "widgets/form1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("stagecalc"));  // matches the menu entry
  stagecalc::Form1 window;
  window.show();
  return QApplication::exec();
}
