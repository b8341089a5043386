// *.grl through the picture reader the window uses, its writer, and the search.
#include <vector>

#include "FuzzCore.h"
#include "GrLogCore.h"

using talvo::picture::GrLogPuzzle;

namespace {

// A line's numbers without its zeros.
std::vector<int> Numbers(const GrLogPuzzle& p, bool row, int line) {
  std::vector<int> out;
  const int slots = row ? p.MaxRowClues() : p.MaxColClues();
  for (int s = 1; s <= slots; ++s)
    if (const int v = row ? p.RowClue(line, s) : p.ColClue(line, s); v != 0) out.push_back(v);
  return out;
}

// The puzzle as the file holds it: sizes, description and each line's numbers. The writer
// leaves out zeros and puts "0" for a line without numbers, as the format always has; so
// where a file had zeros, the slots the numbers sit in, the clue grids' widths and the run
// table (an empty line has no run, "0" one of length 0) may differ after a save.
bool SameTables(const GrLogPuzzle& a, const GrLogPuzzle& b) {
  if (a.BoardRows() != b.BoardRows() || a.BoardCols() != b.BoardCols() ||
      a.Description() != b.Description())
    return false;
  for (int r = 1; r <= a.BoardRows(); ++r)
    if (Numbers(a, true, r) != Numbers(b, true, r)) return false;
  for (int c = 1; c <= a.BoardCols(); ++c)
    if (Numbers(a, false, c) != Numbers(b, false, c)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto puzzle = talvo::fuzz::ReadInput<GrLogPuzzle>(data, size);
  if (!puzzle) return 0;
  auto again = talvo::fuzz::RoundTrip(*puzzle);
  FUZZ_CHECK(again);
  FUZZ_CHECK(SameTables(*again, *puzzle));
  talvo::fuzz::CappedSearch(*puzzle);
  return 0;
}
