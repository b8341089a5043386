#include "UnConst.h"

#include <QFileInfo>

#include "UnSzoveg.h"

QString ProgramDir;
QString GrafilogDir;
QString Buvos1Dir;
QString Buvos2Dir;
QString NegySzinDir;

void ShowFileError(const QString& detail) {
  QString text = QStringLiteral("Hibás file!");
  if (!detail.isEmpty()) text += QChar(13) + detail;
  ShowMessageText(text);
}

QString ExcelColumnName(int n) {
  if (n <= 26) return QString(QChar(64 + n));
  return QString(QChar(64 + (n - 1) / 26)) + QChar(65 + (n - 1) % 26);
}

bool FileNameContains(const QString& path, const QString& what, Qt::CaseSensitivity cs) {
  return QFileInfo(path).fileName().contains(what, cs);
}
