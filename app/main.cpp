// SPDX-License-Identifier: Apache-2.0
#include <QApplication>
#include <QStandardPaths>
#include <QStringList>

#include "app/command_line.h"
#include "widgets/design_files.h"
#include "widgets/form1.h"

int main(int argc, char* argv[]) {
  // --print, --batch and the like answer before Qt starts: they need no display.
  const stagecalc::CommandLineOutcome commandLine = stagecalc::RunCommandLine(argc, argv);
  if (commandLine.exitCode) return *commandLine.exitCode;
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("stagecalc"));  // matches the menu entry
  QCoreApplication::setOrganizationName(QStringLiteral("stagecalc"));
  QCoreApplication::setApplicationName(QStringLiteral("stagecalc"));
  stagecalc::Form1 window;
  window.Files().KeepRecovery(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  window.show();
  // A design a crash left unsaved comes first; else the file named on the
  // command line (as Qt decoded it, once its own options are gone).
  window.Files().OfferRecovery();
  if (!window.Design().Modified() && commandLine.fileToOpen) {
    window.OpenFile(QCoreApplication::arguments().constLast());
  }
  return QApplication::exec();
}
