// SPDX-License-Identifier: Apache-2.0
// The main window's design files, run headless (QT_QPA_PLATFORM=offscreen):
// saved and opened across locales, refused files, unsaved changes, recovery.
#include "widgets/design_files.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "presentation/design_file.h"
#include "tests/form1_fixture.h"
#include "widgets/form1.h"

namespace stagecalc {
namespace {

// Arms a watcher that answers the next message box with its button of `role`
// and keeps its text.
void AnswerNextMessageBox(QMessageBox::ButtonRole role, QString* text) {
  QTimer::singleShot(0, [role, text] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        *text = box->text();
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : box->buttons()) {
          if (box->buttonRole(b) == role) button = b;
        }
        QVERIFY2(button != nullptr, qPrintable(box->text()));
        button->click();
        return;
      }
    }
    AnswerNextMessageBox(role, text);
  });
}

std::unique_ptr<Form1> Shown(const QLocale& locale) {
  auto form = std::make_unique<Form1>(locale);
  form->show();
  return form;
}

void Type(Form1& form, Quantity quantity, const QString& text) {
  QLineEdit* field = FieldIn(form, quantity);
  field->selectAll();
  QTest::keyClicks(field, text);
}

QString Text(const Form1& form, Quantity quantity) {
  return FieldIn(form, quantity)->text();
}

}  // namespace

class DesignFilesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);  // the recent files stay out of the user's
    QVERIFY(dir_.isValid());
  }

  // Typed under de_DE with commas, saved, opened under C and ar_EG: the same
  // bits, each in its own notation, and the same results.
  void savedUnderOneLocaleOpensUnderAnother() {
    auto german = Shown(QLocale(QLocale::German, QLocale::Germany));
    Type(*german, Quantity::AlphaW, "2,2");
    Type(*german, Quantity::AlphaF, "2,3");
    Type(*german, Quantity::XF, "0,4400000000000001");
    QVERIFY(german->Design().Modified());
    QVERIFY(german->Files().SaveTo(Path("de.stagecalc")));
    QVERIFY(!german->Design().Modified());
    QTest::mouseClick(CalculateButtonIn(*german), Qt::LeftButton);
    const double n = german->Design().LastCalculation()->results.N;

    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
      auto other = Shown(locale);
      QVERIFY(other->OpenFile(Path("de.stagecalc")));
      QVERIFY(!other->Design().Modified());
      QCOMPARE(ParseNumber(other->Design().Text(Input::XF), other->Design().Conventions()),
               0.4400000000000001);
      QCOMPARE(other->Design().LastCalculation()->results.N, n);
      QCOMPARE(other->Files().FileName(), QString("de.stagecalc"));
      QVERIFY(other->findChild<QLabel*>("FileStatus")->text().contains("de.stagecalc"));
    }
  }

  // A file refused, for whatever reason, leaves the design on screen whole and
  // says what is wrong.
  void aRefusedFileChangesNothing() {
    struct Case {
      const char* name;
      QByteArray bytes;
      const char* said;
    };
    const Case cases[] = {
        {"not json", "alpha_d = 2", "line 1"},
        {"truncated",
         "{\"format\": \"stagecalc-design\", \"version\": 1, \"inputs\": {\"x_d\": {\"te",
         "line 1"},
        {"other format", "{\"format\": \"something\", \"version\": 1, \"inputs\": {}}", "format"},
        {"too large", QByteArray(kMaxDesignFileBytes + 1, ' '), "1 MB"},
    };
    auto form = Shown(QLocale::c());
    Type(*form, Quantity::XD, "0.9");
    const Texts before = [&] {
      Texts texts;
      for (QLineEdit* edit : form->findChildren<QLineEdit*>())
        texts[edit->objectName()] = edit->text();
      return texts;
    }();
    for (const Case& c : cases) {
      QFile file(Path(c.name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(c.bytes);
      file.close();
      QString said;
      AnswerNextMessageBox(QMessageBox::DestructiveRole, &said);  // the unsaved edit
      QString problem;
      QTimer::singleShot(0, [&problem] { CloseNextMessageBox(&problem); });
      QVERIFY(!form->OpenFile(Path(c.name)));
      QVERIFY2(problem.contains(c.said), qPrintable(QString(c.name) + ": " + problem));
      Texts after;
      for (QLineEdit* edit : form->findChildren<QLineEdit*>())
        after[edit->objectName()] = edit->text();
      QCOMPARE(after, before);
      QVERIFY(form->Design().Modified());
    }
  }

  // Unsaved changes are asked about: Cancel keeps the design, Discard opens.
  void unsavedChangesAreAskedAbout() {
    auto saved = Shown(QLocale::c());
    QVERIFY(saved->Files().SaveTo(Path("plain.stagecalc")));
    auto form = Shown(QLocale::c());
    Type(*form, Quantity::XD, "0.9");
    QString question;
    AnswerNextMessageBox(QMessageBox::RejectRole, &question);
    QVERIFY(!form->OpenFile(Path("plain.stagecalc")));
    QVERIFY2(question.contains("unsaved"), qPrintable(question));
    QCOMPARE(Text(*form, Quantity::XD), QString("0.9"));
    AnswerNextMessageBox(QMessageBox::DestructiveRole, &question);
    QVERIFY(form->OpenFile(Path("plain.stagecalc")));
    QCOMPARE(Text(*form, Quantity::XD), QString("0.975"));
    // Opening is one step: Ctrl+Z gives the edit back.
    QTest::keyClick(FieldIn(*form, Quantity::XD), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(*form, Quantity::XD), QString("0.9"));
  }

  // An edit is in the recovery file a few seconds later; the next start offers
  // it, and a clean end removes it.
  void theRecoveryFileRestoresAnEdit() {
    const QString folder = Path("recovery");
    {
      auto crashed = Shown(QLocale::c());
      crashed->Files().KeepRecovery(folder);
      Type(*crashed, Quantity::XF, "0.5");
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "/recovery.stagecalc"), 10000);
    }  // gone without a close: the file stays, as after a crash
    auto next = Shown(QLocale::c());
    next->Files().KeepRecovery(folder);
    QString question;
    AnswerNextMessageBox(QMessageBox::YesRole, &question);
    next->Files().OfferRecovery();
    QCOMPARE(Text(*next, Quantity::XF), QString("0.5"));
    QVERIFY(next->Design().Modified());
    AnswerNextMessageBox(QMessageBox::DestructiveRole, &question);
    QVERIFY(next->close());
    QVERIFY(!QFile::exists(folder + "/recovery.stagecalc"));
  }
};

}  // namespace stagecalc

QTEST_MAIN(stagecalc::DesignFilesTest)
#include "design_files_test.moc"
