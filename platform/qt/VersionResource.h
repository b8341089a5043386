#pragma once
// The program's version resource: a string table compiled into the program, queried
// the way the system's version API is queried. A table can be swapped in for tests.

#include <QList>
#include <QPair>
#include <QString>

namespace talvo {

struct VersionTable {
  // The language and code-page key of the string table, eight hex digits.
  QString lang;
  // Name and text pairs, as stored in the resource.
  QList<QPair<QString, QString>> strings;
  bool present = true;  // false: the program has no version resource
};

// The size of the version information; 0 when the program has none.
int VersionInfoSize();

// Looks up "StringFileInfo\<lang>\<name>"; names and the key are matched without regard
// to letter case. False when there is no such string.
bool VersionQueryValue(const QString& subBlock, QString& value);

// The table compiled into the program.
const VersionTable& BuiltInVersionTable();

// Replaces the table the queries use (nullptr: the built-in one again).
void SetVersionTable(const VersionTable* table);

}  // namespace talvo
