// The hand-written line solver the picture check had before its Gecode model, kept for the
// benchmark's side-by-side figures only. Its notes as they stood:
//
// A solver of its own rather than Gecode, because a picture's lines are
// all it has, a line is cheap to settle exactly, and a search that undoes by a trail needs
// no copy of the board per node (Gecode's copies took 360 MB on a 100 x 100 picture; this
// takes a few MB on any board the files hold).
//
// Each line keeps the automaton of its clue (white cells, then each group of black cells
// separated by at least one white), run forward and backward over the line's cells as bit
// sets of states (a line has at most 101 states: one machine word, or two for long clues).
// A cell may take a colour only if some run through the automaton that fits the line's
// known cells gives it that colour: the propagation a regular constraint gives a line.
//
// At every node of the depth-first search the undecided cells are probed both ways
// (failed-literal probing, as the strong nonogram solvers do): a colour whose propagation
// fails is ruled out, and what both colours fix alike is fixed. Below the root only cells
// whose row or column changed are probed again. Measured on bench/nonograms: "Marilyn"
// takes 0.02 s (the Gecode model 17 s); probing only at the root, 9-Dom took 2.8 million
// nodes and 43 s instead of 800 nodes and 0.6 s.
//
// Branching: three searches run side by side and the first to end answers (each is
// complete, so any of them gives the count): the cell on the lines that failed most
// (accumulated failure counts, first in board order on ties) black first, the same white
// first, and the cell whose two probes fixed the most, the colour that fixed more first.
// No single order did for all: black first takes "Forever" in 0.05 s but the survey's
// "Centerpiece" in 1.1 s, white first the other way round (0.4 s and 0.03 s), and only
// the probe-guided one answers most random 50 x 50 pictures of 30 % black. Restarts
// (Luby, scale 50 and 200) made 9-Dom take 3.7 s to 4.5 s and answered no more random
// pictures. A member branching on the colour most of a line's arrangements agree on
// (counting-based search) answered some random 30 x 30 pictures faster (0.15 s against
// 0.8 s) but none the three leave unanswered, and took over 10 s on Forever.
// CaDiCaL on the automata as clauses took 2.9 s on Marilyn and, as a fourth member joining
// after half a second, answered one more of 40 random pictures within 10 s for up to 100 MB
// more. None of these is used.
//
// The second solution: once one is known, a complete board equal to it counts as a failure
// (in probes too), so probing cuts away what only leads back to it, and the same search goes
// on from where it found the first. Searching again from the root under that rule measured
// about twice as slow (Centerpiece 0.019 s against 0.053 s, random 50 x 50 pictures of 30 %
// black 0.17-0.31 s against 0.36-0.62 s). Two boards count as two only when they differ.

#include "HandPictureCheck.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

namespace bench {

using namespace talvo::check;

namespace {

using Bits = unsigned __int128;

constexpr int8_t kUnknown = -1;

// The automaton of one clue, as masks over its states. State s means "s symbols of the
// pattern read", the pattern being the groups with one white between each two; state
// `accept` has read all of it. White may repeat where the pattern allows a gap.
struct LineAutomaton {
  Bits blackAt = 0;  // states whose next pattern symbol is black
  Bits whiteAt = 0;  // states whose next pattern symbol is the white between two groups
  Bits loop = 0;     // states that may read another white and stay
  Bits accept = 0;   // the final state

  // `length` cells: a clue that cannot fit them leaves the automaton without states.
  LineAutomaton(const std::vector<int>& clue, int length) {
    long need = -1;
    for (int n : clue)
      if (n > 0) need += n + 1;
    if (need > length) return;
    int s = 0;
    loop |= Bits(1);
    bool first = true;
    for (int n : clue) {
      if (n <= 0) continue;
      if (!first) {
        whiteAt |= Bits(1) << s;
        ++s;
        loop |= Bits(1) << s;
      }
      for (int k = 0; k < n; ++k, ++s) blackAt |= Bits(1) << s;
      first = false;
    }
    loop |= Bits(1) << s;
    accept = Bits(1) << s;
    states = s + 1;
  }

