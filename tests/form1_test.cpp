// SPDX-License-Identifier: Apache-2.0
// Widget tests of the window, run headless (QT_QPA_PLATFORM=offscreen).
#include "widgets/form1.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <map>
#include <memory>

#include "calc/number_text.h"
#include "calc/reflux_curve.h"
#include "calc/stage_model.h"
#include "presentation/chart_text.h"
#include "presentation/curve_text.h"
#include "presentation/form1_controls.h"
#include "tests/form1_fixture.h"
#include "widgets/chart_look.h"
#include "widgets/curve_window.h"
#include "widgets/note_area.h"
#include "widgets/reflux_chart.h"

namespace stagecalc {
namespace {

// A second view of the calculation, as another chart window would be: it
// records what the main window tells it.
class RecordingView : public QWidget, public DesignView {
 public:
  // Records each change of what a chart of the last calculation would show.
  void ShowDesign(const DesignState& state) override {
    if (state.LastCalculation() && state.CalculationCount() != shown_) {
      shown_ = state.CalculationCount();
      told << QString("show %1").arg(state.LastCalculation()->quantities.RRatio);
    }
    const std::optional<StaleCause> stale = state.Stale();
    if (stale != stale_ && stale) {
      told << (*stale == StaleCause::InputsEdited ? "edited" : "failed");
    }
    stale_ = stale;
  }
  QStringList told;

 private:
  unsigned shown_ = 0;
  std::optional<StaleCause> stale_;
};

// The pointer moved over a widget, with no button down.
void MovePointer(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// A mouse button pressed, or released, over a widget.
void SendButton(QWidget* widget, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// How much ink (darkness) a picture holds in a rectangle.
double InkIn(const QImage& image, const QRect& area) {
  double ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ink += 255 - qGray(image.pixel(x, y));
  }
  return ink;
}

// The columns of a picture's row whose colour is within `tolerance` of `color`.
QList<int> ColumnsOf(const QImage& image, int row, const QColor& color, int tolerance = 60) {
  QList<int> columns;
  for (int x = 0; x < image.width(); ++x) {
    const QColor c = image.pixelColor(x, row);
    if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
            std::abs(c.blue() - color.blue()) <
        tolerance) {
      columns << x;
    }
  }
  return columns;
}

constexpr Quantity kResults[] = {Quantity::NMin, Quantity::N, Quantity::NFeed};

}  // namespace

class Form1Test : public QObject, Form1Fixture {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(openForm()); }
  void cleanup() { form.reset(); }

