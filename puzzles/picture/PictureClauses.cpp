// A line as clauses over where its groups start: variable X(b, p) says that group b starts
// at or before cell p, a variable only where the line leaves room for both answers
// (lo(b) <= p < lo(b) + slack, lo(b) the group's leftmost start). Then
//   X(b, p) -> X(b, p + 1)                      an order of starts
//   X(b + 1, p + len(b) + 1) -> X(b, p)         a white at least between two groups
//   X(b, c) and not X(b, c - len(b)) -> cell c  group b covers cell c
//   j groups started by cell c, the last of them ended before it -> cell c white
// A cell is black when its variable is true; every line shares the cells' variables.
//
// Tried and left: the automaton's states as variables (after i cells it has read at least
// s symbols of the pattern: a variable per black cell of the pattern, not per group), the
// member's encoding before this one: 2.5 times the variables, and on one core Marilyn took
// 0.5-0.6 s against 0.02 s, Petroglyph 0.07-0.26 s against 0.008 s, Centerpiece 0.13-0.23 s
// against 0.02 s, a random 30 x 30 picture at 30 % black 0.15 s against 0.05 s; a random
// 50 x 50 picture at 40 % black 57 s against 16 s (median of four seeds, with CaDiCaL's
// target phases in both modes, below). Adding a variable per state and cell as well, so
// that unit propagation is as strong as the automaton, did worse again.

#include "PictureClauses.h"

#include <cadical.hpp>

namespace talvo::check {

namespace {

// The groups of a clue, zeros left out.
std::vector<int> Groups(const std::vector<int>& clue) {
  std::vector<int> groups;
  for (int n : clue)
    if (n > 0) groups.push_back(n);
  return groups;
}

// The cells a clue's groups need with one white between each two.
int Needed(const std::vector<int>& groups) {
  int cells = 0;
  for (int n : groups) cells += n;
  return groups.empty() ? 0 : cells + static_cast<int>(groups.size()) - 1;
}

}  // namespace

struct PictureClauses::Solver : CaDiCaL::Terminator, CaDiCaL::Learner {
  explicit Solver(int seed) {
    sat.set("quiet", 1);
    // Target phases in both of its modes, not only the stable one: a random 50 x 50 picture
    // at 40 % black took 13 s against 57 s (of the encoding before, seed 3 against 0).
    sat.set("target", 2);
    sat.set("seed", seed);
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
    const std::vector<int> len = Groups(clue);
    const int groups = static_cast<int>(len.size());
    const int slack = n - Needed(len);
    if (slack < 0) {
      sat.add(0);  // the clue does not fit: no picture
      return;
    }
    std::vector<int> lo(groups);
    for (int b = 0, at = 0; b < groups; ++b) lo[b] = at, at += len[b] + 1;
    // X(b, p), constant where the line decides it; a group past the last never starts.
    const int first = vars + 1;
    vars += groups * slack;
    const auto x = [&](int b, int p) {
      if (b >= groups || p < lo[b]) return -truth;
      if (p >= lo[b] + slack) return truth;
      return first + b * slack + (p - lo[b]);
    };
    for (int b = 0; b < groups; ++b)
      for (int p = lo[b]; p < lo[b] + slack; ++p) {
        Clause({-x(b, p), x(b, p + 1)});
        if (b + 1 < groups) Clause({-x(b + 1, p + len[b] + 1), x(b, p)});
      }
    for (int c = 0; c < n; ++c) {
      for (int b = 0; b < groups; ++b)
        if (c >= lo[b] && c < lo[b] + slack + len[b]) Clause({-x(b, c), x(b, c - len[b]), cell(c)});
      // No group started by c, or j started and the j-th ended before c: c is white.
      Clause({x(0, c), -cell(c)});
      for (int j = 1; j <= groups; ++j) {
        const int started = x(j - 1, c), next = x(j, c), ended = x(j - 1, c - len[j - 1]);
        if (started == -truth || next == truth || ended == -truth) continue;
        Clause({-started, next, -ended, -cell(c)});
      }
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
                               std::function<void(long long, long long)> work, int seed)
    : solver_(std::make_unique<Solver>(seed)), rows_(in.rows), cols_(in.cols) {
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
    const std::vector<int> len = Groups(clue);
    const long long groups = static_cast<long long>(len.size()), slack = n - Needed(len);
    if (slack >= 0) count += 3 * groups * slack + Needed(len) + n * (groups + 1);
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
