#pragma once
// The picture-logic export: the clues, row clues at the left and column clues on top, and
// the empty board's frame with a thick line after every fifth row and column, for solving on
// paper. The board's marks are not exported.

#include <QString>

#include "Automation.h"
#include "GrLogCore.h"

class QWidget;

namespace talvo::picture {

// The sheet's contents and looks, on the active sheet after the opening.
void WritePictureSheet(talvo::automation::Application& app, const GrLogPuzzle& puzzle);

void ExportPicture(QWidget* parent, const QString& caption, const GrLogPuzzle& puzzle);

}  // namespace talvo::picture
