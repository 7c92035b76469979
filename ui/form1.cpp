#include "ui/form1.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

#include "calc/calc_error.h"
#include "ui/error_report.h"
#include "ui/field_map.h"
#include "ui/form1_controls.h"

namespace stagecalc {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect PixelRect(const ControlDescription& c) {
  return QRect(c.left / kTwipsPerPixel, c.top / kTwipsPerPixel, c.width / kTwipsPerPixel,
               c.height / kTwipsPerPixel);
}

// Outside a dialog a push button ignores Enter and Return; this one answers them
// like Space while it has the focus. It is never a default button: Enter in a
// text field does nothing.
class CommandButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      if (!event->isAutoRepeat()) click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

// The Chinese captions draw on a font of just their glyphs, shipped in the
// program: falling back to the system's CJK font would load all of it at start.
void UseCaptionFont(QWidget* window) {
  static const int fontId =
      QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/captions.ttf"));
  const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
  if (families.isEmpty()) return;  // the system's fallback still draws them
  QFont font = window->font();
  font.setFamilies(QStringList{font.family()} + families);
  window->setFont(font);
}

// Some captions ("R/Rmin", "Rmin") are wider than their fixed labels; rather
// than cut them, draw them in a smaller font that fits.
void FitCaption(QLabel* label) {
  const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
  if (width <= label->width()) return;
  // Text width goes nearly in proportion to the point size: scale once, then
  // step down in the rare case that hinting still leaves it a pixel too wide.
  // Every size tried loads a font engine, which start-up pays for.
  QFont font = label->font();
  constexpr qreal kSmallestPointSize = 6;
  const qreal size = std::floor(2 * font.pointSizeF() * label->width() / width) / 2;
  font.setPointSizeF(std::max(size, kSmallestPointSize));
  while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() &&
         font.pointSizeF() > kSmallestPointSize) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  label->setFont(font);
}

QWidget* CreateControl(const ControlDescription& c, QWidget* parent) {
  const QString text = ToQString(c.text);
  QWidget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(text, parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      label->setFocusPolicy(Qt::NoFocus);
      widget = label;
      break;
    }
    case ControlKind::TextField: {
      auto* field = new QLineEdit(text, parent);
      field->setMaxLength(std::numeric_limits<int>::max());  // Qt's default cuts at 32767
      widget = field;
      break;
    }
    case ControlKind::PushButton:
      widget = new CommandButton(text, parent);
      break;
  }
  widget->setObjectName(ToQString(c.name));
  widget->setGeometry(PixelRect(c));
  return widget;
}

}  // namespace

Form1::Form1(const QLocale& locale, QWidget* parent)
    : QWidget(parent), decimalSeparator_(locale.decimalPoint().toStdString()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  resize(kClientWidthTwips / kTwipsPerPixel, kClientHeightTwips / kTwipsPerPixel);
  UseCaptionFont(this);

  std::vector<std::pair<int, QWidget*>> focusCycle;
  std::map<std::string_view, QLabel*> labels;
  for (const ControlDescription& c : kForm1Controls) {
    QWidget* widget = CreateControl(c, this);
    if (c.kind == ControlKind::Label) {
      labels[c.name] = static_cast<QLabel*>(widget);
      continue;
    }
    focusCycle.emplace_back(c.tabOrder, widget);
    if (c.kind == ControlKind::TextField) {
      fields_.emplace(c.name, static_cast<QLineEdit*>(widget));
    } else {
      connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
              &Form1::Command1Click);
    }
  }

  // Fields are named after their quantity, for tooltips and screen readers.
  for (const FieldMapEntry& entry : kFieldMap) {
    QLineEdit* field = Field(entry.textField);
    QLabel* label = labels.at(entry.label);
    label->setBuddy(field);
    label->setToolTip(ToQString(entry.tooltip));
    FitCaption(label);
    field->setAccessibleName(ToQString(entry.symbol));
    field->setToolTip(ToQString(entry.tooltip));
  }

  std::ranges::sort(focusCycle, {}, &std::pair<int, QWidget*>::first);
  for (std::size_t i = 1; i < focusCycle.size(); ++i) {
    setTabOrder(focusCycle[i - 1].second, focusCycle[i].second);
  }
  focusCycle.front().second->setFocus();
}

QLineEdit* Form1::Field(std::string_view name) const {
  const auto found = fields_.find(name);
  assert(found != fields_.end());
  return found->second;
}

std::string Form1::FieldText(std::string_view field) const {
  return Field(field)->text().toStdString();
}

void Form1::ReplaceFieldText(std::string_view field, const std::string& text) {
  QLineEdit* edit = Field(field);
  edit->setText(QString::fromStdString(text));
  edit->setCursorPosition(0);
}

void Form1::Command1Click() {
  try {
    RunCalculate(*this, decimalSeparator_);
  } catch (const CalcError& error) {
    ReportCalcError(this, error);
  }
}

}  // namespace stagecalc
