// One redraw of each kind at its largest size: what a search's redraw records (the
// figures, the check and a copy of the board) and what painting that picture costs. One
// cell flips between every two redraws, as a search changes its board between redraw
// steps, so no redraw can pass for one of an unchanged board.

#include <QImage>
#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "Ch_Buv01.h"
#include "Ch_GrLog.h"
#include "Ch_buv02.h"
#include "Ch_csnsz.h"
#include "NegySzinMapTestPeer.h"

namespace {

template <class W>
W* Open(const std::string& file, int width, int height) {
  auto* w = new W();
  w->SetCaption(QString::fromStdString(file));
  w->resize(width, height);
  w->show();
  w->LoadPuzzle();
  return w;
}

// Row 1, column 2 is empty on both magic squares; it takes a 2 and loses it again.
void FlipMagicCell(talvo::magic::MagicCore& core, bool on) {
  if (on)
    core.SetCell(1, 2, 2, false);
  else
    core.ClearCell(1, 2);
}

void BM_RedrawMagic1(benchmark::State& state) {
  auto* w = Open<TBuvosNegyzet01CHild>(LargestMagic1(), 439, 347);
  bool on = false;
  for (auto _ : state) {
    FlipMagicCell(w->Core(), on = !on);
    w->DrawBoard();
    if (state.range(0)) benchmark::DoNotOptimize(w->RenderBoard());
  }
  delete w;
}
BENCHMARK(BM_RedrawMagic1)->ArgName("paint")->Arg(0)->Arg(1);

void BM_RedrawMagic2(benchmark::State& state) {
  auto* w = Open<TBuvosNegyzet02CHild>(LargestMagic2(), 439, 347);
  bool on = false;
  for (auto _ : state) {
    FlipMagicCell(w->Core(), on = !on);
    w->DrawBoard();
    if (state.range(0)) benchmark::DoNotOptimize(w->RenderBoard());
  }
  delete w;
}
BENCHMARK(BM_RedrawMagic2)->ArgName("paint")->Arg(0)->Arg(1);

void BM_RedrawMap32(benchmark::State& state) {
  auto* w = Open<TCsakNegySzinCHild>(LargestMap(), 439, 347);
  auto& map = static_cast<talvo::fourcolour::TNegySzinMap&>(w->Core());
  uint8_t colour = 0;
  for (auto _ : state) {
    talvo::fourcolour::TNegySzinMapTestPeer::Cell(map, 1, 1).Colour = colour = colour ? 0 : 1;
    w->LayoutAndDraw();
    if (state.range(0)) benchmark::DoNotOptimize(w->RenderPicture());
  }
  delete w;
}
BENCHMARK(BM_RedrawMap32)->ArgName("paint")->Arg(0)->Arg(1);

// Every zoom step of a 100 x 100 board; argument 0 is the cell step's index.
void BM_RedrawPicture100(benchmark::State& state) {
  static const int kSteps[] = {5, 6, 7, 8, 9, 11, 14, 18, 23};
  auto* w = Open<TGrafilogCHild>(LargestPicture(), 800, 600);
  int width = 0, font = 0;
  TGrafilogCHild::CellStepFigures(kSteps[state.range(0)], width, font);
  w->ApplyCellStep(width, font);
  auto& model = static_cast<talvo::picture::GrLogPuzzle&>(w->Core());
  for (auto _ : state) {
    model.SetWork(1, 1, model.Work(1, 1) == talvo::picture::CellBlack ? 0 : talvo::picture::CellBlack);
    w->RefreshBoard();
    if (state.range(1)) benchmark::DoNotOptimize(w->RenderPicture());
  }
  state.SetLabel("CellStep " + std::to_string(kSteps[state.range(0)]));
  delete w;
}
BENCHMARK(BM_RedrawPicture100)->ArgNames({"zoom", "paint"})->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}});

}  // namespace

namespace {

// A magic square 1 picture on the board a maximized window shows on a 1920 x 1200 frame
// (about 1080 pixels square): one cell changed since the last picture, or every empty cell,
// as between two pictures of a long search.
void BM_PaintMagic1Maximized(benchmark::State& state) {
  auto* w = Open<TBuvosNegyzet01CHild>(LargestMagic1(), 1900, 1125);
  talvo::magic::MagicCore& core = w->Core();
  std::vector<std::pair<int, int>> empty;
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c)
      if (core.Cell(r, c) == 0) empty.emplace_back(r, c);
  const std::size_t changed = state.range(0) ? empty.size() : 1;
  bool on = false;
  for (auto _ : state) {
    on = !on;
    for (std::size_t i = 0; i < changed; ++i) {
      const auto [r, c] = empty[i];
      if (on)
        core.SetCell(r, c, int(i % 9) + 1, false);
      else
        core.ClearCell(r, c);
    }
    w->DrawBoard();
    benchmark::DoNotOptimize(w->RenderBoard());
  }
  state.counters["board px"] = w->BoardHeight;
  delete w;
}
BENCHMARK(BM_PaintMagic1Maximized)->ArgName("all")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
