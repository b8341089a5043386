// The picture check: a portfolio of complete searches that race, the first to end answers
// and the others stop. Its members:
//
// - The check's own search (PictureSearch.cpp): the exact line solver over bit masks,
//   incremental, failed-literal probing at every node, a trail instead of copies. It races
//   itself in up to three branching orders, since none does for all (when first raced, on
//   one core: 9-Dom 0.32 s white first on the lines that failed most, 0.23 s black first,
//   1.8 s by the probes; Centerpiece 0.014, 0.30 and 0.010 s; the probe-guided order
//   answered 13 of 18 random 30 x 30 and 50 x 50 pictures at 30-50 % black within 10 s,
//   the others 10 each). The line queue first in, first out has made every order faster
//   since (Forever white first 4 ms, 9-Dom 0.15-0.17 s); bench/README.md has the figures.
// - The lines as clauses for CaDiCaL (PictureClauses.cpp: where each group starts), where
//   they fit in memory (up to 600,000 clauses: every board up to 50 x 50 and the published
//   ones, not the random 100 x 100 pictures below 70 % black). Learning answers what
//   probing alone does not: on one core Forever in 3 ms, 9-Dom in 40 ms, and the random
//   50 x 50 pictures at 40 % black, that no order of the own search answered in 90 s, in
//   10-60 s (by the seed). Such times vary widely with the seed, so beyond four threads
//   more clause members race with other seeds, as many as the clauses' memory allows
//   (600,000 clauses in all): eight cores answer those pictures in 11-19 s. After 30 s a
//   clause member leaves the race, so that memory stays bounded.
// - Gecode's model of the same automata with its own probing and engines, the check's
//   search before the own one, answered no puzzle of bench/ first once the own search
//   raced, and is left out; the automata stay for the generator's level probe
//   (PictureRules.cpp).
//
// Which members run depends on the threads the check may use (the control's budget, else
// the cores this process may run on): one thread runs the own search alone in the
// calling thread, restarting in its three orders in turn; two run it white first beside
// the clauses (on two cores, the probe-guided order in their place answered two of the
// random 30 x 30 and 50 x 50 pictures of bench/ sooner by 0.4-1.1 s, and five of them and
// 9-Dom later by 0.1-3.4 s or not in 10 s; it stays where the clauses do not fit); three add the
// probe-guided order; four the own search black first; more add clause members with other
// seeds. The first searches alone for 20 ms; then the others join, but for the clauses of
// larger boards (over 32,000 clauses), which join after 300 ms; so a puzzle answered by
// then costs no other thread's start or memory: every published puzzle of bench/ stays
// within 7.1 MB.
// The second solution: each member goes on after the first; two equal boards never count
// as two.

#include "PictureCheck.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "LineSolver.h"
#include "PictureClauses.h"
#include "PictureParts.h"
#include "PictureSearch.h"

