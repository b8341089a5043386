#include "MagicGenerate.h"

#include <algorithm>
#include <array>

#include "CheckAdapters.h"
#include "CheckLevel.h"
#include "MagicStepSolver.h"
#include "Magic1Core.h"
#include "Magic2Core.h"
#include "TextReader.h"

namespace talvo::magic {

namespace {

using generate::Rng;

// The step solver's guessing tier: the hardest level, whose givens only the engine can judge.
constexpr int kGuessLevel = 5;

// A random complete board: cells with the fewest candidates first, candidates in a random
// order. The board's groups: rows, columns and regions or both diagonals.
class Filler {
public:
  Filler(int n, bool diagonals, Rng& rng) : n_(n), diagonals_(diagonals), rng_(rng) {}

  bool Fill(uint8_t (&board)[10][10]) {
    for (auto& row : board) std::fill(std::begin(row), std::end(row), uint8_t(0));
    std::fill(std::begin(used_), std::end(used_), 0u);
    board_ = &board;
    budget_ = 200000;
    return Descend(n_ * n_);
  }

private:
  // The groups cell (r, c) belongs to (0-based), -1 for none.
  std::array<int, 4> Groups(int r, int c) const {
    std::array<int, 4> g{r, n_ + c, -1, -1};
    if (diagonals_) {
      if (r == c) g[2] = 2 * n_;
      if (r + c == n_ - 1) g[3] = 2 * n_ + 1;
    } else {
      g[2] = 2 * n_ + (r / 3) * 3 + c / 3;
    }
    return g;
  }
  uint32_t Candidates(int r, int c) const {
    uint32_t taken = 0;
    for (int g : Groups(r, c))
      if (g >= 0) taken |= used_[g];
    return ~taken & (((1u << n_) - 1) << 1);
  }
  void Place(int r, int c, int d, bool on) {
    for (int g : Groups(r, c))
      if (g >= 0) used_[g] ^= 1u << d;
    (*board_)[r + 1][c + 1] = static_cast<uint8_t>(on ? d : 0);
  }
  bool Descend(int left) {
    if (left == 0) return true;
    if (--budget_ < 0) return false;
    int best = -1, bestCount = 99;
    uint32_t bestMask = 0;
    for (int k = 0; k < n_ * n_; ++k) {
      const int r = k / n_, c = k % n_;
      if ((*board_)[r + 1][c + 1] != 0) continue;
      const uint32_t mask = Candidates(r, c);
      const int count = __builtin_popcount(mask);
      if (count < bestCount) {
        best = k, bestCount = count, bestMask = mask;
        if (count <= 1) break;
      }
    }
    if (bestCount == 0) return false;
    std::vector<int> digits;
    for (int d = 1; d <= n_; ++d)
      if (bestMask & (1u << d)) digits.push_back(d);
    rng_.Shuffle(digits);
    const int r = best / n_, c = best % n_;
    for (int d : digits) {
      Place(r, c, d, true);
      if (Descend(left - 1)) return true;
      Place(r, c, d, false);
      if (budget_ < 0) return false;
    }
    return false;
  }

