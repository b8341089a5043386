#include <iostream>

#include "SolveKinds.h"

// The window path comes with the frame window.
int RunInWindow(int, char**, const SolveOptions&) {
  std::cerr << "--window: not available yet\n";
  return 2;
}
