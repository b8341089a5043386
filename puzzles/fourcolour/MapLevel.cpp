// The level of a map: touching areas different (plain difference), then domain-consistent
// all-different on every group of areas that all touch each other, then search.

#include <gecode/int.hh>

#include <algorithm>
#include <memory>

#include "LevelSearch.h"
#include "MapCheck.h"

namespace talvo::check {

namespace {

using namespace Gecode;

// Each area's neighbours, ascending, once each, no area with itself. Sorted lists rather than
// sets: the generator builds this model hundreds of times for one map.
std::vector<std::vector<int>> Neighbours(const MapInput& in) {
  std::vector<std::vector<int>> next(in.areaCount);
  for (const auto& [a, b] : in.touching)
    if (a != b) {
      next[a].push_back(b);
      next[b].push_back(a);
    }
  for (auto& list : next) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return next;
}

bool Touch(const std::vector<std::vector<int>>& next, int a, int b) {
  return std::binary_search(next[a].begin(), next[a].end(), b);
}

class MapLevelModel : public Space {
public:
  MapLevelModel(const MapInput& in, bool strong) : colours_(*this, in.areaCount, 1, 4) {
    const std::vector<std::vector<int>> next = Neighbours(in);
    for (int a = 0; a < in.areaCount; ++a)
      for (int b : next[a])
        if (a < b) rel(*this, colours_[a], IRT_NQ, colours_[b]);
    if (strong) {
      // Triangles a < b < c, and the fourth area that touches all three.
      for (int a = 0; a < in.areaCount; ++a)
        for (int b : next[a]) {
          if (b <= a) continue;
          for (int c : next[b]) {
            if (c <= b || !Touch(next, a, c)) continue;
            distinct(*this, IntVarArgs({colours_[a], colours_[b], colours_[c]}), IPL_DOM);
            for (int d : next[c])
              if (d > c && Touch(next, a, d) && Touch(next, b, d))
                distinct(*this, IntVarArgs({colours_[a], colours_[b], colours_[c], colours_[d]}),
                         IPL_DOM);
          }
        }
    }
    for (int a = 0; a < in.areaCount; ++a)
      if (const int c = in.given[a]; c != 0) rel(*this, colours_[a], IRT_EQ, c);
    branch(*this, colours_, tiebreak(INT_VAR_SIZE_MIN(), INT_VAR_DEGREE_MAX()), INT_VAL_MIN());
  }
  MapLevelModel(MapLevelModel& other) : Space(other) { colours_.update(*this, other.colours_); }
  void Avoid(int area, int colour) { rel(*this, colours_[area], IRT_NQ, colour); }
  Space* copy() override { return new MapLevelModel(*this); }
  bool Fixed() const { return colours_.assigned(); }
  std::vector<int> Colours() const {
    std::vector<int> out;
    for (int a = 0; a < colours_.size(); ++a) out.push_back(colours_[a].val());
    return out;
  }

private:
  IntVarArray colours_;
};

}  // namespace

LevelProbe LevelMap(const MapInput& input, const StopFlag* stop) {
  return ProbeLevel<MapLevelModel>([&](bool strong) { return new MapLevelModel(input, strong); },
                                   true, stop);
}

bool MapColourings(const MapInput& input, const StopFlag* stop,
                   std::vector<std::vector<int>>& found) {
  found.clear();
  auto root = std::make_unique<MapLevelModel>(input, true);
  if (root->status() == SS_FAILED) return true;
  LevelStop flag(stop);
  DFS<MapLevelModel> engine(root.get(), flag.Options());
  while (found.size() < 2) {
    std::unique_ptr<MapLevelModel> s(engine.next());
    if (!s) break;
    found.push_back(s->Colours());
  }
  return !engine.stopped();
}

bool MapColouringAvoids(const MapInput& input, int area, int colour, const StopFlag* stop,
                        bool& found) {
  found = false;
  auto root = std::make_unique<MapLevelModel>(input, true);
  root->Avoid(area, colour);
  if (root->status() == SS_FAILED) return true;
  LevelStop flag(stop);
  DFS<MapLevelModel> engine(root.get(), flag.Options());
  std::unique_ptr<MapLevelModel> s(engine.next());
  found = s != nullptr;
  return found || !engine.stopped();
}

}  // namespace talvo::check
