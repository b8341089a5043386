// talvo-solve: runs a puzzle file's search without any window, exactly as Auto does.
//
//   talvo-solve FILE [--max-steps N] [--interval N]
//   talvo-solve FILE --check
//
// Output, one item a line: "steps: <n>", "solved: yes|no", "board:" and the board's lines,
// "seconds: <s>". --max-steps N acts as a STOP pressed at the N-th step; --interval N is
// the StepInterval whose redraws the search sees (100 unless given). A file the reader
// rejects prints the window's message to stderr and exits 2, as does a name that names no
// readable file.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "CheckRun.h"
#include "HeadlessKinds.h"
#include "SolveKinds.h"
#include "TextReader.h"

namespace {

class CountingHook : public talvo::StepHook {
public:
  CountingHook(talvo::HeadlessPuzzle& puzzle, bool& stop, long long interval, long long maxSteps)
      : puzzle_(puzzle), stop_(stop), interval_(interval), maxSteps_(maxSteps) {}

  void Step() override {
    ++steps_;
    if (++counter_ >= interval_) {
      puzzle_.Redraw(stop_);
      counter_ = 0;
    }
    if (maxSteps_ > 0 && steps_ >= maxSteps_) stop_ = true;
  }

  long long steps() const { return steps_; }

private:
  talvo::HeadlessPuzzle& puzzle_;
  bool& stop_;
  long long interval_;
  long long maxSteps_;
  long long steps_ = 0;
  long long counter_ = 1;  // as StepCounter starts in AutoSolve
};

int Usage() {
  std::cerr << "usage: talvo-solve FILE [--max-steps N] [--interval N]\n"
               "       talvo-solve FILE --check\n"
               "       talvo-solve FILE --window [--interval N] [--stop-after-ms M]\n";
  return 2;
}

bool ReadCount(const char* text, long long& out) {
  int64_t v = 0;
  if (!talvo::ParseInteger(text, v) || v < 1) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SolveOptions opt;
  bool check = false;  // count the solutions with the constraint engine (CheckRun.cpp)
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--max-steps" && i + 1 < argc) {
      if (!ReadCount(argv[++i], opt.maxSteps)) return Usage();
    } else if (a == "--interval" && i + 1 < argc) {
      if (!ReadCount(argv[++i], opt.interval)) return Usage();
      opt.intervalGiven = true;
    } else if (a == "--stop-after-ms" && i + 1 < argc) {
      if (!ReadCount(argv[++i], opt.stopAfterMs)) return Usage();
    } else if (a == "--check") {
      check = true;
    } else if (a == "--window") {
      opt.window = true;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (opt.file.empty()) {
      opt.file = a;
    } else {
      return Usage();
    }
  }
  if (opt.file.empty()) return Usage();

  // In a window a name that names no file is a new, empty puzzle; on the command line it
  // is a mistyped name.
  if (!std::ifstream(opt.file, std::ios::binary) || std::filesystem::is_directory(opt.file)) {
    std::cerr << "A file nem nyitható meg: " << opt.file << "\n";
    return 2;
  }

  if (opt.window) return RunInWindow(argc, argv, opt);

  std::unique_ptr<talvo::HeadlessPuzzle> puzzle = MakeHeadlessFor(opt.file);
  if (!puzzle) {
    std::cerr << "Ismeretlen rejtvényfajta: " << opt.file << "\n";
    return 2;
  }
  std::string detail;
  if (!puzzle->Load(opt.file, detail)) {
    std::cerr << "Hibás file!\n";
    if (!detail.empty()) std::cerr << detail << "\n";
    return 2;
  }

  if (check) return RunCheck(opt.file);

  bool stop = false;
  CountingHook hook(*puzzle, stop, opt.interval, opt.maxSteps);
  puzzle->Prepare();
  stop = false;
  puzzle->Redraw(stop);
  auto t0 = std::chrono::steady_clock::now();
  puzzle->Search(hook, stop);
  auto t1 = std::chrono::steady_clock::now();
  bool solved = puzzle->Redraw(stop);

  std::printf("steps: %lld\n", hook.steps());
  std::printf("solved: %s\n", solved ? "yes" : "no");
  std::printf("board:\n");
  for (const std::string& line : puzzle->BoardLines()) std::printf("%s\n", line.c_str());
  std::printf("seconds: %.6f\n", std::chrono::duration<double>(t1 - t0).count());
  return 0;
}
