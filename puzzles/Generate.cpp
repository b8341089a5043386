#include "Generate.h"

#include "Steps.h"

#include <cstdlib>

namespace talvo::generate {

const char* LevelName(int level) { return steps::TierName(level); }

uint64_t TrySeed(uint64_t seed, int tryIndex) {
  Rng mix(seed ^ (0xD1B54A32D192ED03ull * static_cast<uint64_t>(tryIndex + 1)));
  return mix.Next();
}

bool Stopped(const check::StopFlag* stop) {
  return stop != nullptr && stop->load(std::memory_order_relaxed);
}

bool Proven(Result& result, bool loaded, const std::function<check::CheckResult()>& check,
            const char* refusal) {
  if (loaded) {
    const check::CheckResult proof = check();
    if (proof.completed && proof.solutions == 1) return true;
    if (!proof.completed) {
      result.bytes.clear();
      return false;
    }
  }
  result.error = refusal;
  result.bytes.clear();
  return false;
}

void Finish(Result& result, int level, bool levelMet, int64_t nodes, int64_t failures,
            const Progress& progress) {
  result.level = level;
  result.levelMet = levelMet;
  result.nodes = nodes;
  result.failures = failures;
  result.completed = true;
  if (progress) progress(1000);
}

bool Nearer(int candidate, int best, int wanted) {
  if (best == 0) return true;
  const int dc = std::abs(candidate - wanted), db = std::abs(best - wanted);
  return dc < db || (dc == db && candidate < best);
}

}  // namespace talvo::generate
