// The --check path of the solve tool: the file's puzzle counted by the constraint engine
// instead of Auto's search. The file was already accepted by the kind's reader.

#include "CheckRun.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>

#include "CheckAdapters.h"
#include "GrLogCore.h"
#include "Magic1Core.h"
#include "Magic2Core.h"
#include "NegySzinMap.h"
#include "TextReader.h"

namespace {

// Reads the file with the kind's core and checks it; false for no known kind.
bool CheckFile(const std::string& file, talvo::check::CheckResult& result) {
  using namespace talvo::check;
  const std::size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (name.find(".GRL") != std::string::npos) {
    auto puzzle = std::make_unique<grlog::GrLogPuzzle>();
    talvo::TextReader in;
    if (!in.Open(file) || puzzle->Load(in) != grlog::LoadStatus::Ok) return false;
    result = CheckPicture(PictureInputFrom(*puzzle));
    return true;
  }
  if (name.find(".BV1") != std::string::npos || name.find(".BV2") != std::string::npos) {
    const bool second = name.find(".BV1") == std::string::npos;
    std::unique_ptr<talvo::magic::MagicCore> core;
    if (second) core = std::make_unique<talvo::magic::Magic2Core>();
    else core = std::make_unique<talvo::magic::Magic1Core>();
    talvo::magic::LoadError error = talvo::magic::LoadError::None;
    if (core->LoadPuzzle(file, error) != talvo::magic::LoadResult::Loaded) return false;
    result = CheckMagic(MagicInputFrom(*core, second));
    return true;
  }
  if (name.find(".CNS") != std::string::npos) {
    auto map = std::make_unique<TNegySzinMap>();
    if (map->LoadFile(file) != MapLoadResult::Ok) return false;
    result = CheckMap(MapInputFrom(*map, false));
    return true;
  }
  return false;
}

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

}  // namespace

int RunCheck(const std::string& file) {
  talvo::check::CheckResult result;
  const auto t0 = std::chrono::steady_clock::now();
  if (!CheckFile(file, result)) {
    std::fprintf(stderr, "Ismeretlen rejtvényfajta: %s\n", file.c_str());
    return 2;
  }
  const auto t1 = std::chrono::steady_clock::now();
  std::printf("solutions: %d\n", result.solutions);
  std::printf("board:\n");
  PrintLines(result.first);
  if (result.solutions >= 2) {
    std::printf("second:\n");
    PrintLines(result.second);
  }
  std::printf("seconds: %.6f\n", std::chrono::duration<double>(t1 - t0).count());
  return 0;
}
