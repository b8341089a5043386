#include "Ch_buv02.h"

#include <algorithm>

#include "MagicExport.h"
#include "UnConst.h"

TBuvosNegyzet02CHild::TBuvosNegyzet02CHild(QWidget* parent)
    : TBuvosNegyzetCHild(parent, talvo::magic::MagicLines::Diagonals) {}

const TPuzzleFiles& TBuvosNegyzet02CHild::KindFiles() {
  static const TPuzzleFiles files{QStringLiteral(".bv2"),
                                  QStringLiteral("Bűvös négyzetek 2. (*.bv2)|*.bv2"), &Buvos2Dir};
  return files;
}

void TBuvosNegyzet02CHild::SetNewPuzzleSize(const std::vector<int32_t>& answers) {
  // The board holds 5x5 to 9x9.
  BoardSize = static_cast<uint8_t>(std::clamp<int32_t>(answers.at(0), 5, 9));
}

void TBuvosNegyzet02CHild::ExportToExcel() {
  talvo::magic::ExportMagicSquare(this, Caption(), Core(), talvo::magic::MagicSheet::Diagonals);
}

void TBuvosNegyzet02CHild::LoadPuzzle() {
  // The board and its sets hold nine rows at most, and five is the smallest puzzle.
  core2_.SetBoardSize(BoardSize);
  TBuvosNegyzetCHild::LoadPuzzle();
  BoardSize = static_cast<uint8_t>(core2_.Size());
}

void TBuvosNegyzet02CHild::PositionLoaded() {
  BoardSize = static_cast<uint8_t>(core2_.Size());
  TBuvosNegyzetCHild::PositionLoaded();
}

std::unique_ptr<talvo::drawing::BoardDrawing> TBuvosNegyzet02CHild::MakeDrawing(
    const talvo::PuzzleCore& core, const std::vector<std::string>* solution,
    const talvo::drawing::BoardStyle& style) {
  return talvo::magic::MakeMagicDrawing(static_cast<const talvo::magic::Magic2Core&>(core),
                                        talvo::magic::MagicLines::Diagonals, solution, style);
}
