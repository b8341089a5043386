// *.grt through the interim reader the window's open uses, the interim writer, and the search.
// The format ignores what follows its 68019 + n bytes, so the file written back must be the
// input's first bytes exactly; a refused input leaves the puzzle as it was.
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCore.h"
#include "GrLogCore.h"
#include "Interim.h"

using talvo::picture::GrLogPuzzle;
using talvo::picture::LoadInterim;
using talvo::picture::WriteInterim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = talvo::fuzz::Bytes(data, size);
  auto puzzle = std::make_unique<GrLogPuzzle>();
  const std::string before = WriteInterim(puzzle->Tables());
  if (LoadInterim(*puzzle, input) != talvo::ReadOutcome::Loaded) {
    FUZZ_CHECK(WriteInterim(puzzle->Tables()) == before);
    return 0;
  }

  const std::string written = WriteInterim(puzzle->Tables());
  FUZZ_CHECK(written.size() == talvo::picture::kInterimFixedBytes + puzzle->Description().size());
  FUZZ_CHECK(std::string_view(input).substr(0, written.size()) == written);

  auto again = std::make_unique<GrLogPuzzle>();
  FUZZ_CHECK(LoadInterim(*again, written) == talvo::ReadOutcome::Loaded);
  FUZZ_CHECK(WriteInterim(again->Tables()) == written);

  talvo::fuzz::CappedSearch(*puzzle);
  return 0;
}
