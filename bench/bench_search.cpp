// The cost of one search step of each kind, headless, and of each reader on its largest
// file.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchFiles.h"
#include "GrLogCore.h"
#include "HeadlessKinds.h"
#include "Magic1Core.h"
#include "Magic2Core.h"
#include "NegySzinMap.h"

namespace {

void RunSearch(benchmark::State& state, std::unique_ptr<talvo::HeadlessPuzzle> puzzle,
               const std::string& file, long long maxSteps) {
  std::string detail;
  if (!puzzle->Load(file, detail)) {
    state.SkipWithError(("cannot read " + file).c_str());
    return;
  }
  long long total = 0;
  for (auto _ : state) {
    struct Hook : talvo::StepHook {
      long long steps = 0, max = 0;
      bool* stop = nullptr;
      void Step() override {
        if (++steps >= max) *stop = true;
      }
    } hook;
    bool stop = false;
    hook.max = maxSteps;
    hook.stop = &stop;
    puzzle->Prepare();
    puzzle->Search(hook, stop);
    total += hook.steps;
  }
  state.SetItemsProcessed(total);
  state.counters["ns/step"] = benchmark::Counter(
      double(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
}

void BM_SearchMagic2Empty8(benchmark::State& state) {
  std::string s = "8\r\n";
  for (int r = 0; r < 8; ++r) s += "........\r\n";
  std::string path = BenchFile("empty8.bv2");
  FILE* f = fopen(path.c_str(), "wb");
  fwrite(s.data(), 1, s.size(), f);
  fclose(f);
  RunSearch(state, talvo::MakeHeadless<talvo::magic::Magic2Core>(), path, 5'000'000);
}
BENCHMARK(BM_SearchMagic2Empty8)->Unit(benchmark::kMillisecond);

void BM_SearchMagic1(benchmark::State& state) {
  RunSearch(state, talvo::MakeHeadless<talvo::magic::Magic1Core>(), LargestMagic1(), 5'000'000);
}
BENCHMARK(BM_SearchMagic1)->Unit(benchmark::kMillisecond);

// The dense 32 x 32 map of 280 areas that make_cases.py writes into the folder run.sh
// names here: a long search, so its set-up does not count.
void BM_SearchFourColour(benchmark::State& state) {
  const char* cases = std::getenv("TALVO_BENCH_CASES");
  if (!cases) {
    state.SkipWithError("TALVO_BENCH_CASES names no folder of make_cases.py's files");
    return;
  }
  RunSearch(state, talvo::MakeHeadless<talvo::fourcolour::TNegySzinMap>(),
            std::string(cases) + "/dense280.cns", 5'000'000);
}
BENCHMARK(BM_SearchFourColour)->Unit(benchmark::kMillisecond);

void BM_SearchPicture(benchmark::State& state) {
  RunSearch(state, talvo::MakeHeadless<talvo::picture::GrLogPuzzle>(), TALVO_EXAMPLES "/kor25.grl", 2'000'000);
}
BENCHMARK(BM_SearchPicture)->Unit(benchmark::kMillisecond);

void RunReader(benchmark::State& state, std::unique_ptr<talvo::HeadlessPuzzle> (*make)(),
               const std::string& file) {
  for (auto _ : state) {
    auto puzzle = make();
    std::string detail;
    benchmark::DoNotOptimize(puzzle->Load(file, detail));
  }
}

void BM_ReadMagic1(benchmark::State& state) { RunReader(state, talvo::MakeHeadless<talvo::magic::Magic1Core>, LargestMagic1()); }
BENCHMARK(BM_ReadMagic1);
void BM_ReadMagic2(benchmark::State& state) { RunReader(state, talvo::MakeHeadless<talvo::magic::Magic2Core>, LargestMagic2()); }
BENCHMARK(BM_ReadMagic2);
void BM_ReadMap32(benchmark::State& state) { RunReader(state, talvo::MakeHeadless<talvo::fourcolour::TNegySzinMap>, LargestMap()); }
BENCHMARK(BM_ReadMap32);
void BM_ReadPicture100(benchmark::State& state) {
  RunReader(state, talvo::MakeHeadless<talvo::picture::GrLogPuzzle>, LargestPicture());
}
BENCHMARK(BM_ReadPicture100);

}  // namespace
