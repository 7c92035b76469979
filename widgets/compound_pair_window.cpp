// SPDX-License-Identifier: Apache-2.0
#include "widgets/compound_pair_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStringListModel>
#include <QVBoxLayout>

#include "widgets/pair_diagram.h"
#include "widgets/qt_text.h"
#include "widgets/view_window_parts.h"
#include "widgets/warning_colors.h"

namespace stagecalc {
namespace {

// The preferred first size, which FitIntoScreen adjusts to the screen.
constexpr QSize kWindowSize(900, 720);
constexpr std::size_t kOffered = 8;  // compounds the list offers as one types

// One entry per item of the model box, in its order: the liquid model and the page of parameters_
// that holds its inputs.
struct ModelEntry {
  LiquidChoice liquid;
  int page;  // of the parameters' stack
};
// The box's index selects both an entry here and a token in kLiquidModelTokens, so both must keep
// this order. Page 2 is the table, which MakeTable adds as the stack's third widget.
constexpr ModelEntry kModels[] = {
    {LiquidChoice::Ideal, 0}, {LiquidChoice::Nrtl, 1}, {LiquidChoice::Measured, 2}};

// A single character at or above U+2E80 is enough: "苯x" counts as typed in Chinese.
bool TypedInChinese(const QString& text) {
  return std::ranges::any_of(text, [](QChar c) { return c.unicode() >= 0x2E80; });
}

// The name a compound is written with in its field: Chinese where the user
// typed Chinese and it has a Chinese name, else its English name.
QString NameToShow(const Compound& compound, const QString& typed) {
  // Of several Chinese names, the first is shown.
  if (TypedInChinese(typed) && !compound.chineseNames.empty()) {
    return ToQString(compound.chineseNames.front());
  }
  return ToQString(compound.name);
}

void SetWarningLook(QLabel* label, bool warning) {
  // Starts from the application's palette on each call, so passing false puts the normal colour
  // back after a warning.
  QPalette look = QApplication::palette(label);
  if (warning) look.setColor(QPalette::WindowText, WarningTextColor(look));
  label->setPalette(look);
}

}  // namespace

CompoundPairWindow::CompoundPairWindow(const NumberConventions& conventions,
                                       DesignCommands commands, QWidget* owner)
    : ChartWindow(owner, "CompoundPairWindow", pair_text::kTitle),
      conventions_(conventions),
      commands_(std::move(commands)) {
  auto* form = new QFormLayout;
  light_ = AddCompoundField("LightCompound");
  heavy_ = AddCompoundField("HeavyCompound");
  form->addRow(ToQString(pair_text::kLight), light_);
  swap_ = new QPushButton(ToQString(pair_text::kSwap), this);
  swap_->setObjectName(QStringLiteral("SwapPair"));
  swap_->setAccessibleName(ToQString(pair_text::kSwapName));
  swap_->setToolTip(ToQString(pair_text::kSwapName));
  auto* heavyRow = new QHBoxLayout;
  heavyRow->addWidget(heavy_, 1);
  heavyRow->addWidget(swap_);
  form->addRow(ToQString(pair_text::kHeavy), heavyRow);

  pressure_ = new QLineEdit(this);
  pressure_->setObjectName(QStringLiteral("Pressure"));
  pressure_->setAccessibleName(ToQString(pair_text::kPressure));
  unit_ = new QComboBox(this);
  unit_->setObjectName(QStringLiteral("PressureUnit"));
  unit_->setAccessibleName(ToQString(pair_text::kUnit));
  for (const PressureUnitInfo& unit : PressureUnits()) unit_->addItem(ToQString(unit.symbol));
  bottomPressure_ = new QLineEdit(this);
  bottomPressure_->setObjectName(QStringLiteral("BottomPressure"));
  bottomPressure_->setAccessibleName(ToQString(pair_text::kBottomPressure));
  bottomPressure_->setToolTip(ToQString(pair_text::kBottomPressure));
  bottomPressure_->setPlaceholderText(ToQString(pair_text::kBottomPressureHint));
  auto* pressureRow = new QHBoxLayout;
  pressureRow->addWidget(pressure_, 1);
  pressureRow->addWidget(bottomPressure_, 1);
  pressureRow->addWidget(unit_);
  form->addRow(ToQString(pair_text::kPressure), pressureRow);

  model_ = new QComboBox(this);
  model_->setObjectName(QStringLiteral("LiquidModel"));
  model_->setAccessibleName(ToQString(pair_text::kModel));
  for (const ModelEntry& entry : kModels) model_->addItem(ToQString(LiquidModelName(entry.liquid)));
  form->addRow(ToQString(pair_text::kModel), model_);

  parameters_ = new QStackedWidget(this);
  // Page 0, the ideal liquid's, is empty and page 1 is NRTL's, matching kModels.
  parameters_->addWidget(new QWidget(parameters_));  // ideal: nothing to give
  auto* nrtlPage = new QWidget(parameters_);
  auto* nrtlRow = new QHBoxLayout(nrtlPage);
  nrtlRow->setContentsMargins(0, 0, 0, 0);
  // The fields go into nrtl_ in this order, and TypedFields reads nrtl_[0] to nrtl_[4] as A12,
  // A21, B12, B21 and α, so this order decides which input each field edits.
  for (const char* name : {"a12", "a21", "b12", "b21", "α"}) {
    auto* label = new QLabel(QString::fromUtf8(name), nrtlPage);
    auto* field = new QLineEdit(nrtlPage);
    field->setObjectName(QStringLiteral("Nrtl_%1").arg(QString::fromUtf8(name)));
    field->setAccessibleName(QString::fromUtf8(name));
    label->setBuddy(field);
    nrtlRow->addWidget(label);
    nrtlRow->addWidget(field, 1);
    nrtl_.push_back(field);
  }
  parameters_->addWidget(nrtlPage);
  parameters_->setMaximumHeight(120);
  parameters_->hide();  // the ideal liquid, the default, takes no parameters
  form->addRow(parameters_);

  results_ = new QLabel(this);
  results_->setObjectName(QStringLiteral("PairResults"));
  results_->setWordWrap(true);
  results_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  findings_ = new QLabel(this);
  findings_->setObjectName(QStringLiteral("PairFindings"));
  findings_->setWordWrap(true);
  findings_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The findings are always drawn in the warning colour, while results_ turns to it only on
  // failure.
  SetWarningLook(findings_, true);

  txy_ = new PairDiagram(PairDiagram::Kind::TemperatureComposition, conventions_, this);
  txy_->setObjectName(QStringLiteral("TxyDiagram"));
  txy_->setAccessibleName(ToQString(pair_text::kTxyTitle));
  xy_ = new PairDiagram(PairDiagram::Kind::VapourLiquid, conventions_, this);
  xy_->setObjectName(QStringLiteral("XyDiagram"));
  xy_->setAccessibleName(ToQString(pair_text::kXyTitle));
  auto* diagrams = new QHBoxLayout;
  diagrams->addWidget(txy_, 1);
  diagrams->addWidget(xy_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  useButton_ =
      AddButton(buttons, ToQString(pair_text::kUse), QKeySequence(Qt::CTRL | Qt::Key_Return), this);
  useButton_->setObjectName(QStringLiteral("UseVolatilities"));
  // AddButton's own tooltip, if any, follows the tip on a new line.
  useButton_->setToolTip(ToQString(pair_text::kUseTip) + useButton_->toolTip().prepend('\n'));
  // Copy and Save go through CopyFigures and SaveAs, which check that there is a pair to copy or
  // save.
  AddActions(
      buttons, [this] { CopyFigures(); }, [this] { SaveAs(); });

  // All but the buttons scroll: NRTL's row, an azeotrope's findings or a long
  // table make the form taller than a screen at 200 % (800 × 500), and the
  // buttons must stay on it.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("PairContent"));
  auto* contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->addLayout(form);
  contentLayout->addWidget(results_);
  contentLayout->addWidget(findings_);
  contentLayout->addLayout(diagrams, 1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("PairScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  layout->addLayout(buttons);

  // textEdited fires only for the user's edits, not for the setText calls in ShowForm, so showing
  // the inputs sends no edits back. The event filter gives Ctrl+C in the fields to the figures.
  for (const auto& [field, input] : TypedFields()) {
    connect(field, &QLineEdit::textEdited, this,
            [this, input](const QString& text) { commands_.edit(input, text.toStdString()); });
    field->installEventFilter(this);
  }
  connect(unit_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // currentIndexChanged gives -1 when the box empties, clamped here to 0. The index picks a
    // token from kPressureUnitTokens, so the items from PressureUnits must come in the tokens'
    // order.
    commands_.edit(Input::PressureUnit, std::string(kPressureUnitTokens.at(std::max(0, index))));
  });
  connect(model_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The parameters change to the new model before the edit is sent.
    ShowParameters(index);
    const std::size_t choice = std::size_t(std::max(0, index));
    commands_.edit(Input::LiquidModel, std::string(kLiquidModelTokens.at(choice)));
  });
  connect(swap_, &QPushButton::clicked, this, [this] { commands_.swapPair(); });
  connect(useButton_, &QPushButton::clicked, this, &CompoundPairWindow::UseTheseVolatilities);
  // Ctrl with either Return or the keypad's Enter uses the volatilities, wherever the focus is in
  // the window.
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    connect(new QShortcut(key, this), &QShortcut::activated, this,
            &CompoundPairWindow::UseTheseVolatilities);
  }

  setTabOrder(light_, heavy_);
  setTabOrder(heavy_, pressure_);
  setTabOrder(pressure_, bottomPressure_);
  setTabOrder(bottomPressure_, unit_);
  setTabOrder(unit_, model_);
  FitIntoScreen(this, kWindowSize);
  light_->setFocus();
}

// The parameters a model takes, under its choice.
void CompoundPairWindow::ShowParameters(int modelIndex) {
  // A negative index, no choice, counts as the first model, the ideal liquid.
  const ModelEntry& entry = kModels[std::max(0, modelIndex)];
  // The table must exist before page 2 is shown, since page 2 is the table itself.
  if (entry.liquid == LiquidChoice::Measured) MakeTable();
  parameters_->setCurrentIndex(entry.page);
  // The ideal liquid hides the stack entirely; the other models show their page.
  parameters_->setVisible(entry.liquid != LiquidChoice::Ideal);
}

// The editor of a pasted table, made when that model is first chosen: most
// pairs never need it, and it is the costliest part of the window to make.
void CompoundPairWindow::MakeTable() {
  // Made once; later calls return at once.
  if (table_ != nullptr) return;
  table_ = new QPlainTextEdit(parameters_);
  table_->setObjectName(QStringLiteral("MeasuredTable"));
  table_->setPlaceholderText(ToQString(pair_text::kTable));
  table_->setAccessibleName(ToQString(pair_text::kTable));
  // Tab moves the focus on instead of typing a tab, so the table does not trap the keyboard.
  table_->setTabChangesFocus(true);
  parameters_->addWidget(table_);
  table_->installEventFilter(this);
  // textChanged also fires when the text is set by code, so ShowForm blocks this editor's signals
  // while it fills it.
  connect(table_, &QPlainTextEdit::textChanged, this,
          [this] { commands_.edit(Input::MeasuredTable, table_->toPlainText().toStdString()); });
}

QLineEdit* CompoundPairWindow::AddCompoundField(const char* name) {
  auto* field = new QLineEdit(this);
  field->setObjectName(QString::fromLatin1(name));
  field->setToolTip(ToQString(pair_text::kCompoundTip));
  field->setAccessibleName(
      ToQString(std::string_view(name) == "LightCompound" ? pair_text::kLight : pair_text::kHeavy));
  // The list starts empty and OfferCompounds fills it. Unfiltered completion shows that list as it
  // is, so matches from FindCompounds that do not begin with the typed text still show.
  auto* completer = new QCompleter(new QStringListModel(field), field);
  completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  field->setCompleter(completer);
  connect(field, &QLineEdit::textEdited, this,
          [this, field](const QString& typed) { OfferCompounds(field, typed); });
  // Choosing a name from the list sends it as this field's compound.
  connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
          [this, field] { SendCompound(field); });
  // With the list open, the completer hands Enter to the field itself, past any
  // event filter: the field's own signal sees it either way.
  connect(field, &QLineEdit::returnPressed, this, [this, field] { TakeBestMatch(field); });
  return field;
}

