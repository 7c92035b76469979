// SPDX-License-Identifier: Apache-2.0
#include "widgets/design_files.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include "presentation/design_file.h"
#include "presentation/design_print.h"
#include "presentation/file_text.h"
#include "presentation/program.h"
#include "widgets/qt_text.h"
#include "widgets/report_writer.h"

namespace stagecalc {
namespace {

// The recent list is cut to this many entries; Form1's Ctrl+1 to Ctrl+5 shortcuts and menu entries
// index into it.
constexpr int kRecentCount = 5;
// The timer is single-shot and restarted on each change, so the file is written 2 s after the last
// change: edits at 0, 1 and 1.5 s give one write at 3.5 s.
constexpr int kRecoveryDelayMs = 2000;
const QString kRecentKey = QStringLiteral("recentFiles");
// A fixed name, so one folder holds at most one recovery file, overwritten on each write.
const QString kRecoveryName = QStringLiteral("recovery.stagecalc");
// Beside the recovery file: the path of the file the design came from.
const QString kRecoveryPathName = QStringLiteral("recovery.path");

// QFileDialog splits filters on ";;"; the design filter comes first, so it is the one preselected.
QString Filters() {
  return ToQString(file_text::kDesignFilter) + QStringLiteral(";;") +
         ToQString(file_text::kAnyFilter);
}

void SayProblem(QWidget* window, std::string_view title, const QString& path,
                std::string_view why) {
  QMessageBox::warning(
      window, ToQString(title),
      ToQString(file_text::FileProblem(QDir::toNativeSeparators(path).toStdString(), why)));
}

}  // namespace

DesignFiles::DesignFiles(DesignState& state, QWidget* window,
                         std::function<void(const DesignState::Outcome&)> opened)
    : QObject(window), state_(state), window_(window), opened_(std::move(opened)) {}

QString DesignFiles::FileName() const {
  // Untitled gives an empty name, which FileStatus and the question texts receive as is.
  return path_.isEmpty() ? QString() : QFileInfo(path_).fileName();
}

QStringList DesignFiles::RecentFiles() const {
  return QSettings().value(kRecentKey).toStringList();
}

bool DesignFiles::MayDiscard() {
  // An unmodified design is given up without asking.
  if (!state_.Modified()) return true;
  QMessageBox box(QMessageBox::Question, ToQString(file_text::kUnsavedTitle),
                  ToQString(file_text::UnsavedQuestion(FileName().toStdString())),
                  QMessageBox::NoButton, window_);
  QPushButton* save = box.addButton(ToQString(file_text::kSaveAnswer), QMessageBox::AcceptRole);
  QPushButton* discard =
      box.addButton(ToQString(file_text::kDiscardAnswer), QMessageBox::DestructiveRole);
  box.addButton(ToQString(file_text::kCancelAnswer), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.exec();
  // Save may open the Save as dialog; cancelling it or a failed write returns false, so the caller
  // stops too. Cancel, and closing the box, both fall through to false.
  if (box.clickedButton() == save) return Save();
  return box.clickedButton() == discard;
}

bool DesignFiles::New() {
  if (!MayDiscard()) return false;
  const DesignState::Outcome outcome = state_.Replace(DesignInputs::Defaults(state_.Conventions()));
  // Marked saved after Replace, so the fresh defaults count as unmodified and the close question
  // stays away.
  state_.MarkSaved();
  path_.clear();
  RemoveRecovery();
  opened_(outcome);
  return true;
}

bool DesignFiles::Open() {
  if (!MayDiscard()) return false;
  const QString path = QFileDialog::getOpenFileName(window_, ToQString(file_text::kOpenTitle),
                                                    QFileInfo(path_).absolutePath(), Filters());
  // A cancelled dialog returns an empty path and nothing is read.
  return !path.isEmpty() && ReadInto(path, false);
}

bool DesignFiles::OpenPath(const QString& path) {
  return MayDiscard() && ReadInto(path, false);
}

bool DesignFiles::Save() {
  return path_.isEmpty() ? SaveAs() : SaveTo(path_);
}

bool DesignFiles::SaveAs() {
  const QString suggested =
      path_.isEmpty() ? QDir::home().filePath(QStringLiteral("design.stagecalc")) : path_;
  QString path =
      QFileDialog::getSaveFileName(window_, ToQString(file_text::kSaveTitle), suggested, Filters());
  if (path.isEmpty()) return false;
  // The suffix is added only when none was typed: "column" becomes "column.stagecalc", while
  // "column.txt" stays as typed.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".stagecalc");
  return SaveTo(path);
}

bool DesignFiles::Report() {
  const QFileInfo design(path_.isEmpty() ? QDir::home().filePath(QStringLiteral("design")) : path_);
  // The report is named after the design: "/w/col.stagecalc" suggests "/w/col.pdf"; untitled
  // suggests "design.pdf" in the home folder.
  const QString suggested =
      design.dir().filePath(design.completeBaseName() + QStringLiteral(".pdf"));
  QString path = QFileDialog::getSaveFileName(window_, ToQString(file_text::kReportTitle),
                                              suggested, ToQString(file_text::kReportFilter));
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  const PageSize page =
      QLocale().measurementSystem() == QLocale::ImperialUSSystem ? PageSize::Letter : PageSize::A4;
  // WriteReport returns the reason on failure and nothing on success.
  if (const std::optional<QString> why = WriteReport(state_, path, page, FileName())) {
    SayProblem(window_, file_text::kSaveFailedTitle, path, why->toStdString());
    return false;
  }
  return true;
}

// The file is read whole and checked before anything of the design changes: a
// refused file leaves the design on screen as it was.
bool DesignFiles::ReadInto(const QString& path, bool asRecovery) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    SayProblem(window_, file_text::kOpenFailedTitle, path, file.errorString().toStdString());
    return false;
  }
  if (file.size() > qint64(kMaxDesignFileBytes)) {
    SayProblem(window_, file_text::kOpenFailedTitle, path, file_text::kTooLarge);
    return false;
  }
  // The size was checked above; reading at most one byte over the limit still bounds the read if
  // the file grew after that check.
  const QByteArray bytes = file.read(qint64(kMaxDesignFileBytes) + 1);
  auto read = ReadDesignFile(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                             state_.Conventions());
  if (const auto* error = std::get_if<DesignFileError>(&read)) {
    SayProblem(window_, file_text::kOpenFailedTitle, path, error->message);
    return false;
  }
  const DesignState::Outcome outcome = state_.Replace(std::get<DesignInputs>(std::move(read)));
  // A recovered design keeps its modified mark and the current path and is not added to the recent
  // list, so it still has to be saved.
  if (!asRecovery) {
    state_.MarkSaved();
    path_ = QFileInfo(path).absoluteFilePath();
    Remember(path_);
  }
  opened_(outcome);
  return true;
}

