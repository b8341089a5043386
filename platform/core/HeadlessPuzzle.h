#pragma once
// One puzzle kind as the solve tool sees it: read a file with the kind's reader, run the
// search exactly as Auto does, and tell the result. Each kind provides one.

#include <memory>
#include <string>
#include <vector>

#include "StepHook.h"

namespace talvo {

class HeadlessPuzzle {
public:
  virtual ~HeadlessPuzzle() = default;

  // Reads the puzzle file; false with the reader's detail text ("Hiba: ...") when rejected.
  virtual bool Load(const std::string& path, std::string& detail) = 0;

  // What Auto does before the search: restart from the givens and make the starting
  // position (stop flag handling is the caller's).
  virtual void Prepare() = 0;

  // The redraw's check: gives the Solved that a redraw would set now. A kind whose redraw
  // can end the search sets stopRequested here.
  virtual bool Redraw(bool& stopRequested) = 0;

  // The search from the first position; calls hook.Step() after every counted step.
  virtual void Search(StepHook& hook, bool& stopRequested) = 0;

  // The board as text lines, one character a cell.
  virtual std::vector<std::string> BoardLines() const = 0;
};

}  // namespace talvo
