// SPDX-License-Identifier: Apache-2.0
#include "widgets/mccabe_thiele_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "calc/calc_error.h"
#include "presentation/chart_text.h"
#include "presentation/diagram_text.h"
#include "widgets/chart_export.h"
#include "widgets/mccabe_thiele_chart.h"
#include "widgets/qt_text.h"
#include "widgets/view_window_parts.h"
#include "widgets/warning_colors.h"

namespace stagecalc {
namespace {

// The window's starting size, which FitIntoScreen is given at the end of the constructor.
constexpr QSize kWindowSize(940, 660);

// The choices in the order the view offers them.
constexpr EquilibriumChoice kEquilibria[] = {EquilibriumChoice::AlongColumn,
                                             EquilibriumChoice::ConstantMean,
                                             EquilibriumChoice::FromCompoundPair};

// Starts each time from the application's palette for the label, so calling it with false drops an
// amber colour set by an earlier call instead of keeping it.
void SetWarningLook(QLabel* label, bool warning) {
  QPalette look = QApplication::palette(label);
  if (warning) look.setColor(QPalette::WindowText, WarningTextColor(look));
  label->setPalette(look);
}

}  // namespace

// Builds and lays out every control, routes edits, the equilibrium choice and the Rmin button to
// commands_, then shows the empty state; nothing is drawn until ShowDesign brings a calculation.
McCabeThieleWindow::McCabeThieleWindow(const NumberConventions& conventions,
                                       DesignCommands commands, QWidget* owner)
    : ChartWindow(owner, "McCabeThieleWindow", view_text::kTitle),
      conventions_(conventions),
      commands_(std::move(commands)) {
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("ColumnViewHeading"));
  heading_->setWordWrap(true);
  QLabel* stale = MakeStaleBanner("ColumnViewStale");

  auto* qLabel = new QLabel(ToQString(view_text::kFeedLabel), this);
  qField_ = new QLineEdit(this);
  qField_->setObjectName(QStringLiteral("FeedConditionField"));
  qField_->setAccessibleName(QStringLiteral("q"));
  qField_->setToolTip(ToQString(view_text::kFeedTip));
  qField_->setMaximumWidth(120);
  qLabel->setBuddy(qField_);
  qStatus_ = new QLabel(this);
  qStatus_->setObjectName(QStringLiteral("FeedConditionStatus"));
  useButton_ = new QPushButton(ToQString(view_text::kUse), this);
  useButton_->setObjectName(QStringLiteral("UseAsRmin"));
  useButton_->setToolTip(ToQString(view_text::kUseTip));
  equilibrium_ = new QComboBox(this);
  equilibrium_->setObjectName(QStringLiteral("EquilibriumChoice"));
  equilibrium_->setAccessibleName(ToQString(view_text::kEquilibrium));
  // Items go in kEquilibria's order, so a combo index maps straight back to kEquilibria[index],
  // both in the currentIndexChanged handler and in ShowDesign.
  for (const EquilibriumChoice choice : kEquilibria) {
    equilibrium_->addItem(ToQString(EquilibriumChoiceName(choice)));
  }
  auto* feedRow = new QHBoxLayout;
  feedRow->addWidget(qLabel);
  feedRow->addWidget(qField_);
  feedRow->addWidget(qStatus_, 1);
  feedRow->addWidget(useButton_);

  chart_ = new McCabeThieleChart(conventions_, this);
  chart_->setObjectName(QStringLiteral("McCabeThieleChart"));
  chart_->setAccessibleName(ToQString(view_text::kDiagram));

