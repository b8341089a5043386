#include "BenchFiles.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace {
std::string Folder() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/talvo-bench-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir;
}

std::string Write(const std::string& name, const std::string& bytes) {
  std::string path = Folder() + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}
}  // namespace

std::string BenchFile(const std::string& name) { return Folder() + "/" + name; }

std::string LargestMagic1() {
  return Write("largest.bv1",
               "1........\r\n...2.....\r\n......3..\r\n.4.......\r\n....5....\r\n"
               ".......6.\r\n..7......\r\n.....8...\r\n........9\r\n");
}

std::string LargestMagic2() {
  std::string s = "9\r\n";
  for (int r = 0; r < 9; ++r) s += std::string(9, '.') + "\r\n";
  return Write("largest.bv2", s);
}

std::string LargestMap() {
  // 32 x 32 cells in 4 x 4 blocks of numbered areas.
  std::string s = "32\r\n32\r\n";
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      s += std::to_string((r / 4) * 8 + c / 4 + 1);
      s += c + 1 < 32 ? " " : "";
    }
    s += "\r\n";
  }
  return Write("largest.cns", s);
}

std::string LargestPicture() {
  // A 100 x 100 checker of 2 x 2 blocks: every row and column alternates runs of 2.
  auto black = [](int r, int c) { return ((r / 2) + (c / 2)) % 2 == 0; };
  auto clue = [&](bool byRow, int i) {
    std::vector<int> runs;
    int len = 0;
    for (int j = 0; j < 100; ++j) {
      bool b = byRow ? black(i, j) : black(j, i);
      if (b) ++len;
      if ((!b || j == 99) && len > 0) {
        runs.push_back(len);
        len = 0;
      }
    }
    std::string line;
    for (int v : runs) line += std::to_string(v) + " ";
    return runs.empty() ? std::string("0") : line;
  };
  std::string s = "Sakktábla\r\n100\r\n";
  for (int r = 0; r < 100; ++r) s += clue(true, r) + "\r\n";
  s += "100\r\n";
  for (int c = 0; c < 100; ++c) s += clue(false, c) + "\r\n";
  return Write("largest.grl", s);
}
