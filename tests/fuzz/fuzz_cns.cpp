// *.cns through the map's reader, its writer, the editor's wall and area rebuild that every
// save runs, and the colouring search.
#include <memory>

#include "FuzzSupport.h"
#include "NegySzinMap.h"

namespace {

bool SameLabels(const TNegySzinMap& a, const TNegySzinMap& b) {
  if (a.MapCols != b.MapCols || a.MapRows != b.MapRows) return false;
  for (int r = 1; r <= a.MapRows; ++r)
    for (int c = 1; c <= a.MapCols; ++c)
      if (!(a.Cell(c, r).Area == b.Cell(c, r).Area)) return false;
  return true;
}

// Written and read back: the same labels, and the same bytes when written again.
void RoundTrip(const TNegySzinMap& map) {
  const std::string written = map.WriteMap();
  TNegySzinMap again;
  FUZZ_CHECK(again.ReadMap(written) == MapLoadResult::Ok);
  FUZZ_CHECK(SameLabels(again, map));
  FUZZ_CHECK(again.WriteMap() == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The map is large; the heap keeps the sanitizers' stack small.
  auto map = std::make_unique<TNegySzinMap>();
  if (map->ReadMap(talvo::fuzz::Bytes(data, size)) != MapLoadResult::Ok) return 0;
  RoundTrip(*map);

  // What an edit and a save make of it.
  auto edited = std::make_unique<TNegySzinMap>(*map);
  edited->ResetColours();
  edited->DeriveWalls();
  edited->RebuildAreas();
  if (!edited->HasUnwritableLabel()) RoundTrip(*edited);

  map->ResetColours();
  bool stop = false;
  talvo::fuzz::CappedSteps hook(stop);
  map->Solve(hook, stop, false);
  return 0;
}
