#include "PuzzleCore.h"

#include "TextReader.h"

namespace talvo {

ReadOutcome LoadPuzzleFile(PuzzleCore& core, const std::string& path) {
  TextReader in;
  switch (in.Open(path, core.MaxFileBytes())) {
    case OpenResult::Opened:
      return core.Read(in);
    case OpenResult::TooLarge:
      return ReadOutcome::DataSize;
    case OpenResult::NoSuchFile:
    case OpenResult::CannotRead:
      break;
  }
  core.StartNew();
  return ReadOutcome::NoFile;
}

}  // namespace talvo
