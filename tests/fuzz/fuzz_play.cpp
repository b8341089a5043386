// Manual play on a parsed puzzle of any kind: the input's moves (FuzzPuzzle.h) applied one
// by one through the operations the popups use, in the input's mode, and after each move
// the core's own invariants: every cell holds a value of its kind, the givens stay outside
// edit mode, no move makes a row or column repeat a digit (a board read without repeats),
// a coloured area is coloured whole, a hint-mode picture never has more black in a line
// than its clues, a board the core calls solved fits its clues; and the puzzle as it then
// stands is written and read back alike.
#include <set>

#include "FuzzPuzzle.h"

using namespace talvo;
using namespace talvo::fuzz;

namespace {

bool MagicRepeats(const magic::MagicCore& core) {
  const int n = core.Size();
  for (int i = 1; i <= n; ++i) {
    std::set<int> row, col;
    for (int j = 1; j <= n; ++j) {
      const int a = magic::CellDigit(core.Cell(i, j)), b = magic::CellDigit(core.Cell(j, i));
      if (a && !row.insert(a).second) return true;
      if (b && !col.insert(b).second) return true;
    }
  }
  return false;
}

void MagicInvariants(const magic::MagicCore& core, const std::vector<std::string>& givens,
                     bool editMode, bool noRepeats) {
  const int n = core.Size();
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      const uint8_t v = core.Cell(r, c);
      // A file may give any digit 1..9; a move places only 1..N.
      FUZZ_CHECK(v == 0 || (magic::CellDigit(v) >= 1 && magic::CellDigit(v) <= 9));
      if (magic::IsEntry(v)) FUZZ_CHECK(v <= n);
      if (!editMode) FUZZ_CHECK(magic::IsGiven(v) == (givens[r - 1][c - 1] != '.'));
      // A digit in the cell's row or column is never offered as fitting.
      for (int k = 1; noRepeats && k <= n; ++k) {
        if (const int d = magic::CellDigit(core.Cell(r, k)); d) FUZZ_CHECK(!core.Fits(r, c, d));
        if (const int d = magic::CellDigit(core.Cell(k, c)); d) FUZZ_CHECK(!core.Fits(r, c, d));
      }
    }
  if (noRepeats) FUZZ_CHECK(!MagicRepeats(core));
  bool stop = false;
  if (core.Solved(stop))
    for (int r = 1; r <= n; ++r)
      for (int c = 1; c <= n; ++c) FUZZ_CHECK(core.Cell(r, c) != 0);
}

void MapInvariants(const fourcolour::TNegySzinMap& map, const fourcolour::TNegySzinMap& loaded,
                   bool editMode) {
  for (int r = 1; r <= map.MapRows(); ++r)
    for (int c = 1; c <= map.MapCols(); ++c) {
      const fourcolour::TMapCell& cell = map.Cell(c, r);
      FUZZ_CHECK(cell.Colour <= 4);
      if (editMode) continue;
      // Outside edit mode the areas stay as read, a given keeps its colour, and a colour
      // goes to a whole area.
      FUZZ_CHECK(cell.Area == loaded.Cell(c, r).Area);
      if (cell.Area.IsLetterLabel()) FUZZ_CHECK(cell.Colour == loaded.Cell(c, r).Colour);
      if (c < map.MapCols() && map.Cell(c + 1, r).Area == cell.Area &&
          loaded.Cell(c + 1, r).Colour == loaded.Cell(c, r).Colour)
        FUZZ_CHECK(map.Cell(c + 1, r).Colour == cell.Colour);
    }
}

void PictureInvariants(const picture::GrLogPuzzle& p, bool hintMode) {
  for (int r = 1; r <= picture::kMaxLines; ++r)
    for (int c = 1; c <= picture::kMaxLines; ++c) {
      const uint8_t v = p.Work(r, c);
      FUZZ_CHECK(v == picture::CellEmpty || v == picture::CellBlack || v == picture::CellNotHere);
      if (r > p.BoardRows() || c > p.BoardCols()) FUZZ_CHECK(v == picture::CellEmpty);
    }
  if (hintMode) {
    for (int r = 1; r <= p.BoardRows(); ++r) {
      int black = 0, sum = 0;
      for (int c = 1; c <= p.BoardCols(); ++c) black += p.Work(r, c) == picture::CellBlack;
      for (int s = 1; s <= p.MaxRowClues(); ++s) sum += p.RowClue(r, s);
      FUZZ_CHECK(black <= sum);
    }
    for (int c = 1; c <= p.BoardCols(); ++c) {
      int black = 0, sum = 0;
      for (int r = 1; r <= p.BoardRows(); ++r) black += p.Work(r, c) == picture::CellBlack;
      for (int s = 1; s <= p.MaxColClues(); ++s) sum += p.ColClue(c, s);
      FUZZ_CHECK(black <= sum);
    }
  }
  bool stop = false;
  FUZZ_CHECK(p.SolvedByHand(stop) == PictureFits(p));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PuzzleInput in;
  auto puzzle = ReadPuzzleInput(data, size, in);
  if (!puzzle) return 0;
  auto loaded = Puzzle::Read(in.kind, in.file);
  const std::vector<std::string> givens = puzzle->Core().BoardLines();
  const bool noRepeats = puzzle->magic && !MagicRepeats(*puzzle->magic);
  // A picture starts from an empty board, as the hint test reads it.
  if (puzzle->picture) puzzle->picture->Restart();
  for (const Move& m : in.moves) {
    ApplyMove(*puzzle, m, in.editMode, in.hintMode);
    if (puzzle->magic) MagicInvariants(*puzzle->magic, givens, in.editMode, noRepeats);
    else if (puzzle->map) MapInvariants(*puzzle->map, *loaded->map, in.editMode);
    else PictureInvariants(*puzzle->picture, in.hintMode);
  }
  // What a save writes now reads back as the same puzzle.
  std::string written;
  if (puzzle->Core().Write(written)) {
    auto again = Puzzle::Read(in.kind, written);
    FUZZ_CHECK(again);
    std::string rewritten;
    FUZZ_CHECK(again->Core().Write(rewritten));
    FUZZ_CHECK(rewritten == written);
  }
  return 0;
}
