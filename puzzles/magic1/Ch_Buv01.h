#pragma once
// TBuvosNegyzet01CHild: the magic square 1 window, a 9x9 board with 3x3 regions.

#include <cstdint>

#include "Magic1Core.h"
#include "MagicWindow.h"

class TBuvosNegyzet01CHild : public TBuvosNegyzetCHild {
  Q_OBJECT
public:
  explicit TBuvosNegyzet01CHild(QWidget* parent = nullptr);

  talvo::magic::DigitSet (&BoxDigits)[talvo::magic::kMaxSize + 1];

  // Reads the file named by the caption; a name that names no file gives an empty board.
  void LoadPuzzle();

  void ExportToExcel() override;

  talvo::magic::Magic1Core& Core1() { return static_cast<talvo::magic::Magic1Core&>(Core()); }

protected:
  int DigitPixelHeight(int h) const override { return h / 15; }
  int FrameInset() const override { return 2; }
  void PaintRegionLines(QPainter& p, int w, int h) const override;
};
