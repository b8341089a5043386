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

namespace grlog {

constexpr int kMaxLines = 100;    // rows and columns of a board
constexpr int kMaxSlots = 40;     // numbers of one clue line
constexpr int kMaxRuns = 4000;    // entries of the run table
constexpr int kMaxClue = 100;     // largest clue number a file may hold

constexpr uint8_t CellEmpty = 0;
constexpr uint8_t CellBlack = 1;
constexpr uint8_t CellNotHere = 255;

struct TRun {
  uint16_t Line;
  uint16_t Start;
  uint16_t Length;
  uint16_t Prev;
  uint16_t Next;
};

enum class LoadStatus {
  Ok,
  DataSize,     // "Hiba: Hibás adatméret!"
  Structure,    // "Hiba: Hibás szerkezet!"
  SumMismatch,  // "Hiba: Nem megegyező sor és oszlop adatok!" (tables are filled)
};

// A .grl file's description can be long; nothing else in it comes near this.
constexpr std::size_t kMaxFileBytes = 16u << 20;

class GrLogPuzzle : public talvo::PuzzleCore {
public:
  // The puzzle-core contract.
  std::size_t MaxFileBytes() const override { return kMaxFileBytes; }
  talvo::ReadOutcome Read(talvo::TextReader& in) override;
  void StartNew() override { Clear(); }
  bool Write(std::string& bytes) override {
    bytes = Write();
    return true;
  }
  void Restart() override { ClearWorkBoard(); }
  void Search(talvo::StepHook& hook, bool& stopRequested) override {
    SolveFrom(1, hook, stopRequested);
  }
  bool Solved(bool& stopRequested) const override { return IsSolved(stopRequested); }

  // ---- model, in the shapes of the interim file ----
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
  std::string Description;  // code page 1250 bytes

  // 1-based views of the tables.
  uint8_t& RowClue(int r, int slot) { return RowClues[r - 1][slot - 1]; }
  uint8_t RowClue(int r, int slot) const { return RowClues[r - 1][slot - 1]; }
  uint8_t& ColClue(int c, int slot) { return ColClues[c - 1][slot - 1]; }
  uint8_t ColClue(int c, int slot) const { return ColClues[c - 1][slot - 1]; }
  uint8_t& Work(int r, int c) { return WorkBoard[r - 1][c - 1]; }
  uint8_t Work(int r, int c) const { return WorkBoard[r - 1][c - 1]; }
  uint8_t& Start(int r, int c) { return StartBoard[r - 1][c - 1]; }
  uint8_t Start(int r, int c) const { return StartBoard[r - 1][c - 1]; }
  TRun& Run(int k) { return Runs[k - 1]; }
  const TRun& Run(int k) const { return Runs[k - 1]; }

  // ---- file ----
  // Everything back to a new window's zeros (MaxRowClues and MaxColClues 1).
  void Clear();
  // Reads a *.grl file. On DataSize and Structure the tables hold what was read so far
  // (the window closes then); on SumMismatch the whole file was read.
  LoadStatus Load(talvo::TextReader& in);
  LoadStatus LoadBytes(std::string bytes);
  // One clue line; false when the line breaks a size limit (nothing written past a table).
  bool ParseRowClues(int r, std::string_view text);
  bool ParseColClues(int c, std::string_view text);
  // The file's bytes from the tables, MaxRowClues / MaxColClues slots a line.
  std::string Write() const;

  // ---- checks ----
  bool ColumnMatches(int c, int lastRow) const;
  // All columns match: sets stopRequested and gives true.
  bool IsSolved(bool& stopRequested) const;

  // The work board as BoardRows lines of BoardCols characters: "#" black, "." other.
  std::vector<std::string> BoardLines() const override;
  // The hint-mode check of a mark at column c, row r.
  bool HintRefuses(int c, int r) const;
  // The board cleared, as Restart leaves it.
  void ClearWorkBoard();

  // ---- search ----
  // The starting position: StartBoard copied, every run at its leftmost start.
  void PrepareSearch() override;
  // The search from run k; hook.Step() after every counted placement.
  bool SolveFrom(int k, talvo::StepHook& hook, bool& stopRequested);
  bool PrefixMatches(int k) const;
  void RewindRun(int k);
  void PackRightFrom(int a);

  int RunEnd(int k) const { return Run(k).Start + Run(k).Length - 1; }
  int LeftmostStart(int k) const {
    const TRun& t = Run(k);
    return t.Prev == 0 ? 1 : Run(k - 1).Start + Run(k - 1).Length + 1;
  }
  int RightmostStart(int k) const {
    const TRun& t = Run(k);
    return t.Next == 0 ? BoardCols + 1 - t.Length : Run(k + 1).Start - 1 - t.Length;
  }
  void MoveRight(int k);
  void MoveLeft(int k);

private:
  bool ParseClueLine(uint8_t (&slots)[kMaxSlots], int line, bool makeRuns,
                     std::string_view text, uint16_t& maxSlots);
  bool CheckPackedRows() const;
  // A column's test so far: the rows above a row, read as ColumnMatches reads them.
  struct ColumnState {
    uint8_t failed;  // a closed group did not match its number
    uint8_t slot;    // closed groups so far (the next number's slot, from 0)
    uint8_t open;    // length of the group that reaches the last row read
  };
  void ComputeRowStates(int line, int k);
  bool ColumnMatchesFromState(int c, int line) const;
  // RowStates[r - 1][c - 1]: column c over rows 1..r - 1, while the search is in row r.
  ColumnState RowStates[kMaxLines][kMaxLines] = {};

  struct PrefixCache;
  bool PrefixMatchesCached(int k, PrefixCache& cache) const;
  bool SolveLevel(int k, talvo::StepHook& hook, bool& stop);
};

// Trims the characters with codes up to 32 from both ends.
std::string_view TrimControl(std::string_view text);

}  // namespace grlog
