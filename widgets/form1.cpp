// SPDX-License-Identifier: Apache-2.0
#include "widgets/form1.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <variant>

#include "calc/assessment.h"
#include "calc/calc_error.h"
#include "presentation/calc_error_text.h"
#include "presentation/design_notes.h"
#include "presentation/file_text.h"
#include "presentation/form1_controls.h"
#include "widgets/compound_pair_window.h"
#include "widgets/curve_window.h"
#include "widgets/design_files.h"
#include "widgets/error_report.h"
#include "widgets/mccabe_thiele_window.h"
#include "widgets/note_area.h"
#include "widgets/qt_text.h"
#include "widgets/result_field.h"
#include "widgets/undo_keys.h"

namespace stagecalc {
namespace {

QRect ToQRect(const Place& p) {
  return QRect(p.left, p.top, p.width, p.height);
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

// A control that opens a view. Its icon is drawn rather than loaded so that it
// is crisp at any scale.
class ViewButton : public QToolButton {
 public:
  using DrawIcon = void (*)(QPainter& painter, const QRectF& box, const QColor& ink);
  ViewButton(DrawIcon drawIcon, QWidget* parent) : QToolButton(parent), drawIcon_(drawIcon) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawIcon_(painter, QRectF(rect()).adjusted(8, 8, -8, -8),
              palette().color(QPalette::ButtonText));
  }

 private:
  DrawIcon drawIcon_;
};

// A falling curve over a flat asymptote.
void DrawCurveIcon(QPainter& painter, const QRectF& box, const QColor& ink) {
  painter.setPen(QPen(ink, 1, Qt::DashLine));
  painter.drawLine(QPointF(box.left(), box.bottom() - 3), QPointF(box.right(), box.bottom() - 3));
  QPainterPath curve(box.topLeft() + QPointF(2, 0));
  curve.cubicTo(QPointF(box.left() + 4, box.bottom() - 4),
                QPointF(box.center().x(), box.bottom() - 6),
                QPointF(box.right(), box.bottom() - 5));
  painter.setPen(QPen(ink, 1.6));
  painter.drawPath(curve);
}

// A staircase above the diagonal.
void DrawStaircaseIcon(QPainter& painter, const QRectF& box, const QColor& ink) {
  painter.setPen(QPen(ink, 1));
  painter.drawLine(box.bottomLeft(), box.topRight());
  QPainterPath stairs(box.topRight());
  const qreal step = box.width() / 3;
  for (int i = 1; i <= 3; ++i) {
    stairs.lineTo(box.right() - i * step, stairs.currentPosition().y());
    stairs.lineTo(stairs.currentPosition().x(), box.top() + i * step);
  }
  painter.setPen(QPen(ink, 1.6));
  painter.drawPath(stairs);
}

// Two compounds side by side, joined: the pair the volatilities come from.
void DrawPairIcon(QPainter& painter, const QRectF& box, const QColor& ink) {
  const qreal r = box.width() / 4;
  const QPointF left(box.left() + r, box.center().y()), right(box.right() - r, box.center().y());
  painter.setPen(QPen(ink, 1.6));
  painter.drawLine(left + QPointF(r, 0), right - QPointF(r, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(left, r, r);
  painter.setBrush(ink);
  painter.drawEllipse(right, r * 0.8, r * 0.8);
}

// What the window gives a view's control: its shortcut, its icon and what it
// opens. The controls stay out of the focus cycle, which remains the 12 of the
// table (once round is twelve Tabs).
struct ViewAction {
  QKeyCombination shortcut;
  ViewButton::DrawIcon drawIcon;
  void (*open)(Form1& form);
};
ViewAction ActionOf(View view) {
  switch (view) {
    case View::Curve:
      return {Qt::CTRL | Qt::Key_R, DrawCurveIcon, [](Form1& form) { form.OpenCurveWindow(); }};
    case View::McCabeThiele:
      return {Qt::CTRL | Qt::Key_M, DrawStaircaseIcon,
              [](Form1& form) { form.OpenMcCabeThieleWindow(); }};
    case View::CompoundPair:
      return {Qt::CTRL | Qt::Key_K, DrawPairIcon,
              [](Form1& form) { form.OpenCompoundPairWindow(); }};
  }
  return {Qt::Key_unknown, DrawCurveIcon, [](Form1&) {}};
}

// The file commands, as the menu lists them and as their keys give them.
enum class FileAction { New, Open, Save, SaveAs, Report };
struct FileCommand {
  FileAction action;
  std::string_view text;
  QKeyCombination key;
};
constexpr FileCommand kFileCommands[] = {
    {FileAction::New, file_text::kNew, Qt::CTRL | Qt::Key_N},
    {FileAction::Open, file_text::kOpen, Qt::CTRL | Qt::Key_O},
    {FileAction::Save, file_text::kSave, Qt::CTRL | Qt::Key_S},
    {FileAction::SaveAs, file_text::kSaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {FileAction::Report, file_text::kReport, Qt::CTRL | Qt::SHIFT | Qt::Key_P},
};

void Run(FileAction action, DesignFiles& files) {
  switch (action) {
    case FileAction::New:
      files.New();
      return;
    case FileAction::Open:
      files.Open();
      return;
    case FileAction::Save:
      files.Save();
      return;
    case FileAction::SaveAs:
      files.SaveAs();
      return;
    case FileAction::Report:
      files.Report();
      return;
  }
}

// Refuses, whole, an edit that would make a field longer than any number needs:
// cutting a paste short would silently change the number.
class LengthLimit : public QValidator {
 public:
  LengthLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
  State validate(QString& input, int& /*position*/) const override {
    return input.size() > limit_ ? Invalid : Acceptable;
  }

 private:
  int limit_;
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

// The least size a caption or a grey example is shrunk to, to fit its place.
constexpr qreal kSmallestPointSize = 6;

// The font, else the largest smaller one in half points down to 6 pt, in which
// `text` fits `width`.
QFont FittingFont(QFont font, const QString& text, int width) {
  const int natural = QFontMetrics(font).horizontalAdvance(text);
  if (natural <= width) return font;
  font.setPointSizeF(
      std::max(std::floor(2 * font.pointSizeF() * width / natural) / 2, kSmallestPointSize));
  while (QFontMetrics(font).horizontalAdvance(text) > width &&
         font.pointSizeF() > kSmallestPointSize) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  return font;
}

// Where a caption wider than its label ("R/Rmin", "Rmin") is drawn: from the
// label's left edge up to just before its field, in the label's own font size
// when that fits, else in the largest size that does.
QRect FitOverflowingCaption(QLabel* label, const QWidget* field) {
  constexpr int kGap = 3;
  const QRect space(label->x(), label->y(), field->x() - label->x() - kGap, label->height());
  const QFont font = FittingFont(label->font(), label->text(), space.width());
  if (font != label->font()) label->setFont(font);
  return space;
}

// An input field. Empty, it shows its placeholder, an example value, whole:
// scaled down where the field is too narrow for it (αw's), which Qt would cut
// short instead.
class InputField : public QLineEdit {
 public:
  InputField(const QString& text, const QString& example, QWidget* parent)
      : QLineEdit(text, parent) {
    if (example.isEmpty()) return;
    setPlaceholderText(example);
    QPalette drawnHere = palette();
    drawnHere.setColor(QPalette::PlaceholderText, Qt::transparent);
    setPalette(drawnHere);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || placeholderText().isEmpty()) return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    constexpr int kTextMargin = 2;  // QLineEdit's own, either side of its text
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .marginsRemoved(textMargins())
                           .adjusted(kTextMargin, 0, -kTextMargin, 0);
    QPainter painter(this);
    // The window's placeholder colour: this field's own is transparent.
    painter.setPen(window()->palette().color(QPalette::PlaceholderText));
    // Scaled about the area's left middle rather than set in a smaller size:
    // the field's own font engine draws it, where another size would be loaded
    // (a tenth of the start-up's font work) for a few grey characters.
    const int natural = fontMetrics().horizontalAdvance(placeholderText());
    const qreal scale =
        natural <= area.width()
            ? 1.0
            : std::max(qreal(area.width()) / natural, kSmallestPointSize / font().pointSizeF());
    painter.translate(area.left(), area.center().y() + 0.5);
    painter.scale(scale, scale);
    const QRectF scaled(0, -area.height() / (2 * scale), area.width() / scale,
                        area.height() / scale);
    painter.drawText(scaled,
                     QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter),
                     placeholderText());
  }
};

QLabel* CreateLabel(const FieldRow& row, QWidget* parent) {
  auto* label = new QLabel(ToQString(row.symbol), parent);
  label->setObjectName(ToQString(row.label.name));
  label->setGeometry(ToQRect(row.label.place));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setFocusPolicy(Qt::NoFocus);
  label->setToolTip(ToQString(row.tooltip));
  return label;
}

QLineEdit* CreateField(const FieldRow& row, const DesignState& state, QWidget* parent) {
  QLineEdit* widget = nullptr;
  if (row.result != nullptr) {
    widget = new ResultField(ToQString(row.tooltip), parent);
  } else {
    // The design's texts, and an example where a field starts empty, in the
    // user's own notation.
    const std::string& text = state.Text(row.quantity);
    const std::string example = row.text.empty() ? EmptyFieldExample(state.Conventions()) : "";
    auto* field =
        new InputField(QString::fromStdString(text), QString::fromStdString(example), parent);
    field->setMaxLength(std::numeric_limits<int>::max());  // the validator limits instead
    field->setValidator(new LengthLimit(kMaxFieldLength, field));
    field->setToolTip(ToQString(row.tooltip));
    widget = field;
  }
  widget->setObjectName(ToQString(row.field.name));
  widget->setGeometry(ToQRect(row.field.place));
  widget->setAccessibleName(ToQString(row.symbol));
  return widget;
}

QWidget* CreateFeedControl(const FeedControl& c, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::Label:
      widget = new QLabel(ToQString(c.text), parent);
      break;
    case ControlKind::TextField: {
      auto* field = new QLineEdit(parent);
      field->setValidator(new LengthLimit(kMaxFieldLength, field));
      widget = field;
      break;
    }
    case ControlKind::PushButton:
      widget = new CommandButton(ToQString(c.text), parent);
      break;
  }
  widget->setObjectName(ToQString(c.name));
  widget->setGeometry(ToQRect(c.place));
  if (!c.accessibleName.empty()) widget->setAccessibleName(ToQString(c.accessibleName));
  if (!c.tooltip.empty()) widget->setToolTip(ToQString(c.tooltip));
  return widget;
}

}  // namespace

Form1::Form1(const QLocale& locale, QWidget* parent)
    : QWidget(parent), locale_(locale), conventions_(locale), state_(conventions_.Get()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(ToQString(kForm1Title));
  setAccessibleDescription(ToQString(kForm1Description));
  const QSize client(kClientWidth, kClientHeight);
  resize(client);
  setMinimumSize(client);
  UseCaptionFont(this);

  std::vector<std::pair<int, QWidget*>> focusCycle;
  for (const FieldRow& row : kForm1Fields) {
    QLabel* label = CreateLabel(row, this);
    QLineEdit* field = CreateField(row, state_, this);
    label->setBuddy(field);
    focusCycle.emplace_back(row.field.tabOrder, field);
    fields_.emplace(row.quantity, field);
    if (QFontMetrics(label->font()).horizontalAdvance(label->text()) > label->width()) {
      overflowingCaptions_.emplace_back(label, FitOverflowingCaption(label, field));
      QPalette invisible = label->palette();  // the window draws it, unclipped
      invisible.setColor(QPalette::WindowText, Qt::transparent);
      label->setPalette(invisible);
    }
    if (row.result != nullptr) {
      outputs_.emplace(row.quantity, static_cast<ResultField*>(field));
      continue;
    }
    const Quantity input = row.quantity;
    connect(field, &QLineEdit::textChanged, this, [this, input](const QString& text) {
      state_.Edit(input, text.toStdString());
      ShowDesign();
    });
    // Only the length limit rejects input.
    connect(field, &QLineEdit::inputRejected, this,
            [this, symbol = row.symbol] { ReportOverlongEdit(symbol); });
  }
  auto* command = new CommandButton(ToQString(kCalculateButton.text), this);
  command->setObjectName(ToQString(kCalculateButton.control.name));
  command->setGeometry(ToQRect(kCalculateButton.control.place));
  focusCycle.emplace_back(kCalculateButton.control.tabOrder, command);
  connect(command, &QPushButton::clicked, this, &Form1::Command1Click);

  note_ = new NoteArea(this);
  note_->setGeometry(ToQRect(kNotePlace));

  for (const ViewControl& control : kViewControls) {
    const ViewAction action = ActionOf(control.view);
    auto* button = new ViewButton(action.drawIcon, this);
    button->setObjectName(ToQString(control.name));
    button->setGeometry(ToQRect(control.place));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(ToQString(control.accessibleName));
    button->setToolTip(QStringLiteral("%1  %2").arg(
        ToQString(control.tooltip),
        QKeySequence(action.shortcut).toString(QKeySequence::NativeText)));
    const auto open = [this, open = action.open] { open(*this); };
    connect(button, &QToolButton::clicked, this, open);
    connect(new QShortcut(QKeySequence(action.shortcut), this), &QShortcut::activated, this, open);
  }

  CreateFileControls();
  undoKeys_ = new UndoKeys(
      this, [this] { UndoOrRedo(&DesignState::Undo); }, [this] { UndoOrRedo(&DesignState::Redo); });

  // The feed condition and Rmin ← q, after the 23 in the tab chain.
  std::ranges::sort(focusCycle, {}, &std::pair<int, QWidget*>::first);
  for (const FeedControl& c : kFeedControls) {
    QWidget* widget = CreateFeedControl(c, this);
    if (c.kind == ControlKind::Label) continue;
    focusCycle.emplace_back(int(focusCycle.size()), widget);
    if (c.kind == ControlKind::TextField) {
      feedField_ = static_cast<QLineEdit*>(widget);
      fields_.emplace(Quantity::FeedCondition, feedField_);
      connect(feedField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.Edit(Quantity::FeedCondition, text.toStdString());
        ShowDesign();
      });
      // Only the length limit rejects input, as in the other fields.
      connect(feedField_, &QLineEdit::inputRejected, this,
              [this] { ReportOverlongEdit(SymbolOf(Quantity::FeedCondition)); });
    } else {
      auto* button = static_cast<QPushButton*>(widget);
      connect(button, &QPushButton::clicked, this, [this] { UseMinimumRefluxFromFeed(false); });
      connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), this),
              &QShortcut::activated, this, [this] { UseMinimumRefluxFromFeed(false); });
    }
  }
  for (std::size_t i = 1; i < focusCycle.size(); ++i) {
    setTabOrder(focusCycle[i - 1].second, focusCycle[i].second);
  }
  focusCycle.front().second->setFocus();

  ShowDesign();
}