// The best matches first, as the user types.
void CompoundPairWindow::OfferCompounds(QLineEdit* field, const QString& typed) {
  QStringList names;
  // At most kOffered compounds, best first as FindCompounds orders them, each named in the script
  // the user typed in.
  for (const Compound* compound : FindCompounds(typed.toStdString(), kOffered)) {
    names << NameToShow(*compound, typed);
  }
  // The cast holds because AddCompoundField gives every field's completer a QStringListModel.
  auto* model = static_cast<QStringListModel*>(field->completer()->model());
  model->setStringList(names);
  // The list opens only when there is something to offer and the field still has the focus.
  if (!names.isEmpty() && field->hasFocus()) field->completer()->complete();
}

void CompoundPairWindow::TakeBestMatch(QLineEdit* field) {
  // A text several compounds share (a formula) is not resolved behind the
  // user's back: the list offers them, and the message names them.
  if (CompoundsNamed(field->text().toStdString()).size() > 1) {
    OfferCompounds(field, field->text());
    SendCompound(field);
    return;
  }
  // Otherwise the best single match replaces the typed text, named in the script typed; when
  // nothing matches, the text is sent as typed.
  const std::vector<const Compound*> best = FindCompounds(field->text().toStdString(), 1);
  if (!best.empty()) {
    field->completer()->popup()->hide();
    field->setText(NameToShow(*best.front(), field->text()));
  }
  SendCompound(field);
}

