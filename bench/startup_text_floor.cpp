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

void PutAt(QWidget* widget, const stagecalc::Control& c) {
  widget->setGeometry(c.place.left, c.place.top, c.place.width, c.place.height);
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace stagecalc;
  QApplication app(argc, argv);
  QWidget window;
  window.resize(kClientWidth, kClientHeight);
  const int fontId = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/captions.ttf"));
  QFont font = window.font();
  font.setFamilies(QStringList{font.family()} + QFontDatabase::applicationFontFamilies(fontId));
  window.setFont(font);
  for (const FieldRow& row : kForm1Fields) {
    PutAt(new QLabel(Text(row.symbol), &window), row.label);
    PutAt(new QLineEdit(Text(row.text), &window), row.field);
  }
  PutAt(new QPushButton(Text(kCalculateButton.text), &window), kCalculateButton.control);
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
