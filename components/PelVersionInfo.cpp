#include "PelVersionInfo.h"

#include "VersionResource.h"

const char* const TPelVersionInfo::kKeyNames[kStringCount] = {
    "CompanyName", "FileDescription",  "FileVersion",  "InternalName",   "LegalCopyright",
    "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"};

TPelVersionInfo::TPelVersionInfo(QObject* owner) : QObject(owner) {
  SetLang(QStringLiteral("040E04E2"));
  ReadVersionInfo();
}

void TPelVersionInfo::SetLang(const QString& lang) {
  lang_ = lang.left(8);
  ReadVersionInfo();
}

void TPelVersionInfo::ReadVersionInfo() {
  if (talvo::VersionInfoSize() == 0) return;
  for (int i = 0; i < kStringCount; ++i) {
    const QString key = QString::fromLatin1(kKeyNames[i]);
    VersionStrings[i] = key;
    QString found;
    if (talvo::VersionQueryValue(QStringLiteral("StringFileInfo\\") + lang_ + QChar('\\') + key,
                                 found))
      VersionStrings[i] = found;
  }
}

QString TPelVersionInfo::GetVersionString(TVersionType index) const {
  const int i = static_cast<int>(index);
  return i >= 0 && i < kStringCount ? VersionStrings[i] : QString();
}
