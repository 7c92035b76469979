// SPDX-License-Identifier: Apache-2.0
// Starts like the program, and quits once the window is first painted.
#include <QApplication>

#include "bench/first_frame.h"
#include "widgets/form1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  stagecalc::Form1 window;
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
