#include "VersionResource.h"

namespace talvo {

namespace {
const VersionTable* g_table = nullptr;

const VersionTable& Current() { return g_table ? *g_table : BuiltInVersionTable(); }
}  // namespace

const VersionTable& BuiltInVersionTable() {
  static const VersionTable table{
      QStringLiteral("040E04E2"),
      {
          {QStringLiteral("CompanyName"), QStringLiteral("Talvo fejlesztők")},
          {QStringLiteral("FileDescription"), QStringLiteral("Logikai rejtvények munkapadja")},
          {QStringLiteral("FileVersion"), QStringLiteral(TALVO_FILE_VERSION)},
          {QStringLiteral("InternalName"), QStringLiteral("Talvo")},
          {QStringLiteral("LegalCopyright"),
           QStringLiteral("Copyright © 2026 Talvo fejlesztők")},
          {QStringLiteral("LegalTrademarks"), QString()},
          {QStringLiteral("OriginalFilename"), QStringLiteral("talvo")},
          {QStringLiteral("ProductName"), QStringLiteral("Talvo")},
          {QStringLiteral("ProductVersion"), QStringLiteral(TALVO_FILE_VERSION)},
          {QStringLiteral("Comments"),
           QStringLiteral("Bűvös négyzetek, Csak négy szín és Grafilogika")},
      },
      true};
  return table;
}

void SetVersionTable(const VersionTable* table) { g_table = table; }

int VersionInfoSize() {
  const VersionTable& t = Current();
  if (!t.present) return 0;
  int size = 64;
  for (const auto& [name, text] : t.strings) size += 8 + 2 * (name.size() + text.size() + 2);
  return size;
}

bool VersionQueryValue(const QString& subBlock, QString& value) {
  const VersionTable& t = Current();
  if (!t.present) return false;
  const QString prefix = QStringLiteral("StringFileInfo\\") + t.lang + QStringLiteral("\\");
  if (!subBlock.startsWith(prefix, Qt::CaseInsensitive)) return false;
  const QString name = subBlock.mid(prefix.size());
  for (const auto& [key, text] : t.strings) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      value = text;
      return true;
    }
  }
  return false;
}

}  // namespace talvo
