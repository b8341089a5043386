#pragma once
#include <memory>
#include <string>

#include "HeadlessPuzzle.h"

struct SolveOptions {
  std::string file;
  long long maxSteps = 0;
  long long interval = 100;
  bool intervalGiven = false;
  bool window = false;
  long long stopAfterMs = 0;
};

// The kind for a file name, chosen by its extension as the frame chooses it (the first of
// ".GRL", ".BV1", ".BV2", ".CNS" that the upper-cased name contains); nullptr for none.
std::unique_ptr<talvo::HeadlessPuzzle> MakeHeadlessFor(const std::string& file);

// The same search through a real puzzle window and the frame's Auto command.
int RunInWindow(int argc, char** argv, const SolveOptions& options);
