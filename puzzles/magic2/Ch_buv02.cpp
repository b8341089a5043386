#include "Ch_buv02.h"

#include <QPainter>

#include "MagicExport.h"
#include "UnConst.h"

namespace {
const QColor kDiagonalGrey(224, 224, 224);
}

TBuvosNegyzet02CHild::TBuvosNegyzet02CHild(QWidget* parent)
    : TBuvosNegyzetCHild(std::make_unique<talvo::magic::Magic2Core>(), 2, Buvos2Dir, parent),
      DiagonalDigits(Core2().DiagonalDigits),
      AntiDiagonalDigits(Core2().AntiDiagonalDigits),
      FullDigits(Core2().FullDigits) {}

void TBuvosNegyzet02CHild::ExportToExcel() {
  talvo::magic::ExportMagicSquare(this, Caption(), Core(), talvo::magic::MagicSheet::Diagonals);
}

void TBuvosNegyzet02CHild::LoadPuzzle() {
  // The board and its sets hold nine rows at most, and five is the smallest puzzle.
  Core2().SetBoardSize(BoardSize);
  LoadFromCaption();
  BoardSize = static_cast<uint8_t>(Core().Size());
}

void TBuvosNegyzet02CHild::PaintShading(QPainter& p, int w, int h) const {
  const int n = Core().Size();
  // Each cell rectangle without its right and bottom edges.
  auto fill = [&](int x1, int y1, int x2, int y2) {
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), kDiagonalGrey);
  };
  for (int b = 0; b < n; ++b) fill(b * w / n, b * h / n, (b + 1) * w / n, (b + 1) * h / n);
  for (int b = 0; b < n; ++b)
    fill(b * w / n, (n - 1 - b) * h / n, (b + 1) * w / n, (n - b) * h / n);
}

QColor TBuvosNegyzet02CHild::CellBrush(int row, int column) const {
  return Core2().OnDiagonal(row, column) || Core2().OnAntiDiagonal(row, column)
             ? kDiagonalGrey
             : QColor(Qt::white);
}
