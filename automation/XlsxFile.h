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

}  // namespace talvo::automation