  int n_;
  bool diagonals_;
  Rng& rng_;
  uint32_t used_[32] = {};
  uint8_t (*board_)[10][10] = nullptr;
  int budget_ = 0;
};

// The cells that go together under the symmetry, each orbit once.
std::vector<std::vector<int>> Orbits(int n, generate::Symmetry symmetry) {
  std::vector<std::vector<int>> orbits;
  std::vector<bool> seen(n * n, false);
  for (int k = 0; k < n * n; ++k) {
    if (seen[k]) continue;
    const int r = k / n, c = k % n;
    int other = k;
    if (symmetry == generate::Symmetry::Rotate) other = (n - 1 - r) * n + (n - 1 - c);
    if (symmetry == generate::Symmetry::Mirror) other = r * n + (n - 1 - c);
    std::vector<int> orbit{k};
    if (other != k) orbit.push_back(other);
    for (int cell : orbit) seen[cell] = true;
    orbits.push_back(orbit);
  }
  return orbits;
}

bool Unique(const check::MagicInput& in, const check::StopFlag* stop, bool& stopped) {
  const check::CheckResult r = check::CheckMagic(in, stop);
  stopped = !r.completed;
  return r.completed && r.solutions == 1;
}

// One puzzle from one stream: the minimal givens of a random board.
bool MakeOne(int n, bool diagonals, generate::Symmetry symmetry, int wanted, uint64_t stream,
             const check::StopFlag* stop, const generate::Progress& progress, int progressBase,
             int progressSpan, check::MagicInput& in, std::vector<uint8_t>& solution) {
  Rng rng(stream);
  in = check::MagicInput();
  in.size = n;
  in.diagonals = diagonals;
  Filler filler(n, diagonals, rng);
  while (!filler.Fill(in.givens))
    if (generate::Stopped(stop)) return false;
  solution.clear();
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) solution.push_back(in.givens[r][c]);
  std::vector<std::vector<int>> orbits = Orbits(n, symmetry);
  rng.Shuffle(orbits);
  auto take = [&](const std::vector<int>& orbit, uint8_t (&kept)[2]) {
    for (std::size_t j = 0; j < orbit.size(); ++j) {
      const int k = orbit[j];
      kept[j] = in.givens[k / n + 1][k % n + 1];
      in.givens[k / n + 1][k % n + 1] = 0;
    }
  };
  auto put = [&](const std::vector<int>& orbit, const uint8_t (&kept)[2]) {
    for (std::size_t j = 0; j < orbit.size(); ++j) {
      const int k = orbit[j];
      in.givens[k / n + 1][k % n + 1] = kept[j];
    }
  };
  // Below the guessing tier the givens go while the step solver still solves the board with
  // techniques up to the level (which keeps the solution unique and costs no search); at the
  // guessing tier while the engine still finds one solution. Either way the result is
  // minimal for its test.
  if (wanted < kGuessLevel) {
    steps::MagicStepOptions within;
    within.maxTier = wanted;
    within.quiet = true;
    for (std::size_t i = 0; i < orbits.size(); ++i) {
      uint8_t kept[2] = {};
      take(orbits[i], kept);
      if (!steps::SolveMagic(in, within).solved) put(orbits[i], kept);
      if (generate::Stopped(stop)) return false;
      if (progress)
        progress(progressBase + static_cast<int>(progressSpan * (i + 1) / orbits.size()));
    }
    return true;
  }
  for (std::size_t i = 0; i < orbits.size(); ++i) {
    uint8_t kept[2] = {};
    take(orbits[i], kept);
    bool stopped = false;
    if (!Unique(in, stop, stopped)) {
      if (stopped) return false;
      put(orbits[i], kept);
    }
    if (progress)
      progress(progressBase + static_cast<int>(progressSpan * (i + 1) / orbits.size()));
  }
  return true;
}

generate::Result Generate(MagicCore& core, bool diagonals, const generate::Options& options,
                          const check::StopFlag* stop, const generate::Progress& progress) {
  generate::Result result;
  const int n = core.Size();
  const int tries = std::max(1, options.levelTries);
  check::MagicInput best;
  check::LevelProbe bestProbe;
  int bestLevel = 0;
  for (int t = 0; t < tries; ++t) {
    check::MagicInput in;
    std::vector<uint8_t> solution;
    const int base = 1000 * t / tries, span = 1000 * (t + 1) / tries - base;
    if (!MakeOne(n, diagonals, options.symmetry, options.level, generate::TrySeed(options.seed, t), stop,
                 progress, base, std::max(span, 1), in, solution))
      return result;
    // The level is the step solver's grade; a puzzle of another one is tried again with the
    // next stream.
    steps::MagicStepOptions grading;
    grading.solution = solution;
    grading.quiet = true;
    const int level = std::max(1, steps::SolveMagic(in, grading).grade);
    result.tries = t + 1;
    if (generate::Nearer(level, bestLevel, options.level)) {
      best = in;
      bestLevel = level;
    }
    if (level == options.level) break;
  }
  // The engine's search on the result, for its figures.
  bestProbe = check::LevelMagic(best, stop);
  if (!bestProbe.completed) return result;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c)
      if (const int d = best.givens[r][c]; d != 0) {
        core.SetCell(r, c, d, true);
        ++result.givens;
      }
  core.Write(result.bytes);
  // The proof on the file as it will be read.
  TextReader reader(result.bytes);
  if (!generate::Proven(
          result, core.Read(reader) == ReadOutcome::Loaded,
          [&] { return check::CheckMagic(check::MagicInputFrom(core, diagonals), stop); },
          "A rejtvény nem egyértelmű."))
    return result;
  generate::Finish(result, bestLevel, bestLevel == options.level, bestProbe.nodes,
                   bestProbe.failures, progress);
  return result;
}

}  // namespace

generate::Result GenerateMagic1(const generate::Options& options, const check::StopFlag* stop,
                                const generate::Progress& progress) {
  Magic1Core core;
  core.StartNew();
  return Generate(core, false, options, stop, progress);
}

generate::Result GenerateMagic2(const generate::Options& options, const check::StopFlag* stop,
                                const generate::Progress& progress) {
  generate::Result result;
  if (options.size < kMinSize2 || options.size > kMaxSize) {
    result.error = "A méret 5 és 9 között lehet.";
    return result;
  }
  Magic2Core core;
  core.SetBoardSize(options.size);
  return Generate(core, true, options, stop, progress);
}

const generate::Generator& Magic1Generator() {
  static const generate::Generator g{"Bűvös négyzet 1.", {9, 9, 0, false, false, true},
                                     &GenerateMagic1, kGuessLevel};
  return g;
}

const generate::Generator& Magic2Generator() {
  static const generate::Generator g{"Bűvös négyzet 2.", {kMinSize2, kMaxSize, 0, false, false, true},
                                     &GenerateMagic2, kGuessLevel};
  return g;
}

}  // namespace talvo::magic
