// The map's check: one colour 1..4 per area, touching areas different, given areas fixed,
// as clauses for CaDiCaL, a clause-learning SAT solver (Debian's libcadical-dev). Variable
// 4a + c says that area a has colour c; each area has exactly one colour; touching areas
// never share one.
//
// Why clauses: measured on 192 generated 32 x 32 maps of 100 to 600 areas, with and without
// given colours (bench/README.md), Gecode's plain depth-first search with one fixed order
// had no answer within a second on 4 of them. Gecode's restarted search (Luby cutoff,
// failure-count branching with seeded random ties) answered all of them, worst 16 ms, and
// CaDiCaL worst 4.4 ms. On maps whose areas are scattered (one label in several places, so
// the areas need not form a plane map), 600 grown regions under 500 labels: restarts had no
// answer in 10 s, CaDiCaL proved "no colouring" in 3 s. Learning from conflicts is what
// such maps need.
//
// The colours that no fixed area uses can be swapped in any colouring. The search only
// looks at one colouring of each set of swaps: taken in area order, such a colour is only
// used once the one before it is (value precedence). A colouring that uses such a colour
// while another is left has a second colouring at once, its swap; a second colouring that
// is not a swap is searched for under a clause that forbids the first.

#include "MapCheck.h"

#include <algorithm>

#include <cadical.hpp>

#include "CheckMeter.h"

