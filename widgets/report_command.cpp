// SPDX-License-Identifier: Apache-2.0
#include "widgets/report_command.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <iostream>
#include <memory>

#include "presentation/datasheet.h"
#include "presentation/design_file.h"
#include "presentation/design_state.h"
#include "widgets/qt_text.h"
#include "widgets/report_writer.h"

namespace stagecalc {
namespace {

void Say(std::string_view message) {
  std::cerr << message << '\n';
}

// The charts are widgets: without an application, one on the offscreen
// platform, which needs no display.
std::unique_ptr<QApplication> ApplicationIfNone() {
  // An existing application is left as it is and nothing is returned to own. The platform variable
  // must be set before the QApplication is made, because the platform is chosen when it is
  // constructed.
  if (QCoreApplication::instance() != nullptr) return nullptr;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static, because QApplication needs argc and argv to stay valid for as long as it exists.
  static int argc = 1;
  static char name[] = "stagecalc";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

int WriteReportFromCommandLine(const std::string& designFile, const std::string& out, bool letter) {
  // Held until return, so the application outlives the chart widgets that WriteReport creates.
  const std::unique_ptr<QApplication> application = ApplicationIfNone();
  // Checks whichever instance exists: one that is not a QApplication cannot host the chart
  // widgets.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    Say(ReportNeedsWidgetsText());
    return 1;
  }
  QFile file(QString::fromUtf8(designFile));
  if (!file.open(QIODevice::ReadOnly)) {
    Say(DesignFileUnreadableText(designFile, file.errorString().toStdString()));
    return 1;
  }
  // One byte past the limit is enough for the reader to refuse a file as too large.
  const QByteArray bytes = file.read(qint64(kMaxDesignFileBytes) + 1);
  // A failed read is reported the same way as a failed open.
  if (file.error() != QFileDevice::NoError) {
    Say(DesignFileUnreadableText(designFile, file.errorString().toStdString()));
    return 1;
  }
  // The file is always read in "." notation, whatever the machine's locale.
  static const NumberConventions kCNotation(".");
  auto read =
      ReadDesignFile(std::string_view(bytes.constData(), std::size_t(bytes.size())), kCNotation);
  if (const auto* error = std::get_if<DesignFileError>(&read)) {
    Say(designFile + ": " + error->message);
    return 1;
  }
  DesignState state(kCNotation);
  // An outcome that was not calculated carries the reason, which is reported after the file's
  // name.
  const DesignState::Outcome outcome = state.Replace(std::get<DesignInputs>(std::move(read)));
  if (!outcome.calculated) {
    Say(designFile + ": " + outcome.error);
    return 1;
  }
  // The sheet shows only the design file's own name, without its directories.
  const std::optional<QString> error =
      WriteReport(state, QString::fromUtf8(out), letter ? PageSize::Letter : PageSize::A4,
                  QFileInfo(QString::fromUtf8(designFile)).fileName());
  if (error) {
    Say(error->toStdString());
    return 1;
  }
  return 0;
}

}  // namespace stagecalc
