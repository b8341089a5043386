#pragma once
// What only the picture-logic tests reach inside the core: its tables to set a position up,
// the reader on bytes, the writer's text and the search's own steps.

#include <string>

#include "GrLogCore.h"
#include "TextReader.h"

namespace talvo::picture {

class GrLogPuzzleTestPeer {
public:
  static GrLogTables& Tables(GrLogPuzzle& p) { return p.t_; }
  static ReadOutcome ReadBytes(GrLogPuzzle& p, std::string bytes) {
    TextReader in(std::move(bytes));
    return p.Read(in);
  }
  static std::string Written(const GrLogPuzzle& p) { return p.WriteText(); }

  static uint8_t& RowClue(GrLogPuzzle& p, int r, int slot) { return p.t_.RowClues[r - 1][slot - 1]; }
  static uint8_t& ColClue(GrLogPuzzle& p, int c, int slot) { return p.t_.ColClues[c - 1][slot - 1]; }
  static TRun& Run(GrLogPuzzle& p, int k) { return p.RunAt(k); }

  static bool IsSolved(const GrLogPuzzle& p, bool& stop) { return p.IsSolved(stop); }
  static bool SolveFrom(GrLogPuzzle& p, int k, StepHook& hook, bool& stop) {
    return p.SolveFrom(k, hook, stop);
  }
  static void RewindRun(GrLogPuzzle& p, int k) { p.RewindRun(k); }
  static void MoveRight(GrLogPuzzle& p, int k) { p.MoveRight(k); }
  static void MoveLeft(GrLogPuzzle& p, int k) { p.MoveLeft(k); }
  static bool PrefixMatches(const GrLogPuzzle& p, int k) { return p.PrefixMatches(k); }
  static int RunEnd(const GrLogPuzzle& p, int k) { return p.RunEnd(k); }
};

}  // namespace talvo::picture
