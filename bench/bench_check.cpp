// The puzzle check (the constraint engine) on every sample of examples/, on a 100 x 100
// picture-logic puzzle with a unique solution and on generated 32 x 32 maps, each with the
// current engine and, for the magic squares and maps, with the depth-first engine it
// replaced, side by side. Each must answer well under 0.1 s.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "CheckAdapters.h"
#include "CheckDeadline.h"
#include "GrLogCore.h"
#include "LegacyCheck.h"
#include "MagicCore.h"
#include "MapCases.h"
#include "NegySzinMap.h"
#include "PuzzleCore.h"
#include "PuzzleKinds.h"

namespace {

using namespace talvo::check;

// The check of one example file, read by its kind's core.
CheckResult CheckExample(const std::string& path) {
  const talvo::PuzzleKind& kind = *talvo::KindsForName(path).front();
  const std::unique_ptr<talvo::PuzzleCore> core = kind.makeCore();
  talvo::LoadPuzzleFile(*core, path);
  return kind.makeCheck(*core, false)(nullptr);
}

void BM_CheckExample(benchmark::State& state, const std::string& path) {
  CheckResult r;
  for (auto _ : state) r = CheckExample(path);
  state.counters["solutions"] = r.solutions;
  state.counters["nodes"] = static_cast<double>(r.nodes);
}

// The same file through the depth-first engine (magic squares and maps only).
void BM_CheckExampleDepthFirst(benchmark::State& state, const std::string& path) {
  const talvo::PuzzleKind& kind = *talvo::KindsForName(path).front();
  const std::unique_ptr<talvo::PuzzleCore> core = kind.makeCore();
  talvo::LoadPuzzleFile(*core, path);
  CheckResult r;
  if (path.ends_with(".cns")) {
    const MapInput in = MapInputFrom(static_cast<talvo::fourcolour::TNegySzinMap&>(*core), false);
    for (auto _ : state) r = bench::CheckMapDepthFirst(in, {});
  } else {
    const MagicInput in = MagicInputFrom(static_cast<talvo::magic::MagicCore&>(*core),
                                         path.ends_with(".bv2"));
    for (auto _ : state) r = CheckMagic(in, {}, MagicSearch::DepthFirst);
  }
  state.counters["solutions"] = r.solutions;
  state.counters["nodes"] = static_cast<double>(r.nodes);
}

// No answer within this limit counts as the limit.
constexpr double kLimitSeconds = 1.0;

// A 9 x 9 magic square (1 with regions, 2 with diagonals) with `givens` cells given: from
// a completed board (so it has a solution) when `solvable`, else digits drawn at random
// wherever no row, column, region or diagonal already holds them.
MagicInput RandomMagic(bool diagonals, int givens, bool solvable, uint32_t seed) {
  std::mt19937 rng(seed);
  MagicInput in;
  in.size = 9;
  in.diagonals = diagonals;
  std::vector<int> cells(81);
  for (int k = 0; k < 81; ++k) cells[k] = k;
  for (int i = 80; i > 0; --i) std::swap(cells[i], cells[rng() % (i + 1)]);
  if (solvable) {
    // A completed board: a random first row, then the check's own first solution.
    std::vector<int> row{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 8; i > 0; --i) std::swap(row[i], row[rng() % (i + 1)]);
    MagicInput seedRow = in;
    for (int c = 1; c <= 9; ++c) seedRow.givens[1][c] = static_cast<uint8_t>(row[c - 1]);
    // Completed by the old search, so the boards stay the same whatever the current one does.
    const CheckResult full = CheckMagic(seedRow, {}, MagicSearch::DepthFirst);
    if (full.first.empty()) return in;
    for (int i = 0; i < givens; ++i) {
      const int r = cells[i] / 9, c = cells[i] % 9;
      in.givens[r + 1][c + 1] = static_cast<uint8_t>(full.first[r][c] - '0');
    }
    return in;
  }
  auto fits = [&](int r, int c, int d) {
    for (int k = 1; k <= 9; ++k)
      if (in.givens[r][k] == d || in.givens[k][c] == d) return false;
    if (diagonals) {
      for (int k = 1; k <= 9; ++k)
        if ((r == c && in.givens[k][k] == d) || (r + c == 10 && in.givens[k][10 - k] == d)) return false;
    } else {
      const int br = (r - 1) / 3 * 3 + 1, bc = (c - 1) / 3 * 3 + 1;
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          if (in.givens[br + i][bc + j] == d) return false;
    }
    return true;
  };
  for (int i = 0, placed = 0; i < 81 && placed < givens; ++i) {
    const int r = cells[i] / 9 + 1, c = cells[i] % 9 + 1, d = 1 + static_cast<int>(rng() % 9);
    if (fits(r, c, d)) in.givens[r][c] = static_cast<uint8_t>(d), ++placed;
  }
  return in;
}

// Times one engine over a set of inputs, each once with a time limit: the median and
// worst time, how many took over 0.1 s, and how many had no answer within the limit.
template <class Input, class Check>
void TimeEach(benchmark::State& state, const std::vector<Input>& inputs, Check check) {
  std::vector<double> ms;
  int unanswered = 0, slow = 0;
  long long nodes = 0;
  for (auto _ : state) {
    ms.clear();
    unanswered = slow = 0;
    for (const Input& in : inputs) {
      StopFlag stop{false};
      CheckResult r;
      {
        CheckDeadline limit(kLimitSeconds, stop);
        const auto t0 = std::chrono::steady_clock::now();
        r = check(in, &stop);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
      if (!r.completed) ++unanswered;
      if (ms.back() > 100) ++slow;
      nodes = std::max(nodes, r.nodes);
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["over_100ms"] = slow;
  state.counters["unanswered"] = unanswered;
  state.counters["most_nodes"] = static_cast<double>(nodes);
}

constexpr int kSeeds = 8;

void BM_CheckMagics(benchmark::State& state, bool diagonals, int givens, bool solvable, bool current) {
  std::vector<MagicInput> inputs;
  for (int seed = 1; seed <= kSeeds; ++seed)
    inputs.push_back(RandomMagic(diagonals, givens, solvable, static_cast<uint32_t>(100 * givens + seed)));
  TimeEach(state, inputs, [current](const MagicInput& in, const StopFlag* stop) {
    return current ? CheckMagic(in, stop) : CheckMagic(in, stop, MagicSearch::DepthFirst);
  });
}

void BM_CheckScatteredMaps(benchmark::State& state, int labels, bool current) {
  std::vector<MapInput> maps;
  for (int seed = 1; seed <= kSeeds; ++seed)
    maps.push_back(bench::ScatteredMap(600, labels, static_cast<uint32_t>(7000 + seed)));
  TimeEach(state, maps, [current](const MapInput& in, const StopFlag* stop) {
    return current ? CheckMap(in, stop) : bench::CheckMapDepthFirst(in, stop);
  });
}

void BM_CheckMaps(benchmark::State& state, int areas, int givens, bench::Givens kind, bool current) {
  std::vector<MapInput> maps;
  for (int seed = 1; seed <= kSeeds; ++seed)
    maps.push_back(bench::GrownMap(areas, givens, kind, static_cast<uint32_t>(1000 * areas + seed)));
  TimeEach(state, maps, [current](const MapInput& in, const StopFlag* stop) {
    return current ? CheckMap(in, stop) : bench::CheckMapDepthFirst(in, stop);
  });
}

std::vector<int> Groups(const std::vector<bool>& line) {
  std::vector<int> groups;
  int n = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && line[i]) ++n;
    else if (n) groups.push_back(n), n = 0;
  }
  return groups;
}

// One white cell in every row, each in another column: every row clue fills its line, so
// the picture is unique, and the columns (up to two groups each) must agree with it.
PictureInput LargePicture() {
  const int n = 100;
  auto black = [](int r, int c) { return c != (37 * r + 11) % 100; };
  PictureInput in;
  in.rows = in.cols = n;
  for (int r = 0; r < n; ++r) {
    std::vector<bool> line;
    for (int c = 0; c < n; ++c) line.push_back(black(r, c));
    in.rowClues.push_back(Groups(line));
  }
  for (int c = 0; c < n; ++c) {
    std::vector<bool> line;
    for (int r = 0; r < n; ++r) line.push_back(black(r, c));
    in.colClues.push_back(Groups(line));
  }
  return in;
}

void BM_CheckLargePicture(benchmark::State& state) {
  const PictureInput in = LargePicture();
  int solutions = -1;
  for (auto _ : state) solutions = CheckPicture(in).solutions;
  if (solutions != 1) state.SkipWithError("the 100 x 100 picture is not unique");
  state.counters["solutions"] = solutions;
}

const bool registered = [] {
  for (const auto& entry : std::filesystem::directory_iterator(TALVO_EXAMPLES)) {
    const std::string path = entry.path().string();
    benchmark::RegisterBenchmark(("check/" + entry.path().filename().string()).c_str(),
                                 BM_CheckExample, path)
        ->Unit(benchmark::kMillisecond);
  }
  for (const auto& entry : std::filesystem::directory_iterator(TALVO_EXAMPLES)) {
    const std::string path = entry.path().string();
    if (path.ends_with(".grl")) continue;
    benchmark::RegisterBenchmark(("check-depth-first/" + entry.path().filename().string()).c_str(),
                                 BM_CheckExampleDepthFirst, path)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("check/picture 100x100 unique", BM_CheckLargePicture)
      ->Unit(benchmark::kMillisecond);
  struct Group {
    int givens;
    bench::Givens kind;
    const char* name;
  };
  const Group groups[] = {{0, bench::Givens::FromColouring, "no givens"},
                          {16, bench::Givens::FromColouring, "16 givens"},
                          {60, bench::Givens::FromColouring, "60 givens"},
                          {60, bench::Givens::Random, "60 random givens"}};
  for (bool diagonals : {false, true})
    for (int givens : {0, 8, 17, 24})
      for (bool solvable : {true, false}) {
        if (givens == 0 && !solvable) continue;
        for (bool current : {false, true}) {
          const std::string name = std::string(current ? "check" : "check-depth-first") +
                                   (diagonals ? "/magic square 2 9x9, " : "/magic square 1, ") +
                                   std::to_string(givens) +
                                   (solvable ? " givens of a solution" : " random givens");
          benchmark::RegisterBenchmark(name.c_str(), BM_CheckMagics, diagonals, givens, solvable, current)
              ->Unit(benchmark::kMillisecond)
              ->Iterations(1);
        }
      }
  for (int areas = 100; areas <= 600; areas += 100)
    for (const Group& g : groups)
      for (bool current : {false, true}) {
        const std::string name = std::string(current ? "check" : "check-depth-first") +
                                 "/maps 32x32 " + std::to_string(areas) + " areas, " + g.name;
        benchmark::RegisterBenchmark(name.c_str(), BM_CheckMaps, areas, g.givens, g.kind, current)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
      }
  for (int labels : {300, 400, 450})
    for (bool current : {false, true}) {
      const std::string name = std::string(current ? "check" : "check-depth-first") +
                               "/maps 32x32, 600 regions under " + std::to_string(labels) + " labels";
      benchmark::RegisterBenchmark(name.c_str(), BM_CheckScatteredMaps, labels, current)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
  return true;
}();

}  // namespace
