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
#include "presentation/file_text.h"
#include "presentation/form1_controls.h"

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void PutAt(QWidget* widget, const stagecalc::Place& p) {
  widget->setGeometry(p.left, p.top, p.width, p.height);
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
    PutAt(new QLabel(Text(row.symbol), &window), row.label.place);
    PutAt(new QLineEdit(Text(row.text), &window), row.field.place);
  }
  PutAt(new QPushButton(Text(kCalculateButton.text), &window), kCalculateButton.control.place);
  // The feed condition's controls and the views' buttons, as plain widgets.
  for (const FeedControl& c : kFeedControls) {
    QWidget* plain = nullptr;
    switch (c.kind) {
      case ControlKind::Label:
        plain = new QLabel(Text(c.text), &window);
        break;
      case ControlKind::TextField:
        plain = new QLineEdit(Text(c.text), &window);
        break;
      case ControlKind::PushButton:
        plain = new QPushButton(Text(c.text), &window);
        break;
    }
    PutAt(plain, c.place);
  }
  for (const ViewControl& c : kViewControls) PutAt(new QToolButton(&window), c.place);
  // The file's name and its menu's button.
  for (const FileControl& c : kFileControls) {
    if (c.kind == ControlKind::Label) {
      PutAt(new QLabel(Text(file_text::kUntitled), &window), c.place);
    } else {
      PutAt(new QToolButton(&window), c.place);
    }
  }
  QuitAfterFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
