// The level of a picture: line propagation (one automaton per row and column) alone, or
// search; and the cells line propagation leaves open.

#include <gecode/int.hh>
#include <gecode/minimodel.hh>

#include <memory>

#include "LevelSearch.h"
#include "PictureCheck.h"
#include "PictureRules.h"

namespace talvo::check {

namespace {

using namespace Gecode;

class PictureLevelModel : public Space {
public:
  explicit PictureLevelModel(const PictureInput& in)
      : cols_(in.cols), cells_(*this, in.rows * in.cols, 0, 1) {
    PostPictureLines(*this, cells_, in);
    branch(*this, cells_, BOOL_VAR_AFC_MAX(), BOOL_VAL_MAX());
  }
  PictureLevelModel(PictureLevelModel& other) : Space(other), cols_(other.cols_) {
    cells_.update(*this, other.cells_);
  }
  Space* copy() override { return new PictureLevelModel(*this); }
  bool Fixed() const { return cells_.assigned(); }
  std::vector<uint8_t> Cells() const {
    std::vector<uint8_t> cells;
    for (int k = 0; k < cells_.size(); ++k) cells.push_back(static_cast<uint8_t>(cells_[k].val()));
    return cells;
  }
  std::vector<int> Open() const {
    std::vector<int> open;
    for (int k = 0; k < cells_.size(); ++k)
      if (!cells_[k].assigned()) open.push_back(k);
    return open;
  }

private:
  int cols_;
  BoolVarArray cells_;
};

bool Valid(const PictureInput& in) {
  return in.rows >= 1 && in.cols >= 1 && static_cast<int>(in.rowClues.size()) == in.rows &&
         static_cast<int>(in.colClues.size()) == in.cols;
}

}  // namespace

LevelProbe LevelPicture(const PictureInput& input, const StopFlag* stop) {
  if (!Valid(input)) {
    LevelProbe none;
    none.completed = true;
    return none;
  }
  return ProbeLevel<PictureLevelModel>([&](bool) { return new PictureLevelModel(input); }, false,
                                       stop);
}

std::vector<int> PictureOpenCells(const PictureInput& input, bool& failed) {
  failed = !Valid(input);
  if (failed) return {};
  PictureLevelModel model(input);
  if (model.status() == SS_FAILED) {
    failed = true;
    return {};
  }
  return model.Open();
}

bool PictureSolutions(const PictureInput& input, const StopFlag* stop,
                      std::vector<std::vector<uint8_t>>& found) {
  found.clear();
  if (!Valid(input)) return true;
  auto root = std::make_unique<PictureLevelModel>(input);
  if (root->status() == SS_FAILED) return true;
  LevelStop flag(stop);
  DFS<PictureLevelModel> engine(root.get(), flag.Options());
  while (found.size() < 2) {
    std::unique_ptr<PictureLevelModel> s(engine.next());
    if (!s) break;
    found.push_back(s->Cells());
  }
  return !engine.stopped();
}

}  // namespace talvo::check
