// SPDX-License-Identifier: Apache-2.0
// Opening a chart window of the program, from its shortcut in the main window to
// the first painted frame, against the chart floor: a plain window of the same
// size that replays the very lines and texts of that window, recorded
// beforehand in another process, and computes nothing. bench/run_startup.py
// runs the two alternately.
//   open_chart record curve|mccabe|pair PICTURE   records the opened window's painting
//   open_chart open curve|mccabe|pair             prints the milliseconds to open it
//   open_chart floor PICTURE                 prints the milliseconds to open the floor
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "presentation/form1_controls.h"
#include "widgets/compound_pair_window.h"
#include "widgets/curve_window.h"
#include "widgets/form1.h"
#include "widgets/mccabe_thiele_window.h"

namespace {

using Clock = std::chrono::steady_clock;

QLineEdit* FieldOf(const QWidget& form, stagecalc::Quantity quantity) {
  const std::string_view name = stagecalc::FindFieldRow(quantity)->field.name;
  return form.findChild<QLineEdit*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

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
        QCoreApplication::exit(
            0);  // quit() would close the windows, which ask about the unsaved design
      });
    }
    return false;
  }

 private:
  QWidget* main_;
  Clock::time_point* start_;
  bool done_ = false;
};

// The floor: a window that paints a recorded picture, nothing more.
class PictureWindow : public QWidget {
 public:
  PictureWindow(const QPicture& picture, QWidget* owner)
      : QWidget(owner, Qt::Window), picture_(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(picture_.boundingRect().size());
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.drawPicture(0, 0, picture_);
  }

 private:
  const QPicture& picture_;
};

QKeySequence ShortcutOf(const QByteArray& chart) {
  if (chart == "curve") return QKeySequence(Qt::CTRL | Qt::Key_R);
  if (chart == "pair") return QKeySequence(Qt::CTRL | Qt::Key_K);
  return QKeySequence(Qt::CTRL | Qt::Key_M);
}

QWidget* Open(stagecalc::Form1& form, const QByteArray& chart) {
  if (chart == "curve") return form.OpenCurveWindow();
  if (chart == "pair") return form.OpenCompoundPairWindow();
  return form.OpenMcCabeThieleWindow();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: open_chart record|open curve|mccabe|pair [PICTURE] | floor PICTURE\n");
    return 2;
  }
  const QByteArray mode = argv[1];
  const QByteArray chart = argv[2];
  stagecalc::Form1 form;
  FieldOf(form, stagecalc::Quantity::AlphaF)->setText("2.46");
  FieldOf(form, stagecalc::Quantity::AlphaW)->setText("2.46");
  form.findChild<QPushButton*>(QString::fromUtf8(stagecalc::kCalculateButton.control.name.data()))
      ->click();
  form.show();
  form.activateWindow();  // a shortcut needs its window active
  if (!QTest::qWaitForWindowActive(&form)) return 1;

  if (mode == "record") {
    if (argc < 4) return 2;
    QWidget* window = Open(form, chart);
    if (!QTest::qWaitForWindowExposed(window)) return 1;
    QPicture picture;
    {
      QPainter painter(&picture);
      window->render(&painter);
    }
    picture.setBoundingRect(QRect(QPoint(0, 0), window->size()));
    return picture.save(argv[3]) ? 0 : 1;
  }

  QPicture picture;
  QKeySequence key = ShortcutOf(chart);
  if (mode == "floor") {
    if (!picture.load(argv[2])) return 1;
    key = QKeySequence(Qt::CTRL | Qt::Key_B);
    QObject::connect(new QShortcut(key, &form), &QShortcut::activated, &form,
                     [&form, &picture] { (new PictureWindow(picture, &form))->show(); });
  }
  Clock::time_point start;
  FirstPaintOfAnotherWindow watch(&form, &start);
  app.installEventFilter(&watch);
  QTimer::singleShot(50, &form, [&] {
    start = Clock::now();
    QTest::keySequence(&form, key);
  });
  return QApplication::exec();
}
