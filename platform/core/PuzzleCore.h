#pragma once
// The one contract every puzzle kind's core fulfils, without any window: read a file,
// write it, go back to the givens, search through the step hook, tell whether the board is
// solved, and show the board as text. The windows, the solve tool and the tests all drive
// a kind through it.

#include <cstddef>
#include <string>
#include <vector>

#include "ReadOutcome.h"
#include "StepHook.h"

namespace talvo {

class TextReader;

class PuzzleCore {
public:
  virtual ~PuzzleCore() = default;

  // The extension of the kind's files (".bv1"), by which the table of kinds finds the row
  // of a core it did not make itself; empty for a core of no kind.
  virtual const char* KindExtension() const { return ""; }

  // The largest file a puzzle of the kind can be; the reader refuses a larger one unread.
  virtual std::size_t MaxFileBytes() const = 0;

  // Reads a file's data from its start. Anything but Loaded: the window closes itself.
  virtual ReadOutcome Read(TextReader& in) = 0;
  // What a name that names no file gives: an empty new puzzle of the size set before.
  virtual void StartNew() = 0;
  // The file's bytes for the puzzle as it stands; false when it cannot be written (the
  // kind reports why).
  virtual bool Write(std::string& bytes) = 0;

  // Back to the givens: every move, the player's and the search's, is undone.
  virtual void Restart() = 0;
  // The search's first position, after Restart and before the first redraw.
  virtual void PrepareSearch() {}
  // The search from its first position; hook.Step() after every counted step. Returns at
  // once while stopRequested is set.
  virtual void Search(StepHook& hook, bool& stopRequested) = 0;
  // Whether the board is solved, as a redraw finds it. A kind whose redraw ends its search
  // sets stopRequested here.
  virtual bool Solved(bool& stopRequested) const = 0;

  // The board as text lines, one character a cell, as the solve tool prints it.
  virtual std::vector<std::string> BoardLines() const = 0;

  // A saved position's two parts (PositionFile.h): the puzzle alone, the kind's own file
  // without the moves made on it, and the moves apart from it, one text line a board row;
  // TakeEntryLines puts such lines back on the puzzle just read (false, and nothing is
  // promised of the board, when they do not fit it). A kind without entries has no lines.
  virtual bool WritePuzzleAlone(std::string& bytes) { return Write(bytes); }
  virtual std::vector<std::string> EntryLines() const { return {}; }
  virtual bool TakeEntryLines(const std::vector<std::string>& lines) { return lines.empty(); }
};

// Opens `path` with the shared reader (bounded by the kind's MaxFileBytes) and reads it
// into `core`. A name that names no file that can be read gives NoFile after
// core.StartNew(). Never throws.
ReadOutcome LoadPuzzleFile(PuzzleCore& core, const std::string& path);

}  // namespace talvo
