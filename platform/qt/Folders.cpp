#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace talvo {

namespace {

// Read afresh each time: the folders are asked for at a dialog's pace, and another running
// copy of the program may have remembered one meanwhile.
std::unique_ptr<QSettings> Settings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("talvo"), QStringLiteral("talvo"));
}

QString SettingName(const QString& key) { return QStringLiteral("folders/") + key; }

bool UsableFolder(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  return info.isAbsolute() && info.isDir() && info.isWritable();
}

QString Clean(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

}  // namespace

QString StartFolder(const QString& key) {
  const QString remembered = Settings()->value(SettingName(key)).toString();
  if (UsableFolder(remembered)) return Clean(remembered);
  const QString documents =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The documents folder is named even where it was never made; the home folder then.
  if (UsableFolder(documents)) return Clean(documents);
  return Clean(QDir::homePath());
}

void RememberFolder(const QString& key, const QString& fileOrFolder) {
  if (fileOrFolder.isEmpty()) return;
  const QFileInfo info(fileOrFolder);
  const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  Settings()->setValue(SettingName(key), Clean(folder));
}

QString ExamplesFolder() {
  const QString installed =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/talvo/examples"));
  if (QFileInfo(installed).isDir()) return Clean(installed);
#ifdef TALVO_SOURCE_EXAMPLES
  // The build tree's programs lie beside no share folder; the samples are in the sources.
  if (QFileInfo(QStringLiteral(TALVO_SOURCE_EXAMPLES)).isDir())
    return Clean(QStringLiteral(TALVO_SOURCE_EXAMPLES));
#endif
  return {};
}

}  // namespace talvo
