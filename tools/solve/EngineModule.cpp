// The module talvo-engine.so: the engine's functions, linked in from talvo_engine, in a
// table for the tool (EngineModule.h).

#include "EngineModule.h"

extern "C" __attribute__((visibility("default"))) const talvo::check::EngineEntries*
talvo_engine_entries() {
  using namespace talvo::check;
  static const EngineEntries entries = {
      sizeof(EngineEntries),
      static_cast<CheckResult (*)(const MagicInput&, const CheckControl&)>(&CheckMagic),
      static_cast<CheckResult (*)(const MagicInput&, const CheckControl&, MagicSearch)>(&CheckMagic),
      &LevelMagic,
      &LevelMap,
      &LevelPicture,
      &MapColourings,
      &MapColouringAvoids,
      &PictureSolutions,
      &PictureOpenCells,
  };
  return &entries;
}
