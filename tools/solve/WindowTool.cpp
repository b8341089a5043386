// The solve tool's --window run lives in a program of its own (talvo-solve-window, beside
// this one in the build tree, in the library folder once installed), so that the headless
// runs load no toolkit: this one only hands its arguments over.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "OwnFolder.h"
#include "SolveKinds.h"

int RunWindowTool(char** argv) {
  const char* const name = "talvo-solve-window";
  const std::string path = PrivateFile(name, TALVO_LIBEXEC_FROM_TOOL, TALVO_LIBEXEC_DIR, X_OK);
  if (path.empty()) {
    std::cerr << TALVO_LIBEXEC_DIR "/" << name << ": " << std::strerror(ENOENT) << "\n";
    return 2;
  }
  execv(path.c_str(), argv);
  std::cerr << path << ": " << std::strerror(errno) << "\n";
  return 2;
}
