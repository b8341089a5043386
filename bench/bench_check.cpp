// The puzzle check (the constraint engine) on every sample of examples/ and on a 100 x 100
// picture-logic puzzle with a unique solution. Each must answer well under 0.1 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CheckAdapters.h"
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
  int solutions = -1;
  for (auto _ : state) solutions = CheckExample(path).solutions;
  state.counters["solutions"] = solutions;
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
  benchmark::RegisterBenchmark("check/picture 100x100 unique", BM_CheckLargePicture)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
