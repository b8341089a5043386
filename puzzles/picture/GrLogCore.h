#pragma once
// The picture-logic puzzle without any window: clue tables, the run table, the two boards,
// the *.grl reader and writer, the column and solved tests, the hint check and the
// run-placement search. Tables keep the shapes the interim file stores as raw blocks;
// the accessors take the 1-based row, column, slot and run numbers used everywhere else.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PuzzleCore.h"
#include "StepHook.h"

namespace talvo {
class TextReader;
}

namespace talvo::picture {

constexpr int kMaxLines = 100;    // rows and columns of a board
constexpr int kMaxSlots = 40;     // numbers of one clue line
constexpr int kMaxRuns = 4000;    // entries of the run table
constexpr int kMaxClue = 100;     // largest clue number a file may hold

constexpr uint8_t CellEmpty = 0;
constexpr uint8_t CellBlack = 1;
constexpr uint8_t CellNotHere = 255;

// The one reading of a clue line's slots, for the window, the tests, the search, the check,
// the export and every writer: the numbers from the first slot up to the first 0, which
// ends the clue (as a file's "0" alone is an empty line). Slots after that 0 are never read.
std::vector<int> ClueNumbers(const uint8_t (&slots)[kMaxSlots]);

// True when a clue fits a line of `cells`: its numbers with one cell between each two.
bool ClueFits(const std::vector<int>& clue, int cells);

struct TRun {
  uint16_t Line;
  uint16_t Start;
  uint16_t Length;
  uint16_t Prev;
  uint16_t Next;
};

// A .grl file's description can be long; nothing else in it comes near this.
constexpr std::size_t kMaxFileBytes = 16u << 20;
// The most of a description the window shows, saves and keeps in an interim file.
constexpr std::size_t kMaxDescription = 255;

// Every table of a puzzle, in the order and the shapes the interim file stores them
// (all 100 lines, 40 slots and 4000 runs, whatever the puzzle's size).
struct GrLogTables {
  std::string Description;  // code page 1250 bytes
  uint8_t SpareByte = 0;
  uint8_t RowClues[kMaxLines][kMaxSlots] = {};
  uint8_t ColClues[kMaxLines][kMaxSlots] = {};
  TRun Runs[kMaxRuns] = {};
  uint16_t MaxRowClues = 1;
  uint16_t MaxColClues = 1;
  uint16_t BoardRows = 0;
  uint8_t BoardCols = 0;
  uint16_t RunCount = 0;
  uint8_t WorkBoard[kMaxLines][kMaxLines] = {};
  uint8_t StartBoard[kMaxLines][kMaxLines] = {};
};

class GrLogPuzzle : public PuzzleCore {
public:
  // ---- the puzzle-core contract ----
  const char* KindExtension() const override { return ".grl"; }
  std::size_t MaxFileBytes() const override { return kMaxFileBytes; }
  // Reads a *.grl file. On DataSize and Structure the tables hold what was read so far
  // (the window closes then); on SumMismatch the whole file was read.
  ReadOutcome Read(TextReader& in) override;
  void StartNew() override { Clear(); }
  // The file's bytes from the tables, MaxRowClues / MaxColClues slots a line.
  bool Write(std::string& bytes) override;
  // The board cleared: the clues and the run table stay.
  void Restart() override;
  // The starting position: StartBoard copied, every run at its leftmost start.
  void PrepareSearch() override;
  void Search(StepHook& hook, bool& stopRequested) override;
  // The search's test: all columns match (the search places every row from its clue).
  // Sets stopRequested and gives true then.
  bool Solved(bool& stopRequested) const override { return IsSolved(stopRequested); }
  // The work board as BoardRows lines of BoardCols characters: "#" black, "." other.
  std::vector<std::string> BoardLines() const override;

  // ---- views, 1-based ----
  const GrLogTables& Tables() const { return t_; }
  const std::string& Description() const { return t_.Description; }
  uint16_t BoardRows() const { return t_.BoardRows; }
  uint8_t BoardCols() const { return t_.BoardCols; }
  uint16_t MaxRowClues() const { return t_.MaxRowClues; }
  uint16_t MaxColClues() const { return t_.MaxColClues; }
  uint16_t RunCount() const { return t_.RunCount; }
  uint8_t RowClue(int r, int slot) const { return t_.RowClues[r - 1][slot - 1]; }
  uint8_t ColClue(int c, int slot) const { return t_.ColClues[c - 1][slot - 1]; }
  // A line's clue as everything reads it: see ClueNumbers.
  std::vector<int> RowClueLine(int r) const { return ClueNumbers(t_.RowClues[r - 1]); }
  std::vector<int> ColClueLine(int c) const { return ClueNumbers(t_.ColClues[c - 1]); }
  uint8_t Work(int r, int c) const { return t_.WorkBoard[r - 1][c - 1]; }
  uint8_t Start(int r, int c) const { return t_.StartBoard[r - 1][c - 1]; }
  const TRun& Run(int k) const { return t_.Runs[k - 1]; }

