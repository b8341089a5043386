// A line's automaton as clauses: the automaton reads the line's pattern (each group of
// black cells, one white between two groups, whites repeating at the start, after each
// separating white and at the end), and variable G(i, s) says that after the first i cells
// it has read at least s symbols of the pattern. The order of the states makes this
// compact: G(i, s) is only a variable where the line leaves room for both answers (s <= i
// < s + slack), and a few binary and ternary clauses per variable tie the states to the
// cells:
//   G(i, s) -> G(i, s - 1)          the order of the states
//   G(i, s) -> G(i + 1, s)          the automaton never goes back
//   G(i + 1, s) -> G(i, s - 1)      it reads one symbol per cell
//   at s, cell i advancing           -> cell i is the pattern's symbol s
//   at s, cell i not advancing       -> cell i is white, where whites repeat; else never
// A cell is black when its variable is true; every line shares the cells' variables.
//
// Tried and left: adding a variable per state and cell (exactly state s), its moves, and
// per cell the states that can read each colour, so that unit propagation is as strong as
// the automaton: more than twice the clauses, and slower on every case measured (9-Dom
// 0.37 s against 0.10 s alone, random 30 x 30 pictures at 30 % black 0.59 s against 0.20 s
// median). Nor did CaDiCaL's settings ("sat", "unsat", "plain", more probing, phase, seed)
// answer more of the random pictures.

#include "PictureClauses.h"

#include <cadical.hpp>

namespace talvo::check {

namespace {

// The pattern of a clue: 1 for black, 0 for white, groups separated by one white.
std::vector<char> Pattern(const std::vector<int>& clue) {
  std::vector<char> p;
  for (int n : clue) {
    if (n <= 0) continue;
    if (!p.empty()) p.push_back(0);
    p.insert(p.end(), n, 1);
  }
  return p;
}

// Whites may repeat in state s: at the start, after a separating white, and at the end.
bool Repeats(const std::vector<char>& p, int s) {
  return s == 0 || s == static_cast<int>(p.size()) || p[s - 1] == 0;
}

}  // namespace

struct PictureClauses::Solver : CaDiCaL::Terminator, CaDiCaL::Learner {
  Solver() {
    sat.set("quiet", 1);
    truth = ++vars;
    Clause({truth});
    sat.connect_terminator(this);
    sat.connect_learner(this);
  }
  ~Solver() override {
    sat.disconnect_terminator();
    sat.disconnect_learner();
  }

  bool terminate() override {
    if ((++polls & 255) == 0) Report();
    return stopped && stopped();
  }
  bool learning(int) override {
    ++conflicts;
    return false;  // counted only
  }
  void learn(int) override {}

  void Report() {
    if (work) work(polls - reportedPolls, conflicts - reportedConflicts);
    reportedPolls = polls;
    reportedConflicts = conflicts;
  }

  // A clause without its false literals; none when a literal is true.
  void Clause(std::initializer_list<int> literals) {
    if (literals.size() > 1)
      for (int l : literals)
        if (l == truth) return;
    for (int l : literals)
      if (l != -truth) sat.add(l);
    sat.add(0);
  }

  // The clauses of one line of `n` cells, cell j's variable cell(j).
  template <class CellVar>
  void Line(const std::vector<int>& clue, int n, CellVar cell) {
    const std::vector<char> p = Pattern(clue);
    const int length = static_cast<int>(p.size());
    const int slack = n - length;
    if (slack < 0) {
      sat.add(0);  // the clue does not fit: no picture
      return;
    }
    // G(i, s) by s, then i - s; constant where the line decides it.
    const int first = vars + 1;
    vars += length * slack;
    const auto g = [&](int i, int s) {
      if (s <= 0 || i >= s + slack) return truth;
      if (s > length || i < s) return -truth;
      return first + (s - 1) * slack + (i - s);
    };
    for (int i = 0; i <= n; ++i)
      for (int s = 1; s <= length; ++s) {
        const int gis = g(i, s);
        if (gis == truth || gis == -truth) continue;
        if (s >= 2) Clause({-gis, g(i, s - 1)});
        if (i < n) Clause({-gis, g(i + 1, s)});
        if (i > 0) Clause({-g(i, s), g(i - 1, s - 1)});
      }
    for (int i = 0; i < n; ++i)
      for (int s = 0; s <= length; ++s) {
        // In state s before cell i: at least s, not s + 1.
        if (g(i, s) == -truth || g(i, s + 1) == truth) continue;
        if (s < length)
          Clause({g(i, s + 1), -g(i + 1, s + 1), p[s] ? cell(i) : -cell(i)});
        if (Repeats(p, s))
          Clause({-g(i, s), g(i + 1, s + 1), -cell(i)});
        else
          Clause({-g(i, s), g(i + 1, s + 1)});
      }
  }

