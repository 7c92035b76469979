// SPDX-License-Identifier: Apache-2.0
// The least a window of this kind costs: a bare widget of the same size with
// eleven plain line edits, shown and quit once first painted.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "bench/first_frame.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(623, 323);
  for (int i = 0; i < 11; ++i)
    (new QLineEdit(&window))->setGeometry(8 + (i % 3) * 200, (i / 3) * 60, 90, 33);
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