bool DesignFiles::SaveTo(const QString& path) {
  // The results go along for readers that are not this program; opening the
  // file calculates them afresh.
  const std::string text =
      WriteDesignFile(state_.Inputs(), state_.Conventions(), kProgramVersion, DesignReport(state_));
  // Written beside the file and renamed over it: a failure midway leaves the
  // old file whole.
  QSaveFile file(path);
  // A short write or a failed commit leaves the target untouched, as QSaveFile discards its
  // temporary file when it is not committed.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
    SayProblem(window_, file_text::kSaveFailedTitle, path, file.errorString().toStdString());
    return false;
  }
  path_ = QFileInfo(path).absoluteFilePath();
  state_.MarkSaved();
  Remember(path_);
  // A saved design needs no recovery file.
  RemoveRecovery();
  return true;
}

void DesignFiles::Remember(const QString& path) {
  QStringList recent = RecentFiles();
  // Removing first keeps each path once and moves a reopened file to the front: with [a,b,c,d,e],
  // saving c gives [c,a,b,d,e], and a new f gives [f,a,b,c,d].
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentCount) recent.removeLast();
  QSettings().setValue(kRecentKey, recent);
}

void DesignFiles::DesignChanged() {
  // Before KeepRecovery there is no timer and changes write nothing.
  if (recoveryTimer_ == nullptr) return;
  if (state_.Modified()) {
    recoveryTimer_->start();
  } else {
    // Back to unmodified, after a save or an undo to the saved point: any pending write is
    // cancelled and the old file goes.
    recoveryTimer_->stop();
    RemoveRecovery();
  }
}

void DesignFiles::KeepRecovery(const QString& folder) {
  recoveryFolder_ = folder;
  recoveryTimer_ = new QTimer(this);
  recoveryTimer_->setSingleShot(true);
  recoveryTimer_->setInterval(kRecoveryDelayMs);
  connect(recoveryTimer_, &QTimer::timeout, this, &DesignFiles::WriteRecovery);
}

QString DesignFiles::RecoveryPath() const {
  return recoveryFolder_.isEmpty() ? QString() : QDir(recoveryFolder_).filePath(kRecoveryName);
}

void DesignFiles::WriteRecovery() {
  // Checked again when the timer fires, as the design may have been saved meanwhile.
  if (RecoveryPath().isEmpty() || !state_.Modified()) return;
  QDir().mkpath(recoveryFolder_);
  const std::string text =
      WriteDesignFile(state_.Inputs(), state_.Conventions(), kProgramVersion, json::Value());
  QSaveFile file(RecoveryPath());
  if (file.open(QIODevice::WriteOnly)) {
    file.write(text.data(), qint64(text.size()));
    file.commit();
  }
  QSaveFile origin(QDir(recoveryFolder_).filePath(kRecoveryPathName));
  if (origin.open(QIODevice::WriteOnly)) {
    // Untitled writes an empty path, which OfferRecovery reads back as no file.
    origin.write(path_.toUtf8());
    origin.commit();
  }
}

void DesignFiles::OfferRecovery() {
  const QString recovery = RecoveryPath();
  if (recovery.isEmpty() || !QFile::exists(recovery)) return;
  QFile origin(QDir(recoveryFolder_).filePath(kRecoveryPathName));
  const QString from =
      origin.open(QIODevice::ReadOnly) ? QString::fromUtf8(origin.readAll()) : QString();
  const auto answer = QMessageBox::question(
      window_, ToQString(file_text::kRecoveryTitle),
      ToQString(file_text::RecoveryQuestion(QFileInfo(from).fileName().toStdString())),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  // As a recovery the design stays modified, so the timer keeps the file current until it is
  // saved.
  if (answer == QMessageBox::Yes && ReadInto(recovery, true)) {
    // Save then writes to the design's own file without asking; an empty path makes it ask where.
    path_ = from;  // the file it belongs to, still to be saved into
    return;        // kept until the design is saved or the program ends cleanly
  }
  // Declined or unreadable, the file is removed, so it is not offered again at the next start.
  RemoveRecovery();
}

void DesignFiles::RemoveRecovery() {
  // Without KeepRecovery there is no folder, and the user's data folder is never touched.
  if (RecoveryPath().isEmpty()) return;
  QFile::remove(RecoveryPath());
  QFile::remove(QDir(recoveryFolder_).filePath(kRecoveryPathName));
}

}  // namespace stagecalc