  CaDiCaL::Solver sat;
  int vars = 0;
  int truth = 0;
  std::function<bool()> stopped;
  std::function<void(long long, long long)> work;
  long long polls = 0, conflicts = 0, reportedPolls = 0, reportedConflicts = 0;
};

PictureClauses::PictureClauses(const PictureInput& in, bool withMarks,
                               std::function<bool()> stopped,
                               std::function<void(long long, long long)> work)
    : solver_(std::make_unique<Solver>()), rows_(in.rows), cols_(in.cols) {
  Solver& s = *solver_;
  s.stopped = std::move(stopped);
  s.work = std::move(work);
  // Cell k (row by row) is variable cells + k.
  const int cells = s.vars + 1;
  s.vars += rows_ * cols_;
  // A large board's clauses take a while (about 0.15 s for Marilyn's half million): a
  // check answered meanwhile by another member need not wait for them.
  const auto abandon = [&] {
    if (s.stopped && s.stopped()) abandoned_ = true;
    return abandoned_;
  };
  for (int r = 0; r < rows_; ++r) {
    if (abandon()) return;
    s.Line(in.rowClues[r], cols_, [&](int j) { return cells + r * cols_ + j; });
  }
  for (int c = 0; c < cols_; ++c) {
    if (abandon()) return;
    s.Line(in.colClues[c], rows_, [&](int j) { return cells + j * cols_ + c; });
  }
  if (withMarks)
    for (int k = 0; k < rows_ * cols_ && k < static_cast<int>(in.marks.size()); ++k)
      if (in.marks[k] != 0) s.Clause({in.marks[k] > 0 ? cells + k : -(cells + k)});
}

PictureClauses::~PictureClauses() = default;

long long PictureClauses::ClauseCount(const PictureInput& in) {
  long long count = 0;
  const auto line = [&](const std::vector<int>& clue, int n) {
    const long long length = static_cast<long long>(Pattern(clue).size());
    if (length <= n) count += 5 * (length + 1) * (n - length + 1);
  };
  for (const auto& clue : in.rowClues) line(clue, in.cols);
  for (const auto& clue : in.colClues) line(clue, in.rows);
  return count;
}

bool PictureClauses::Find(int limit, std::vector<std::vector<std::string>>& found) {
  found.clear();
  if (abandoned_) return false;
  while (static_cast<int>(found.size()) < limit) {
    std::vector<std::string> lines;
    const Answer answer = Next(lines);
    if (answer == Answer::Stopped) return false;
    if (answer == Answer::None) break;
    found.push_back(std::move(lines));
  }
  return true;
}

PictureClauses::Answer PictureClauses::Next(std::vector<std::string>& lines) {
  Solver& s = *solver_;
  const int answer = s.sat.solve();
  s.Report();
  if (answer != 10) return answer == 20 ? Answer::None : Answer::Stopped;
  const int cells = s.truth + 1;
  std::vector<int> blocking;  // read in full first: adding a clause ends the answer
  for (int r = 0; r < rows_; ++r) {
    std::string line;
    for (int c = 0; c < cols_; ++c) {
      const int cell = cells + r * cols_ + c;
      const bool black = s.sat.val(cell) > 0;
      line += black ? '#' : '.';
      blocking.push_back(black ? -cell : cell);
    }
    lines.push_back(std::move(line));
  }
  // The next answer differs in at least one cell.
  for (int literal : blocking) s.sat.add(literal);
  s.sat.add(0);
  return Answer::Found;
}

}  // namespace talvo::check
