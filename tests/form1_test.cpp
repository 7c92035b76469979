// SPDX-License-Identifier: Apache-2.0
// Widget tests of the main window: its controls and table, focus, 计算 and
// its reports, run headless (QT_QPA_PLATFORM=offscreen).
#include "widgets/form1.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <limits>
#include <map>

#include "presentation/form1_controls.h"
#include "tests/form1_fixture.h"
#include "widgets/mccabe_thiele_window.h"

namespace stagecalc {

// Qt Test runs each private slot as a test, calling init before and cleanup after each one, so
// every test gets a new, active window.
class Form1Test : public QObject, Form1Fixture {
  Q_OBJECT

 private slots:
  // The window must become active, or the focus and key tests would send keys nowhere.
  void init() { QVERIFY(openForm()); }
  // Destroys the window so the next test's top-level widgets and focus cannot find it.
  void cleanup() { form.reset(); }

  void windowAsBuilt() {
    QCOMPARE(form->windowTitle(), QString("Form1"));
    // The same size as the minimum checked in windowIsNoSmallerThanItsClientArea.
    QCOMPARE(form->size(), QSize(623, 323));
    // The 23 controls of the table, the note beside the results, the controls
    // of the two views and of the compound pair, the feed condition's three, and
    // the file's name with the button of the file menu (its menu made on first use).
    QCOMPARE(form->findChildren<QWidget*>().size(), 32);
    QVERIFY(form->findChild<QLabel*>("FileStatus")->text().contains("untitled"));
    QVERIFY(form->accessibleDescription().contains("untitled"));
    QVERIFY(form->findChild<QLabel*>("DesignNote"));
    QVERIFY(form->findChild<QToolButton*>("CurveButton"));
    QVERIFY(form->findChild<QToolButton*>("McCabeThieleButton"));
    for (const FieldRow& row : kForm1Fields) {
      const char* name = row.symbol.data();
      auto* label = form->findChild<QLabel*>(Q(row.label.name));
      QLineEdit* edit = field(row.quantity);
      QVERIFY2(label && edit, name);
      // Labels never take focus, so Tab moves only between fields and the button.
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      QVERIFY(label->alignment() & Qt::AlignLeft);
      // A caption wider than its label is drawn into the free space up to
      // its field, at the size of the other captions.
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) < edit->x() - label->x(),
               name);
      QCOMPARE(label->font().pointSizeF(), form->font().pointSizeF());
      const bool output = row.result != nullptr;
      // Rows with a result pointer are outputs and are read-only. Every other row is typed into.
      QCOMPARE(edit->isReadOnly(), output);
      QCOMPARE(edit->focusPolicy(), Qt::StrongFocus);
      QVERIFY(edit->alignment() & Qt::AlignLeft);
      // Inputs carry no QLineEdit length cap, which would cut a paste short. Too long a text is
      // instead refused whole with a note, as overlongPasteIsRefused shows.
      if (!output) QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
    }
    // The button is not the default one, so Return in a field does not calculate.
    // enterAndEscapeInAFieldDoNothing depends on this.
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
    // Positions and sizes are in pixels. Label and field numbers do not match for αf and αw
    // (Label10/Text11, Label11/Text10).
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
      // At most one cast succeeds; a widget of none of these kinds leaves text empty.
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
      // Buddies pair each caption with its field, including the two whose numbers differ.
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
      // Tooltips are bilingual, Chinese first with the English in parentheses, and the label
      // shares its field's tooltip.
      QVERIFY(edit->toolTip().contains(" ("));  // Chinese, then English
      QCOMPARE(label->toolTip(), edit->toolTip());
    }
    // The symbols the messages use.
    const std::pair<Quantity, const char*> symbols[] = {
        {Quantity::AlphaD, "αd"},     {Quantity::AlphaW, "αw"}, {Quantity::AlphaF, "αf"},
        {Quantity::XD, "xd"},         {Quantity::XW, "xw"},     {Quantity::XF, "xf"},
        {Quantity::RRatio, "R/Rmin"}, {Quantity::RMin, "Rmin"}, {Quantity::FeedCondition, "q"},
        {Quantity::NMin, "Nmin"},     {Quantity::N, "N"},       {Quantity::NFeed, "N进料"}};
    // SymbolOf must give the same symbols the messages quote, including q, which has no row in
    // kForm1Fields.
    for (const auto& [quantity, symbol] : symbols) QCOMPARE(Q(SymbolOf(quantity)), QString(symbol));
  }

  // The shipped caption font must hold every Chinese character of the captions,
  // or start-up falls back to loading the whole system CJK font.
  void captionFontCoversChineseCaptions() {
    // If the family were not registered, Qt would quietly substitute another font and this check
    // would mean nothing; the next line guards against that.
    const QFontMetrics captions(QFont(QStringLiteral("Stagecalc Captions")));
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Stagecalc Captions")));
    QStringList shownAtStart{Q(kCalculateButton.text)};
    for (const FieldRow& row : kForm1Fields) shownAtStart << Q(row.symbol);
    for (const FeedControl& c : kFeedControls) shownAtStart << Q(c.text);
    for (const QString& caption : shownAtStart) {
      for (const char32_t ch : caption.toUcs4()) {
        // Only CJK Unified Ideographs (U+4E00 to U+9FFF) are checked. Greek letters and ASCII in
        // the captions are not.
        if (ch >= 0x4E00 && ch <= 0x9FFF) QVERIFY2(captions.inFontUcs4(ch), qPrintable(caption));
      }
    }
    // The empty fields' example is drawn at start too.
    for (const char32_t ch : Q(EmptyFieldExample(".")).toUcs4()) {
      // The placeholder contains 例, so that character must be in the caption font as well.
      if (ch >= 0x4E00 && ch <= 0x9FFF) QVERIFY(captions.inFontUcs4(ch));
    }
  }

  // αw and αf start empty and show an example in grey, in the locale's notation.
  void emptyFieldsShowAnExample_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("example");
    // The example follows the locale: the separator changes under de_DE, and under ar_EG the
    // digits do too.
    QTest::newRow("C") << QLocale::c() << "例 2.46 (e.g.)";
    QTest::newRow("de_DE") << QLocale("de_DE") << "例 2,46 (e.g.)";
    QTest::newRow("ar_EG") << QLocale("ar_EG") << "例 ٢٫٤٦ (e.g.)";
  }

  void emptyFieldsShowAnExample() {
    QFETCH(QLocale, locale);
    QFETCH(QString, example);
    // A separate window in the row's locale, not the fixture's en_US one.
    Form1 local(locale);
    local.show();
    QVERIFY(QTest::qWaitForWindowExposed(&local));
    for (const FieldRow& row : kForm1Fields) {
      // Output rows have no input and no placeholder.
      if (row.input == nullptr) continue;
      QLineEdit* edit = FieldIn(local, row.quantity);
      // Only αw and αf start empty. Every other input starts with its default text and no
      // placeholder.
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
    // Counts pixels darker than lightness 200 from column left rightwards, 3 pixels inside each
    // edge to keep the frame out, and records the darkest lightness seen.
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
    // More than 20 dark pixels shows that the placeholder is actually drawn.
    QVERIFY(drawn.pixels > 20);
    // Black text has lightness near 0. A darkest value above 90 means the placeholder is grey.
    QVERIFY2(drawn.darkest > 90, qPrintable(QString::number(drawn.darkest)));
    alphaW->setText("1");
    // "1" sits at the left, so from half the width onward nothing is drawn, showing the
    // placeholder is gone.
    QCOMPARE(inkFrom(alphaW->width() / 2).pixels, 0);
  }

  // Focus starts in αf, not in the first field of the table.
  void startsInAlphaF() { QCOMPARE(QApplication::focusWidget(), field(Quantity::AlphaF)); }

  void focusCycleBothWays() {
    // The 12 of the table, then the feed condition's two after them.
    using enum Quantity;
    QStringList cycle;
    // The focus order is αf, αw, the three results, the button, then the inputs from Rmin back to
    // αd, and finally q and its button.
    for (const Quantity q : {AlphaF, AlphaW, NFeed, N, NMin}) cycle << field(q)->objectName();
    cycle << button()->objectName();
    for (const Quantity q : {RMin, RRatio, XF, XW, XD, AlphaD, FeedCondition}) {
      cycle << field(q)->objectName();
    }
    cycle << "MinimumFromFeed";
    // Starts from αf, where focus begins. cycle.size() presses of Tab visit each control once and
    // come back to αf.
    QStringList forward{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < cycle.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, cycle + QStringList{cycle.front()});

    QStringList backward{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < cycle.size(); ++i) {
      // Prepending makes the Shift+Tab walk read in forward order, so it must equal the same list,
      // αf at both ends.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, cycle + QStringList{cycle.front()});
  }

  void enterAndEscapeInAFieldDoNothing() {
    // With the volatilities filled, a Return that calculated would write results and change the
    // texts.
    fillVolatilities();
    const Texts before = allTexts();
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
      edit->setFocus();
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(edit, key);
    }
    // No result appeared and nothing was cleared; Escape did not close the window either.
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
    // Junk in N shows that a successful calculation overwrites an output field.
    field(Quantity::N)->setText("typed by the user");
    button()->setFocus();
    if (key == 0) {
      QTest::mouseClick(button(), Qt::LeftButton);
    } else {
      QTest::keyClick(button(), Qt::Key(key));
    }
    // The worked example's results, written with 15 significant digits.
    QCOMPARE(field(Quantity::N)->text(), QString("12.6607507100019"));
    QCOMPARE(field(Quantity::NMin)->text(), QString("7.21023472708955"));
    QCOMPARE(field(Quantity::NFeed)->text(), QString("6.49665826494305"));
    // Focus stays on the button after calculating, and the inputs keep their texts.
    QCOMPARE(QApplication::focusWidget(), button());
    QCOMPARE(field(Quantity::AlphaF)->text(), QString("2.46"));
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
    // 0.40650406504065045 is 1/2.46. With αd at 2.46, αd × αw is 1 and the calculation divides by
    // zero.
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
    // A stale result that must survive the failure: nothing is cleared when a calculation fails.
    field(Quantity::NMin)->setText("earlier Nmin");
    const Texts before = allTexts();

    QString shown;
    // Armed before the click, because the message box is modal and the click does not return until
    // it closes. The zero-delay timer runs inside the box's event loop and keeps re-arming until a
    // visible box appears.
    CloseNextMessageBox(&shown);
    QTest::mouseClick(button(), Qt::LeftButton);
    // The message opens with the Chinese heading and its English gloss, then names the field.
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    // Every field, "earlier Nmin" included, keeps the text it had before the failure.
    QCOMPARE(allTexts(), before);
    QVERIFY(form->isVisible());

    // Corrected, it calculates.
    fillVolatilities();
    field(Quantity::XF)->setText("0.44");
    QTest::mouseClick(button(), Qt::LeftButton);
    QCOMPARE(field(Quantity::N)->text(), QString("12.6607507100019"));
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
    // xw = 1 puts the caret in xw. The error test shows xd = 0 also sends it there.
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
    // Retries until focus arrives, since the caret is placed only after the message box has
    // closed.
    QTRY_COMPARE(QApplication::focusWidget(), field(caretIn));
    // The field's whole text is selected, so typing replaces the wrong value at once.
    QCOMPARE(field(caretIn)->selectedText(), field(caretIn)->text());
  }

  void commaLocaleReadsAndWritesCommas() {
    Form1 comma(QLocale(QLocale::German, QLocale::Germany));
    using enum Quantity;
    const std::map<Quantity, QString> inputs = {
        {AlphaD, "2,46"}, {AlphaF, "2,46"}, {AlphaW, "2,46"}, {XD, "0,975"},
        {XW, "0,0235"},   {XF, "0,44"},     {RRatio, "1,66"}, {RMin, "2,11"}};
    // All eight inputs are rewritten in German notation, αd's default included.
    for (const auto& [quantity, text] : inputs) FieldIn(comma, quantity)->setText(text);
    QTest::mouseClick(CalculateButtonIn(comma), Qt::LeftButton);
    // The worked example's digits with a comma, so results are written in the window's locale too.
    QCOMPARE(FieldIn(comma, N)->text(), QString("12,6607507100019"));
    QCOMPARE(FieldIn(comma, NMin)->text(), QString("7,21023472708955"));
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
    // Digits and separator both change under ar_EG and fa_IR, in the pasted input and in the
    // result.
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
    // ar_LB reads "2,46" typed in ASCII digits and still writes the result in Arabic-Indic digits.
    QTest::newRow("ar_LB, ASCII digits") << QLocale("ar_LB") << "2,46"
                                         << "١٢٫٦٦٠٧٥٠٧١٠٠٠١٩";
  }

  void defaultTextsInTheLocalesNotation() {
    QFETCH(QLocale, locale);
    QFETCH(QString, alpha);
    QFETCH(QString, n);
    // Never shown; the test only sets and reads texts and clicks the button.
    Form1 local(locale);
    using enum Quantity;
    auto text = [&](Quantity quantity) { return FieldIn(local, quantity)->text(); };
    // The same values as the platform writes them.
    const std::map<Quantity, double> defaults = {{AlphaD, 2.46}, {XD, 0.975},    {XW, 0.0235},
                                                 {XF, 0.44},     {RRatio, 1.66}, {RMin, 2.11}};
    // Each default text must equal QLocale::toString of the same value, e.g. 0.975 under de_DE is
    // "0,975".
    for (const auto& [quantity, value] : defaults) QCOMPARE(text(quantity), locale.toString(value));
    QApplication::clipboard()->setText(alpha);
    for (const Quantity quantity : {AlphaF, AlphaW}) {
      QLineEdit* edit = FieldIn(local, quantity);
      edit->setFocus();
      // Pasted through the clipboard with Ctrl+V, the way a user fills the field.
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      // The field keeps line breaks and full-width forms as pasted. Reading them as numbers
      // happens only when calculating.
      QCOMPARE(edit->text(), alpha);  // as pasted, line break and all
    }
    QTest::mouseClick(CalculateButtonIn(local), Qt::LeftButton);
    QCOMPARE(text(N), n);
  }

  void resizeLeavesControlsInPlace() {
    std::map<QString, QRect> before;
    for (QWidget* w : form->findChildren<QWidget*>()) before[w->objectName()] = w->geometry();
    // Larger, maximised, then smaller than the minimum, letting each resize be processed before
    // the next.
    form->resize(1200, 900);
    QApplication::processEvents();
    form->showMaximized();
    QApplication::processEvents();
    form->resize(200, 100);
    QApplication::processEvents();
    // Every control keeps its geometry: nothing is laid out again when the window changes size.
    for (QWidget* w : form->findChildren<QWidget*>())
      QCOMPARE(w->geometry(), before[w->objectName()]);
  }

  void windowIsNoSmallerThanItsClientArea() {
    QCOMPARE(form->minimumSize(), QSize(623, 323));
    // A resize below the minimum is clamped back to 623×323.
    form->resize(300, 200);
    QApplication::processEvents();
    QCOMPARE(form->size(), QSize(623, 323));
    QVERIFY(form->accessibleDescription().contains("binary distillation column"));
  }

  // A design that cannot be built at the feed condition given in the main
  // window: warned first, made consistent by one command, and every window agrees.
  void feedConditionInTheMainWindowNamesAnInfeasibleDesign() {
    const std::pair<Quantity, QString> design[] = {
        {Quantity::AlphaD, "1.2"}, {Quantity::AlphaW, "3"},  {Quantity::AlphaF, "3"},
        {Quantity::XD, "0.98"},    {Quantity::XW, "0.02"},   {Quantity::XF, "0.5"},
        {Quantity::RMin, "1.0"},   {Quantity::RRatio, "1.3"}};
    // Set with setText. q is then typed below so its change goes through editing.
    for (const auto& [quantity, text] : design) field(quantity)->setText(text);
    QLineEdit* q = field(Quantity::FeedCondition);
    q->setFocus();
    QTest::keyClicks(q, "1");
    calculate();
    // With q = 1 this design is infeasible, and the note says so after calculating.
    QVERIFY2(note()->text().contains("No column can be built at the feed condition q = 1"),
             qPrintable(note()->text()));
    const QString n = field(Quantity::N)->text();

    // The view shows the same q, from the same design.
    McCabeThieleWindow* view = form->OpenMcCabeThieleWindow();
    QCOMPARE(view->findChild<QLineEdit*>("FeedConditionField")->text(), QString("1"));
    // Rmin at the feed condition, as the view computes it, to compare with what the command
    // writes.
    const double rMinAtQ = view->View()->minimum->r;

    // Rmin ← q: Rmin(q) into the field, and calculated at once.
    QTest::mouseClick(form->findChild<QPushButton*>("MinimumFromFeed"), Qt::LeftButton);
    QCOMPARE(field(Quantity::RMin)->text().toDouble(), rMinAtQ);
    // The design is recalculated straight away rather than left stale, so N changes and the
    // warning goes.
    QVERIFY(!form->Design().Stale());
    QVERIFY(field(Quantity::N)->text() != n);
    QVERIFY2(!note()->text().contains("No column can be built"), qPrintable(note()->text()));
    QCOMPARE(view->View()->rMin, rMinAtQ);
    // R follows the new Rmin: R/Rmin 1.3 times Rmin at q.
    QCOMPARE(view->View()->r, rMinAtQ * 1.3);
    QVERIFY(view->View()->nStepped.has_value());

    // Pressed again, it changes nothing and makes no step of its own: one Ctrl+Z,
    // in any field, goes back to the typed 1.0.
    const QString written = field(Quantity::RMin)->text();
    // A second press writes the same text and adds no undo step. One Ctrl+Z then restores the
    // typed "1.0".
    QTest::mouseClick(form->findChild<QPushButton*>("MinimumFromFeed"), Qt::LeftButton);
    QCOMPARE(field(Quantity::RMin)->text(), written);
    field(Quantity::XF)->setFocus();
    // Undo works from another field, so the undo history belongs to the window rather than to the
    // Rmin field.
    QTest::keyClick(field(Quantity::XF), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field(Quantity::RMin)->text(), QString("1.0"));
    QTest::keyClick(field(Quantity::XF), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(field(Quantity::RMin)->text(), written);

    // With q empty, the command says what it needs and changes nothing.
    q->setFocus();
    q->selectAll();
    QTest::keyClick(q, Qt::Key_Backspace);
    const QString rMin = field(Quantity::RMin)->text();
    QString said;
    CloseNextMessageBox(&said);
    // Ctrl+Shift+R runs the same command as the button. With q empty it only shows a message and
    // leaves Rmin alone.
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(said.contains("Type the feed condition q first"), qPrintable(said));
    QCOMPARE(field(Quantity::RMin)->text(), rMin);
  }

  // A number as long as any needs still reads; a longer paste is refused
  // whole, and the note says why.
  void overlongPasteIsRefused() {
    QLineEdit* alphaD = field(Quantity::AlphaD);
    alphaD->setFocus();
    alphaD->selectAll();
    const QString longest(kMaxFieldLength, QChar('7'));
    alphaD->insert(longest);
    // Exactly kMaxFieldLength characters are accepted; the note below quotes the limit as 10000.
    QCOMPARE(alphaD->text(), longest);

    alphaD->setText("2.46");
    alphaD->setCursorPosition(4);
    // Inserted after "2.46", this would make the text longer than the limit, so it is refused
    // whole and "2.46" stays.
    alphaD->insert(QString(kMaxFieldLength, QChar('5')));
    QCOMPARE(alphaD->text(), QString("2.46"));
    QVERIFY2(note()->text().contains("αd holds at most 10000 characters"),
             qPrintable(note()->text()));

    // The feed condition's field refuses it alike.
    QLineEdit* q = field(Quantity::FeedCondition);
    q->setFocus();
    // One character over the limit into empty q is refused as well, leaving it empty.
    q->insert(QString(kMaxFieldLength + 1, QChar('5')));
    QCOMPARE(q->text(), QString());
    QVERIFY2(note()->text().contains("q holds at most 10000 characters"),
             qPrintable(note()->text()));

    // A 10 MB paste, through the clipboard as a user makes it.
    QApplication::clipboard()->setText(QString(10'000'000, QChar('9')));
    alphaD->selectAll();
    QTest::keyClick(alphaD, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(alphaD->text(), QString("2.46"));
  }
};

}  // namespace stagecalc

// QTEST_MAIN creates the QApplication and runs the slots. The included .moc file is needed because
// Q_OBJECT sits in this .cpp.
QTEST_MAIN(stagecalc::Form1Test)
#include "form1_test.moc"