  // The methods side by side: a grid of plain labels, which costs a small part of
  // what a table widget does to open. Each figure is named for a screen reader.
  methods_ = new QWidget(this);
  methods_->setObjectName(QStringLiteral("MethodsTable"));
  methods_->setAccessibleName(ToQString(view_text::kMethods));
  auto* grid = new QGridLayout(methods_);
  grid->setContentsMargins(0, 0, 0, 0);
  const QString headers[] = {ToQString(view_text::kQuantityHeader),
                             ToQString(view_text::kMethodHeader),
                             ToQString(view_text::kValueHeader)};
  // Row 0 holds the headers; ShowColumnView appends the method rows below them at
  // grid->rowCount(). The value column is right-aligned, as its figures are.
  for (int column = 0; column < 3; ++column) {
    auto* header = new QLabel(headers[column], methods_);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    grid->addWidget(header, 0, column, column == 2 ? Qt::AlignRight : Qt::AlignLeft);
  }
  staircase_ = new QLabel(this);
  staircase_->setObjectName(QStringLiteral("StaircaseSentence"));
  staircase_->setWordWrap(true);
  spread_ = new QLabel(this);
  spread_->setObjectName(QStringLiteral("MethodsSpread"));
  spread_->setWordWrap(true);
  // The column's ends magnified, and the whole diagram again (Home, End and A
  // with the diagram focused).
  auto* ends = new QHBoxLayout;
  // Wrapping each lambda in std::function gives the three pairs one type, so they fit in one
  // braced list. The buttons take no focus, so a click leaves keyboard focus where it was, for
  // example on the diagram for Home, End and A.
  for (const auto& [text, show] :
       {std::pair{DiagramEndText(DiagramEnd::Top),
                  std::function<void()>([this] { chart_->ShowEnd(DiagramEnd::Top); })},
        std::pair{DiagramEndText(DiagramEnd::Bottom),
                  std::function<void()>([this] { chart_->ShowEnd(DiagramEnd::Bottom); })},
        std::pair{WholeDiagramText(), std::function<void()>([this] { chart_->ShowWhole(); })}}) {
    auto* button = new QPushButton(ToQString(text), this);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, show);
    ends->addWidget(button);
  }
  auto* side = new QVBoxLayout;
  side->addWidget(equilibrium_);
  side->addLayout(ends);
  side->addWidget(methods_);
  side->addWidget(staircase_);
  side->addWidget(spread_);
  side->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(chart_, 1);
  body->addLayout(side);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  AddActions(
      buttons, [this] { CopySummary(); }, [this] { SaveAs(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(stale);
  layout->addLayout(feedRow);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);

  // textEdited fires only on the user's typing, not on setText, so ShowDesign writing the field
  // does not send the text back as an edit.
  connect(qField_, &QLineEdit::textEdited, this, [this](const QString& text) {
    commands_.edit(Input::FeedCondition, text.toStdString());
  });
  qField_->installEventFilter(this);
  connect(equilibrium_, &QComboBox::currentIndexChanged, this,
          [this](int index) { commands_.setEquilibrium(kEquilibria[std::max(0, index)]); });
  connect(useButton_, &QPushButton::clicked, this,
          [this] { commands_.useMinimumRefluxFromFeed(); });

  FitIntoScreen(this, kWindowSize);
  ShowNoCalculation();
  qField_->setFocus();  // where the next edit goes
}

// Ctrl+C in the q field copies its selection where it has one, and the
// figures where it has none; the field would otherwise copy nothing.
bool McCabeThieleWindow::eventFilter(QObject* watched, QEvent* event) {
  // Acting at ShortcutOverride, before the key is dispatched, lets the copy happen here; accepting
  // and filtering the event stops it from going further.
  if (watched == qField_ && event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) && !qField_->hasSelectedText()) {
      CopySummary();
      event->accept();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

const std::optional<ColumnView>& McCabeThieleWindow::View() const {
  return chart_->View();
}

void McCabeThieleWindow::ShowNoCalculation() {
  // The q field, the choice, the Rmin button and the copy and save actions stay disabled until a
  // calculation exists.
  for (QWidget* control : std::initializer_list<QWidget*>{qField_, equilibrium_, useButton_}) {
    control->setEnabled(false);
  }
  SetActionsEnabled(false);
  heading_->setText(ToQString(NoCalculationForViewText()));
  setAccessibleDescription(heading_->text());
}

void McCabeThieleWindow::ShowDesign(const DesignState& state) {
  // The pair's own curve is offered once the volatilities came from a pair.
  if (auto* items = qobject_cast<QStandardItemModel*>(equilibrium_->model())) {
    for (int i = 0; i < int(std::size(kEquilibria)); ++i) {
      if (kEquilibria[i] == EquilibriumChoice::FromCompoundPair) {
        items->item(i)->setEnabled(state.PairCurve() != nullptr);
      }
    }
  }
  if (!state.LastCalculation()) {
    ShowNoCalculation();
    return;
  }
  ShowStale(state.Stale());
  const QString feed = QString::fromStdString(state.Text(DesignState::Input::FeedCondition));
  // setText would reset the cursor and undo history of the field being typed in, so it is called
  // only when the text actually differs.
  if (qField_->text() != feed) qField_->setText(feed);
  for (int i = 0; i < int(std::size(kEquilibria)); ++i) {
    // Each index change emits currentIndexChanged and so calls setEquilibrium; comparing first
    // avoids that when the combo already shows the state's choice.
    if (kEquilibria[i] == state.Equilibrium() && equilibrium_->currentIndex() != i) {
      equilibrium_->setCurrentIndex(i);
    }
  }
  ShowColumnView(state);
}

// A q that is not a number leaves the diagram as it was and says what is
// expected; the view is computed again only when what it is drawn from changes.
void McCabeThieleWindow::ShowColumnView(const DesignState& state) {
  // The Rmin button is left out here because whether it is enabled depends on the view's minimum
  // reflux, decided below.
  for (QWidget* control : std::initializer_list<QWidget*>{qField_, equilibrium_}) {
    control->setEnabled(true);
  }
  SetActionsEnabled(true);
  const std::string feedError = state.FeedConditionError();
  // This returns before drawnFrom_ and the other stored values are updated, so the earlier diagram
  // stays and the next valid q is always drawn again.
  if (!feedError.empty()) {
    qStatus_->setText(ToQString(FeedConditionStatusError(conventions_)));
    SetWarningLook(qStatus_, true);
    useButton_->setEnabled(false);
    return;
  }
  const std::string& feedText = state.Text(DesignState::Input::FeedCondition);
  // On the first call View() is empty, so the first view is always computed even if the stored
  // values happen to match.
  if (drawnFrom_ == state.CalculationCount() && drawnFeed_ == feedText &&
      drawnChoice_ == state.Equilibrium() && View()) {
    return;
  }
  // On an inactive window, setFocus only records the focus widget; it takes effect when the window
  // is activated.
  if (drawnFrom_ != state.CalculationCount() && !isActiveWindow()) {
    qField_->setFocus();  // a new result: the next edit goes to q, once the window is active
  }
  drawnFrom_ = state.CalculationCount();
  drawnFeed_ = feedText;
  drawnChoice_ = state.Equilibrium();

  const StageCalculation& calculation = *state.LastCalculation();
  pairOrigin_ = state.PairOrigin();
  // An empty q (FeedCondition() empty) means the q shown is the one the calculation's Rmin
  // implies.
  const FeedSource source = state.FeedCondition() ? FeedSource::Typed : FeedSource::ImpliedByRmin;
  const ColumnView view = state.ColumnViewNow();
  chart_->SetView(view);
  caption_ = DiagramCaption(calculation.quantities, view, conventions_);

  // With q empty the field shows the implied q in grey, never as text, so that
  // it never writes into what the user types.
  qField_->setPlaceholderText(
      view.implied.q ? ToQString(FormatRounded(*view.implied.q, 3, conventions_)) : QString());
  qStatus_->setText(view.minimum ? ToQString(MinimumAtFeedStatus(view.minimum->r, conventions_))
                                 : QString());
  SetWarningLook(qStatus_, false);
  // A q that needs no reflux gives no Rmin to use: Rmin is positive.
  useButton_->setEnabled(view.minimum && view.minimum->r > 0);

  heading_->setText(ToQString(ColumnViewHeading(view, source, calculation, conventions_)));
  // The heading turns amber when the view is marked invalid or no q could be implied.
  SetWarningLook(heading_, view.invalid.has_value() || !view.implied.q);
  staircase_->setText(ToQString(StaircaseSentence(view, conventions_)));
  spread_->setText(ToQString(MethodsSpread(view, conventions_)));
  const std::vector<MethodRow> rows = MethodRows(view, conventions_);
  // The rows are made once; after that only the figures change.
  auto* grid = static_cast<QGridLayout*>(methods_->layout());
  // The value labels are indexed by row position below, so MethodRows must give the same rows, in
  // the same order, on every call.
  if (methodValues_.empty()) {
    for (const MethodRow& row : rows) {
      // The headers fill row 0, so rowCount() is 1 for the first method row, 2 for the next, and
      // so on.
      const int line = grid->rowCount();
      grid->addWidget(new QLabel(ToQString(row.quantity), methods_), line, 0);
      grid->addWidget(new QLabel(ToQString(row.method), methods_), line, 1);
      auto* value = new QLabel(methods_);
      // The name is taken from the count before push_back, giving MethodValue0, MethodValue1, and
      // so on, in row order.
      value->setObjectName(QStringLiteral("MethodValue%1").arg(methodValues_.size()));
      value->setAccessibleName(ToQString(row.quantity) + ' ' + ToQString(row.method));
      grid->addWidget(value, line, 2, Qt::AlignRight);
      methodValues_.push_back(value);
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QString value =
        rows[i].value.empty() ? ToQString(view_text::kNoValue) : ToQString(rows[i].value);
    // setText is skipped when the figure is unchanged, so unchanged labels are not updated again.
    if (methodValues_[i]->text() != value) methodValues_[i]->setText(value);
  }
  // The same summary describes the window and the diagram to screen readers.
  const QString summary = ToQString(ColumnViewSummary(view, source, calculation, conventions_));
  setAccessibleDescription(summary);
  chart_->setAccessibleDescription(summary);
}

void McCabeThieleWindow::CopySummary() const {
  // Before any view exists there is nothing to copy, and Ctrl+C or the action does nothing.
  if (!View()) return;
  QApplication::clipboard()->setText(
      ToQString(ColumnViewTable(*View(), conventions_, pairOrigin_)));
}

// The render callback draws the whole diagram through Render into the export's area, not the part
// zoomed on screen. The caption is the one stored by the last ShowColumnView.
ChartFigure McCabeThieleWindow::Figure() const {
  return {.chartSize = chart_->size(),
          .font = chart_->font(),
          .title = windowTitle(),
          .caption = ToQString(caption_),
          .render = [chart = chart_](QPainter& painter, const QRectF& area, const ChartLook& look) {
            chart->Render(painter, area, look);
          }};
}

// Saving is offered only once a diagram exists; the suggested file name is fixed.
void McCabeThieleWindow::SaveAs() {
  if (!View()) return;
  AskAndSave(view_text::kSaveTitle, "mccabe-thiele.png");
}

}  // namespace stagecalc
