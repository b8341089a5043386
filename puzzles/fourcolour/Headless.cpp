// The four-colour map as the solve tool runs it: the window's reader, Restart and search.

#include <memory>

#include "HeadlessKinds.h"
#include "NegySzinMap.h"

namespace {

class FourColourHeadless : public talvo::HeadlessPuzzle {
public:
  bool Load(const std::string& path, std::string& detail) override {
    const MapLoadResult result = map_.LoadFile(path);
    if (result == MapLoadResult::Ok) return true;
    // A window shows a missing file as a new blank map; there is nothing to solve in that.
    detail = result == MapLoadResult::NotFound ? "A file nem nyitható meg." : MapLoadDetail(result);
    return false;
  }

  void Prepare() override { map_.ResetColours(); }

  bool Redraw(bool&) override { return map_.AllCellsColoured(); }

  void Search(talvo::StepHook& hook, bool& stopRequested) override {
    map_.Solve(hook, stopRequested, false);
  }

  std::vector<std::string> BoardLines() const override {
    std::vector<std::string> lines;
    for (int r = 1; r <= map_.MapRows; ++r) lines.push_back(map_.BoardLine(r));
    return lines;
  }

private:
  TNegySzinMap map_;
};

}  // namespace

std::unique_ptr<talvo::HeadlessPuzzle> MakeFourColourHeadless() {
  return std::make_unique<FourColourHeadless>();
}