QLineEdit* Form1::FieldOf(Quantity quantity) const {
  const auto found = fields_.find(quantity);
  return found == fields_.end() ? nullptr : found->second;
}

// The file's name and the menu of file commands, with their shortcuts; a
// design file dropped on the window opens.
void Form1::CreateFileControls() {
  // A design opened whose texts do not calculate is still the user's: the note
  // says why, without a message in the way.
  files_ = new DesignFiles(state_, this, [this](const DesignState::Outcome& outcome) {
    ShowDesign();
    if (!outcome.calculated && !outcome.error.empty()) {
      shownNote_ = outcome.error;
      note_->ShowRemark(QString::fromStdString(outcome.error), true);
    }
  });
  for (const FileControl& c : kFileControls) {
    if (c.kind == ControlKind::Label) {
      fileStatus_ = new QLabel(this);
      fileStatus_->setObjectName(ToQString(c.name));
      fileStatus_->setGeometry(ToQRect(c.place));
      fileStatus_->setTextFormat(Qt::PlainText);
      fileStatus_->setFocusPolicy(Qt::NoFocus);
      continue;
    }
    auto* button = new QToolButton(this);
    button->setObjectName(ToQString(c.name));
    button->setGeometry(ToQRect(c.place));
    button->setFocusPolicy(Qt::NoFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setArrowType(Qt::DownArrow);
    button->setAccessibleName(ToQString(file_text::kRecentName));
    button->setToolTip(ToQString(file_text::kRecentTip));
    // The menu is made on first use: most sessions never open it, and start-up
    // should not pay for it.
    connect(button, &QToolButton::pressed, this, [this, button] {
      if (fileMenu_ == nullptr) {
        fileMenu_ = new QMenu(button);
        button->setMenu(fileMenu_);
        connect(fileMenu_, &QMenu::aboutToShow, this, &Form1::FillFileMenu);
        button->showMenu();
      }
    });
  }
  for (const FileCommand& c : kFileCommands) {
    connect(new QShortcut(c.key, this), &QShortcut::activated, this, [this, action = c.action] {
      Run(action, *files_);
      ShowDesign();
    });
  }
  for (int i = 0; i < 5; ++i) {
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), this),
            &QShortcut::activated, this, [this, i] {
              const QStringList recent = files_->RecentFiles();
              if (i < recent.size()) OpenFile(recent.at(i));
            });
  }
  setAcceptDrops(true);
}

