// The clues' automata for Gecode (PictureRules.h): the generator's level probe and search.

#include "PictureRules.h"

#include <gecode/minimodel.hh>

#include <vector>

namespace talvo::check {

namespace {

using namespace Gecode;

// White cells, then each group of black cells separated by at least one white, built
// directly (REG's construction and minimization took most of a 100 x 100 check's time).
// State s has read s symbols of the pattern: the groups with one white between each two.
// White may repeat at the start, after each separating white and at the end.
DFA LineAutomaton(const std::vector<int>& clue) {
  std::vector<DFA::Transition> moves;
  int s = 0;
  bool first = true;
  for (int n : clue) {
    if (n <= 0) continue;
    if (!first) moves.push_back({s, 0, s + 1}), ++s;
    moves.push_back({s, 0, s});  // a gap may grow before the group
    for (int k = 0; k < n; ++k, ++s) moves.push_back({s, 1, s + 1});
    first = false;
  }
  moves.push_back({s, 0, s});
  moves.push_back({-1, 0, 0});
  int final[] = {s, -1};
  return DFA(0, moves.data(), final, false);
}

}  // namespace

void PostPictureLines(Space& home, const BoolVarArray& cells, const PictureInput& in) {
  Matrix<BoolVarArgs> m(BoolVarArgs(cells), in.cols, in.rows);
  for (int r = 0; r < in.rows; ++r) extensional(home, m.row(r), LineAutomaton(in.rowClues[r]));
  for (int c = 0; c < in.cols; ++c) extensional(home, m.col(c), LineAutomaton(in.colClues[c]));
}

}  // namespace talvo::check
