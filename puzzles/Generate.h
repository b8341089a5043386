#pragma once
// What every kind's generator shares, without Qt: the options a new puzzle is made from,
// what it answers, and the one random number generator whose sequence is the same on every
// machine (the standard library's distributions are not), so a seed always gives the same
// file bytes.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CheckResult.h"

namespace talvo::generate {

// The levels are the step solver's grades, the highest tier of technique a puzzle needs:
// 1 "Könnyű", 2 "Közepes", 3 "Nehéz", 4 "Nagyon nehéz", 5 "Ördögi"; each kind has as many
// as its step solver has tiers (Generator::levels).
constexpr int kEasy = 1;
constexpr int kMedium = 2;
constexpr int kHard = 3;
// The level's name as the window and the tool show it (UTF-8).
const char* LevelName(int level);

enum class Symmetry { None, Rotate, Mirror };

struct Options {
  uint64_t seed = 0;
  int level = kMedium;
  Symmetry symmetry = Symmetry::None;
  int size = 9;              // magic squares: N
  int rows = 10, cols = 10;  // maps and pictures
  int areas = 20;            // maps: K
  int density = 55;          // pictures: black cells in per cent
  // Pictures from an image: rows x cols cells row by row, 1 black. Empty: a random picture.
  std::vector<uint8_t> picture;
  // Tries of new seeds for the level before the nearest level found is returned.
  int levelTries = 200;
  // The threads each check of the puzzle may use (CheckControl::threads): only the calling
  // one where many puzzles are made at once.
  int checkThreads = check::CheckControl::kAnyThreads;
};

struct Result {
  bool completed = false;  // false: stopped, or failed (error says why)
  std::string error;       // UTF-8; empty when none
  std::string bytes;       // the file, exactly as the kind's writer writes it
  int level = 0;           // the level measured
  bool levelMet = false;   // false: the bound was reached; level is the nearest found
  int givens = 0;          // magic squares: givens; maps: given areas; pictures: black cells
  int64_t nodes = 0;       // the engine's search on the result: nodes and failures
  int64_t failures = 0;
  int tries = 0;           // seeds tried for the level
  int changed = 0;         // pictures: cells changed from the picture for uniqueness
  std::string note;        // UTF-8: what the caller should tell the user, empty for nothing
};

// What a kind's generator asks for, so the window's dialog and the tool offer just that.
struct Shape {
  int minSize = 0, maxSize = 0;  // N of a square board; both 0: rows and columns instead
  int maxSide = 0;               // rows and columns 1..maxSide
  bool areas = false;            // a count of areas
  bool picture = false;          // a density or an image
  bool symmetry = false;
};

// How far the work has come, 0..1000; called on the generator's thread.
using Progress = std::function<void(int permille)>;

using GenerateFunction = Result (*)(const Options& options, const check::StopFlag* stop,
                                   const Progress& progress);
// Why the options can never give a puzzle of the level asked for (UTF-8), proved from the
// options alone; empty when they might.
using RefusalFunction = std::string (*)(const Options& options);

struct Generator {
  const char* title;  // UTF-8, as the dialog lists the kinds
  Shape shape;
  GenerateFunction make;
  int levels = 3;  // the levels 1..levels it makes: its step solver's tiers
  RefusalFunction refusal = nullptr;  // none: every request may succeed
};

// splitmix64: tiny, fast, and defined bit for bit.
class Rng {
public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0..n-1 (n >= 1), without the bias of a plain modulo.
  uint32_t Below(uint32_t n) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t v;
    do v = Next();
    while (v >= limit);
    return static_cast<uint32_t>(v % n);
  }
  template <class T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Below(static_cast<uint32_t>(i))]);
  }

private:
  uint64_t state_;
};

// The stream of try `tryIndex` of the puzzle of `seed`: tries never share a stream, and
// puzzle i of a run (seed S + i) is the puzzle made alone from seed S + i.
uint64_t TrySeed(uint64_t seed, int tryIndex);

bool Stopped(const check::StopFlag* stop);

// The end of a made puzzle: the level measured (and whether it is the one asked for) and
// the engine's nodes and failures it rests on; the work is done.
void Finish(Result& result, int level, bool levelMet, int64_t nodes, int64_t failures,
            const Progress& progress);

// The last proof of a made puzzle, on its file as read back (`loaded`): true when `check`
// finds one solution. Otherwise the bytes go; a check ended by the stop flag leaves the
// result stopped (no error), any other answer refuses it with `refusal`.
bool Proven(Result& result, bool loaded, const std::function<check::CheckResult()>& check,
            const char* refusal);

// Which of two measured levels is nearer the wanted one (ties: the easier).
bool Nearer(int candidate, int best, int wanted);

}  // namespace talvo::generate