  int states = 0;  // 0 when the clue cannot fit its line
};

struct Line {
  LineAutomaton automaton;
  std::vector<int> cells;  // board indices, in order
};

// How one member of the portfolio searches: which colour a branch tries first, and whether
// it branches on the cell whose probes fixed the most (trying the colour that fixed more
// first) instead of the cell on the lines that failed most.
struct Strategy {
  int8_t firstColour = 1;
  bool byProbes = false;
};

// The work of all members of a check, shared between their threads.
struct Work {
  std::atomic<long long> nodes{0}, failures{0};
  CheckProgress* progress = nullptr;
  void Add(long long n, long long f) {
    nodes.fetch_add(n, std::memory_order_relaxed);
    failures.fetch_add(f, std::memory_order_relaxed);
    if (progress) {
      progress->nodes.fetch_add(n, std::memory_order_relaxed);
      progress->failures.fetch_add(f, std::memory_order_relaxed);
    }
  }
};

class PictureSolver {
public:
  explicit PictureSolver(const PictureInput& in) : rows_(in.rows), cols_(in.cols) {
    const int n = rows_ * cols_;
    cell_.assign(n, kUnknown);
    queued_.assign(rows_ + cols_, 0);
    afc_.assign(rows_ + cols_, 1.0);
    lineRound_.assign(rows_ + cols_, 0);
    stamp_.assign(n, 0);
    stampValue_.assign(n, 0);
    for (int r = 0; r < rows_; ++r) {
      Line line{LineAutomaton(in.rowClues[r], cols_), {}};
      for (int c = 0; c < cols_; ++c) line.cells.push_back(r * cols_ + c);
      lines_.push_back(std::move(line));
    }
    for (int c = 0; c < cols_; ++c) {
      Line line{LineAutomaton(in.colClues[c], rows_), {}};
      for (int r = 0; r < rows_; ++r) line.cells.push_back(r * cols_ + c);
      lines_.push_back(std::move(line));
    }
    const int longest = std::max(rows_, cols_);
    forward_.resize(longest + 1);
    forward64_.resize(longest + 1);
    values_.resize(longest);
    for (int i = 0; i < rows_ + cols_; ++i) Enqueue(i);
  }

  // Fixes the player's marks (1 black, -1 white).
  void FixMarks(const std::vector<int8_t>& marks) {
    for (int k = 0; k < static_cast<int>(cell_.size()) && k < static_cast<int>(marks.size()); ++k)
      if (marks[k] != 0 && cell_[k] == kUnknown) Assign(k, marks[k] > 0 ? 1 : 0);
  }

  // Up to `limit` distinct solutions; false when a flag stopped the search. `cancel` is
  // raised when another member of the portfolio has answered. Work goes to `work` (and to
  // `progress` when given) as it is done.
  bool Solve(int limit, const Strategy& strategy, const StopFlag* stop, const StopFlag* cancel,
             Work& work, std::vector<std::vector<std::string>>& found) {
    limit_ = limit;
    strategy_ = strategy;
    stop_ = stop;
    cancel_ = cancel;
    work_ = &work;
    solutions_.clear();
    stopped_ = false;
    if (Propagate()) Search(trail_.size(), true);
    Publish();
    found.clear();
    for (const auto& board : solutions_) found.push_back(BoardLines(board));
    return !stopped_;
  }

private:
  bool Done() const { return stopped_ || static_cast<int>(solutions_.size()) >= limit_; }

  // Moves this search's counts since the last call to the shared totals.
  void Publish() {
    work_->Add(nodes_ - publishedNodes_, failures_ - publishedFailures_);
    publishedNodes_ = nodes_;
    publishedFailures_ = failures_;
  }

  bool StopRequested() {
    if ((nodes_ & 255) == 0) Publish();
    if ((stop_ != nullptr && stop_->load(std::memory_order_relaxed)) ||
        (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)))
      stopped_ = true;
    return stopped_;
  }

  void Enqueue(int line) {
    if (!queued_[line]) {
      queued_[line] = 1;
      queue_.push_back(line);
    }
  }

