#include "Ch_Buv01.h"

#include "MagicExport.h"
#include "UnConst.h"

TBuvosNegyzet01CHild::TBuvosNegyzet01CHild(QWidget* parent)
    : TBuvosNegyzetCHild(parent, talvo::magic::MagicLines::Regions) {}

const TPuzzleFiles& TBuvosNegyzet01CHild::KindFiles() {
  static const TPuzzleFiles files{QStringLiteral(".bv1"),
                                  QStringLiteral("Bűvös négyzetek 1. (*.bv1)|*.bv1"), &Buvos1Dir};
  return files;
}

void TBuvosNegyzet01CHild::ExportToExcel() {
  talvo::magic::ExportMagicSquare(this, Caption(), Core(), talvo::magic::MagicSheet::Regions);
}

std::unique_ptr<talvo::drawing::BoardDrawing> TBuvosNegyzet01CHild::MakeDrawing(
    const talvo::PuzzleCore& core, const std::vector<std::string>* solution,
    const talvo::drawing::BoardStyle& style) {
  return talvo::magic::MakeMagicDrawing(static_cast<const talvo::magic::Magic1Core&>(core),
                                        talvo::magic::MagicLines::Regions, solution, style);
}
