// SPDX-License-Identifier: Apache-2.0
// What any window showing Form1's controls costs: the same 23 controls, places,
// texts and caption font as plain Qt widgets, and nothing else (no notes, no
// curve, no validation, no tooltips). Shown and quit once first painted.
// Against the bare window it measures the price of drawing these texts at all;
// Form1 against it measures what the program adds.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "bench/first_frame.h"
#include "presentation/form1_controls.h"

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* PlainControl(const stagecalc::ControlDescription& c, QWidget* parent) {
  switch (c.kind) {
    case stagecalc::ControlKind::Label:
      return new QLabel(Text(c.text), parent);
    case stagecalc::ControlKind::TextField:
      return new QLineEdit(Text(c.text), parent);
    case stagecalc::ControlKind::PushButton:
      return new QPushButton(Text(c.text), parent);
  }
  return nullptr;
}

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
    PlainControl(c, &window)
        ->setGeometry(c.left / kTwipsPerPixel, c.top / kTwipsPerPixel, c.width / kTwipsPerPixel,
                      c.height / kTwipsPerPixel);
  }
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
