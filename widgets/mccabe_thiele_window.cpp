// SPDX-License-Identifier: Apache-2.0
#include "widgets/mccabe_thiele_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "calc/calc_error.h"
#include "presentation/chart_text.h"
#include "widgets/chart_export.h"
#include "widgets/mccabe_thiele_chart.h"
#include "widgets/view_window_parts.h"
#include "widgets/warning_colors.h"

namespace stagecalc {
namespace {

constexpr QSize kWindowSize(940, 660);

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct EquilibriumEntry {
  EquilibriumChoice choice;
  const char* text;
};
constexpr EquilibriumEntry kEquilibria[] = {
    {EquilibriumChoice::AlongColumn, "α 沿塔线性变化 (α along the column)"},
    {EquilibriumChoice::ConstantMean, "恒定 α = √(αd·αw) (constant α, as Fenske)"},
};

void SetWarningLook(QLabel* label, bool warning) {
  QPalette look = QApplication::palette(label);
  if (warning) look.setColor(QPalette::WindowText, WarningTextColor(look));
  label->setPalette(look);
}

}  // namespace

McCabeThieleWindow::McCabeThieleWindow(const NumberConventions& conventions, QWidget* owner)
    : QWidget(owner, Qt::Window), conventions_(conventions) {
  setObjectName(QStringLiteral("McCabeThieleWindow"));
  setWindowTitle(QStringLiteral("McCabe–Thiele 逐板图解 (McCabe–Thiele diagram)"));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window ends the program

  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("ColumnViewHeading"));
  heading_->setWordWrap(true);
  stale_ = new QLabel(this);
  stale_->setObjectName(QStringLiteral("ColumnViewStale"));
  stale_->setWordWrap(true);
  SetWarningLook(stale_, true);
  stale_->hide();

  auto* qLabel = new QLabel(QStringLiteral("进料热状态 (feed condition) q ="), this);
  qField_ = new QLineEdit(this);
  qField_->setObjectName(QStringLiteral("FeedConditionField"));
  qField_->setAccessibleName(QStringLiteral("q"));
  qField_->setToolTip(
      QStringLiteral("进料中液体所占的分率：1 饱和液体，0 饱和蒸汽，>1 过冷，<0 过热。\n"
                     "(The liquid fraction of the feed: 1 saturated liquid, 0 saturated vapour, "
                     "> 1 subcooled, < 0 superheated.)"));
  qField_->setMaximumWidth(120);
  qLabel->setBuddy(qField_);
  qStatus_ = new QLabel(this);
  qStatus_->setObjectName(QStringLiteral("FeedConditionStatus"));
  useButton_ = new QPushButton(QStringLiteral("用作 Rmin (use as Rmin)"), this);
  useButton_->setObjectName(QStringLiteral("UseAsRmin"));
  useButton_->setToolTip(
      QStringLiteral("把此 q 的最小回流比写入主窗口的 Rmin（可在该栏按 Ctrl+Z 撤销）\n"
                     "(Writes the minimum reflux at this q into the main window's Rmin; Ctrl+Z "
                     "there undoes it.)"));
  equilibrium_ = new QComboBox(this);
  equilibrium_->setObjectName(QStringLiteral("EquilibriumChoice"));
  equilibrium_->setAccessibleName(QStringLiteral("平衡线 (equilibrium)"));
  for (const EquilibriumEntry& entry : kEquilibria) {
    equilibrium_->addItem(QString::fromUtf8(entry.text));
  }
  auto* feedRow = new QHBoxLayout;
  feedRow->addWidget(qLabel);
  feedRow->addWidget(qField_);
  feedRow->addWidget(qStatus_, 1);
  feedRow->addWidget(useButton_);

  chart_ = new McCabeThieleChart(conventions_, this);
  chart_->setObjectName(QStringLiteral("McCabeThieleChart"));
  chart_->setAccessibleName(QStringLiteral("McCabe–Thiele 图 (diagram)"));

  // The methods side by side: a grid of plain labels, which costs a small part of
  // what a table widget does to open. Each figure is named for a screen reader.
  methods_ = new QWidget(this);
  methods_->setObjectName(QStringLiteral("MethodsTable"));
  methods_->setAccessibleName(QStringLiteral("各方法对比 (the methods side by side)"));
  auto* grid = new QGridLayout(methods_);
  grid->setContentsMargins(0, 0, 0, 0);
  const QString headers[] = {QStringLiteral("量 (quantity)"), QStringLiteral("方法 (method)"),
                             QStringLiteral("值 (value)")};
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
  auto* side = new QVBoxLayout;
  side->addWidget(equilibrium_);
  side->addWidget(methods_);
  side->addWidget(staircase_);
  side->addWidget(spread_);
  side->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(chart_, 1);
  body->addLayout(side);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  copyButton_ = AddButton(buttons, QStringLiteral("复制数据 (Copy)"), QKeySequence::Copy, this);
  saveButton_ = AddButton(buttons, QStringLiteral("保存… (Save…)"), QKeySequence::Save, this);
  auto* close =
      AddButton(buttons, QStringLiteral("关闭 (Close)"), QKeySequence(Qt::Key_Escape), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(stale_);
  layout->addLayout(feedRow);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);

  connect(qField_, &QLineEdit::textEdited, this, [this](const QString& text) {
    source_ =
        text.isEmpty() || text == impliedText_ ? FeedSource::ImpliedByRmin : FeedSource::Typed;
    Recompute();
  });
  connect(equilibrium_, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
  connect(useButton_, &QPushButton::clicked, this, [this] {
    if (View() && View()->minimum && useAsRmin_) useAsRmin_(View()->minimum->r);
  });
  connect(copyButton_, &QPushButton::clicked, this, &McCabeThieleWindow::CopySummary);
  connect(saveButton_, &QPushButton::clicked, this, &McCabeThieleWindow::SaveAs);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
          &McCabeThieleWindow::CopySummary);
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
          &McCabeThieleWindow::SaveAs);

  FitIntoScreen(this, kWindowSize);
  Recompute();
}

