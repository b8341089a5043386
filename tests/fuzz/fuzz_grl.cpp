// *.grl through the picture reader the window uses, its writer, and the search.
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "GrLogCore.h"
#include "TextReader.h"

namespace {

// A line's numbers without its zeros.
std::vector<int> Numbers(const uint8_t (&slots)[grlog::kMaxSlots]) {
  std::vector<int> out;
  for (uint8_t v : slots)
    if (v != 0) out.push_back(v);
  return out;
}

// The puzzle as the file holds it: sizes, description and each line's numbers. The writer
// leaves out zeros and puts "0" for a line without numbers, as the format always has; so
// where a file had zeros, the slots the numbers sit in, the clue grids' widths and the run
// table (an empty line has no run, "0" one of length 0) may differ after a save.
bool SameTables(const grlog::GrLogPuzzle& a, const grlog::GrLogPuzzle& b) {
  if (a.BoardRows != b.BoardRows || a.BoardCols != b.BoardCols ||
      a.Description != b.Description)
    return false;
  for (int r = 0; r < a.BoardRows; ++r)
    if (Numbers(a.RowClues[r]) != Numbers(b.RowClues[r])) return false;
  for (int c = 0; c < a.BoardCols; ++c)
    if (Numbers(a.ColClues[c]) != Numbers(b.ColClues[c])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto puzzle = std::make_unique<grlog::GrLogPuzzle>();
  talvo::TextReader in(talvo::fuzz::Bytes(data, size));
  if (puzzle->Load(in) != grlog::LoadStatus::Ok) return 0;

  const std::string written = puzzle->Write();
  auto again = std::make_unique<grlog::GrLogPuzzle>();
  FUZZ_CHECK(again->LoadBytes(written) == grlog::LoadStatus::Ok);
  FUZZ_CHECK(SameTables(*again, *puzzle));
  FUZZ_CHECK(again->Write() == written);

  puzzle->ClearWorkBoard();
  puzzle->PrepareSearch();
  bool stop = false;
  talvo::fuzz::CappedSteps hook(stop);
  puzzle->SolveFrom(1, hook, stop);
  bool ignored = false;
  puzzle->IsSolved(ignored);
  return 0;
}