  // `settled` is a line that needs no new look: the line solver's own, which already
  // holds every consequence of what it fixes.
  void Assign(int cell, int8_t value, int settled = -1) {
    cell_[cell] = value;
    trail_.push_back(cell);
    if (cell / cols_ != settled) Enqueue(cell / cols_);
    if (rows_ + cell % cols_ != settled) Enqueue(rows_ + cell % cols_);
  }

  void Undo(std::size_t mark) {
    while (trail_.size() > mark) {
      cell_[trail_.back()] = kUnknown;
      trail_.pop_back();
    }
  }

  void ClearQueue() {
    for (int line : queue_) queued_[line] = 0;
    queue_.clear();
  }

  // Settles one line by its automaton; false when no run fits its known cells. Most lines
  // have at most 64 states and run on one machine word.
  bool SolveLine(int index) {
    const Line& line = lines_[index];
    const int n = static_cast<int>(line.cells.size());
    for (int i = 0; i < n; ++i) values_[i] = cell_[line.cells[i]];
    if (line.automaton.states <= 64) return SettleLine<uint64_t>(line, index, forward64_.data());
    return SettleLine<Bits>(line, index, forward_.data());
  }

  template <class W>
  bool SettleLine(const Line& line, int index, W* forward) {
    const W blackAt = static_cast<W>(line.automaton.blackAt);
    const W whiteAt = static_cast<W>(line.automaton.whiteAt);
    const W loop = static_cast<W>(line.automaton.loop);
    const W accept = static_cast<W>(line.automaton.accept);
    auto black = [&](W from) { return static_cast<W>((from & blackAt) << 1); };
    auto white = [&](W from) { return static_cast<W>(((from & whiteAt) << 1) | (from & loop)); };
    const int n = static_cast<int>(line.cells.size());
    const int8_t* v = values_.data();
    forward[0] = 1;
    for (int i = 0; i < n; ++i) {
      W next = 0;
      if (v[i] != 0) next |= black(forward[i]);
      if (v[i] != 1) next |= white(forward[i]);
      if (next == 0) return false;
      forward[i + 1] = next;
    }
    if ((forward[n] & accept) == 0) return false;
    // Backward: the states at each cell from which the rest of the line still fits, kept
    // only where the forward run reaches them too (stored over the forward sets).
    W after = accept;
    forward[n] &= accept;
    for (int i = n - 1; i >= 0; --i) {
      W prev = 0;
      if (v[i] != 0) prev |= static_cast<W>(after >> 1) & blackAt;
      if (v[i] != 1) prev |= (static_cast<W>(after >> 1) & whiteAt) | (after & loop);
      after = prev & forward[i];
      forward[i] = after;
    }
    for (int i = 0; i < n; ++i) {
      if (v[i] != kUnknown) continue;
      const bool b = (black(forward[i]) & forward[i + 1]) != 0;
      const bool w = (white(forward[i]) & forward[i + 1]) != 0;
      if (!b && !w) return false;
      if (b != w) Assign(line.cells[i], b ? 1 : 0, index);
    }
    return true;
  }

  bool Propagate() {
    while (!queue_.empty()) {
      const int line = queue_.back();
      queue_.pop_back();
      queued_[line] = 0;
      if (!SolveLine(line)) {
        afc_[line] += 1.0;
        ++failures_;
        ClearQueue();
        return false;
      }
    }
    return true;
  }

  bool Complete() const { return trail_.size() == cell_.size(); }

  // A complete board: a new solution is kept; one already counted is a failure, so that
  // probing cuts away what only leads back to it.
  bool AcceptComplete() {
    for (const auto& board : solutions_)
      if (board == cell_) return false;
    solutions_.push_back(cell_);
    return true;
  }

  // Sets `cell` to `value` and propagates; true when that holds. Leaves the state set.
  bool Try(int cell, int8_t value) {
    Assign(cell, value);
    if (!Propagate()) return false;
    if (Complete()) return AcceptComplete();
    return true;
  }

