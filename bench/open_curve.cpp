// SPDX-License-Identifier: Apache-2.0
// Opening the curve window, from its shortcut to its first painted frame, or
// (with "bare") a bare window of the same size opened the same way. Prints the
// milliseconds; bench/run_startup.py runs the two alternately.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "widgets/form1.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the first frame of any window other than the main one has been
// painted whole (the event loop is back after its first paint), then quits.
class FirstPaintOfAnotherWindow : public QObject {
 public:
  FirstPaintOfAnotherWindow(QWidget* main, Clock::time_point* start) : main_(main), start_(start) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget != nullptr && widget->window() != main_ &&
        !done_ && *start_ != Clock::time_point()) {
      done_ = true;
      QTimer::singleShot(0, qApp, [start = *start_] {
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        std::printf("%.3f\n", elapsed.count());
        QCoreApplication::quit();
      });
    }
    return false;
  }

 private:
  QWidget* main_;
  Clock::time_point* start_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool bare = argc > 1 && QByteArray(argv[1]) == "bare";
  stagecalc::Form1 form;
  form.findChild<QLineEdit*>("Text11")->setText("2.46");
  form.findChild<QLineEdit*>("Text10")->setText("2.46");
  form.findChild<QPushButton*>("Command1")->click();
  // The bare window: the curve window's size, opened by a shortcut on the main window.
  const QKeySequence bareKey(Qt::CTRL | Qt::Key_B);
  QObject::connect(new QShortcut(bareKey, &form), &QShortcut::activated, &form, [&form] {
    auto* window = new QWidget(&form, Qt::Window);
    window->resize(760, 520);
    window->show();
  });
  Clock::time_point start;
  FirstPaintOfAnotherWindow watch(&form, &start);
  app.installEventFilter(&watch);
  form.show();
  form.activateWindow();  // a shortcut needs its window active
  if (!QTest::qWaitForWindowActive(&form)) return 1;
  QTimer::singleShot(50, &form, [&] {
    start = Clock::now();
    QTest::keyClick(&form, bare ? Qt::Key_B : Qt::Key_R, Qt::ControlModifier);
  });
  return QApplication::exec();
}
