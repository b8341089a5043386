#pragma once
// What a reader made of a puzzle file: one list for every kind, with one table of texts.

namespace talvo {

enum class ReadOutcome {
  Loaded,       // the file was read
  NoFile,       // no file that can be opened: an empty new puzzle
  Structure,    // a read failed
  DataSize,     // a size or a line count is wrong (a file too large for its kind too)
  SumMismatch,  // picture logic: row and column clues do not add up alike
  Crc,          // interim file: wrong signature
  Version,      // interim file: a version this program does not read
};

// The detail line of the file error message (UTF-8), "" for Loaded and NoFile.
const char* ReadOutcomeDetail(ReadOutcome outcome);

// The first line of every file error message.
inline constexpr const char* kBadFileText = "Hibás file!";

}  // namespace talvo
