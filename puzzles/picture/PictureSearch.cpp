// The picture check's own search. The board is its lines' known cells as bit masks (each
// cell in its row's masks and its column's); a cell fixed goes on a trail and sends its
// row and column to the queue of lines to solve again, unless it came from that line's own
// solve (which already holds all it implies). Undoing the trail clears the bits.
//
// At every node the open cells are probed both ways (at the root all of them, below it
// those whose row or column changed since the last round): a colour whose propagation fails
// is ruled out, and what both colours fix alike is fixed; rounds repeat until one changes
// nothing. Then the search branches on the cell whose probes fixed the most (the product
// of the two counts), trying first the colour that fixed more; where no probe fixed
// anything it takes the cell on the lines that failed most. Where probes have lately
// found nothing (a dive through a picture of many solutions), the orders on the lines
// that failed most probe only every few nodes.
//
// The second solution: once one is known, a complete board equal to it counts as a failure
// (in probes too), so probing cuts away what only leads back to it, and the same search
// goes on from where it found the first. Two boards count as two only when they differ.

#include "PictureSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "LineSolver.h"

namespace talvo::check {

namespace {

using picture::CellBit;
using picture::LineCells;
using picture::LineClue;
using picture::LineMask;

// Calls f(i) for each set bit i of m, lowest first.
template <class F>
void ForBits(LineMask m, F f) {
  for (uint64_t lo = static_cast<uint64_t>(m); lo != 0; lo &= lo - 1) f(__builtin_ctzll(lo));
  for (uint64_t hi = static_cast<uint64_t>(m >> 64); hi != 0; hi &= hi - 1)
    f(64 + __builtin_ctzll(hi));
}

}  // namespace

struct PictureSearch::Solver {
  Solver(const PictureInput& in, bool withMarks, Branching branchingIn,
         std::function<bool()> stoppedIn, std::function<void(long long, long long)> workIn)
      : rows(in.rows), cols(in.cols), n(in.rows * in.cols), branching(branchingIn),
        stopped(std::move(stoppedIn)),
        work(std::move(workIn)) {
    const int lines = rows + cols;
    for (int r = 0; r < rows; ++r) clue.emplace_back(in.rowClues[r], cols);
    for (int c = 0; c < cols; ++c) clue.emplace_back(in.colClues[c], rows);
    known.assign(lines, LineCells{});
    queue.assign(lines, 0);
    queued.assign(lines, 0);
    afc.assign(lines, 1.0);
    lineRound.assign(lines, 0);
    stamp.assign(n, 0);
    stampValue.assign(n, 0);
    trail.reserve(n);
    // 2^12 to 2^14 slots of 80 bytes: at most 1.3 MB a member, zeroed by the system and
    // so taken from it only as slots are used (a quick check touches few).
    cacheSlots = 4096;
    while (cacheSlots < 16384 && cacheSlots < static_cast<std::size_t>(lines) * 128) cacheSlots *= 2;
    cache.reset(static_cast<Slot*>(std::calloc(cacheSlots, sizeof(Slot))));
    for (int l = 0; l < lines; ++l) Enqueue(l);
    if (withMarks)
      for (int k = 0; k < n && k < static_cast<int>(in.marks.size()); ++k)
        if (in.marks[k] != 0) Set(k, in.marks[k] > 0 ? 1 : 0, -1);
  }

  int Cell(int line, int i) const {
    return line < rows ? line * cols + i : i * cols + (line - rows);
  }
  // 1 black, 0 white, -1 open.
  int Value(int cell) const {
    const LineCells& row = known[cell / cols];
    const int c = cell % cols;
    return ((row.black >> c) & 1) ? 1 : ((row.white >> c) & 1) ? 0 : -1;
  }
  bool Complete() const { return static_cast<int>(trail.size()) == n; }
  bool Done() const {
    return halted || aborted || static_cast<int>(solutions.size()) >= limit;
  }

  // The queue is first in, first out (a ring: a line is in it at most once). Solving the
  // lines in the order they changed lets each gather the changes of all the crossing lines
  // solved before it: against last in, first out this took Marilyn's line solves from
  // 34,000 to 10,000 and Forever's search from 57,000 probes to 5,000-9,000.
  void Enqueue(int line) {
    if (!queued[line]) {
      queued[line] = 1;
      const std::size_t at = queueHead + queueSize;
      queue[at < queue.size() ? at : at - queue.size()] = line;
      ++queueSize;
    }
  }
  int Dequeue() {
    const int line = queue[queueHead];
    if (++queueHead == queue.size()) queueHead = 0;
    --queueSize;
    queued[line] = 0;
    return line;
  }
  void ClearQueue() {
    while (queueSize > 0) Dequeue();
    queueHead = 0;
  }