void McCabeThieleWindow::keyPressEvent(QKeyEvent* event) {
  if (!CloseOnEscape(this, event)) QWidget::keyPressEvent(event);
}

const std::optional<ColumnView>& McCabeThieleWindow::View() const {
  return chart_->View();
}

void McCabeThieleWindow::ShowCalculation(const StageCalculation& calculation) {
  calculation_ = calculation;
  stale_->hide();
  qField_->clear();
  source_ = FeedSource::ImpliedByRmin;
  Recompute();
  // The q field is where the next edit goes, once the window is active again.
  if (!isActiveWindow()) qField_->setFocus();
}

void McCabeThieleWindow::MarkStale(StaleCause cause) {
  if (!calculation_) return;
  stale_->setText(ToQString(StaleChartText(cause)));
  stale_->show();
}

// Reads the q field (empty, or as the view last wrote it: the implied q) and
// computes the view again; a text that is not a number leaves the diagram as
// it was and says what is expected.
void McCabeThieleWindow::Recompute() {
  const bool haveResult = calculation_.has_value();
  copyButton_->setEnabled(haveResult);
  saveButton_->setEnabled(haveResult);
  qField_->setEnabled(haveResult);
  equilibrium_->setEnabled(haveResult);
  useButton_->setEnabled(false);
  if (!haveResult) {
    heading_->setText(
        QStringLiteral("尚无计算结果：请在主窗口按“计算”。\n"
                       "(No calculation yet: press 计算 in the main window.)"));
    setAccessibleDescription(heading_->text());
    return;
  }

  std::optional<double> q;
  if (source_ == FeedSource::Typed) {
    try {
      q = ParseNumber(qField_->text().toStdString(), conventions_);
      SetWarningLook(qStatus_, false);
    } catch (const CalcError&) {
      qStatus_->setText(QStringLiteral("q 应为一个数，例如 %1 (q is a number, for example %1)")
                            .arg(ToQString(LocalizeNumberText("0.5", conventions_))));
      SetWarningLook(qStatus_, true);
      return;
    }
  }
  const auto choice = kEquilibria[std::max(0, equilibrium_->currentIndex())].choice;
  const ColumnView view = ComputeColumnView(*calculation_, q, choice);
  chart_->SetView(view);

  if (source_ == FeedSource::ImpliedByRmin) {
    impliedText_ =
        view.implied.q ? ToQString(FormatRounded(*view.implied.q, 3, conventions_)) : QString();
    if (qField_->text() != impliedText_) qField_->setText(impliedText_);
  }
  qStatus_->setText(view.minimum
                        ? QStringLiteral("此 q 的 Rmin (Rmin at this q) = %1")
                              .arg(ToQString(FormatRounded(view.minimum->r, 4, conventions_)))
                        : QString());
  SetWarningLook(qStatus_, false);
  useButton_->setEnabled(view.minimum.has_value());

  heading_->setText(ToQString(ColumnViewHeading(view, source_, *calculation_, conventions_)));
  SetWarningLook(heading_, view.invalid.has_value() || !view.implied.q);
  staircase_->setText(ToQString(StaircaseSentence(view, conventions_)));
  spread_->setText(ToQString(MethodsSpread(view, conventions_)));
  const std::vector<MethodRow> rows = MethodRows(view, conventions_);
  // The rows are made once; after that only the figures change.
  auto* grid = static_cast<QGridLayout*>(methods_->layout());
  if (methodValues_.empty()) {
    for (const MethodRow& row : rows) {
      const int line = grid->rowCount();
      grid->addWidget(new QLabel(ToQString(row.quantity), methods_), line, 0);
      grid->addWidget(new QLabel(ToQString(row.method), methods_), line, 1);
      auto* value = new QLabel(methods_);
      value->setObjectName(QStringLiteral("MethodValue%1").arg(methodValues_.size()));
      value->setAccessibleName(ToQString(row.quantity) + ' ' + ToQString(row.method));
      grid->addWidget(value, line, 2, Qt::AlignRight);
      methodValues_.push_back(value);
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QString value = rows[i].value.empty() ? QStringLiteral("—") : ToQString(rows[i].value);
    if (methodValues_[i]->text() != value) methodValues_[i]->setText(value);
  }
  const QString summary = ToQString(ColumnViewSummary(view, source_, *calculation_, conventions_));
  setAccessibleDescription(summary);
  chart_->setAccessibleDescription(summary);
}

void McCabeThieleWindow::CopySummary() const {
  if (!View()) return;
  QApplication::clipboard()->setText(ToQString(ColumnViewTable(*View(), conventions_)));
}

ChartFigure McCabeThieleWindow::Figure() const {
  return {.chartSize = chart_->size(),
          .font = chart_->font(),
          .title = windowTitle(),
          .caption = ToQString(DesignCaption(calculation_->quantities, conventions_)),
          .render = [chart = chart_](QPainter& painter, const QRectF& area, const ChartLook& look) {
            chart->Render(painter, area, look);
          }};
}

void McCabeThieleWindow::SaveAs() {
  if (!View()) return;
  SaveFigureAs(this, QStringLiteral("保存 McCabe–Thiele 图 (Save the diagram)"),
               QStringLiteral("mccabe-thiele.png"), Figure());
}

}  // namespace stagecalc