  void windowAsBuilt() {
    QCOMPARE(form->windowTitle(), QString("Form1"));
    QCOMPARE(form->size(), QSize(623, 323));
    // The 23 controls of the table, the note beside the results, the controls
    // of the two views and of the compound pair, and the feed condition's three.
    QCOMPARE(form->findChildren<QWidget*>().size(), 30);
    QVERIFY(form->findChild<QLabel*>("DesignNote"));
    QVERIFY(form->findChild<QToolButton*>("CurveButton"));
    QVERIFY(form->findChild<QToolButton*>("McCabeThieleButton"));
    for (const FieldRow& row : kForm1Fields) {
      const char* name = row.symbol.data();
      auto* label = form->findChild<QLabel*>(Q(row.label.name));
      QLineEdit* edit = field(row.quantity);
      QVERIFY2(label && edit, name);
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      QVERIFY(label->alignment() & Qt::AlignLeft);
      // A caption wider than its label is drawn into the free space up to
      // its field, at the size of the other captions.
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) < edit->x() - label->x(),
               name);
      QCOMPARE(label->font().pointSizeF(), form->font().pointSizeF());
      const bool output = row.result != nullptr;
      QCOMPARE(edit->isReadOnly(), output);
      QCOMPARE(edit->focusPolicy(), Qt::StrongFocus);
      QVERIFY(edit->alignment() & Qt::AlignLeft);
      if (!output) QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
    }
    QVERIFY(!button()->isDefault());
  }

  // The form's 23 controls by their own names, where it put them (its twips
  // over 15) and with the texts it gave them.
  void controlsWhereTheFormPutThem() {
    struct Expected {
      const char* name;
      QRect place;
      const char* text;
    };
    const Expected controls[] = {
        // clang-format off
        {"Label1",   {8,   0,   33, 33}, "αd"},     {"Text1",  {56,  0,   81, 33}, "2.46"},
        {"Label10",  {176, 0,   41, 33}, "αf"},     {"Text11", {288, 0,   89, 33}, ""},
        {"Label7",   {400, 0,   73, 41}, "Nmin"},   {"Text7",  {488, 0,   97, 33}, ""},
        {"Label11",  {8,   56,  41, 33}, "αw"},     {"Text10", {56,  56,  81, 25}, ""},
        {"Label2",   {184, 56,  25, 33}, "xd"},     {"Text2",  {288, 48,  89, 33}, "0.975"},
        {"Label8",   {400, 48,  73, 41}, "N"},      {"Text8",  {488, 48,  97, 33}, ""},
        {"Label3",   {8,   112, 33, 25}, "xw"},     {"Text3",  {56,  104, 81, 33}, "0.0235"},
        {"Label4",   {184, 112, 33, 33}, "xf"},     {"Text4",  {288, 104, 89, 33}, "0.44"},
        {"Label5",   {8,   216, 33, 25}, "R/Rmin"}, {"Text5",  {56,  208, 89, 33}, "1.66"},
        {"Label6",   {184, 208, 25, 25}, "Rmin"},   {"Text6",  {288, 200, 89, 33}, "2.11"},
        {"Label9",   {400, 200, 57, 41}, "N进料"},  {"Text9",  {488, 200, 97, 33}, ""},
        {"Command1", {0,   272, 97, 33}, "计算"},
        // clang-format on
    };
    for (const Expected& c : controls) {
      QWidget* widget = form->findChild<QWidget*>(c.name);
      QVERIFY2(widget, c.name);
      QCOMPARE(widget->geometry(), c.place);
      QString text;
      if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
      if (auto* push = qobject_cast<QPushButton*>(widget)) text = push->text();
      QCOMPARE(text, QString::fromUtf8(c.text));
    }
    // Each label names its field: αf's label is Label10 beside Text11.
    for (const auto& [label, edit] : {std::pair{"Label1", "Text1"},
                                      {"Label10", "Text11"},
                                      {"Label7", "Text7"},
                                      {"Label11", "Text10"},
                                      {"Label2", "Text2"},
                                      {"Label8", "Text8"},
                                      {"Label3", "Text3"},
                                      {"Label4", "Text4"},
                                      {"Label5", "Text5"},
                                      {"Label6", "Text6"},
                                      {"Label9", "Text9"}}) {
      QCOMPARE(form->findChild<QLabel*>(label)->buddy(), form->findChild<QWidget*>(edit));
    }
  }

  void fieldsNamedByTheirQuantity() {
    for (const FieldRow& row : kForm1Fields) {
      QLineEdit* edit = field(row.quantity);
      auto* label = form->findChild<QLabel*>(Q(row.label.name));
      QCOMPARE(label->text(), Q(row.symbol));
      QCOMPARE(label->buddy(), edit);
      QCOMPARE(edit->accessibleName(), Q(row.symbol));
      QVERIFY(edit->toolTip().contains(" ("));  // Chinese, then English
      QCOMPARE(label->toolTip(), edit->toolTip());
    }
    // The symbols the messages use.
    const std::pair<Quantity, const char*> symbols[] = {
        {Quantity::AlphaD, "αd"},     {Quantity::AlphaW, "αw"}, {Quantity::AlphaF, "αf"},
        {Quantity::XD, "xd"},         {Quantity::XW, "xw"},     {Quantity::XF, "xf"},
        {Quantity::RRatio, "R/Rmin"}, {Quantity::RMin, "Rmin"}, {Quantity::FeedCondition, "q"},
        {Quantity::NMin, "Nmin"},     {Quantity::N, "N"},       {Quantity::NFeed, "N进料"}};
    for (const auto& [quantity, symbol] : symbols) QCOMPARE(Q(SymbolOf(quantity)), QString(symbol));
  }

  // The shipped caption font must hold every Chinese character of the captions,
  // or start-up falls back to loading the whole system CJK font.
  void captionFontCoversChineseCaptions() {
    const QFontMetrics captions(QFont(QStringLiteral("Stagecalc Captions")));
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Stagecalc Captions")));
    QStringList shownAtStart{Q(kCalculateButton.text)};
    for (const FieldRow& row : kForm1Fields) shownAtStart << Q(row.symbol);
    for (const FeedControl& c : kFeedControls) shownAtStart << Q(c.text);
    for (const QString& caption : shownAtStart) {
      for (const char32_t ch : caption.toUcs4()) {
        if (ch >= 0x4E00 && ch <= 0x9FFF) QVERIFY2(captions.inFontUcs4(ch), qPrintable(caption));
      }
    }
    // The empty fields' example is drawn at start too.
    for (const char32_t ch : Q(EmptyFieldExample(".")).toUcs4()) {
      if (ch >= 0x4E00 && ch <= 0x9FFF) QVERIFY(captions.inFontUcs4(ch));
    }
  }

  // αw and αf start empty and show an example in grey, in the locale's notation.
  void emptyFieldsShowAnExample_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("example");
    QTest::newRow("C") << QLocale::c() << "例 2.46 (e.g.)";
    QTest::newRow("de_DE") << QLocale("de_DE") << "例 2,46 (e.g.)";
    QTest::newRow("ar_EG") << QLocale("ar_EG") << "例 ٢٫٤٦ (e.g.)";
  }
  void emptyFieldsShowAnExample() {
    QFETCH(QLocale, locale);
    QFETCH(QString, example);
    Form1 local(locale);
    local.show();
    QVERIFY(QTest::qWaitForWindowExposed(&local));
    for (const FieldRow& row : kForm1Fields) {
      if (row.input == nullptr) continue;
      QLineEdit* edit = FieldIn(local, row.quantity);
      const bool empty = row.quantity == Quantity::AlphaW || row.quantity == Quantity::AlphaF;
      QCOMPARE(edit->text().isEmpty(), empty);
      QCOMPARE(edit->placeholderText(), empty ? example : QString());
    }
    // Drawn while the field is empty, in grey rather than the text's black,
    // and gone once something is typed ("1" at the left: nothing right of it).
    QLineEdit* alphaW = FieldIn(local, Quantity::AlphaW);
    struct Ink {
      int pixels = 0;
      int darkest = 255;
    };
    const auto inkFrom = [&](int left) {
      const QImage image = alphaW->grab().toImage();
      Ink ink;
      for (int y = 3; y < image.height() - 3; ++y) {  // inside the frame
        for (int x = std::max(left, 3); x < image.width() - 3; ++x) {
          const int lightness = image.pixelColor(x, y).lightness();
          ink.pixels += lightness < 200;
          ink.darkest = std::min(ink.darkest, lightness);
        }
      }
      return ink;
    };
    const Ink drawn = inkFrom(0);
    QVERIFY(drawn.pixels > 20);
    QVERIFY2(drawn.darkest > 90, qPrintable(QString::number(drawn.darkest)));
    alphaW->setText("1");
    QCOMPARE(inkFrom(alphaW->width() / 2).pixels, 0);
  }

  void startsInAlphaF() { QCOMPARE(QApplication::focusWidget(), field(Quantity::AlphaF)); }

  void focusCycleBothWays() {
    // The 12 of the table, then the feed condition's two after them.
    using enum Quantity;
    QStringList cycle;
    for (const Quantity q : {AlphaF, AlphaW, NFeed, N, NMin}) cycle << field(q)->objectName();
    cycle << button()->objectName();
    for (const Quantity q : {RMin, RRatio, XF, XW, XD, AlphaD, FeedCondition}) {
      cycle << field(q)->objectName();
    }
    cycle << "MinimumFromFeed";
    QStringList forward{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < cycle.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, cycle + QStringList{cycle.front()});

    QStringList backward{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < cycle.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, cycle + QStringList{cycle.front()});
  }

  void enterAndEscapeInAFieldDoNothing() {
    fillVolatilities();
    const Texts before = allTexts();
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
      edit->setFocus();
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(edit, key);
    }
    QCOMPARE(allTexts(), before);
    QVERIFY(form->isVisible());
  }

  void buttonCalculates_data() {
    QTest::addColumn<int>("key");  // 0 for a mouse click
    QTest::newRow("mouse click") << 0;
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
  }
  void buttonCalculates() {
    QFETCH(int, key);
    fillVolatilities();
    field(Quantity::N)->setText("typed by the user");
    button()->setFocus();
    if (key == 0) {
      QTest::mouseClick(button(), Qt::LeftButton);
    } else {
      QTest::keyClick(button(), Qt::Key(key));
    }
    QCOMPARE(field(Quantity::N)->text(), QString("12.6607507100019"));
    QCOMPARE(field(Quantity::NMin)->text(), QString("7.21023472708955"));
    QCOMPARE(field(Quantity::NFeed)->text(), QString("6.49665826494305"));
    QCOMPARE(QApplication::focusWidget(), button());
    QCOMPARE(field(Quantity::AlphaF)->text(), QString("2.46"));
  }

  void resultShowsItsBeginning() {
    fillVolatilities();
    QTest::mouseClick(button(), Qt::LeftButton);
    for (const Quantity output : kResults) {
      QCOMPARE(field(output)->cursorPosition(), 0);
      QCOMPARE(field(output)->text().size(), 16);
    }
    // Entered by Tab, an output is selected whole for copying, from its start.
    field(Quantity::NFeed)->setFocus();
    QTest::keyClick(field(Quantity::NFeed), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field(Quantity::N));
    QCOMPARE(field(Quantity::N)->selectedText(), field(Quantity::N)->text());
    QCOMPARE(field(Quantity::N)->cursorPosition(), 0);
  }

  void failureReportedAndEverythingKept_data() {
    QTest::addColumn<QString>("alpha");  // αf and αw
    QTest::addColumn<QString>("xf");
    QTest::addColumn<QString>("message");
    QTest::newRow("start-up: αw empty") << ""
                                        << "0.44"
                                        << "类型不匹配 (type mismatch)：αw";
    QTest::newRow("late: xf not a number") << "2.46"
                                           << "abc"
                                           << "类型不匹配 (type mismatch)：xf";
    QTest::newRow("arithmetic: αd × αw = 1") << "0.40650406504065045"
                                             << "0.44"
                                             << "除数为零";
  }
  void failureReportedAndEverythingKept() {
    QFETCH(QString, alpha);
    QFETCH(QString, xf);
    QFETCH(QString, message);
    fillVolatilities(alpha);
    field(Quantity::XF)->setText(xf);
    field(Quantity::NMin)->setText("earlier Nmin");
    const Texts before = allTexts();

    QString shown;
    CloseNextMessageBox(&shown);
    QTest::mouseClick(button(), Qt::LeftButton);
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    QCOMPARE(allTexts(), before);
    QVERIFY(form->isVisible());

    // Corrected, it calculates.
    fillVolatilities();
    field(Quantity::XF)->setText("0.44");
    QTest::mouseClick(button(), Qt::LeftButton);
    QCOMPARE(field(Quantity::N)->text(), QString("12.6607507100019"));
  }

  void commaLocaleReadsAndWritesCommas() {
    Form1 comma(QLocale(QLocale::German, QLocale::Germany));
    using enum Quantity;
    const std::map<Quantity, QString> inputs = {
        {AlphaD, "2,46"}, {AlphaF, "2,46"}, {AlphaW, "2,46"}, {XD, "0,975"},
        {XW, "0,0235"},   {XF, "0,44"},     {RRatio, "1,66"}, {RMin, "2,11"}};
    for (const auto& [quantity, text] : inputs) FieldIn(comma, quantity)->setText(text);
    QTest::mouseClick(CalculateButtonIn(comma), Qt::LeftButton);
    QCOMPARE(FieldIn(comma, N)->text(), QString("12,6607507100019"));
    QCOMPARE(FieldIn(comma, NMin)->text(), QString("7,21023472708955"));
  }

  void resizeLeavesControlsInPlace() {
    std::map<QString, QRect> before;
    for (QWidget* w : form->findChildren<QWidget*>()) before[w->objectName()] = w->geometry();
    form->resize(1200, 900);
    QApplication::processEvents();
    form->showMaximized();
    QApplication::processEvents();
    form->resize(200, 100);
    QApplication::processEvents();
    for (QWidget* w : form->findChildren<QWidget*>())
      QCOMPARE(w->geometry(), before[w->objectName()]);
  }

  // A number as long as any needs still reads; a longer paste is refused
  // whole, and the note says why.
  void overlongPasteIsRefused() {
    QLineEdit* alphaD = field(Quantity::AlphaD);
    alphaD->setFocus();
    alphaD->selectAll();
    const QString longest(kMaxFieldLength, QChar('7'));
    alphaD->insert(longest);
    QCOMPARE(alphaD->text(), longest);

    alphaD->setText("2.46");
    alphaD->setCursorPosition(4);
    alphaD->insert(QString(kMaxFieldLength, QChar('5')));
    QCOMPARE(alphaD->text(), QString("2.46"));
    QVERIFY2(note()->text().contains("αd holds at most 10000 characters"),
             qPrintable(note()->text()));

    // A 10 MB paste, through the clipboard as a user makes it.
    QApplication::clipboard()->setText(QString(10'000'000, QChar('9')));
    alphaD->selectAll();
    QTest::keyClick(alphaD, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(alphaD->text(), QString("2.46"));
  }

  // ---- The note beside the results -------------------------------------

 private:
  std::map<QString, QRect> geometries() {
    std::map<QString, QRect> all;
    for (QWidget* w : form->findChildren<QWidget*>()) all[w->objectName()] = w->geometry();
    return all;
  }
  bool marked(Quantity output) {
    return field(output)->palette().color(QPalette::Base) != form->palette().color(QPalette::Base);
  }
  bool dimmed(Quantity output) {
    return field(output)->palette().color(QPalette::Text) !=
           form->palette().color(QPalette::Active, QPalette::Text);
  }

 private slots:

  void noteSaysWhatTheResultsMean() {
    const auto before = geometries();
    QVERIFY(note()->text().isEmpty());
    QCOMPARE(note()->focusPolicy(), Qt::NoFocus);
    QVERIFY(note()->geometry().bottom() < 323 && note()->geometry().right() < 623);

    fillVolatilities();
    calculate();
    QVERIFY2(note()->text().contains("13 stages + reboiler, feed on stage 8"),
             qPrintable(note()->text()));
    QVERIFY(note()->toolTip().contains("X = 0.309287966952427"));
    QVERIFY(note()->toolTip().contains("αm = 2.46"));
    QCOMPARE(note()->accessibleDescription(), note()->toolTip());
    QVERIFY(field(Quantity::N)->toolTip().startsWith("12.6607507100019\n"));

    // Below the minimum reflux: the same texts as ever, and a warning beside them.
    field(Quantity::RRatio)->setText("0.5");
    calculate();
    const StageResults expected = ComputeStages(
        StageInputs{"2.46", "2.46", "2.46", "0.975", "0.0235", "0.44", "0.5", "2.11"}, ".");
    QCOMPARE(field(Quantity::N)->text(), QString::fromStdString(FormatNumber(expected.N, ".")));
    QCOMPARE(field(Quantity::NMin)->text(),
             QString::fromStdString(FormatNumber(expected.NMin, ".")));
    QCOMPARE(field(Quantity::NFeed)->text(),
             QString::fromStdString(FormatNumber(expected.NFeed, ".")));
    QVERIFY(note()->text().contains("The operating reflux is below the minimum"));
    QVERIFY(note()->accessibleName().contains("below the minimum"));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(note());
    QCOMPARE(spoken->role(), QAccessible::AlertMessage);
    QVERIFY(spoken->text(QAccessible::Name).contains("below the minimum"));
    QVERIFY(spoken->text(QAccessible::Description).contains("X = "));
    QVERIFY(marked(Quantity::N) && marked(Quantity::NFeed) && !marked(Quantity::NMin));
    QVERIFY(field(Quantity::N)->toolTip().contains("below the minimum"));

    // Several warnings still fit the note, uncut.
    field(Quantity::AlphaW)->setText("0.9");
    calculate();
    QVERIFY(note()->text().contains("2 more"));
    QVERIFY(note()->heightForWidth(note()->width()) <= note()->height());
    field(Quantity::AlphaW)->setText("2.46");

    // The next calculation replaces the note and clears the marks.
    field(Quantity::RRatio)->setText("1.66");
    calculate();
    QVERIFY(note()->text().contains("13 stages"));
    QCOMPARE(QAccessible::queryAccessibleInterface(note())->role(), QAccessible::StaticText);
    QVERIFY(!marked(Quantity::N) && !marked(Quantity::NFeed));
    QVERIFY(!field(Quantity::N)->toolTip().contains("below the minimum"));
    QCOMPARE(geometries(), before);
    QCOMPARE(QApplication::focusWidget(), button());
  }

  void resultsOfEarlierInputsAreShownAsSuch_data() {
    QTest::addColumn<bool>("failedCalculation");  // else an edited input
    QTest::newRow("after an edit") << false;
    QTest::newRow("after a failed calculation") << true;
  }
  void resultsOfEarlierInputsAreShownAsSuch() {
    QFETCH(bool, failedCalculation);
    fillVolatilities();
    calculate();
    const Texts results = allTexts();
    QVERIFY(!dimmed(Quantity::N));

    field(Quantity::XF)->setText(failedCalculation ? "abc" : "0.5");
    if (failedCalculation) {
      QString shown;
      CloseNextMessageBox(&shown);
      calculate();
      QVERIFY(!shown.isEmpty());
    }
    for (const Quantity output : kResults) {
      QCOMPARE(field(output)->text(), results.at(field(output)->objectName()));
      QVERIFY(dimmed(output));
    }
    QVERIFY(note()->text().contains("belong to the last successful inputs"));

    field(Quantity::XF)->setText("0.44");
    calculate();
    QVERIFY(!dimmed(Quantity::N));
    QVERIFY(note()->text().contains("13 stages"));
  }

  // Its text selects with the mouse, and its context menu copies everything,
  // the intermediate quantities included.
  void noteSelectsAndCopiesItsDetails() {
    fillVolatilities();
    calculate();
    auto* area = static_cast<NoteArea*>(note());
    QCOMPARE(area->focusPolicy(), Qt::NoFocus);  // still outside the focus cycle
    SendButton(area, QEvent::MouseButtonPress, QPoint(2, 5));
    QMouseEvent drag(QEvent::MouseMove, QPoint(200, 5), area->mapToGlobal(QPoint(200, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drag);
    SendButton(area, QEvent::MouseButtonRelease, QPoint(200, 5));
    QVERIFY(area->hasSelectedText());
    QVERIFY(area->text().startsWith(area->selectedText()));
    QVERIFY(!area->Popup());  // a drag selects; only a click opens everything

    QApplication::clipboard()->clear();
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      for (QAction* action : menu->actions()) {
        offered << action->text();
        if (action->text() == "复制 (Copy)") action->trigger();
      }
      menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                area->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(area, &menuEvent);
    QVERIFY2(offered.contains("复制 (Copy)"), qPrintable(offered.join(", ")));
    QVERIFY(offered.contains("复制所选 (Copy selection)"));
    const QString copied = QApplication::clipboard()->text();
    for (const char* part : {"13 stages + reboiler", "αm = 2.46", "α1 = 2.46",
                             "X = 0.309287966952427", "Y = 0.37177604958"}) {
      QVERIFY2(copied.contains(part), part);
    }
  }

  // With several warnings the note stays legible: the first warning whole, the
  // count of the rest, never below 8 pt; everything in the tooltip and, on a
  // click or Ctrl+I, in a popup.
  void noteShowsTheFirstWarningLegiblyAndEverythingOnRequest() {
    QFont large = form->font();
    large.setPointSizeF(14);  // a large system font: the note shrinks, but not below 8 pt
    form->setFont(large);
    fillVolatilities();
    field(Quantity::AlphaW)->setText("0.9");
    field(Quantity::RRatio)->setText("0.5");
    calculate();
    auto* area = static_cast<NoteArea*>(note());
    QVERIFY(area->font().pointSizeF() >= NoteArea::kSmallestPointSize);
    QVERIFY(area->font().pointSizeF() < 14);
    QVERIFY(area->text().contains("The operating reflux is below the minimum"));
    QVERIFY(area->text().contains("2 more"));
    for (const char* finding : {"below the minimum", "must exceed 1", "differ by more than 30 %"}) {
      QVERIFY2(area->toolTip().contains(finding), finding);
    }
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(area);
    QCOMPARE(spoken->role(), QAccessible::AlertMessage);

    SendButton(area, QEvent::MouseButtonPress, QPoint(5, 5));
    SendButton(area, QEvent::MouseButtonRelease, QPoint(5, 5));
    QFrame* popup = area->Popup();
    QVERIFY(popup && popup->isVisible());
    auto* everything = popup->findChild<QLabel*>("DesignNoteEverything");
    QCOMPARE(everything->text(), area->toolTip());
    QVERIFY(form->screen()->availableGeometry().contains(popup->geometry()));
    QTest::keyClick(everything, Qt::Key_Escape);
    QTRY_VERIFY(!area->Popup());

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
    QTRY_VERIFY(area->Popup() && area->Popup()->isVisible());
    area->Popup()->close();
  }

  // A result wider than its field fades out at the cut edge while the field
  // is unfocused; its text stays whole.
  void resultsFadeWhereTheyAreCut() {
    fillVolatilities();
    calculate();
    QLineEdit* n = field(Quantity::N);
    QCOMPARE(n->text(), QString("12.6607507100019"));
    // Cut by the field: where the platform's font is narrow enough for it to
    // fit (Wine's Tahoma 8 pt), a larger one cuts it.
    for (QFont font = n->font(); n->fontMetrics().horizontalAdvance(n->text()) <= n->width();) {
      font.setPixelSize(QFontInfo(font).pixelSize() + 1);
      n->setFont(font);
    }
    QVERIFY(n->fontMetrics().horizontalAdvance(n->text()) > n->width());
    const int fadeWidth = n->fontMetrics().horizontalAdvance("00");
    const QRect cutEdge(n->width() - 4 - fadeWidth, 4, fadeWidth, n->height() - 8);
    const double unfocused = InkIn(n->grab().toImage(), cutEdge);
    n->setFocus();
    QCOMPARE(n->cursorPosition(), 0);
    const double focused = InkIn(n->grab().toImage(), cutEdge);
    QVERIFY2(unfocused < 0.6 * focused,
             qPrintable(QString("%1 and %2").arg(unfocused).arg(focused)));
    QCOMPARE(n->text(), QString("12.6607507100019"));
    // A result that fits is left alone.
    QLineEdit* nMin = field(Quantity::NMin);
    nMin->setText("7.2");
    button()->setFocus();
    const QImage shown = nMin->grab().toImage();
    nMin->setFocus();
    QCOMPARE(nMin->grab().toImage().copy(cutEdge), shown.copy(cutEdge));
  }

  // ---- What a new user meets first -----------------------------------

  void outputsShowTheirStartWhenTheFocusLeaves_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Tab round the cycle") << 0;
    QTest::newRow("Shift+Tab round the cycle") << 1;
    QTest::newRow("click in, select to the end, click out") << 2;
  }
  void outputsShowTheirStartWhenTheFocusLeaves() {
    QFETCH(int, how);
    fillVolatilities();
    calculate();
    field(Quantity::AlphaF)->setFocus();
    if (how < 2) {
      for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), how == 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                        how == 0 ? Qt::NoModifier : Qt::ShiftModifier);
      }
    } else {
      for (const Quantity output : kResults) {
        QTest::mouseClick(field(output), Qt::LeftButton);
        QTest::keyClick(field(output), Qt::Key_End, Qt::ShiftModifier);
        QVERIFY(field(output)->hasSelectedText());
        QTest::mouseClick(field(Quantity::AlphaD), Qt::LeftButton);
      }
    }
    for (const Quantity output : kResults) {
      QCOMPARE(field(output)->cursorPosition(), 0);
      QCOMPARE(field(output)->text().size(), 16);
    }
    // Entered by Tab, an output is selected whole for copying, from its start.
    field(Quantity::NFeed)->setFocus();
    QTest::keyClick(field(Quantity::NFeed), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field(Quantity::N));
    QCOMPARE(field(Quantity::N)->selectedText(), field(Quantity::N)->text());
    QCOMPARE(field(Quantity::N)->cursorPosition(), 0);
  }

  void typingIntoAnOutputChangesNothing() {
    fillVolatilities();
    calculate();
    field(Quantity::N)->setFocus();
    QTest::keyClicks(field(Quantity::N), "99");
    QTest::keyClick(field(Quantity::N), Qt::Key_Backspace);
    QCOMPARE(field(Quantity::N)->text(), QString("12.6607507100019"));
    QVERIFY(field(Quantity::N)->isReadOnly());
  }

  void defaultTextsInTheLocalesNotation_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("alpha");  // αf and αw, as a user there pastes them
    QTest::addColumn<QString>("n");
    QTest::newRow("C") << QLocale::c() << "2.46"
                       << "12.6607507100019";
    QTest::newRow("de_DE") << QLocale("de_DE") << "2,46"
                           << "12,6607507100019";
    QTest::newRow("fr_FR") << QLocale("fr_FR") << "2,46"
                           << "12,6607507100019";
    QTest::newRow("ar_EG") << QLocale("ar_EG") << "٢٫٤٦"
                           << "١٢٫٦٦٠٧٥٠٧١٠٠٠١٩";
    QTest::newRow("fa_IR") << QLocale("fa_IR") << "۲٫۴۶"
                           << "۱۲٫۶۶۰۷۵۰۷۱۰۰۰۱۹";
    // A spreadsheet's cell, a Chinese input method's full-width forms, and
    // ASCII digits where the locale's own are not ASCII: the results stay in
    // the locale's digits.
    QTest::newRow("C, from a spreadsheet") << QLocale::c() << "2.46\r\n"
                                           << "12.6607507100019";
    QTest::newRow("de_DE, from a spreadsheet") << QLocale("de_DE") << "2,46\n"
                                               << "12,6607507100019";
    QTest::newRow("zh_CN, full-width") << QLocale("zh_CN") << "２．４６"
                                       << "12.6607507100019";
    QTest::newRow("ar_EG, ASCII digits") << QLocale("ar_EG") << "2.46"
                                         << "١٢٫٦٦٠٧٥٠٧١٠٠٠١٩";
    QTest::newRow("fa_IR, ASCII digits") << QLocale("fa_IR") << "2.46\r\n"
                                         << "۱۲٫۶۶۰۷۵۰۷۱۰۰۰۱۹";
    QTest::newRow("ar_LB, ASCII digits") << QLocale("ar_LB") << "2,46"
                                         << "١٢٫٦٦٠٧٥٠٧١٠٠٠١٩";
  }
  void defaultTextsInTheLocalesNotation() {
    QFETCH(QLocale, locale);
    QFETCH(QString, alpha);
    QFETCH(QString, n);
    Form1 local(locale);
    using enum Quantity;
    auto text = [&](Quantity quantity) { return FieldIn(local, quantity)->text(); };
    // The same values as the platform writes them.
    const std::map<Quantity, double> defaults = {{AlphaD, 2.46}, {XD, 0.975},    {XW, 0.0235},
                                                 {XF, 0.44},     {RRatio, 1.66}, {RMin, 2.11}};
    for (const auto& [quantity, value] : defaults) QCOMPARE(text(quantity), locale.toString(value));
    QApplication::clipboard()->setText(alpha);
    for (const Quantity quantity : {AlphaF, AlphaW}) {
      QLineEdit* edit = FieldIn(local, quantity);
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(edit->text(), alpha);  // as pasted, line break and all
    }
    QTest::mouseClick(CalculateButtonIn(local), Qt::LeftButton);
    QCOMPARE(text(N), n);
  }

  void failureTellsWhatToCorrectAndPutsTheCaretThere_data() {
    QTest::addColumn<Quantity>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("saying");
    QTest::addColumn<Quantity>("caretIn");
    using enum Quantity;
    QTest::newRow("αw empty") << AlphaW << ""
                              << "αw is empty" << AlphaW;
    QTest::newRow("xf not a number") << XF << "abc"
                                     << "Correct xf" << XF;
    QTest::newRow("R/Rmin = 1") << RRatio << "1"
                                << "X is zero because R/Rmin is 1" << RRatio;
    QTest::newRow("xd = 1") << XD << "1"
                            << "xd = 1 makes 1 − xd zero" << XD;
    QTest::newRow("xw = 1") << XW << "1"
                            << "xw = 1 or xd = 0 make B = 0" << XW;
    QTest::newRow("αd × αw = 1") << AlphaD << "0.40650406504065045"
                                 << "αd × αw = 1 makes its logarithm zero" << AlphaD;
  }
  void failureTellsWhatToCorrectAndPutsTheCaretThere() {
    QFETCH(Quantity, input);
    QFETCH(QString, text);
    QFETCH(QString, saying);
    QFETCH(Quantity, caretIn);
    fillVolatilities();
    field(input)->setText(text);
    QString shown;
    CloseNextMessageBox(&shown);
    calculate();
    QVERIFY2(shown.contains(saying), qPrintable(shown));
    QTRY_COMPARE(QApplication::focusWidget(), field(caretIn));
    QCOMPARE(field(caretIn)->selectedText(), field(caretIn)->text());
  }

  void windowIsNoSmallerThanItsClientArea() {
    QCOMPARE(form->minimumSize(), QSize(623, 323));
    form->resize(300, 200);
    QApplication::processEvents();
    QCOMPARE(form->size(), QSize(623, 323));
    QVERIFY(form->accessibleDescription().contains("binary distillation column"));
  }

  // ---- The curve of stages against R/Rmin ------------------------------

  void curveWindowFollowsTheCalculations() {
    // Nothing of it exists before it is first opened.
    const auto curveWindow = [this] {
      return static_cast<CurveWindow*>(form->findChild<QWidget*>("CurveWindow"));
    };
    QVERIFY(!curveWindow());
    fillVolatilities();
    calculate();

    // From the control, and from the shortcut its tooltip names.
    auto* control = form->findChild<QToolButton*>("CurveButton");
    QVERIFY(control->toolTip().contains("Ctrl+R"));
    QTest::mouseClick(control, Qt::LeftButton);
    CurveWindow* curve = curveWindow();
    QVERIFY(curve && curve->isVisible());
    QVERIFY(curve->windowTitle().contains("R/Rmin"));
    curve->close();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(curve->isVisible());
    QCOMPARE(form->findChildren<QWidget*>("CurveWindow").size(), 1);

    // It copies its points for a spreadsheet.
    curve->CopyPoints();
    const QStringList rows = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QVERIFY2(rows.front().startsWith("设计 (design): αd = 2.46; αw = 2.46;"), qPrintable(rows[0]));
    QVERIFY(
        rows[1].startsWith("R/Rmin 精确值，键入窗口即得该行 (exact: typed into the window, it "
                           "gives this row)\tR\tN\tN进料"));
    // Round R/Rmin over the range shown, and the design's own row.
    QVERIFY2(rows.size() >= 2 + kLeastCurveTableRows, qPrintable(QString::number(rows.size())));
    QVERIFY(std::ranges::any_of(rows, [](const QString& row) { return row.startsWith("1.66\t"); }));

    // It follows a calculation, and keeps its curve after a failed one.
    auto* readout = curve->findChild<QLabel*>("CurveReadout");
    auto* stale = curve->findChild<QLabel*>("CurveStale");
    QVERIFY(readout->text().contains("N = 12.66"));
    // The keyboard reads the curve too: from the design, a step of 0.01 to the right.
    auto* chart = curve->findChild<QWidget*>("RefluxChart");
    QCOMPARE(chart->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(chart, Qt::Key_Right);
    QVERIFY2(readout->text().startsWith("R/Rmin = 1.67 "), qPrintable(readout->text()));
    // Home: the fit's range starts at 1.01488…; the readout gives the nearest
    // value on the pixel's grid inside it, in a few digits.
    QTest::keyClick(chart, Qt::Key_Home);
    QVERIFY2(QRegularExpression(R"(^R/Rmin = 1\.01[5-9]\d? )").match(readout->text()).hasMatch(),
             qPrintable(readout->text()));
    QVERIFY(!readout->text().contains("outside"));
    field(Quantity::RRatio)->setText("1.3");
    calculate();
    QVERIFY(readout->text().contains("R/Rmin = 1.3"));
    QVERIFY(stale->isHidden());
    field(Quantity::RRatio)->setText("1");
    QString shown;
    CloseNextMessageBox(&shown);
    calculate();
    QVERIFY(!stale->isHidden());
    QVERIFY(stale->text().contains("last successful inputs"));
    curve->CopyPoints();
    QVERIFY(QApplication::clipboard()->text().count('\n') >= 2 + kLeastCurveTableRows);

    // It saves in every format the build offers (chart_export_test checks the files).
    const QTemporaryDir saved;  // of its own: tests of other builds may run beside this one
    const QString png = saved.filePath("curve.png");
    QVERIFY(curve->Save(png));
    QVERIFY(QImage(png).width() > 0);
    for (const ChartFormat& format : ChartFormats()) {
      QFile file(saved.filePath("curve." + format.suffix));
      QVERIFY2(curve->Save(file.fileName()), qPrintable(format.name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY(file.size() > 1000);
    }

    // Escape closes it; the main window closes it too.
    curve->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(curve));
    QTest::keyClick(curve, Qt::Key_Escape);
    QVERIFY(!curve->isVisible());
    form->OpenCurveWindow();
    QPointer<CurveWindow> guard(curve);
    form.reset();
    QVERIFY(guard.isNull());
  }

 private:
  CurveWindow* openCurve() {
    CurveWindow* curve = form->OpenCurveWindow();
    if (!QTest::qWaitForWindowExposed(curve)) qWarning("curve window not exposed");
    return curve;
  }
  RefluxChart* chartOf(CurveWindow* curve) { return curve->findChild<RefluxChart*>("RefluxChart"); }

 private slots:
  // Before any result there is nothing to copy or save, and the chart says what to do.
  void curveWindowBeforeAnyResult() {
    CurveWindow* curve = openCurve();
    RefluxChart* chart = chartOf(curve);
    QVERIFY(!chart->Curve());
    QVERIFY2(chart->accessibleDescription().contains("press 计算"),
             qPrintable(chart->accessibleDescription()));
    for (const char* action : {"CurveCopy", "CurveSave", "CurveWholeRange"}) {
      QVERIFY2(!curve->findChild<QPushButton*>(action)->isEnabled(), action);
    }
    QApplication::clipboard()->setText("untouched");
    curve->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(curve));
    QTest::keyClick(curve, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("untouched"));

    fillVolatilities();
    calculate();
    QVERIFY(chart->Curve());
    QVERIFY(chart->accessibleDescription().isEmpty());
    for (const char* action : {"CurveCopy", "CurveSave", "CurveWholeRange"}) {
      QVERIFY2(curve->findChild<QPushButton*>(action)->isEnabled(), action);
    }
  }

  // It opens where reflux is chosen; the whole range is a toggle or a key away,
  // and the wheel zooms about the pointer.
  void curveRangeDefaultWholeAndZoom() {
    fillVolatilities();
    calculate();
    CurveWindow* curve = openCurve();
    RefluxChart* chart = chartOf(curve);
    QCOMPARE(chart->View(), (AxisRange{1, 2.6}));  // 1.5 × 1.66 = 2.49, to its tick
    auto* whole = curve->findChild<QPushButton*>("CurveWholeRange");
    QTest::mouseClick(whole, Qt::LeftButton);
    QCOMPARE(chart->View(), chart->WholeRange());
    QVERIFY(chart->View().high >= chart->Curve()->fitHighRatio);
    curve->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(curve));
    QTest::keyClick(curve, Qt::Key_A);
    QCOMPARE(chart->View(), chart->DefaultRange());
    QVERIFY(!whole->isChecked());

    // A notch of the wheel zooms in; the value under the pointer stays under it.
    const QPoint at(chart->width() / 2, chart->height() / 2);
    MovePointer(chart, at);
    const double before = *chart->Cursor();
    QWheelEvent wheel(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &wheel);
    QVERIFY(chart->View().Width() < 1.6 * 0.81);
    MovePointer(chart, at + QPoint(1, 0));
    MovePointer(chart, at);
    QVERIFY2(std::abs(*chart->Cursor() - before) < 0.01 * chart->View().Width(),
             qPrintable(QString("%1 then %2").arg(before).arg(*chart->Cursor())));
  }

  // The mouse and the keys move one cursor; its line and the readout show the
  // same point, and it stays when the pointer leaves.
  void curveCursorLineAndReadoutAgree() {
    fillVolatilities();
    calculate();
    CurveWindow* curve = openCurve();
    RefluxChart* chart = chartOf(curve);
    auto* readout = curve->findChild<QLabel*>("CurveReadout");
    const StageCalculation calculation = *chart->Calculation();
    const QColor cursorColor = ChartColorsFor(chart->palette()).cursor;
    const int row = chart->height() / 2;
    const auto lineAt = [&] {
      const QList<int> columns = ColumnsOf(chart->grab().toImage(), row, cursorColor);
      return columns.isEmpty() ? -1.0 : (columns.front() + columns.back()) / 2.0;
    };
    const auto expectReadoutOf = [&](double ratio) {
      const RefluxPoint p = StagesAtRefluxRatio(calculation, ratio);
      const QString expected = QString("R/Rmin = %1   N = %2")
                                   .arg(Q(FormatRoundTrip(ratio, ".")))
                                   .arg(QLocale::c().toString(p.N, 'g', 4));
      QVERIFY2(readout->text().startsWith(expected), qPrintable(readout->text()));
    };

    // Two pointer positions give the value-to-pixel map of the line.
    MovePointer(chart, QPoint(chart->width() / 3, row));
    const double v1 = *chart->Cursor();
    const double x1 = lineAt();
    expectReadoutOf(v1);
    QVERIFY2(std::abs(x1 - chart->width() / 3) <= 1.5, qPrintable(QString::number(x1)));
    MovePointer(chart, QPoint(chart->width() * 2 / 3, row));
    const double v2 = *chart->Cursor();
    const double x2 = lineAt();
    expectReadoutOf(v2);
    const auto pixelOf = [&](double v) { return x1 + (v - v1) * (x2 - x1) / (v2 - v1); };

    // The keys step from where the mouse left it, onto round values.
    chart->setFocus();
    struct Step {
      Qt::Key key;
      double expected;
    };
    const double start = v2;
    const Step steps[] = {
        {Qt::Key_Right, std::ceil(start * 100 + 1e-9) / 100},
        {Qt::Key_Right, std::ceil(start * 100 + 1e-9) / 100 + 0.01},
        {Qt::Key_PageUp, std::ceil(start * 10 + 0.1 + 1e-9) / 10},
        {Qt::Key_PageDown, std::ceil(start * 10 + 0.1 + 1e-9) / 10 - 0.1},
        {Qt::Key_Left, std::ceil(start * 10 + 0.1 + 1e-9) / 10 - 0.11},
    };
    for (const Step& step : steps) {
      QTest::keyClick(chart, step.key);
      QVERIFY2(std::abs(*chart->Cursor() - step.expected) < 1e-12,
               qPrintable(QString("%1, not %2").arg(*chart->Cursor()).arg(step.expected)));
      QCOMPARE(*chart->Cursor() * 100, std::round(*chart->Cursor() * 100));  // a round value
      expectReadoutOf(*chart->Cursor());
      QVERIFY(std::abs(lineAt() - pixelOf(*chart->Cursor())) <= 1.5);
    }

    // The pointer leaves: the cursor, its line and the readout stay.
    const double kept = *chart->Cursor();
    const QString said = readout->text();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    QCOMPARE(*chart->Cursor(), kept);
    QCOMPARE(readout->text(), said);
    QVERIFY(std::abs(lineAt() - pixelOf(kept)) <= 1.5);
  }

  // Under a locale with Arabic-Indic digits the band's range still reads
  // 1.1–1.5 from left to right, as Qt lays the text out.
  void rangesReadLeftToRightInArabicDigits() {
    const QString band = Q(UsualBandText(NumberConventions("٫", U'٠', "\u061C-")));
    QTextLayout layout(band, form->font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(2000);
    layout.endLayout();
    const qreal low = line.cursorToX(band.indexOf("١٫١"));
    const qreal high = line.cursorToX(band.indexOf("١٫٥"));
    QVERIFY2(low < high, qPrintable(QString("1.1 at %1, 1.5 at %2").arg(low).arg(high)));
  }

  // After an edit the views say they show the last calculation; a new
  // calculation clears that. Any view the main window is given is told alike.
  void viewsAreToldWhenTheInputsChange() {
    fillVolatilities();
    calculate();
    CurveWindow* curve = openCurve();
    auto* stale = curve->findChild<QLabel*>("CurveStale");
    QVERIFY(stale->isHidden());
    field(Quantity::RRatio)->setText("1.5");
    QVERIFY(!stale->isHidden());
    QVERIFY2(stale->text().contains("shows the last calculation"), qPrintable(stale->text()));
    QCOMPARE(stale->text(), Q(StaleChartText(StaleCause::InputsEdited)));

    RecordingView second;  // given while stale: it learns both at once
    form->AddDesignView(&second, &second);
    QCOMPARE(second.told, (QStringList{"show 1.66", "edited"}));
    calculate();
    QVERIFY(stale->isHidden());
    field(Quantity::RRatio)->setText("1");
    QString shown;
    CloseNextMessageBox(&shown);
    calculate();
    QCOMPARE(second.told, (QStringList{"show 1.66", "edited", "show 1.5", "edited", "failed"}));
    QCOMPARE(stale->text(), Q(StaleChartText(StaleCause::CalculationFailed)));
    form.reset();  // before `second`: a view may outlive the window it is given to
  }

  // Saved figures are drawn light whatever the screen's palette, and carry
  // the design's eight inputs in a caption line.
  void savedFiguresAreLightAndCaptioned() {
    fillVolatilities();
    calculate();
    CurveWindow* curve = openCurve();
    QPalette dark = curve->palette();
    for (const auto role : {QPalette::Window, QPalette::Base})
      dark.setColor(role, QColor(0x20, 0x20, 0x20));
    for (const auto role : {QPalette::Text, QPalette::WindowText}) dark.setColor(role, Qt::white);
    curve->setPalette(dark);
    RefluxChart* chart = chartOf(curve);
    QCOMPARE(chart->grab().toImage().pixelColor(2, 2), QColor(0x20, 0x20, 0x20));

    const QString caption = Q(DesignCaption(chart->Calculation()->quantities, "."));
    const QTemporaryDir saved;
    const QString png = saved.filePath("figure.png");
    QVERIFY(curve->Save(png));
    const QImage image(png);
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    QVERIFY(image.height() > 2 * chart->height());  // the chart at 2 ×, and the caption below it
    QCOMPARE(image.text("Description"), caption);
#if STAGECALC_HAVE_SVG
    const QString svg = saved.filePath("figure.svg");
    QVERIFY(curve->Save(svg));
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svgFile.readAll());
    QVERIFY2(svgText.contains("<desc>" + caption.toHtmlEscaped() + "</desc>"),
             qPrintable(svgText.left(600)));
    QVERIFY(svgText.contains("αd = 2.46; αw = 2.46"));
#endif
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::Form1Test)
#include "form1_test.moc"
