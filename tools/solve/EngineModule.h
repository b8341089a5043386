#pragma once
// The engine's functions (CheckLevel.h, the magic squares' check) as the module
// talvo-engine.so hands them to talvo-solve: the tool loads the module, and with it Gecode,
// only when a check calls one of them (EngineLoader.cpp), so that a picture's or a map's
// check starts without either. Module and tool come from one build.

#include <cstddef>

#include "CheckLevel.h"

namespace talvo::check {

struct EngineEntries {
  std::size_t size;  // sizeof(EngineEntries) in the module's build
  CheckResult (*checkMagic)(const MagicInput&, const CheckControl&);
  CheckResult (*checkMagicBy)(const MagicInput&, const CheckControl&, MagicSearch);
  LevelProbe (*levelMagic)(const MagicInput&, const StopFlag*);
  LevelProbe (*levelMap)(const MapInput&, const StopFlag*);
  LevelProbe (*levelPicture)(const PictureInput&, const StopFlag*);
  bool (*mapColourings)(const MapInput&, const StopFlag*, std::vector<std::vector<int>>&);
  bool (*mapColouringAvoids)(const MapInput&, int, int, const StopFlag*, bool&);
  bool (*pictureSolutions)(const PictureInput&, const StopFlag*,
                           std::vector<std::vector<uint8_t>>&);
  std::vector<int> (*pictureOpenCells)(const PictureInput&, bool&);
};

}  // namespace talvo::check

// The module's one exported symbol.
#define TALVO_ENGINE_ENTRIES "talvo_engine_entries"
extern "C" const talvo::check::EngineEntries* talvo_engine_entries();
