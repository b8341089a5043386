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
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "DialogService.h"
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
  QByteArray name = QFile::encodeName(folder + QChar('/') + pattern);
  const int suffix = static_cast<int>(pattern.size() - pattern.lastIndexOf(QChar('X')) - 1);
  const int fd = ::mkstemps(name.data(), suffix);
  if (fd < 0) {
    error = SaveErrorOf(errno);
    return false;
  }
  ::close(fd);
  made = QFile::decodeName(name);
  return true;
}

// A writer's failure without a system error of its own: its English detail follows the report.
QString WriterFailure(const QString& name, const AutomationError& e) {
  return SaveFailureText(name, SaveError{SaveFault::Other, 0}) + QStringLiteral(" (") +
         QString::fromStdString(e.what()) + QChar(')');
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
  try {
    WriteXlsx(book, QFile::encodeName(path).toStdString());
  } catch (const AutomationError& e) {
    QFile::remove(path);
    failure = WriterFailure(path, e);
    return false;
  }
  return true;
}

// The workbook over the user's `path` by the safe save: it is produced whole in a scratch file
// of our own beside the target first, so a failure never leaves a half-written workbook there.
bool WriteToUserFile(const WorkBook& book, const QString& path, QString& failure) {
  QString scratch;
  SaveError error;
  if (!NewFileIn(QFileInfo(path).absolutePath(), QStringLiteral(".talvo-XXXXXX"), scratch,
                 error)) {
    failure = SaveFailureText(path, error);
    return false;
  }
  std::string bytes;
  try {
    WriteXlsx(book, QFile::encodeName(scratch).toStdString());
    std::ifstream in(QFile::encodeName(scratch).toStdString(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw AutomationError("Cannot read back " + scratch.toStdString());
  } catch (const AutomationError& e) {
    QFile::remove(scratch);
    failure = WriterFailure(path, e);
    return false;
  }
  QFile::remove(scratch);
  if (!WriteFileSafely(QFile::encodeName(path).toStdString(), bytes, error)) {
    failure = SaveFailureText(path, error);
    return false;
  }
  return true;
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
                      : WriteToUserFile(app->ActiveWorkBook(), written, writeFailure);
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