  // `from`: the line whose solve fixed the cell, which needs no new look.
  void Set(int cell, int value, int from) {
    const int r = cell / cols, c = cell % cols;
    (value ? known[r].black : known[r].white) |= CellBit(c);
    (value ? known[rows + c].black : known[rows + c].white) |= CellBit(r);
    trail.push_back(cell);
    if (r != from) Enqueue(r);
    if (rows + c != from) Enqueue(rows + c);
  }

  void Undo(std::size_t mark) {
    while (trail.size() > mark) {
      const int cell = trail.back();
      trail.pop_back();
      const int r = cell / cols, c = cell % cols;
      known[r].black &= ~CellBit(c);
      known[r].white &= ~CellBit(c);
      known[rows + c].black &= ~CellBit(r);
      known[rows + c].white &= ~CellBit(r);
    }
  }

  // A line's answer for the same known cells comes back often (each probe starts from
  // the same node), so answers are kept in a table, one slot per hash of line and cells.
  struct Slot {
    LineCells key, out;
    int line;  // the line + 1; 0 for an empty slot
    bool ok;
  };
  struct Free {
    void operator()(Slot* p) const { std::free(p); }
  };
  bool SolveCached(int line, LineCells& out) {
    const LineCells& in = known[line];
    uint64_t h = static_cast<uint64_t>(in.black) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(in.black >> 64) * 0xC2B2AE3D27D4EB4Full ^
                 static_cast<uint64_t>(in.white) * 0x165667B19E3779F9ull ^
                 static_cast<uint64_t>(in.white >> 64) * 0x27D4EB2F165667C5ull ^
                 static_cast<uint64_t>(line) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
    Slot& slot = cache[h & (cacheSlots - 1)];
    if (slot.line == line + 1 && slot.key == in) {
      out = slot.out;
      return slot.ok;
    }
    slot.line = line + 1;
    slot.key = in;
    slot.ok = clue[line].Solve(in, slot.out);
    out = slot.out;
    return slot.ok;
  }

  bool Propagate() {
    while (queueSize > 0) {
      const int line = Dequeue();
      LineCells out;
      if (!SolveCached(line, out)) {
        afc[line] += 1.0;
        ++failures;
        ClearQueue();
        return false;
      }
      const LineMask black = out.black & ~known[line].black;
      const LineMask white = out.white & ~known[line].white;
      ForBits(black, [&](int i) { Set(Cell(line, i), 1, line); });
      ForBits(white, [&](int i) { Set(Cell(line, i), 0, line); });
    }
    return true;
  }

  // A complete board: a new solution is kept; one already counted is a failure.
  bool AcceptComplete() {
    std::vector<LineMask> board(rows);
    for (int r = 0; r < rows; ++r) board[r] = known[r].black;
    if (std::find(solutions.begin(), solutions.end(), board) != solutions.end()) return false;
    solutions.push_back(std::move(board));
    return true;
  }

  // Sets `cell` and propagates; true when that holds. Leaves the state set.
  bool Try(int cell, int value) {
    Set(cell, value, -1);
    if (!Propagate()) return false;
    if (Complete()) return AcceptComplete();
    return true;
  }

  void Publish() {
    if (work) work(nodes - publishedNodes, failures - publishedFailures);
    publishedNodes = nodes;
    publishedFailures = failures;
  }

  bool StopRequested() {
    if ((++polls & 15) == 0) {
      if ((polls & 255) == 0) Publish();
      if (stopped && stopped()) halted = true;
    }
    return halted;
  }

