// The puzzle check for each kind's window: where the window keeps its puzzle, and how a
// solution's lines go back onto its board. The one place the check touches the windows.

#include "CheckKinds.h"

#include <memory>

#include "CheckAdapters.h"
#include "Ch_GrLog.h"
#include "Ch_buv02.h"
#include "Ch_csnsz.h"
#include "MagicWindow.h"

namespace {

using talvo::check::CheckResult;
using talvo::check::StopFlag;

TMDIChild::CheckJob MakeJob(const TMDIChild& window) {
  // Each job holds its own copy of the input, so the window may go on while it runs.
  if (auto* magic = dynamic_cast<const TBuvosNegyzetCHild*>(&window)) {
    const bool diagonals = dynamic_cast<const TBuvosNegyzet02CHild*>(&window) != nullptr;
    auto in = std::make_shared<talvo::check::MagicInput>(
        talvo::check::MagicInputFrom(magic->Core(), diagonals));
    return [in](const StopFlag* stop) { return talvo::check::CheckMagic(*in, stop); };
  }
  if (auto* map = dynamic_cast<const TCsakNegySzinCHild*>(&window)) {
    auto in = std::make_shared<talvo::check::MapInput>(
        talvo::check::MapInputFrom(*map, map->EditMode));
    return [in](const StopFlag* stop) { return talvo::check::CheckMap(*in, stop); };
  }
  if (auto* picture = dynamic_cast<const TGrafilogCHild*>(&window)) {
    if (picture->Model().BoardRows < 1 || picture->Model().BoardCols < 1) return {};
    auto in = std::make_shared<talvo::check::PictureInput>(
        talvo::check::PictureInputFrom(picture->Model()));
    return [in](const StopFlag* stop) { return talvo::check::CheckPicture(*in, stop); };
  }
  return {};
}

// As the end of Auto leaves the board: the givens kept, every other cell from the lines.
bool FillBoard(TMDIChild& window, const std::vector<std::string>& lines) {
  if (auto* magic = dynamic_cast<TBuvosNegyzetCHild*>(&window)) {
    talvo::magic::MagicCore& core = magic->Core();
    if (static_cast<int>(lines.size()) != core.Size()) return false;
    core.Restart();
    for (int r = 1; r <= core.Size(); ++r)
      for (int c = 1; c <= core.Size(); ++c)
        if (core.Board[r][c] == 0) core.SetCell(r, c, lines[r - 1][c - 1] - '0', false);
    return true;
  }
  if (auto* map = dynamic_cast<TCsakNegySzinCHild*>(&window)) {
    if (static_cast<int>(lines.size()) != map->MapRows) return false;
    map->ResetColours();
    for (int r = 1; r <= map->MapRows; ++r)
      for (int c = 1; c <= map->MapCols; ++c)
        if (map->Cell(c, r).Colour == 0)
          map->Cell(c, r).Colour = static_cast<uint8_t>(lines[r - 1][c - 1] - '0');
    return true;
  }
  if (auto* picture = dynamic_cast<TGrafilogCHild*>(&window)) {
    grlog::GrLogPuzzle& model = picture->Model();
    if (static_cast<int>(lines.size()) != model.BoardRows) return false;
    for (int r = 1; r <= model.BoardRows; ++r)
      for (int c = 1; c <= model.BoardCols; ++c)
        model.Work(r, c) = lines[r - 1][c - 1] == '#' ? grlog::CellBlack : grlog::CellEmpty;
    return true;
  }
  return false;
}

}  // namespace

void InstallCheckKinds() {
  TMDIChild::CheckKindTable.MakeJob = &MakeJob;
  TMDIChild::CheckKindTable.FillBoard = &FillBoard;
}