void Form1::FillFileMenu() {
  fileMenu_->clear();
  for (const FileCommand& c : kFileCommands) {
    QAction* action = fileMenu_->addAction(ToQString(c.text), this, [this, action = c.action] {
      Run(action, *files_);
      ShowDesign();
    });
    action->setShortcut(c.key);
  }
  fileMenu_->addSeparator();
  const QStringList recent = files_->RecentFiles();
  if (recent.isEmpty()) fileMenu_->addAction(ToQString(file_text::kNoRecent))->setEnabled(false);
  for (int i = 0; i < recent.size(); ++i) {
    QAction* action = fileMenu_->addAction(
        QStringLiteral("&%1  %2").arg(i + 1).arg(QDir::toNativeSeparators(recent.at(i))), this,
        [this, path = recent.at(i)] { OpenFile(path); });
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
  }
}

bool Form1::OpenFile(const QString& path) {
  const bool opened = files_->OpenPath(path);
  ShowDesign();
  return opened;
}

void Form1::ShowFile() {
  const std::string name = files_->FileName().toStdString();
  const bool modified = state_.Modified();
  fileStatus_->setText(ToQString(file_text::FileStatus(name, modified)));
  fileStatus_->setToolTip(QDir::toNativeSeparators(files_->Path()));
  fileStatus_->setAccessibleName(ToQString(file_text::FileStatusSpoken(name, modified)));
  setAccessibleDescription(ToQString(kForm1Description) + '\n' +
                           ToQString(file_text::FileStatusSpoken(name, modified)));
  files_->DesignChanged();
}