void CompoundPairWindow::SendCompound(QLineEdit* field) {
  // Any field but light_ is taken as the heavy compound.
  commands_.edit(field == light_ ? Input::LightCompound : Input::HeavyCompound,
                 field->text().toStdString());
}

// Ctrl+C copies the figures whatever has the focus, but a field's own
// selection.
bool CompoundPairWindow::eventFilter(QObject* watched, QEvent* event) {
  // Accepting ShortcutOverride makes Qt deliver Ctrl+C as a key press to the field instead of
  // firing the window's Copy shortcut. Returning true only for that key press stops the field from
  // handling it, so the figures are copied once. With a selection, the field copies its own text.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool selection =
        (qobject_cast<QLineEdit*>(watched) &&
         qobject_cast<QLineEdit*>(watched)->hasSelectedText()) ||
        (table_ != nullptr && watched == table_ && table_->textCursor().hasSelection());
    if (key->matches(QKeySequence::Copy) && !selection) {
      if (event->type() == QEvent::KeyPress) CopyFigures();
      event->accept();
      return event->type() == QEvent::KeyPress;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CompoundPairWindow::ShowDesign(const DesignState& state) {
  // Only a pointer is kept, so the DesignState must stay alive until the next ShowDesign replaces
  // it.
  state_ = &state;
  ShowForm(state.Inputs());
  // A hidden window only fills its form; the pair is shown when the window appears, in showEvent.
  if (isVisible()) ShowPair(state);
}

void CompoundPairWindow::showEvent(QShowEvent* event) {
  ChartWindow::showEvent(event);
  // Catches up with designs that arrived while the window was hidden.
  if (state_ != nullptr) ShowPair(*state_);
}

// The line edits of the form and the inputs they hold.
std::vector<std::pair<QLineEdit*, Input>> CompoundPairWindow::TypedFields() const {
  // nrtl_ must already hold its five fields; the constructor fills it before it first calls this.
  return {{light_, Input::LightCompound}, {heavy_, Input::HeavyCompound},
          {pressure_, Input::Pressure},   {bottomPressure_, Input::BottomPressure},
          {nrtl_[0], Input::NrtlA12},     {nrtl_[1], Input::NrtlA21},
          {nrtl_[2], Input::NrtlB12},     {nrtl_[3], Input::NrtlB21},
          {nrtl_[4], Input::NrtlAlpha}};
}

// The inputs into their fields, where they differ: a field being typed in
// keeps its caret.
void CompoundPairWindow::ShowForm(const DesignInputs& inputs) {
  form_ = PairFormOf(inputs);
  for (const auto& [field, input] : TypedFields()) {
    const QString text = QString::fromStdString(inputs.Text(input));
    // Unchanged fields are skipped, so the user's caret and selection stay while they type.
    if (field->text() == text) continue;
    field->setText(text);
    field->setCursorPosition(0);  // a long figure shows its sign and first digits
  }
  // Blocking the boxes' signals keeps their new indexes from being sent back as edits.
  const QSignalBlocker quietUnit(unit_);
  const QSignalBlocker quietModel(model_);
  unit_->setCurrentIndex(
      int(ChoiceIndex(Input::PressureUnit, inputs.Text(Input::PressureUnit)).value_or(0)));
  const int model =
      int(ChoiceIndex(Input::LiquidModel, inputs.Text(Input::LiquidModel)).value_or(0));
  model_->setCurrentIndex(model);
  // Called directly because the blocked signal does not reach the lambda that would call it. When
  // the model is the measured table, this makes the table, so it is filled below in the same pass.
  ShowParameters(model);
  const QString table = QString::fromStdString(inputs.Text(Input::MeasuredTable));
  if (table_ != nullptr && table_->toPlainText() != table) {
    const QSignalBlocker quiet(table_);
    table_->setPlainText(table);
  }
}

void CompoundPairWindow::ShowPair(const DesignState& state) {
  const StageInputs texts = state.StageTexts();
  // The shown pair is keyed on the pair's revision and the three composition texts. The same key
  // returns at once, so edits to other inputs do not redraw the diagrams.
  std::pair<unsigned, std::string> from{state.Revision(InputPart::Pair),
                                        texts.XD + '\n' + texts.XF + '\n' + texts.XW};
  if (shownFrom_ == from) return;
  shownFrom_ = std::move(from);
  // The earlier view and findings are dropped before either branch fills them anew.
  view_.reset();
  findings_->clear();
  const PairResult& result = state.Pair();
  if (const auto* failure = std::get_if<PairFailure>(&result)) {
    results_->setText(ToQString(failure->message));
  } else {
    // A view's answer is worked out at valid compositions only.
    const auto x = std::get<ColumnCompositions>(CompositionsOf(texts, conventions_));
    view_ = std::get<PairView>(result);
    results_->setText(ToQString(PairResultsText(*view_, x, conventions_)));
    QStringList said;
    for (const PairFinding& finding : view_->volatilities.findings) {
      said << ToQString(PairFindingText(finding, *view_, x, conventions_));
    }
    findings_->setText(said.join(QStringLiteral("\n")));
    txy_->Show(*view_, x);
    xy_->Show(*view_, x);
  }
  // The results turn to the warning colour only for a failure, and the diagrams are emptied with
  // it.
  SetWarningLook(results_, !view_);
  if (!view_) {
    txy_->Clear();
    xy_->Clear();
  }
  // Hidden when there are no findings, so no empty row remains.
  findings_->setVisible(!findings_->text().isEmpty());
  // Use, Copy and Save are enabled together, only for a view of two distinct compounds.
  useButton_->setEnabled(Separable());
  SetActionsEnabled(Separable());
  setAccessibleDescription(results_->text() + '\n' + findings_->text());
}

bool CompoundPairWindow::Separable() const {
  // One compound twice separates nothing: its α = 1 would divide by zero in Fenske.
  return view_ && view_->light != view_->heavy;
}

void CompoundPairWindow::CopyFigures() const {
  // Nothing is copied for a failure or for one compound twice.
  if (!Separable()) return;
  QApplication::clipboard()->setText(ToQString(PairTable(*view_, form_, conventions_)));
}

void CompoundPairWindow::UseTheseVolatilities() {
  if (Separable()) commands_.useVolatilitiesFromPair();
}

ChartFigure CompoundPairWindow::Figure() const {
  // Both diagrams are drawn side by side at txy_'s size, so the figure is twice its width whatever
  // xy_'s own size.
  const QSize each = txy_->size();
  // Without a view the caption, and so the file's description, is empty.
  return {
      .chartSize = QSize(2 * each.width(), each.height()),
      .font = font(),
      .title = windowTitle(),
      .caption = view_ ? ToQString(PairOriginText(*view_, form_.liquid, conventions_)) : QString(),
      .render = [txy = txy_, xy = xy_](QPainter& painter, const QRectF& area,
                                       const ChartLook& look) {
        // The area is split in halves: in an area 1800 px wide, the temperature diagram fills
        // 0–900 and the x–y diagram 900–1800.
        const QRectF left(area.left(), area.top(), area.width() / 2, area.height());
        txy->Render(painter, left, look);
        xy->Render(painter, left.translated(area.width() / 2, 0), look);
      }};
}

void CompoundPairWindow::SaveAs() {
  // Saving needs only a view, while Copy and Use also need two distinct compounds; the Save button
  // and key are enabled only in that case too.
  if (!view_) return;
  AskAndSave(pair_text::kSaveTitle, pair_text::kSaveName);
}

}  // namespace stagecalc
