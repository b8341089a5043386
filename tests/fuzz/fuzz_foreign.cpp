// Other programs' puzzle files through every reader of the table of foreign formats: a file
// a reader takes must give a file the kind's own reader loads, and where the format has a
// writer, the written file must read back to the same clues or givens.
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GrLogCore.h"
#include "ImportFormats.h"
#include "Magic1Core.h"
#include "TextReader.h"

namespace {

std::unique_ptr<talvo::PuzzleCore> CoreOf(const talvo::ForeignFormat& format) {
  if (std::string(format.kindExtension) == ".bv1") return std::make_unique<talvo::magic::Magic1Core>();
  return std::make_unique<talvo::picture::GrLogPuzzle>();
}

// The kind's own file without the picture's description, which not every format carries.
std::string Puzzle(talvo::PuzzleCore& core) {
  std::string bytes;
  FUZZ_CHECK(core.Write(bytes));
  if (dynamic_cast<talvo::picture::GrLogPuzzle*>(&core)) bytes = bytes.substr(bytes.find('\n'));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = talvo::fuzz::Bytes(data, size);
  for (const talvo::ForeignFormat& format : talvo::ForeignFormats()) {
    if (format.list) format.list(input);
    const talvo::ImportResult read = format.read(input, 1);
    if (!read.Ok()) continue;
    std::unique_ptr<talvo::PuzzleCore> core = CoreOf(format);
    talvo::TextReader in(read.ownBytes);
    const talvo::ReadOutcome outcome = core->Read(in);
    // Row and column sums that differ are the own reader's to refuse; nothing else is.
    FUZZ_CHECK(outcome == talvo::ReadOutcome::Loaded || outcome == talvo::ReadOutcome::SumMismatch);
    if (outcome != talvo::ReadOutcome::Loaded || !format.write) continue;
    std::string written;
    FUZZ_CHECK(format.write(*core, written));
    const talvo::ImportResult back = format.read(written, 1);
    FUZZ_CHECK(back.Ok());
    std::unique_ptr<talvo::PuzzleCore> again = CoreOf(format);
    talvo::TextReader backIn(back.ownBytes);
    FUZZ_CHECK(again->Read(backIn) == talvo::ReadOutcome::Loaded);
    FUZZ_CHECK(Puzzle(*again) == Puzzle(*core));
  }
  return 0;
}
