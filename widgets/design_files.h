// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "presentation/design_state.h"

class QTimer;
class QWidget;

namespace stagecalc {

// The design's file: New, Open, Save, Save as, the recent files, the recovery
// file written a few seconds after each change, and the question that keeps
// unsaved changes from being lost. The design itself stays in its one state;
// this only moves it to and from files.
class DesignFiles : public QObject {
 public:
  // `opened` is told of the calculation a design opened (or made new) runs.
  DesignFiles(DesignState& state, QWidget* window,
              std::function<void(const DesignState::Outcome&)> opened);

  const QString& Path() const { return path_; }
  // The file's name as the window shows it ("" while untitled).
  QString FileName() const;
  QStringList RecentFiles() const;

  // Each asks first where unsaved changes would be lost; false when the user
  // cancelled or the file could not be read or written (already said).
  bool New();
  bool Open();
  bool OpenPath(const QString& path);
  bool Save();
  bool SaveAs();
  // Saves into `path` without asking where: Save as once the name is chosen.
  bool SaveTo(const QString& path);
  // The design's datasheet, PDF or HTML, where the user chooses; on the
  // locale's paper.
  bool Report();
  // Whether the window may close: saved, discarded, or nothing to lose.
  bool MayDiscard();

  // After every command: the recovery file follows a few seconds later.
  void DesignChanged();
  // Writing a recovery file of unsaved changes into `folder`, and offering at
  // start the one a crash left. Off unless asked for: tests and the command
  // line leave the user's data folder alone.
  void KeepRecovery(const QString& folder);
  void OfferRecovery();
  // A clean end: the recovery file goes.
  void RemoveRecovery();

 private:
  bool ReadInto(const QString& path, bool asRecovery);
  void Remember(const QString& path);
  void WriteRecovery();
  QString RecoveryPath() const;

  DesignState& state_;
  QWidget* window_;
  std::function<void(const DesignState::Outcome&)> opened_;
  QString path_;
  QString recoveryFolder_;
  QTimer* recoveryTimer_ = nullptr;
};

}  // namespace stagecalc
