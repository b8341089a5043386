#pragma once
// What every fuzz target shares: a check that fails loudly (libFuzzer and the replay both
// stop on the abort), and the step hook that ends a search after a fixed number of steps,
// since a hostile file may well make a search that would run for hours.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "StepHook.h"

#define FUZZ_CHECK(cond)                                                              \
  do {                                                                                \
    if (!(cond)) {                                                                    \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

namespace talvo::fuzz {

constexpr int kSearchSteps = 2000;

class CappedSteps : public StepHook {
public:
  explicit CappedSteps(bool& stop) : stop_(stop) {}
  void Step() override {
    if (++steps_ >= kSearchSteps) stop_ = true;
  }
  int steps() const { return steps_; }

private:
  bool& stop_;
  int steps_ = 0;
};

inline std::string Bytes(const uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace talvo::fuzz
