#pragma once
// TBuvosNegyzet01CHild: the magic square 1 window, a 9x9 board with 3x3 regions.

#include "Magic1Core.h"
#include "MagicWindow.h"

class TBuvosNegyzet01CHild : public TBuvosNegyzetCHild {
  Q_OBJECT
public:
  explicit TBuvosNegyzet01CHild(QWidget* parent = nullptr);

  talvo::magic::Magic1Core& Core() override { return core1_; }
  // The kind's files; the table of kinds takes them from here too.
  static const TPuzzleFiles& KindFiles();
  const TPuzzleFiles& Files() const override { return KindFiles(); }
  void ExportToExcel() override;
  // The board's drawing on paper (the table of kinds' drawing entry).
  static std::unique_ptr<talvo::drawing::BoardDrawing> MakeDrawing(
      const talvo::PuzzleCore& core, const std::vector<std::string>* solution,
      const talvo::drawing::BoardStyle& style);

private:
  talvo::magic::Magic1Core core1_;
};