  // One cell probed black, then white: -1 when the node fails (or is complete, or the
  // search is over), 1 when something was fixed, 0 when nothing follows.
  int ProbeCell(int cell) {
    ++nodes;
    const std::size_t mark = trail.size();
    ++stampId;
    const bool blackOk = Try(cell, 1);
    const std::size_t blackFixed = trail.size() - mark;
    if (blackOk)
      for (std::size_t k = mark; k < trail.size(); ++k) {
        stamp[trail[k]] = stampId;
        stampValue[trail[k]] = static_cast<int8_t>(Value(trail[k]));
      }
    Undo(mark);
    if (Done()) return -1;
    const bool whiteOk = Try(cell, 0);
    if (!blackOk || !whiteOk) {
      if (!blackOk && !whiteOk) return -1;
      if (!whiteOk) {
        Undo(mark);
        if (Done() || !Try(cell, 1)) return -1;
      }
      // The surviving colour stays set, with all it implied.
      return Complete() || Done() ? -1 : 1;
    }
    const long b = static_cast<long>(blackFixed), w = static_cast<long>(trail.size() - mark);
    // The product rather than the weaker count first: random 50 x 50 pictures at 30 %
    // black 40-100 ms against 45 ms-1.2 s.
    const long score = (b + 1) * (w + 1);
    if (score > bestScore) bestScore = score, bestCell = cell, bestFirst = b >= w ? 1 : 0;
    // Cells both colours fix alike hold in every solution below this node.
    common.clear();
    for (std::size_t k = mark + 1; k < trail.size(); ++k) {
      const int c = trail[k];
      if (stamp[c] == stampId && stampValue[c] == Value(c)) common.emplace_back(c, Value(c));
    }
    Undo(mark);
    if (common.empty()) return 0;
    for (const auto& [c, value] : common) Set(c, value, -1);
    if (!Propagate()) return -1;
    if (Complete()) {
      AcceptComplete();
      return -1;
    }
    return 1;
  }

  // Probes until a round fixes nothing: at the root every open cell, below it those whose
  // row or column changed since the round before. False when the node fails or the search
  // is over.
  bool ProbeAll(std::size_t since, bool all) {
    bestScore = -1;
    bestCell = -1;
    for (bool changed = true; changed && !Done();) {
      changed = false;
      ++roundId;
      for (std::size_t k = since; k < trail.size(); ++k) {
        lineRound[trail[k] / cols] = roundId;
        lineRound[rows + trail[k] % cols] = roundId;
      }
      since = trail.size();
      for (int cell = 0; cell < n && !Done(); ++cell) {
        if (Value(cell) >= 0) continue;
        if (!all && lineRound[cell / cols] != roundId && lineRound[rows + cell % cols] != roundId)
          continue;
        if (StopRequested()) return false;
        const int outcome = ProbeCell(cell);
        yield += ((outcome != 0 ? 1.0 : 0.0) - yield) / 256;
        if (outcome < 0) return false;
        if (outcome > 0) changed = true;
      }
      all = false;
    }
    return !Done();
  }

  // The open cell on the lines that failed most, the first such in board order.
  int FailedMostCell() const {
    int best = -1;
    double top = -1;
    for (int c = 0; c < n; ++c)
      if (Value(c) < 0) {
        const double v = afc[c / cols] + afc[rows + c % cols];
        if (v > top) top = v, best = c;
      }
    return best;
  }

  // `since`: where this node's own changes start on the trail. `probeAll`: probe every
  // open cell (the root, the first time).
  void Search(std::size_t since, bool root, bool probeAll) {
    ++nodes;
    ++branchNodes;
    if (Done() || StopRequested()) return;
    if (runNodes >= 0 && nodes - runStart > runNodes) {
      aborted = true;
      return;
    }
    if (Complete()) {
      AcceptComplete();
      return;
    }
    // Probes that fix or fail less than once in 30 cost more than they save (random
    // 30 x 30 pictures: 100 a node, 1.5 % of them of use; 9 ms, 3.4 ms probing every
    // eighth node); the probe-guided order needs its probes.
    const bool probe = root || order == Branching::Probed || yield >= kLeastYield ||
                       branchNodes % 8 == 0;
    bestCell = -1;
    if (probe && (!ProbeAll(since, probeAll) || Complete())) return;
    int cell = bestCell;
    int first = bestFirst;
    // A root probed before keeps the best cell of those probes.
    if (root && probeAll) rootCell = bestCell, rootFirst = bestFirst;
    if (root && !probeAll) cell = rootCell, first = rootFirst;
    if (cell < 0 || Value(cell) >= 0 || order != Branching::Probed) {
      cell = FailedMostCell();
      first = order == Branching::FailedWhite ? 0 : 1;
    }
    if (cell < 0) return;
    for (int value : {first, 1 - first}) {
      const std::size_t mark = trail.size();
      if (Try(cell, value) && !Complete()) Search(mark, false, false);
      Undo(mark);
      ClearQueue();
      if (Done()) return;
    }
  }

