// The picture-logic kind as the solve tool runs it: the window's reader, start and search.

#include <memory>

#include "GrLogCore.h"
#include "HeadlessKinds.h"
#include "TextReader.h"

namespace {

class PictureHeadless : public talvo::HeadlessPuzzle {
public:
  bool Load(const std::string& path, std::string& detail) override {
    talvo::TextReader in;
    if (!in.Open(path)) {
      detail.clear();
      return false;
    }
    switch (puzzle_->Load(in)) {
      case grlog::LoadStatus::Ok: return true;
      case grlog::LoadStatus::DataSize: detail = "Hiba: Hibás adatméret!"; break;
      case grlog::LoadStatus::Structure: detail = "Hiba: Hibás szerkezet!"; break;
      case grlog::LoadStatus::SumMismatch:
        detail = "Hiba: Nem megegyező sor és oszlop adatok!";
        break;
    }
    return false;
  }

  void Prepare() override {
    puzzle_->ClearWorkBoard();
    puzzle_->PrepareSearch();
  }

  bool Redraw(bool& stopRequested) override { return puzzle_->IsSolved(stopRequested); }

  void Search(talvo::StepHook& hook, bool& stopRequested) override {
    puzzle_->SolveFrom(1, hook, stopRequested);
  }

  std::vector<std::string> BoardLines() const override { return puzzle_->BoardLines(); }

private:
  std::unique_ptr<grlog::GrLogPuzzle> puzzle_ = std::make_unique<grlog::GrLogPuzzle>();
};

}  // namespace

std::unique_ptr<talvo::HeadlessPuzzle> MakePictureHeadless() {
  return std::make_unique<PictureHeadless>();
}
