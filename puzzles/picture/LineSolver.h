#pragma once
// Line propagation of a picture-logic puzzle without the engine, for the generator's repair
// loop, which runs it hundreds of times: every line solved completely (each cell that no
// placement of the line's groups leaves open is fixed), again and again until nothing
// changes. This is the fixpoint the engine's per-line automata reach; the generator still
// has the engine prove what it returns.

#include <cstdint>
#include <vector>

namespace talvo::picture {

class LineSolver {
public:
  LineSolver(int rows, int cols, const std::vector<std::vector<int>>& rowClues,
             const std::vector<std::vector<int>>& colClues);

  // Propagates from nothing known. False when the clues have no picture at all.
  bool Run();
  // The cells left open, row by row.
  std::vector<int> Open() const;

private:
  // 0 open, 1 black, 2 white.
  bool SolveLine(bool isRow, int index, std::vector<int>& fixedCells);

  int rows_, cols_;
  std::vector<std::vector<int>> rowClues_, colClues_;
  std::vector<uint8_t> cells_;
};

}  // namespace talvo::picture