  // Probes the undecided cells both ways until nothing more follows: at the root every
  // cell, below it only cells whose row or column changed since the last round (the
  // others' probes would mostly repeat). False when the node fails or the search is over.
  bool ProbeAll(std::size_t since, bool all) {
    bool changed = true;
    while (changed && !Done()) {
      changed = false;
      probeBest_ = -1;
      probeCell_ = -1;
      ++roundId_;
      for (std::size_t k = since; k < trail_.size(); ++k) {
        lineRound_[trail_[k] / cols_] = roundId_;
        lineRound_[rows_ + trail_[k] % cols_] = roundId_;
      }
      since = trail_.size();
      for (int cell = 0; cell < static_cast<int>(cell_.size()) && !Done(); ++cell) {
        if (cell_[cell] != kUnknown) continue;
        if (!all && lineRound_[cell / cols_] != roundId_ &&
            lineRound_[rows_ + cell % cols_] != roundId_)
          continue;
        if (StopRequested()) return false;
        const int outcome = ProbeCell(cell);
        if (outcome < 0) return false;
        if (outcome > 0) changed = true;
      }
    }
    return !Done();
  }

  // One cell probed black, then white: -1 when the node fails (or the board is complete),
  // 1 when something was fixed, 0 when nothing follows.
  int ProbeCell(int cell) {
    ++nodes_;
    const std::size_t mark = trail_.size();
    ++stampId_;
    const bool blackOk = Try(cell, 1);
    blackFixedCount_ = trail_.size() - mark;
    if (blackOk)
      for (std::size_t k = mark; k < trail_.size(); ++k) {
        stamp_[trail_[k]] = stampId_;
        stampValue_[trail_[k]] = cell_[trail_[k]];
      }
    Undo(mark);
    if (Done()) return -1;
    const bool whiteOk = Try(cell, 0);
    if (blackOk && whiteOk) {
      const long b = static_cast<long>(blackFixedCount_), w = static_cast<long>(trail_.size() - mark);
      const long score = std::min(b, w) * 100000 + std::max(b, w);
      if (score > probeBest_) probeBest_ = score, probeCell_ = cell, probeFirst_ = b >= w ? 1 : 0;
    }
    if (!blackOk || !whiteOk) {
      if (!blackOk && !whiteOk) return -1;
      if (!whiteOk) {
        Undo(mark);
        if (Done() || !Try(cell, 1)) return -1;
      }
      // The surviving colour stays set, with all it implied.
      return Complete() ? -1 : 1;
    }
    // Cells both colours fix alike hold in every solution below this node.
    common_.clear();
    for (std::size_t k = mark + 1; k < trail_.size(); ++k) {
      const int c = trail_[k];
      if (stamp_[c] == stampId_ && stampValue_[c] == cell_[c]) common_.emplace_back(c, cell_[c]);
    }
    Undo(mark);
    if (common_.empty()) return 0;
    for (const auto& [c, value] : common_) Assign(c, value);
    if (!Propagate()) return -1;
    if (Complete()) {
      AcceptComplete();
      return -1;
    }
    return 1;
  }

  // The open cell on the lines that failed most (their accumulated failure counts), the
  // first such in board order; none when the board is complete.
  int BranchCell() const {
    int best = -1;
    double top = -1;
    for (int c = 0; c < static_cast<int>(cell_.size()); ++c)
      if (cell_[c] == kUnknown) {
        const double v = afc_[c / cols_] + afc_[rows_ + c % cols_];
        if (v > top) top = v, best = c;
      }
    return best;
  }

  // `since`: where this node's own changes start on the trail.
  void Search(std::size_t since, bool root) {
    ++nodes_;
    if (Done() || StopRequested()) return;
    if (Complete()) {
      AcceptComplete();
      return;
    }
    if (!ProbeAll(since, root) || Complete()) return;
    int cell = BranchCell();
    int8_t first = strategy_.firstColour;
    if (strategy_.byProbes && probeCell_ >= 0 && cell_[probeCell_] == kUnknown) {
      cell = probeCell_;
      first = probeFirst_;
    }
    if (cell < 0) return;
    for (int8_t value : {first, static_cast<int8_t>(1 - first)}) {
      const std::size_t mark = trail_.size();
      if (Try(cell, value) && !Complete()) Search(mark, false);
      Undo(mark);
      ClearQueue();
      if (Done()) return;
    }
  }

