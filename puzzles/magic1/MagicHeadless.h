#pragma once
// A magic square as the solve tool runs it: the kind's reader, then the search exactly as
// Auto runs it in the window.

#include "HeadlessPuzzle.h"
#include "MagicCore.h"

namespace talvo::magic {

// The reader's detail line for the file error message (UTF-8).
inline const char* LoadErrorText(LoadError error) {
  return error == LoadError::Structure ? "Hiba: Hibás szerkezet!" : "Hiba: Hibás adatméret!";
}

template <class Core>
class MagicHeadless : public HeadlessPuzzle {
public:
  bool Load(const std::string& path, std::string& detail) override {
    LoadError error = LoadError::None;
    switch (core_.LoadPuzzle(path, error)) {
      case LoadResult::Loaded:
        return true;
      case LoadResult::NoFile:
        // The window would start a new puzzle; on the command line it is a mistyped name.
        detail = "Hiba: A file nem nyitható meg!";
        return false;
      case LoadResult::Rejected:
        break;
    }
    detail = LoadErrorText(error);
    return false;
  }

  void Prepare() override { core_.Restart(); }
  bool Redraw(bool&) override { return core_.CheckSolved(); }
  void Search(StepHook& hook, bool& stopRequested) override {
    core_.SolveFrom(1, hook, stopRequested);
  }
  std::vector<std::string> BoardLines() const override { return core_.BoardLines(); }

  Core& core() { return core_; }

private:
  Core core_;
};

}  // namespace talvo::magic
