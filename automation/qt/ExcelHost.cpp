#include "ExcelHost.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include "DialogService.h"
#include "FileNames.h"
#include "SafeFile.h"
#include "SaveReport.h"
#include "UnConst.h"
#include "UnSzoveg.h"
#include "XlsxFile.h"

namespace talvo::automation {

namespace {

OpenHandler& Handler() {
  static OpenHandler handler = DesktopOpenHandler();
  return handler;
}

QString& Redirect() {
  static QString file;
  return file;
}

QString& LastWritten() {
  static QString file;
  return file;
}

// A new empty file of our own in `folder` (pattern's X's made unique), so nothing else is
// written over. Gives its name, or the reason it could not be made.
bool NewFileIn(const QString& folder, const QString& pattern, QString& made, SaveError& error) {
  QByteArray name = FileNameBytes(folder + QChar('/') + pattern);
  const int suffix = static_cast<int>(pattern.size() - pattern.lastIndexOf(QChar('X')) - 1);
  const int fd = ::mkstemps(name.data(), suffix);
  if (fd < 0) {
    error = SaveErrorOf(errno);
    return false;
  }
  ::close(fd);
  made = FileNameFromBytes(name);
  return true;
}

// A writer's failure: a full disk (or another system error a save knows) as the safe save
// tells it; otherwise the writer's English detail follows the report.
QString WriterFailure(const QString& name, const AutomationError& e) {
  const auto* failed = dynamic_cast<const XlsxWriteError*>(&e);
  const SaveError system = SaveErrorOf(failed ? failed->systemError : 0);
  if (failed && failed->systemError != 0 && system.fault != SaveFault::Other)
    return SaveFailureText(name, system);
  return SaveFailureText(name, SaveError{SaveFault::Other, 0}) + QStringLiteral(" (") +
         QString::fromStdString(e.what()) + QChar(')');
}

// The workbook's bytes written to `path` by the safe save; false with the report's text. The
// workbook is made whole in memory first, so a failure never leaves a half-written workbook
// (nor a scratch file) beside the user's file.
bool WriteWorkbook(const WorkBook& book, const QString& path, QString& failure) {
  std::string bytes;
  try {
    bytes = WorkbookBytes(book);
  } catch (const AutomationError& e) {
    failure = WriterFailure(path, e);
    return false;
  }
  SaveError error;
  if (!WriteFileSafely(FileNameStdBytes(path), bytes, error)) {
    failure = SaveFailureText(path, error);
    return false;
  }
  return true;
}

// The workbook in a new file of the temporary folder.
bool WriteToTemporaryFolder(const WorkBook& book, QString& path, QString& failure) {
  const QString pattern = QStringLiteral("talvo-XXXXXX.xlsx");
  // Qt gives an empty path for a TMPDIR that does not exist; the file must not land in "/".
  const QString folder = QDir::tempPath();
  if (folder.isEmpty()) {
    failure = SaveFailureText(qEnvironmentVariable("TMPDIR") + QChar('/') + pattern,
                              SaveErrorOf(ENOENT));
    return false;
  }
  SaveError error;
  if (!NewFileIn(folder, pattern, path, error)) {
    failure = SaveFailureText(folder + QChar('/') + pattern, error);
    return false;
  }
  if (WriteWorkbook(book, path, failure)) return true;
  ::unlink(FileNameBytes(path).constData());
  return false;
}

}  // namespace

OpenHandler SetOpenHandler(OpenHandler handler) {
  OpenHandler before = std::move(Handler());
  Handler() = std::move(handler);
  return before;
}

OpenHandler DesktopOpenHandler(OpenHandler opener) {
  if (!opener)
    opener = [](const QString& file) {
      return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
  return [opener](const QString& file) {
    // The desktop's opener runs in the background and counts as started even when no
    // program takes spreadsheets, so the user would hear nothing. The desktop's own table
    // of default programs tells first; without it the opener is all there is to ask.
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!query.isEmpty()) {
      const QString type =
          QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name();
      QProcess process;
      process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
      if (process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0 && process.readAllStandardOutput().trimmed().isEmpty())
        return false;
    }
    return opener(file);
  };
}

void RedirectOutput(const QString& file) { Redirect() = file; }

QString LastWrittenFile() { return LastWritten(); }

std::string CellAddress(int col, int row) {
  return (ExcelColumnName(col) + QString::number(row)).toStdString();
}

bool RunExport(QWidget* parent, const QString& caption,
               const std::function<void(Application&)>& body) {
  DialogService& dialogs = DialogService::Instance();
  LastWritten().clear();
  const std::string name = QFileInfo(caption).fileName().toStdString();
  Application* app = nullptr;
  try {
    // No spreadsheet program the user sees can be attached to: each export has a new
    // instance, so its workbook holds its own sheet alone.
    app = &StartExportSheet(name);
  } catch (const AutomationError& e) {
    dialogs.ErrorReport(parent, QString::fromStdString(e.what()));
    return false;
  }
  QString failure;
  try {
    body(*app);
    CloseExportSheet(*app);
  } catch (const AutomationError& e) {
    failure = QString::fromStdString(e.what());
  }
  QString written = Redirect(), writeFailure;
  const bool ok = written.isEmpty()
                      ? WriteToTemporaryFolder(app->ActiveWorkBook(), written, writeFailure)
                      : WriteWorkbook(app->ActiveWorkBook(), written, writeFailure);
  if (!ok) {
    dialogs.ErrorReport(parent, writeFailure);
    return false;
  }
  LastWritten() = written;
  // The workbook is written: that no program took it is worth knowing, but is no error.
  if (Handler() && !Handler()(LastWritten()))
    ShowMessageText(QStringLiteral("A munkafüzetet egy program sem nyitotta meg. "
                                   "A file helye: ") +
                    QDir::toNativeSeparators(LastWritten()));
  if (!failure.isEmpty()) dialogs.ErrorReport(parent, failure);
  return failure.isEmpty();
}

}  // namespace talvo::automation
