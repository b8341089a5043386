// talvo-solve's side of the engine: the functions of CheckLevel.h and the magic squares'
// check, each handing its call to the module talvo-engine.so, which the first call loads
// (with Gecode). A picture's or a map's check never calls one, so it loads neither.
//
// The module is the first that exists of: beside the tool (the build tree), where the
// install puts it relative to the tool (so an unpacked package finds its own), where the
// install puts it. One that cannot be loaded ends the tool with the loader's reason, as a
// check without its engine has no answer to give.

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "EngineModule.h"
#include "OwnFolder.h"

namespace talvo::check {

namespace {

constexpr const char* kModule = "talvo-engine.so";

[[noreturn]] void Fail(const std::string& why) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", why.c_str());
  std::_Exit(2);
}

const EngineEntries* Load() {
  const std::string path = PrivateFile(kModule, TALVO_ENGINE_FROM_TOOL, TALVO_ENGINE_DIR, F_OK);
  if (path.empty()) Fail(std::string(TALVO_ENGINE_DIR "/") + kModule + ": " + std::strerror(ENOENT));
  // Gecode's own calls bound as they are first made: binding them all at once took longer
  // than the check of an easy square.
  void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!module) Fail(dlerror());
  using Entry = const EngineEntries* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, TALVO_ENGINE_ENTRIES));
  const EngineEntries* entries = entry ? entry() : nullptr;
  if (!entries || entries->size != sizeof(EngineEntries))
    Fail(path + ": not this build's engine module");
  return entries;
}

// Loaded once, by whichever thread calls first.
const EngineEntries& Engine() {
  static const EngineEntries* const entries = Load();
  return *entries;
}

}  // namespace

CheckResult CheckMagic(const MagicInput& input, const CheckControl& control) {
  return Engine().checkMagic(input, control);
}
CheckResult CheckMagic(const MagicInput& input, const CheckControl& control, MagicSearch search) {
  return Engine().checkMagicBy(input, control, search);
}
LevelProbe LevelMagic(const MagicInput& input, const StopFlag* stop) {
  return Engine().levelMagic(input, stop);
}
LevelProbe LevelMap(const MapInput& input, const StopFlag* stop) {
  return Engine().levelMap(input, stop);
}
LevelProbe LevelPicture(const PictureInput& input, const StopFlag* stop) {
  return Engine().levelPicture(input, stop);
}
bool MapColourings(const MapInput& input, const StopFlag* stop,
                   std::vector<std::vector<int>>& found) {
  return Engine().mapColourings(input, stop, found);
}
bool MapColouringAvoids(const MapInput& input, int area, int colour, const StopFlag* stop,
                        bool& found) {
  return Engine().mapColouringAvoids(input, area, colour, stop, found);
}
bool PictureSolutions(const PictureInput& input, const StopFlag* stop,
                      std::vector<std::vector<uint8_t>>& found) {
  return Engine().pictureSolutions(input, stop, found);
}
std::vector<int> PictureOpenCells(const PictureInput& input, bool& failed) {
  return Engine().pictureOpenCells(input, failed);
}

}  // namespace talvo::check
