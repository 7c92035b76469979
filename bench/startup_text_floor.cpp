// SPDX-License-Identifier: Apache-2.0
// What any window showing Form1's controls costs: the same 23 controls, the
// feed condition's three and the three view buttons, with their places, texts
// and caption font, as plain Qt widgets, and nothing else (no notes, no curve,
// no validation, no tooltips, no drawn icons). Shown and quit once first painted.
// Against the bare window it measures the price of drawing these texts at all;
// Form1 against it measures what the program adds.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QToolButton>
#include <QWidget>

#include "bench/first_frame.h"
#include "presentation/form1_controls.h"

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* PlainControl(stagecalc::ControlKind kind, std::string_view text, QWidget* parent) {
  switch (kind) {
    case stagecalc::ControlKind::Label:
      return new QLabel(Text(text), parent);
    case stagecalc::ControlKind::TextField:
      return new QLineEdit(Text(text), parent);
    case stagecalc::ControlKind::PushButton:
      return new QPushButton(Text(text), parent);
  }
  return nullptr;
}

// Where Form1 puts its view buttons (widgets/form1.cpp, kViewControls): the
// curve's, the McCabe–Thiele view's and the compound pair's.
constexpr QRect kViewButtons[] = {{104, 272, 33, 33}, {140, 272, 33, 33}, {552, 146, 33, 30}};

}  // namespace

int main(int argc, char* argv[]) {
  using namespace stagecalc;
  QApplication app(argc, argv);
  QWidget window;
  window.resize(kClientWidthTwips / kTwipsPerPixel, kClientHeightTwips / kTwipsPerPixel);
  const int fontId = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/captions.ttf"));
  QFont font = window.font();
  font.setFamilies(QStringList{font.family()} + QFontDatabase::applicationFontFamilies(fontId));
  window.setFont(font);
  for (const ControlDescription& c : kForm1Controls) {
    PlainControl(c.kind, c.text, &window)
        ->setGeometry(c.left / kTwipsPerPixel, c.top / kTwipsPerPixel, c.width / kTwipsPerPixel,
                      c.height / kTwipsPerPixel);
  }
  for (const FeedControl& c : kFeedControls) {
    PlainControl(c.kind, c.text, &window)->setGeometry(c.left, c.top, c.width, c.height);
  }
  for (const QRect& place : kViewButtons) (new QToolButton(&window))->setGeometry(place);
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
