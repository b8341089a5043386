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
  const std::string beside = OwnFolder() + name;
  const std::string installed = std::string(TALVO_LIBEXEC_DIR "/") + name;
  for (const std::string& path : {beside, installed}) {
    if (access(path.c_str(), X_OK) != 0) continue;
    execv(path.c_str(), argv);
    std::cerr << path << ": " << std::strerror(errno) << "\n";
    return 2;
  }
  std::cerr << installed << ": " << std::strerror(ENOENT) << "\n";
  return 2;
}