  std::vector<std::string> BoardLines(const std::vector<int8_t>& board) const {
    std::vector<std::string> lines;
    for (int r = 0; r < rows_; ++r) {
      std::string line;
      for (int c = 0; c < cols_; ++c) line += board[r * cols_ + c] == 1 ? '#' : '.';
      lines.push_back(line);
    }
    return lines;
  }

  int rows_, cols_;
  std::vector<Line> lines_;
  std::vector<int8_t> cell_;
  std::vector<int> trail_;
  std::vector<double> afc_;
  std::vector<int> queue_;
  std::vector<char> queued_;
  std::vector<Bits> forward_;
  std::vector<uint64_t> forward64_;
  std::vector<int8_t> values_;
  std::vector<unsigned> stamp_;
  std::vector<int8_t> stampValue_;
  unsigned stampId_ = 0;
  std::vector<unsigned> lineRound_;
  unsigned roundId_ = 0;
  std::vector<std::pair<int, int8_t>> common_;
  std::vector<std::vector<int8_t>> solutions_;
  int limit_ = 2;

  Strategy strategy_;
  Work* work_ = nullptr;
  long long publishedNodes_ = 0, publishedFailures_ = 0;
  std::size_t blackFixedCount_ = 0;
  long probeBest_ = -1;
  int probeCell_ = -1;
  int8_t probeFirst_ = 1;
  const StopFlag* stop_ = nullptr;
  const StopFlag* cancel_ = nullptr;
  bool stopped_ = false;
  long long nodes_ = 0, failures_ = 0;  // probes and branches; failed line settlements
};

// Up to `limit` solutions of the clues (with the marks fixed when asked); false when stopped.
// The members of the portfolio run side by side, each a complete search, so whichever ends
// first answers and the others are told to stop.
bool FindPictures(const PictureInput& in, bool withMarks, int limit, const StopFlag* stop,
                  Work& work, std::vector<std::vector<std::string>>& found) {
  static constexpr Strategy kPortfolio[] = {{1, false}, {0, false}, {1, true}};
  constexpr int kMembers = sizeof kPortfolio / sizeof kPortfolio[0];
  struct Answer {
    std::vector<std::vector<std::string>> found;
  } answers[kMembers];
  std::atomic<int> winner{-1};
  StopFlag answered{false};
  auto run = [&](int member) {
    PictureSolver solver(in);
    if (withMarks) solver.FixMarks(in.marks);
    if (!solver.Solve(limit, kPortfolio[member], stop, &answered, work, answers[member].found))
      return;
    int none = -1;
    if (winner.compare_exchange_strong(none, member)) answered.store(true);
  };
  std::vector<std::thread> others;
  for (int member = 1; member < kMembers; ++member) others.emplace_back(run, member);
  run(0);
  for (std::thread& t : others) t.join();
  if (winner.load() < 0) return false;
  found = std::move(answers[winner.load()].found);
  return true;
}

}  // namespace

CheckResult CheckPictureHand(const PictureInput& input, const CheckControl& control) {
  CheckResult result;
  Work work;
  work.progress = control.progress;
  const StopFlag* stop = control.stop;
  if (input.rows < 1 || input.cols < 1 || static_cast<int>(input.rowClues.size()) != input.rows ||
      static_cast<int>(input.colClues.size()) != input.cols) {
    result.completed = true;
    return result;
  }
  std::vector<std::vector<std::string>> found;
  const auto finish = [&](bool completed) {
    result.completed = completed;
    result.nodes = work.nodes.load();
    result.failures = work.failures.load();
    return result;
  };
  if (!FindPictures(input, false, 2, stop, work, found)) return finish(false);
  result.solutions = static_cast<int>(found.size());
  if (!found.empty()) result.first = found[0];
  if (found.size() > 1) result.second = found[1];
  const bool hasMarks = std::any_of(input.marks.begin(), input.marks.end(),
                                    [](int8_t v) { return v != 0; });
  if (hasMarks) {
    result.hadMoves = true;
    if (!FindPictures(input, true, 1, stop, work, found)) return finish(false);
    result.movesLead = !found.empty();
    if (result.movesLead) result.withMoves = found[0];
  }
  return finish(true);
}

}  // namespace bench
