#include "LineSolver.h"

#include <algorithm>

namespace talvo::picture {

LineClue::LineClue(const std::vector<int>& runs, int length)
    : length_(std::clamp(length, 0, kMaxLineCells)) {
  long need = -1;
  for (int n : runs)
    if (n > 0) need += n + 1;
  if (need > length_) {
    states_ = 0;
    loop_ = accept_ = 0;
    return;
  }
  int s = 0;
  loop_ = 1;
  bool first = true;
  for (int n : runs) {
    if (n <= 0) continue;
    if (!first) {
      whiteAt_ |= CellBit(s);
      ++s;
      loop_ |= CellBit(s);
    }
    for (int k = 0; k < n; ++k, ++s) blackAt_ |= CellBit(s);
    first = false;
  }
  loop_ |= CellBit(s);
  accept_ = CellBit(s);
  states_ = s + 1;
}

bool LineClue::Solve(const LineCells& known, LineCells& out) const {
  if (states_ == 0) return false;
  // Most lines' automata have at most 64 states: one machine word. The states and the
  // cells are counted apart: a clue that fills 64 cells has 65 states.
  if (states_ <= 64)
    return length_ <= 64 ? Run<uint64_t, false>(known, out) : Run<uint64_t, true>(known, out);
  return length_ <= 64 ? Run<LineMask, false>(known, out) : Run<LineMask, true>(known, out);
}

// W holds the automaton's states; the cells go by 64-bit words of their masks, two when
// `wide`. Each pass walks a word's known bits by shifting it a cell at a time, and the
// backward pass shifts its answers in from the top, so no step shifts by a variable count.
template <class W, bool wide>
bool LineClue::Run(const LineCells& known, LineCells& out) const {
  const W blackAt = static_cast<W>(blackAt_), whiteAt = static_cast<W>(whiteAt_);
  const W loop = static_cast<W>(loop_), accept = static_cast<W>(accept_);
  const int n = length_;
  const uint64_t knownBlack[2] = {static_cast<uint64_t>(known.black),
                                  static_cast<uint64_t>(known.black >> 64)};
  const uint64_t knownWhite[2] = {static_cast<uint64_t>(known.white),
                                  static_cast<uint64_t>(known.white >> 64)};
  // All ones where the low bit of a known-colour word is clear (the cell may take the other
  // colour), else zero.
  const auto may = [](uint64_t knownOther) {
    return static_cast<W>(0) - static_cast<W>(~knownOther & 1);
  };
  // reach[i]: the states the automaton may be in before cell i, reading cells 0..i-1 as
  // known allows.
  W reach[kMaxLineCells + 1];
  reach[0] = 1;
  W from = 1;
  for (int wd = 0, i = 0; wd < (wide ? 2 : 1); ++wd) {
    uint64_t kb = knownBlack[wd], kw = knownWhite[wd];
    for (const int end = std::min(n, 64 * (wd + 1)); i < end; ++i, kb >>= 1, kw >>= 1) {
      from = (((from & blackAt) << 1) & may(kw)) |
             ((((from & whiteAt) << 1) | (from & loop)) & may(kb));
      if (from == 0) return false;
      reach[i + 1] = from;
    }
  }
  if ((from & accept) == 0) return false;
  // Backward, keeping only the states on some accepting run; a cell may be black where a
  // kept state before it moves by black to a kept state after it, white likewise.
  W after = accept;
  uint64_t canBlack[2] = {0, 0}, canWhite[2] = {0, 0};
  // (A line of no cells has no word to walk: its shift below would be out of range.)
  for (int wd = wide && n > 64 ? 1 : 0, i = n - 1; wd >= 0 && i >= 0; --wd) {
    // The word's cell i at the top bit, then one lower each step.
    const int top = i - 64 * wd;
    uint64_t kb = knownBlack[wd] << (63 - top), kw = knownWhite[wd] << (63 - top);
    uint64_t cb = 0, cw = 0;
    for (const int begin = 64 * wd; i >= begin; --i, kb <<= 1, kw <<= 1) {
      const W before = reach[i];
      const W shifted = after >> 1;
      const W b = before & blackAt & shifted & may(kw >> 63);
      const W w = before & ((whiteAt & shifted) | (loop & after)) & may(kb >> 63);
      cb = (cb << 1) | (b != 0);
      cw = (cw << 1) | (w != 0);
      after = b | w;
    }
    canBlack[wd] = cb;
    canWhite[wd] = cw;
  }
  const LineMask all = AllCells(n);
  const LineMask black = (static_cast<LineMask>(canBlack[1]) << 64) | canBlack[0];
  const LineMask white = (static_cast<LineMask>(canWhite[1]) << 64) | canWhite[0];
  // A cell neither colour can take: cannot happen once the accept state was reached, but
  // stay exact if it did.
  if ((black | white) != all) return false;
  out.black = known.black | (all & ~white);
  out.white = known.white | (all & ~black);
  return true;
}

bool SolveLine(const std::vector<int>& runs, int length, const LineCells& known,
               LineCells& out) {
  return LineClue(runs, length).Solve(known, out);
}

LineBoard::LineBoard(int rows, int cols, const std::vector<std::vector<int>>& rowClues,
                     const std::vector<std::vector<int>>& colClues)
    : rows_(rows), cols_(cols), rowCells_(rows) {
  for (int r = 0; r < rows; ++r) clues_.emplace_back(rowClues[r], cols);
  for (int c = 0; c < cols; ++c) clues_.emplace_back(colClues[c], rows);
}

std::vector<int> LineBoard::Open() const {
  std::vector<int> open;
  for (int r = 0; r < rows_; ++r) {
    const LineMask known = rowCells_[r].black | rowCells_[r].white;
    for (int c = 0; c < cols_; ++c)
      if (!((known >> c) & 1)) open.push_back(r * cols_ + c);
  }
  return open;
}

bool LineBoard::Run() {
  std::fill(rowCells_.begin(), rowCells_.end(), LineCells{});
  std::vector<LineCells> colCells(cols_);
  // Lines 0..rows-1 are the rows, rows.. the columns; a queue in order of first change.
  std::vector<int> queue;
  std::vector<char> queued(rows_ + cols_, 1);
  for (int l = 0; l < rows_ + cols_; ++l) queue.push_back(l);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int l = queue[head];
    queued[l] = 0;
    const bool isRow = l < rows_;
    const int index = isRow ? l : l - rows_;
    LineCells& cells = isRow ? rowCells_[index] : colCells[index];
    LineCells solved;
    if (!clues_[l].Solve(cells, solved)) return false;
    const LineMask newBlack = solved.black & ~cells.black;
    const LineMask newWhite = solved.white & ~cells.white;
    cells = solved;
    for (int i = 0; i < clues_[l].Length(); ++i) {
      const bool black = (newBlack >> i) & 1, white = (newWhite >> i) & 1;
      if (!black && !white) continue;
      LineCells& cross = isRow ? colCells[i] : rowCells_[i];
      (black ? cross.black : cross.white) |= CellBit(index);
      const int crossLine = isRow ? rows_ + i : i;
      if (!queued[crossLine]) {
        queued[crossLine] = 1;
        queue.push_back(crossLine);
      }
    }
  }
  return true;
}

}  // namespace talvo::picture
