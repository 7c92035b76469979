// SPDX-License-Identifier: Apache-2.0
#include <QApplication>
#include <QStandardPaths>
#include <QStringList>

#include "widgets/design_files.h"
#include "widgets/form1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("stagecalc"));  // matches the menu entry
  QCoreApplication::setOrganizationName(QStringLiteral("stagecalc"));
  QCoreApplication::setApplicationName(QStringLiteral("stagecalc"));
  stagecalc::Form1 window;
  window.Files().KeepRecovery(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  window.show();
  // A design a crash left unsaved comes first; else the file named on the
  // command line.
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  window.Files().OfferRecovery();
  if (!window.Design().Modified() && arguments.size() == 1) window.OpenFile(arguments.front());
  return QApplication::exec();
}
