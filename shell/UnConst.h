#pragma once
// Shared strings and helpers every puzzle window reaches for.

#include <QString>

// The directory strings: the initial directories of the file dialogs. Empty until the main
// window's creation sets each to the program's directory; a Save As stores in its kind's
// string the full name of the file just chosen.
extern QString ProgramDir;
extern QString GrafilogDir;
extern QString Buvos1Dir;
extern QString Buvos2Dir;
extern QString NegySzinDir;

// The file-error texts the readers pass to ShowFileError.
inline const QString kErrStructure = QStringLiteral("Hiba: Hibás szerkezet!");
inline const QString kErrDataSize = QStringLiteral("Hiba: Hibás adatméret!");

// Shows "Hibás file!" and, when the detail is not empty, a CR and the detail, in the
// modal message window; returns when the user has closed it.
void ShowFileError(const QString& detail);

// The spreadsheet column letters of column n (1 = A, 27 = AA, 702 = ZZ).
QString ExcelColumnName(int n);

// True when the file name itself, without its folders, contains `what` in its own case.
// The frame's NONAME tests and the save operations use it, so a folder named NONAME
// changes nothing.
bool FileNameContains(const QString& path, const QString& what,
                      Qt::CaseSensitivity cs = Qt::CaseSensitive);