void Form1::closeEvent(QCloseEvent* event) {
  if (!files_->MayDiscard()) {
    event->ignore();
    return;
  }
  files_->RemoveRecovery();
  QWidget::closeEvent(event);
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.front().isLocalFile()) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  OpenFile(urls.front().toLocalFile());
}

void Form1::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  for (const auto& [label, space] : overflowingCaptions_) {
    painter.setFont(label->font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(space, Qt::AlignLeft | Qt::AlignVCenter, label->text());
  }
}

void Form1::Command1Click() {
  Report(state_.Calculate());
}

void Form1::ReportAndFocus(const std::string& message, std::optional<Input> input) {
  ReportCalcError(this, message);
  const std::optional<Quantity> quantity = input ? RowOf(*input).quantity : std::nullopt;
  QLineEdit* field = quantity ? FieldOf(*quantity) : nullptr;
  if (field == nullptr) return;
  activateWindow();  // back from the message box
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

// Everything the main window shows, from the design state. The outputs keep
// their texts between calculations; they are dimmed while stale.
void Form1::ShowDesign() {
  for (const auto& [quantity, field] : fields_) {
    if (outputs_.contains(quantity)) continue;
    const QString text = QString::fromStdString(state_.Text(quantity));
    if (field->text() != text) {
      field->setText(text);
      field->home(false);  // a number reads from its first digit
    }
  }
  const bool stale = state_.Stale().has_value();
  if (!state_.LastCalculation() && !shownNote_.empty()) {
    // A design opened whose texts do not calculate: nothing of the last one stays.
    for (const auto& [result, output] : outputs_) {
      output->ShowResult(QString());
      output->SetStale(false);
      output->SetFinding(QString());
    }
    shownNote_.clear();
    note_->Clear();
  }
  if (state_.LastCalculation()) {
    for (const auto& [result, output] : outputs_) {
      const QString text = QString::fromStdString(state_.Text(result));
      if (output->text() != text) output->ShowResult(text);
      output->SetStale(stale);
      output->SetFinding(stale ? QString() : QString::fromStdString(state_.ConcernsOf(result)));
    }
    const std::string shown = stale ? std::string(StaleResultsText()) : state_.Note().details;
    if (shown != shownNote_) {
      shownNote_ = shown;
      if (stale) {
        note_->ShowRemark(QString::fromUtf8(StaleResultsText()), false);
      } else {
        note_->ShowNote(state_.Note());
      }
    }
  }
  ShowFile();
  for (const auto& [widget, view] : views_) {
    if (widget) view->ShowDesign(state_);
  }
}

void Form1::AddDesignView(QWidget* widget, DesignView* view) {
  views_.emplace_back(widget, view);
  view->ShowDesign(state_);
}

DesignCommands Form1::Commands() {
  return DesignCommands{
      .edit =
          [this](Input input, const std::string& text) {
            state_.Edit(input, text);
            ShowDesign();
          },
      .setEquilibrium =
          [this](EquilibriumChoice choice) {
            state_.SetEquilibrium(choice);
            ShowDesign();
          },
      .useMinimumRefluxFromFeed = [this] { UseMinimumRefluxFromFeed(true); },
      .useVolatilitiesFromPair = [this] { UseVolatilitiesFromPair(); },
      .swapPair =
          [this] {
            state_.SwapPair();
            ShowDesign();
          },
  };
}

McCabeThieleWindow* Form1::OpenMcCabeThieleWindow() {
  if (mccabeThieleWindow_ == nullptr) {
    mccabeThieleWindow_ = new McCabeThieleWindow(conventions_.Get(), Commands(), this);
    AddDesignView(mccabeThieleWindow_, mccabeThieleWindow_);
  }
  mccabeThieleWindow_->show();
  mccabeThieleWindow_->raise();
  mccabeThieleWindow_->activateWindow();
  return mccabeThieleWindow_;
}

// At once 计算, so that no result belongs to the old Rmin.
void Form1::UseMinimumRefluxFromFeed(bool ofView) {
  Report(state_.UseMinimumRefluxFromFeed(ofView));
}

void Form1::UseVolatilitiesFromPair() {
  Report(state_.UseVolatilitiesFromPair());
}

// What a command that calculates did, shown; its error reported at the input to
// correct.
void Form1::Report(const DesignState::Outcome& outcome) {
  ShowDesign();
  if (!outcome.calculated && !outcome.error.empty()) {
    ReportAndFocus(outcome.error, outcome.inputToFix);
  }
}

void Form1::UndoOrRedo(bool (DesignState::*step)()) {
  if ((state_.*step)()) ShowDesign();
}

CompoundPairWindow* Form1::OpenCompoundPairWindow() {
  if (compoundPairWindow_ == nullptr) {
    compoundPairWindow_ = new CompoundPairWindow(conventions_.Get(), Commands(), this);
    AddDesignView(compoundPairWindow_, compoundPairWindow_);
  }
  compoundPairWindow_->show();
  compoundPairWindow_->raise();
  compoundPairWindow_->activateWindow();
  return compoundPairWindow_;
}

CurveWindow* Form1::OpenCurveWindow() {
  if (curveWindow_ == nullptr) {
    curveWindow_ = new CurveWindow(locale_, conventions_.Get(), this);
    AddDesignView(curveWindow_, curveWindow_);
  }
  curveWindow_->show();
  curveWindow_->raise();
  curveWindow_->activateWindow();
  return curveWindow_;
}

void Form1::ReportOverlongEdit(std::string_view symbol) {
  shownNote_.clear();
  note_->ShowRemark(
      QString::fromStdString(OverlongEditText(symbol, kMaxFieldLength, conventions_.Get())), true);
}

}  // namespace stagecalc
