// *.cns through the map's reader, its writer, the editor's wall and area rebuild that every
// save runs, and the colouring search.
#include "FuzzCore.h"
#include "NegySzinMap.h"

using talvo::fourcolour::TNegySzinMap;

namespace {

bool SameLabels(const TNegySzinMap& a, const TNegySzinMap& b) {
  if (a.MapCols() != b.MapCols() || a.MapRows() != b.MapRows()) return false;
  for (int r = 1; r <= a.MapRows(); ++r)
    for (int c = 1; c <= a.MapCols(); ++c)
      if (!(a.Cell(c, r).Area == b.Cell(c, r).Area)) return false;
  return true;
}

void CheckRoundTrip(TNegySzinMap& map) {
  auto again = talvo::fuzz::RoundTrip(map);
  if (again) FUZZ_CHECK(SameLabels(*again, map));
  else FUZZ_CHECK(map.HasUnwritableLabel());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto map = talvo::fuzz::ReadInput<TNegySzinMap>(data, size);
  if (!map) return 0;
  CheckRoundTrip(*map);

  // What an edit and a save make of it.
  auto edited = std::make_unique<TNegySzinMap>(*map);
  edited->Restart();
  edited->DeriveWalls();
  edited->RebuildAreas();
  CheckRoundTrip(*edited);

  talvo::fuzz::CappedSearch(*map);
  return 0;
}
