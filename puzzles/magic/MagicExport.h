#pragma once
// The spreadsheet export of both magic squares: the board in A2 onwards, centred, with a
// double outer frame and thin inner lines; magic square 1 adds its region lines, magic
// square 2 shades its diagonals first.

#include <QString>

#include "Automation.h"
#include "MagicCore.h"

class QWidget;

namespace talvo::magic {

enum class MagicSheet { Regions, Diagonals };

// The sheet's contents and looks, on the active sheet after the opening.
void WriteMagicSheet(talvo::automation::Application& app, const MagicCore& core, MagicSheet kind);

// The whole export of the window whose caption is `caption`.
void ExportMagicSquare(QWidget* parent, const QString& caption, const MagicCore& core,
                       MagicSheet kind);

}  // namespace talvo::magic
