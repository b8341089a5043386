#pragma once
// Writes a workbook of the object model (Automation.h) as an .xlsx file.

#include <string>

#include "Automation.h"

namespace talvo::automation {

// The whole workbook: its sheets in order, the active one active, each with its cells,
// their formats and edges, column widths, row heights and selection. One format is made
// for each distinct look. `path` is in the file system's encoding. Throws AutomationError
// when the file cannot be written.
void WriteXlsx(const WorkBook& book, const std::string& path);

// A failure of the writer, with the system's errno when a system call failed (0 otherwise),
// so a full disk is told as a save tells it.
class XlsxWriteError : public AutomationError {
public:
  XlsxWriteError(const std::string& what, int systemError)
      : AutomationError(what), systemError(systemError) {}
  int systemError;
};

// The same workbook as the bytes of an .xlsx file, made in memory (the library's own
// scratch files aside), so the caller writes them with the safe save. The library's own
// printing of its errors never reaches the terminal. Throws XlsxWriteError.
std::string WorkbookBytes(const WorkBook& book);

}  // namespace talvo::automation
