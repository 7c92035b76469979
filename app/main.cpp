// SPDX-License-Identifier: Apache-2.0
#include <QApplication>

#include "app/command_line.h"
#include "widgets/form1.h"

int main(int argc, char* argv[]) {
  // --print, --batch and the like answer before Qt starts: they need no display.
  const stagecalc::CommandLineOutcome commandLine = stagecalc::RunCommandLine(argc, argv);
  if (commandLine.exitCode) return *commandLine.exitCode;
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("stagecalc"));  // matches the menu entry
  stagecalc::Form1 window;
  // commandLine.fileToOpen: the design file to open, once Form1 opens design files.
  window.show();
  return QApplication::exec();
}