namespace talvo::check {

namespace {

// Pairs of touching areas, each once, smaller area first.
std::vector<std::pair<int, int>> Borders(const MapInput& in) {
  std::vector<std::pair<int, int>> borders;
  for (auto [a, b] : in.touching) {
    if (a == b || a < 0 || b < 0 || a >= in.areaCount || b >= in.areaCount) continue;
    borders.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(borders.begin(), borders.end());
  borders.erase(std::unique(borders.begin(), borders.end()), borders.end());
  return borders;
}

// The colour each area is fixed to (given, or with the moves also the player's), or 0.
std::vector<int> FixedColours(const MapInput& in, bool withMoves) {
  std::vector<int> fixed(in.areaCount, 0);
  for (int a = 0; a < in.areaCount; ++a) {
    int c = a < static_cast<int>(in.given.size()) ? in.given[a] : 0;
    if (c == 0 && withMoves && a < static_cast<int>(in.moves.size())) c = in.moves[a];
    fixed[a] = c;
  }
  return fixed;
}

// The colours 1..4 that no fixed area uses, in order: the ones that can be swapped.
std::vector<int> FreeColours(const std::vector<int>& fixed) {
  std::vector<int> free;
  for (int c = 1; c <= 4; ++c)
    if (std::find(fixed.begin(), fixed.end(), c) == fixed.end()) free.push_back(c);
  return free;
}

// The board lines of a colouring given per area.
std::vector<std::string> LinesOf(const MapInput& in, const std::vector<int>& colours) {
  std::vector<std::string> lines;
  const int cols = std::max(1, in.cols);
  for (std::size_t k = 0; k < in.cellArea.size(); ++k) {
    if (k % cols == 0) lines.emplace_back();
    lines.back() += static_cast<char>('0' + colours[in.cellArea[k]]);
  }
  return lines;
}

// The map's clauses in one solver, which is asked again for each further colouring. The
// solver's steps (its polls for a stop) count as nodes, its conflicts as failures.
class MapClauses : public CaDiCaL::Terminator, public CaDiCaL::Learner {
public:
  MapClauses(const MapInput& in, const std::vector<std::pair<int, int>>& borders,
             const std::vector<int>& fixed, const std::vector<int>& free, WorkMeter& meter)
      : areas_(in.areaCount), meter_(meter) {
    solver_.set("quiet", 1);  // the solver's own messages would go into the tool's output
    auto x = [](int a, int c) { return 4 * a + c; };
    for (int a = 0; a < areas_; ++a) {
      Clause({x(a, 1), x(a, 2), x(a, 3), x(a, 4)});
      for (int c = 1; c <= 4; ++c)
        for (int d = c + 1; d <= 4; ++d) Clause({-x(a, c), -x(a, d)});
      if (fixed[a] >= 1 && fixed[a] <= 4) Clause({x(a, fixed[a])});
    }
    for (const auto& [a, b] : borders)
      for (int c = 1; c <= 4; ++c) Clause({-x(a, c), -x(b, c)});
    // Value precedence of the free colours in area order: p(j, a) may only hold when free
    // colour j is used by an area up to a, and free colour j + 1 at area a needs p(j, a - 1).
    int next = 4 * areas_;
    std::vector<int> used(free.size(), 0);  // p(j, a - 1); 0 before the first area
    for (int a = 0; a < areas_; ++a)
      for (std::size_t j = 0; j + 1 < free.size(); ++j) {
        if (used[j] == 0) Clause({-x(a, free[j + 1])});
        else Clause({-x(a, free[j + 1]), used[j]});
        const int p = ++next;
        if (used[j] == 0) Clause({-p, x(a, free[j])});
        else Clause({-p, used[j], x(a, free[j])});
        used[j] = p;
      }
    solver_.connect_terminator(this);
    solver_.connect_learner(this);
  }
  ~MapClauses() override {
    solver_.disconnect_terminator();
    solver_.disconnect_learner();
  }

  // The next colouring, per area, which is then forbidden. Found, None left, or Stopped.
  enum class Answer { Found, None, Stopped };
  Answer Next(std::vector<int>& colours) {
    colours.clear();
    const int answer = solver_.solve();
    Report();
    if (answer != 10) return answer == 20 ? Answer::None : Answer::Stopped;
    for (int a = 0; a < areas_; ++a) {
      int colour = 1;
      for (int c = 1; c <= 4; ++c)
        if (solver_.val(4 * a + c) > 0) colour = c;
      colours.push_back(colour);
    }
    for (int a = 0; a < areas_; ++a) solver_.add(-(4 * a + colours[a]));
    solver_.add(0);
    return Answer::Found;
  }

  bool terminate() override {
    if ((++polls_ & 255) == 0) Report();
    return meter_.Stopped();
  }
  bool learning(int) override {
    ++conflicts_;
    return false;  // only counted, the clause itself is not wanted
  }
  void learn(int) override {}

private:
  void Clause(std::initializer_list<int> literals) {
    for (int literal : literals) solver_.add(literal);
    solver_.add(0);
  }
  void Report() {
    meter_.Add(polls_ - reportedPolls_, conflicts_ - reportedConflicts_);
    reportedPolls_ = polls_;
    reportedConflicts_ = conflicts_;
  }

  int areas_;
  WorkMeter& meter_;
  CaDiCaL::Solver solver_;
  long long polls_ = 0, conflicts_ = 0, reportedPolls_ = 0, reportedConflicts_ = 0;
};

// Up to `limit` distinct colourings with the fixed colours kept and the free ones in
// precedence. False: stopped.
bool FindColourings(const MapInput& in, const std::vector<std::pair<int, int>>& borders,
                    const std::vector<int>& fixed, const std::vector<int>& free, int limit,
                    WorkMeter& meter, std::vector<std::vector<std::string>>& found) {
  found.clear();
  MapClauses clauses(in, borders, fixed, free, meter);
  std::vector<int> colours;
  while (static_cast<int>(found.size()) < limit) {
    const MapClauses::Answer answer = clauses.Next(colours);
    if (answer == MapClauses::Answer::Stopped) return false;
    if (answer == MapClauses::Answer::None) break;
    found.push_back(LinesOf(in, colours));
  }
  return true;
}

// A colouring's lines with colours a and b exchanged.
std::vector<std::string> Swapped(std::vector<std::string> lines, int a, int b) {
  for (std::string& line : lines)
    for (char& ch : line)
      if (ch == '0' + a) ch = static_cast<char>('0' + b);
      else if (ch == '0' + b) ch = static_cast<char>('0' + a);
  return lines;
}

bool UsesColour(const std::vector<std::string>& lines, int colour) {
  for (const std::string& line : lines)
    if (line.find(static_cast<char>('0' + colour)) != std::string::npos) return true;
  return false;
}

}  // namespace

CheckResult CheckMap(const MapInput& input, const CheckControl& control) {
  CheckResult result;
  WorkMeter meter(control);
  const std::vector<std::pair<int, int>> borders = Borders(input);
  std::vector<std::vector<std::string>> found;
  const bool done = [&] {
    // One colouring of each set of swaps: two of them differ by more than swaps.
    const std::vector<int> fixed = FixedColours(input, false);
    const std::vector<int> free = FreeColours(fixed);
    if (!FindColourings(input, borders, fixed, free, 2, meter, found)) return false;
    if (found.empty()) return true;
    result.first = found[0];
    // In area order the free colours come in order, so the first free one is used when any is.
    const bool swaps = free.size() >= 2 && UsesColour(found[0], free[0]);
    if (found.size() > 1 || swaps) {
      result.solutions = 2;
      result.second = swaps ? Swapped(found[0], free[0], free[1]) : found[1];
      if (free.size() >= 2) result.apartFromSwaps = static_cast<int>(found.size());
    } else {
      result.solutions = 1;
    }
    const std::vector<int> withMoves = FixedColours(input, true);
    if (withMoves == fixed) return true;
    result.hadMoves = true;
    if (!FindColourings(input, borders, withMoves, FreeColours(withMoves), 1, meter, found))
      return false;
    result.movesLead = !found.empty();
    if (result.movesLead) result.withMoves = found[0];
    return true;
  }();
  meter.Record(result);
  result.completed = done;
  return result;
}

}  // namespace talvo::check