namespace talvo::check {

namespace {

// The work of all threads of a check, and the flag that tells the portfolio's other members
// that one has answered.
struct Work {
  explicit Work(const CheckControl& c) : control(c) {}
  const CheckControl& control;
  std::atomic<long long> nodes{0}, failures{0};
  StopFlag answered{false};
  void Add(long long n, long long f) {
    const long long totalNodes = nodes.fetch_add(n, std::memory_order_relaxed) + n;
    const long long totalFailures = failures.fetch_add(f, std::memory_order_relaxed) + f;
    if (control.progress) {
      control.progress->nodes.store(totalNodes, std::memory_order_relaxed);
      control.progress->failures.store(totalFailures, std::memory_order_relaxed);
    }
  }
  bool Over() const {
    return control.Stopped() || answered.load(std::memory_order_relaxed);
  }
};

// Beyond this many clauses the clause member would take more memory than the check may
// (its learnt clauses grow with them).
constexpr long long kMostClauses = 600000;
// And the clauses of all clause members together, each holding its own copy.
constexpr long long kClauseBudget = 600000;
// And after this long it leaves the others to it, since its learnt clauses keep growing: a
// random 60 x 60 picture at 40 % black (525,000 clauses) took 147 MB at 30 s, 167 MB at
// 90 s and 206 MB at 180 s with the member racing all along.
constexpr auto kClauseTime = std::chrono::seconds(30);
// How long the first member searches alone, and how long before the clauses join.
constexpr auto kJoinAfter = std::chrono::milliseconds(20);
constexpr auto kClausesAfter = std::chrono::milliseconds(300);
// Up to this many clauses the first clause member joins with the others: about 3 MB of
// CaDiCaL's (Lighthouse's 36,000 took 5.3 MB, Marilyn's 81,000 10.6 MB).
constexpr long long kEarlyClauses = 32000;

// The threads the check may race: the budget, else the cores this process may run on (a
// check pinned to one core gains nothing from a race but loses its share of the core).
int ThreadsFor(const CheckControl& control) {
  if (control.threads > 0) return control.threads;
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

using Branching = PictureSearch::Branching;

// Up to `limit` distinct solutions (with the marks fixed when asked); false when stopped.
bool FindPictures(const PictureInput& in, bool withMarks, int limit, Work& work,
                  std::vector<std::vector<std::string>>& found) {
  found.clear();
  const int threads = ThreadsFor(work.control);
  const auto report = [&](long long n, long long f) { work.Add(n, f); };
  // Lines longer than the line solver takes (never from a file) leave only the clauses.
  const bool own = in.rows <= picture::kMaxLineCells && in.cols <= picture::kMaxLineCells;
  if (own && threads == 1) {
    PictureSearch search(in, withMarks, Branching::Restarts,
                         [&] { return work.control.Stopped(); }, report);
    return search.Find(limit, found);
  }
  work.answered.store(false);
  // The members by the threads they take: the own search white first (in this thread), the
  // clauses, the own search by the probes, black first; then more clauses with other
  // seeds, as many as the threads and the clauses' memory allow.
  const long long clauseCount = PictureClauses::ClauseCount(in);
  const int clauseSlots = !own ? 1 : threads >= 4 ? threads - 3 : threads >= 2 ? 1 : 0;
  const int clauseMembers =
      clauseCount > kMostClauses
          ? 0
          : static_cast<int>(std::min<long long>(
                clauseSlots, std::max(1LL, kClauseBudget / std::max(1LL, clauseCount))));
  // Threads left over (more cores than the clauses' memory allows members) search the own
  // way in parts of the board, a few cells fixed each way (PictureParts.h).
  const int spare = !own || withMarks || threads < 4 ? 0 : threads - 3 - clauseMembers;
  PictureParts parts;
  std::atomic<int> winner{-1};
  constexpr int kOwn = 3;
  const int kParts = kOwn + clauseMembers;
  std::vector<std::vector<std::vector<std::string>>> answers(kParts + 1);
  const auto won = [&](int member) {
    int none = -1;
    if (winner.compare_exchange_strong(none, member)) work.answered.store(true);
  };
  const Branching orders[] = {Branching::FailedWhite, Branching::Probed, Branching::FailedBlack};
  const auto search = [&](int member) {
    PictureSearch s(in, withMarks, orders[member], [&] { return work.Over(); }, report);
    if (s.Find(limit, answers[member])) won(member);
  };
  const auto clauseMember = [&](int seed) {
    const auto start = std::chrono::steady_clock::now();
    bool late = false;
    unsigned polls = 0;
    const auto stopped = [&] {
      if ((++polls & 255) == 0) late = std::chrono::steady_clock::now() - start > kClauseTime;
      return late || work.Over();
    };
    PictureClauses member(in, withMarks, stopped, report, seed);
    if (member.Find(limit, answers[kOwn + seed])) won(kOwn + seed);
  };
  const auto partMember = [&] {
    for (int part; (part = parts.Take()) >= 0;) {
      PictureInput fixed = in;
      parts.Fix(part, fixed);
      PictureSearch s(fixed, true, Branching::Probed, [&] { return work.Over(); }, report);
      std::vector<std::vector<std::string>> inPart;
      if (!s.Find(limit, inPart)) return;
      if (parts.Done(inPart, limit, answers[kParts])) won(kParts);
    }
  };
  // The others join only when the first has not answered soon: most published puzzles
  // take it a few milliseconds, less than starting the others and making their clauses
  // would (Mum: 2 ms alone, 16 ms with all started at once).
  std::mutex mutex;
  std::condition_variable ended;
  bool firstEnded = false;
  std::vector<std::thread> members;
  // A check that has searched alone elsewhere already waited that long, and its copy here
  // runs on cores that would idle: the others join it at once.
  const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::duration<double>(std::max(0.0, work.control.searchedAlone)));
  const auto joinAfter =
      work.control.searchedAlone > 0 ? std::chrono::milliseconds(0) : kJoinAfter;
  const auto clausesAfter = std::max(kClausesAfter - before, std::chrono::milliseconds(0));
  std::thread starter([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (own && ended.wait_for(lock, joinAfter, [&] { return firstEnded; })) return;
    if (work.Over()) return;
    if (own && (threads >= 3 || clauseMembers == 0)) members.emplace_back(search, 1);
    if (own && threads >= 4) members.emplace_back(search, 2);
    // No more part searchers than parts: one more would find none left to take.
    if (spare > 0) parts.Split(in);
    for (int k = 0; k < std::min(spare, parts.Count()); ++k) members.emplace_back(partMember);
    // The clauses of a large board later still: they take the most memory to start.
    int seed = 0;
    if (clauseMembers > 0 && clauseCount <= kEarlyClauses)
      members.emplace_back(clauseMember, seed++);
    if (seed < clauseMembers &&
        !(own && ended.wait_for(lock, clausesAfter - joinAfter, [&] { return firstEnded; })))
      for (; seed < clauseMembers; ++seed) members.emplace_back(clauseMember, seed);
  });
  if (own) search(0);
  {
    std::lock_guard<std::mutex> lock(mutex);
    firstEnded = true;
  }
  ended.notify_all();
  starter.join();
  for (std::thread& t : members) t.join();
  if (winner.load() < 0) return false;
  found = std::move(answers[winner.load()]);
  return true;
}

}  // namespace

CheckResult CheckPicture(const PictureInput& input, const CheckControl& control) {
  CheckResult result;
  if (input.rows < 1 || input.cols < 1 || static_cast<int>(input.rowClues.size()) != input.rows ||
      static_cast<int>(input.colClues.size()) != input.cols) {
    result.completed = true;
    return result;
  }
  Work work(control);
  std::vector<std::vector<std::string>> found;
  const auto finish = [&](bool completed) {
    result.completed = completed;
    result.nodes = work.nodes.load();
    result.failures = work.failures.load();
    return result;
  };
  if (!FindPictures(input, false, 2, work, found)) return finish(false);
  result.solutions = static_cast<int>(found.size());
  if (!found.empty()) result.first = found[0];
  if (found.size() > 1) result.second = found[1];
  const bool hasMarks = std::any_of(input.marks.begin(), input.marks.end(),
                                    [](int8_t v) { return v != 0; });
  if (hasMarks) {
    result.hadMoves = true;
    if (!FindPictures(input, true, 1, work, found)) return finish(false);
    result.movesLead = !found.empty();
    if (result.movesLead) result.withMoves = found[0];
  }
  return finish(true);
}

}  // namespace talvo::check