  // ---- checks ----
  bool ColumnMatches(int c, int lastRow) const;
  // A board marked by hand: every row and every column matches its clue. Sets
  // stopRequested and gives true then.
  bool SolvedByHand(bool& stopRequested) const;
  // The hint-mode check of a mark at column c, row r.
  bool HintRefuses(int c, int r) const;

  // ---- what the window changes ----
  // One cell of the work board: a player's mark.
  void SetWork(int r, int c, uint8_t value) { t_.WorkBoard[r - 1][c - 1] = value; }
  void SetDescription(std::string text) { t_.Description = std::move(text); }
  // A new puzzle's size and clue counts, brought into 1..100 and 1..40.
  void SetSize(int rows, int cols, int maxRowClues, int maxColClues);
  // The clue tables as typed: every number in the slot of its cell, 0 for an empty cell.
  // Each line keeps its numbers in order, from the first slot on (an empty cell between
  // two numbers holds none), as the file will hold them.
  void SetClues(const uint8_t (&rows)[kMaxLines][kMaxSlots],
                const uint8_t (&cols)[kMaxLines][kMaxSlots]);
  // Every table as given; the caller has checked them (an interim file's contents).
  void Restore(const GrLogTables& tables);

private:
  friend class GrLogPuzzleTestPeer;

  // Everything back to a new window's zeros (MaxRowClues and MaxColClues 1).
  void Clear();
  // One clue line; false when the line breaks a size limit (nothing written past a table).
  bool ParseRowClues(int r, std::string_view text);
  bool ParseColClues(int c, std::string_view text);
  bool ParseClueLine(uint8_t (&slots)[kMaxSlots], int line, bool makeRuns,
                     std::string_view text, uint16_t& maxSlots);
  bool CheckPackedRows() const;
  std::string WriteText() const;
  bool RowMatches(int r) const;
  // All columns match: sets stopRequested and gives true.
  bool IsSolved(bool& stopRequested) const;

  TRun& RunAt(int k) { return t_.Runs[k - 1]; }
  int RunEnd(int k) const { return Run(k).Start + Run(k).Length - 1; }
  int LeftmostStart(int k) const {
    const TRun& t = Run(k);
    return t.Prev == 0 ? 1 : Run(k - 1).Start + Run(k - 1).Length + 1;
  }
  int RightmostStart(int k) const {
    const TRun& t = Run(k);
    return t.Next == 0 ? t_.BoardCols + 1 - t.Length : Run(k + 1).Start - 1 - t.Length;
  }
  void MoveRight(int k);
  void MoveLeft(int k);
  void PackRightFrom(int a);
  void RewindRun(int k);
  bool PrefixMatches(int k) const;
  // The search from run k; hook.Step() after every counted placement.
  bool SolveFrom(int k, StepHook& hook, bool& stopRequested);

  // A column's test so far: the rows above a row, read as ColumnMatches reads them.
  struct ColumnState {
    uint8_t failed;  // a closed group did not match its number
    uint8_t slot;    // closed groups so far (the next number's slot, from 0)
    uint8_t open;    // length of the group that reaches the last row read
  };
  void ComputeRowStates(int line, int k);
  bool ColumnMatchesFromState(int c, int line) const;

  struct PrefixCache;
  bool PrefixMatchesCached(int k, PrefixCache& cache) const;
  // One level of the search; Hook is Auto's counting hook or any other step hook.
  template <class Hook>
  bool SolveLevel(int k, Hook& hook, bool& stop);

  GrLogTables t_;
  // RowStates[r - 1][c - 1]: column c over rows 1..r - 1, while the search is in row r.
  ColumnState RowStates[kMaxLines][kMaxLines] = {};
};

// Trims the characters with codes up to 32 from both ends.
std::string_view TrimControl(std::string_view text);

}  // namespace talvo::picture
