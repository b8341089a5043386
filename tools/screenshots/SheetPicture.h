#pragma once
// A picture of one sheet of the export's workbook, drawn as a spreadsheet program shows it
// (for the README: no spreadsheet program is needed to make it): column letters and row
// numbers, gridlines, the cells' fills, values and borders, the sheet's tab below.

#include <QImage>

#include "Automation.h"

QImage PaintSheet(const talvo::automation::Sheet& sheet);
