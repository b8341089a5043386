#pragma once
// TBuvosNegyzet02CHild: the magic square 2 window, an NxN board (N 5..9) whose diagonals
// count as well; they are shaded.

#include <cstdint>

#include "Magic2Core.h"
#include "MagicWindow.h"

class TBuvosNegyzet02CHild : public TBuvosNegyzetCHild {
  Q_OBJECT
public:
  explicit TBuvosNegyzet02CHild(QWidget* parent = nullptr);

  talvo::magic::Magic2Core& Core() override { return core2_; }
  // The kind's files; the table of kinds takes them from here too.
  static const TPuzzleFiles& KindFiles();
  const TPuzzleFiles& Files() const override { return KindFiles(); }

  // N: set by the frame for a new puzzle before LoadPuzzle, taken from the file otherwise.
  uint8_t BoardSize = 5;

  // Reads the file named by the caption; a name that names no file gives an empty board
  // of BoardSize.
  void LoadPuzzle() override;
  void SetNewPuzzleSize(const std::vector<int32_t>& answers) override;
  void ExportToExcel() override;
  // The board's drawing on paper (the table of kinds' drawing entry).
  static std::unique_ptr<talvo::drawing::BoardDrawing> MakeDrawing(
      const talvo::PuzzleCore& core, const std::vector<std::string>* solution,
      const talvo::drawing::BoardStyle& style);

protected:
  void PositionLoaded() override;

private:
  talvo::magic::Magic2Core core2_;
};
