#include "ExcelHost.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include "DialogService.h"
#include "UnConst.h"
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

// A file name of our own in the temporary folder: made here, so nothing else is written over.
QString NewTemporaryName() {
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/talvo-XXXXXX.xlsx"));
  file.setAutoRemove(false);
  if (!file.open())
    throw AutomationError("Cannot create a file in " + QDir::tempPath().toStdString());
  return file.fileName();
}

QString WriteWorkbook(const WorkBook& book) {
  const QString path = Redirect().isEmpty() ? NewTemporaryName() : Redirect();
  WriteXlsx(book, QFile::encodeName(path).toStdString());
  return path;
}

}  // namespace

OpenHandler SetOpenHandler(OpenHandler handler) {
  OpenHandler before = std::move(Handler());
  Handler() = std::move(handler);
  return before;
}

OpenHandler DesktopOpenHandler() {
  return [](const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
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
    app = &OpenExportSheet(name);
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
  try {
    LastWritten() = WriteWorkbook(app->ActiveWorkBook());
  } catch (const AutomationError& e) {
    dialogs.ErrorReport(parent, QString::fromStdString(e.what()));
    return false;
  }
  if (Handler() && !Handler()(LastWritten()))
    dialogs.ErrorReport(parent, QStringLiteral("A munkafüzetet egy program sem nyitotta meg. "
                                               "A file helye: ") +
                                    QDir::toNativeSeparators(LastWritten()));
  if (!failure.isEmpty()) dialogs.ErrorReport(parent, failure);
  return failure.isEmpty();
}

}  // namespace talvo::automation
