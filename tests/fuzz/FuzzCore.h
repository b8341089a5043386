#pragma once
// What every target does with a puzzle core, through the contract the windows use: read the
// input; when it loads, write it, read that back (it must load to the same board) and write it
// again (the same bytes); then Auto's search from the first position, capped.

#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "PuzzleCore.h"
#include "TextReader.h"

namespace talvo::fuzz {

// The loaded core, or nullptr when the reader refused the input.
template <class Core>
std::unique_ptr<Core> ReadInput(const uint8_t* data, std::size_t size) {
  // Cores are large; the heap keeps the sanitizers' stack small.
  auto core = std::make_unique<Core>();
  TextReader in(Bytes(data, size));
  if (core->Read(in) != ReadOutcome::Loaded) return nullptr;
  return core;
}

// Written and read back. Gives the core read back (nullptr when the puzzle cannot be written).
template <class Core>
std::unique_ptr<Core> RoundTrip(Core& core) {
  std::string written;
  if (!core.Write(written)) return nullptr;
  auto again = std::make_unique<Core>();
  TextReader back(written);
  FUZZ_CHECK(again->Read(back) == ReadOutcome::Loaded);
  FUZZ_CHECK(again->BoardLines() == core.BoardLines());
  std::string rewritten;
  FUZZ_CHECK(again->Write(rewritten));
  FUZZ_CHECK(rewritten == written);
  return again;
}

inline void CappedSearch(PuzzleCore& core) {
  core.Restart();
  core.PrepareSearch();
  bool stop = false;
  CappedSteps hook(stop);
  core.Search(hook, stop);
  bool solvedStop = false;
  core.Solved(solvedStop);
}

}  // namespace talvo::fuzz
