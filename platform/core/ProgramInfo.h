#pragma once
// --help and --version, the same for every program of the package: answered from the
// command line alone, before anything needs a display or a file.

#include <cstdio>
#include <cstring>

namespace talvo {

inline constexpr const char* kProgramVersion = TALVO_VERSION;

// When the only argument is --help (the usage on stdout) or --version ("<program>
// <version>"), prints the answer and gives true; the program then exits with 0.
inline bool AnswerInfoOption(int argc, char** argv, const char* program, const char* usage) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage, stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", program, kProgramVersion);
    return true;
  }
  return false;
}

}  // namespace talvo
