#pragma once
// An export's run inside the program. Each export starts our spreadsheet application anew
// (a new workbook holding one sheet named after the file; the instance of the export before
// ends). After each export the workbook is written to a file of its own in the system's
// temporary folder, never over a user's file, and handed to the desktop's handler for .xlsx
// files. If none can open it, the message window says where the file is; if it cannot be
// written, the error report names it and says why, as a failed save.
// A failed call ends the export with the application's error report; what was written so
// far stays in the workbook and in the file.

#include <QString>
#include <functional>
#include <string>

#include "Automation.h"

class QWidget;

namespace talvo::automation {

// Gets the written file's full name; true when a program took it.
using OpenHandler = std::function<bool(const QString& file)>;

// Installs the handler and gives the one installed before. The program's own opens the file
// with the desktop (QDesktopServices); an empty handler hands the file to no one and says
// nothing. Tests install a recorder, so no test starts a real program.
OpenHandler SetOpenHandler(OpenHandler handler);
// The desktop's handler: false when the desktop names no default program for the file's
// type, else what `opener` says (empty: QDesktopServices, whose answer only tells that the
// desktop's opener started).
OpenHandler DesktopOpenHandler(OpenHandler opener = {});

// The file the workbook is written to from now on, as the export tool asks: an existing
// file is replaced by the safe save, and stays as it was when the export cannot be written.
// Empty: a new file in the temporary folder for each export.
void RedirectOutput(const QString& file);

// The file the last export wrote (empty when it wrote none).
QString LastWrittenFile();

// One export: the opening (sheet name and Cells(1, 1) from the caption's file name), the
// kind's `body`, the closing, the written file, the handler. True when every call succeeded.
bool RunExport(QWidget* parent, const QString& caption,
               const std::function<void(Application&)>& body);

// The address of one cell, "AA12", with ExcelColumnName's letters.
std::string CellAddress(int col, int row);

}  // namespace talvo::automation