  // The orders in turn from the root, each run for four times the nodes of the one before; the
  // last run, the one that ends within its nodes, is complete. What a run leaves holds
  // for the next: the solutions found (each a failure from then on), the root's probes and
  // the lines' failure counts. Counts stay exact since every run but the last only finds
  // solutions or stops.
  void Restarts() {
    static constexpr Branching kOrders[] = {Branching::FailedWhite, Branching::Probed,
                                            Branching::FailedBlack};
    std::size_t root = trail.size();
    long long nodesFor = firstRunNodes;
    for (int run = 0;; ++run) {
      order = kOrders[run % 3];
      runNodes = nodesFor;
      runStart = nodes;
      aborted = false;
      Search(root, true, run == 0);
      if (!aborted || halted || static_cast<int>(solutions.size()) >= limit) break;
      // Whatever the root's probes fixed stays; the queue is empty after a run.
      root = trail.size();
      nodesFor = nodesFor > (1ll << 40) ? nodesFor : nodesFor * 4;
    }
    aborted = false;
    runNodes = -1;
  }

  bool Find(int limitIn, std::vector<std::vector<std::string>>& found) {
    limit = limitIn;
    solutions.clear();
    halted = false;
    if (Propagate()) {
      if (Complete()) {
        AcceptComplete();
      } else if (branching != Branching::Restarts) {
        order = branching;
        Search(0, true, true);
      } else {
        Restarts();
      }
    }
    Publish();
    found.clear();
    for (const std::vector<LineMask>& board : solutions) {
      std::vector<std::string> lines;
      for (int r = 0; r < rows; ++r) {
        std::string line(cols, '.');
        for (int c = 0; c < cols; ++c)
          if ((board[r] >> c) & 1) line[c] = '#';
        lines.push_back(std::move(line));
      }
      found.push_back(std::move(lines));
    }
    return !halted;
  }

  int rows, cols, n;
  Branching branching;
  std::function<bool()> stopped;
  std::function<void(long long, long long)> work;
  std::vector<LineClue> clue;    // rows, then columns
  std::vector<LineCells> known;  // likewise
  std::unique_ptr<Slot[], Free> cache;
  std::size_t cacheSlots = 0;
  std::vector<int> trail;
  std::vector<int> queue;
  std::size_t queueHead = 0, queueSize = 0;
  std::vector<char> queued;
  std::vector<double> afc;
  std::vector<unsigned> lineRound;
  unsigned roundId = 0;
  std::vector<unsigned> stamp;
  std::vector<int8_t> stampValue;
  unsigned stampId = 0;
  std::vector<std::pair<int, int>> common;
  std::vector<std::vector<LineMask>> solutions;
  int limit = 2;
  long bestScore = -1;
  // How often a probe lately fixed or failed (a running mean); the search's nodes.
  static constexpr double kLeastYield = 0.03;
  double yield = 0.1;
  unsigned branchNodes = 0;
  int bestCell = -1, bestFirst = 1;
  bool halted = false, aborted = false;
  Branching order = Branching::FailedWhite;
  // Restarts: the nodes the first run may take, the current run's (-1: no bound), and the
  // nodes when it began; the best cell of the root's probes.
  long long firstRunNodes = 25000, runNodes = -1, runStart = 0;
  int rootCell = -1, rootFirst = 1;
  unsigned polls = 0;
  long long nodes = 0, failures = 0, publishedNodes = 0, publishedFailures = 0;
};

PictureSearch::PictureSearch(const PictureInput& in, bool withMarks, Branching branching,
                             std::function<bool()> stopped,
                             std::function<void(long long, long long)> work)
    : solver_(std::make_unique<Solver>(in, withMarks, branching, std::move(stopped),
                                       std::move(work))) {}

PictureSearch::~PictureSearch() = default;

void PictureSearch::SetFirstRunNodes(long long nodes) {
  solver_->firstRunNodes = std::max(1ll, nodes);
}

bool PictureSearch::Find(int limit, std::vector<std::vector<std::string>>& found) {
  return solver_->Find(limit, found);
}

}  // namespace talvo::check
