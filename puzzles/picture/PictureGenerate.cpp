#include "PictureGenerate.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "CheckAdapters.h"
#include "CheckLevel.h"
#include "PictureStepSolver.h"
#include "GrLogCore.h"
#include "LineSolver.h"
#include "TextReader.h"

namespace talvo::picture {

namespace {

using generate::Rng;

// The groups of one line read through `at(i)`, i = 0..length-1.
template <class At>
std::vector<int> Runs(int length, At at) {
  std::vector<int> runs;
  int open = 0;
  for (int i = 0; i < length; ++i) {
    if (at(i)) {
      ++open;
    } else if (open > 0) {
      runs.push_back(open);
      open = 0;
    }
  }
  if (open > 0) runs.push_back(open);
  return runs;
}

// A line with more groups than a clue holds gets its shortest gaps filled until it fits.
// True when a cell changed.
template <class At, class Set>
bool FitLine(int length, At at, Set set) {
  bool changed = false;
  for (;;) {
    std::vector<std::pair<int, int>> gaps;  // (start, length) of white between two groups
    int groups = 0, i = 0;
    while (i < length) {
      if (!at(i)) {
        const int start = i;
        while (i < length && !at(i)) ++i;
        if (start > 0 && i < length) gaps.emplace_back(start, i - start);
        continue;
      }
      ++groups;
      while (i < length && at(i)) ++i;
    }
    if (groups <= kMaxSlots) return changed;
    const auto shortest = std::min_element(gaps.begin(), gaps.end(), [](auto a, auto b) {
      return a.second < b.second;
    });
    for (int j = 0; j < shortest->second; ++j) set(shortest->first + j);
    changed = true;
  }
}

void FitClues(std::vector<uint8_t>& cells, int rows, int cols) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int r = 0; r < rows; ++r)
      changed |= FitLine(
          cols, [&](int i) { return cells[r * cols + i] != 0; },
          [&](int i) { cells[r * cols + i] = 1; });
    for (int c = 0; c < cols; ++c)
      changed |= FitLine(
          rows, [&](int i) { return cells[i * cols + c] != 0; },
          [&](int i) { cells[i * cols + c] = 1; });
  }
}

check::PictureInput InputFor(const std::vector<uint8_t>& cells, int rows, int cols) {
  check::PictureInput in;
  in.rows = rows;
  in.cols = cols;
  in.rowClues = RowRuns(cells, rows, cols);
  in.colClues = ColumnRuns(cells, rows, cols);
  return in;
}

// The cells where a second picture of the clues differs from `cells`; empty when the
// picture is the only one. `stopped` when the flag ended the search.
std::vector<int> SecondPictureDiffers(const std::vector<uint8_t>& cells, int rows, int cols,
                                      const check::StopFlag* stop, bool& stopped) {
  std::vector<std::vector<uint8_t>> found;
  stopped = !check::PictureSolutions(InputFor(cells, rows, cols), stop, found);
  std::vector<int> differ;
  if (stopped || found.size() < 2) return differ;
  const std::vector<uint8_t>& other = found[0] == cells ? found[1] : found[0];
  for (int k = 0; k < rows * cols; ++k)
    if (other[k] != cells[k]) differ.push_back(k);
  return differ;
}

// Changes cells of `cells` until the clues have no other picture: with `lineByLine`, until
// line propagation alone fixes every cell. Cells that propagation leaves open are changed
// a few at a time; without `lineByLine`, once few are open, the engine's search decides and
// a cell where its second picture differs is changed. False when stopped or past the bound.
bool Repair(std::vector<uint8_t>& cells, int rows, int cols, int goal, bool lineByLine,
            Rng& rng, const check::StopFlag* stop) {
  const int bound = 200 + rows * cols / 4;
  const std::size_t searchBelow = std::max(16, rows * cols / 20);
  for (int round = 0; round < bound; ++round) {
    if (generate::Stopped(stop)) return false;
    FitClues(cells, rows, cols);
    LineBoard lines(rows, cols, RowRuns(cells, rows, cols), ColumnRuns(cells, rows, cols));
    if (!lines.Run()) return false;  // never: the picture itself fits its clues
    std::vector<int> open = lines.Open();
    if (open.empty()) return true;
    if (!lineByLine && open.size() <= searchBelow) {
      bool stopped = false;
      open = SecondPictureDiffers(cells, rows, cols, stop, stopped);
      if (stopped) return false;
      if (open.empty()) return true;
    }
    // One open cell of every few: a change settles its row and column and often more.
    // Open cells are mostly white in a sparse picture and black in a dense one, so a change
    // at random drifts towards half black; the cells whose change brings the black count
    // towards `goal` go first, which keeps near the density asked wherever they suffice.
    int black = 0;
    for (uint8_t v : cells) black += v;
    const std::size_t flips = 1 + open.size() / 24;
    // Within a few per cent of it any change will do: holding the count exact costs many
    // more rounds and makes a puzzle that needs search rarer.
    const int slack = rows * cols / 25;
    std::vector<int> byColour[2];
    for (int k : open) byColour[cells[k]].push_back(k);
    for (std::size_t i = 0; i < flips; ++i) {
      const std::size_t left = byColour[0].size() + byColour[1].size();
      // The colour to take a cell of: the one the count needs, else any (as drawn).
      int colour = black > goal ? 1 : 0;
      std::size_t pick;
      if (goal < 0 || std::abs(black - goal) <= slack || byColour[colour].empty()) {
        pick = rng.Below(static_cast<uint32_t>(left));
        colour = pick < byColour[0].size() ? 0 : 1;
        if (colour == 1) pick -= byColour[0].size();
      } else {
        pick = rng.Below(static_cast<uint32_t>(byColour[colour].size()));
      }
      std::vector<int>& from = byColour[colour];
      const int k = from[pick];
      from[pick] = from.back();
      from.pop_back();
      black += cells[k] ? -1 : 1;
      cells[k] ^= 1;
    }
  }
  return false;
}

// A random picture of `density` per cent black cells, in patches as drawings have them:
// noise blurred (twice, or once for a small puzzle that is to need search) over a square
// around each cell that grows with the board, and the
// darkest cells black. White noise would make every line's clue a row of ones and twos that
// no line solving settles, so its repair would change most of it.
std::vector<uint8_t> RandomPicture(int rows, int cols, int density, int passes, Rng& rng) {
  const int cells = rows * cols;
  const int radius = std::max(1, (rows + cols) / 50);
  std::vector<uint64_t> value(cells);
  for (uint64_t& v : value) v = rng.Below(1024);
  for (int pass = 0; pass < passes; ++pass) {
    // Sums over the square through a table of sums from the top left corner.
    std::vector<uint64_t> sums((rows + 1) * (cols + 1), 0);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        sums[(r + 1) * (cols + 1) + c + 1] = value[r * cols + c] + sums[r * (cols + 1) + c + 1] +
                                             sums[(r + 1) * (cols + 1) + c] - sums[r * (cols + 1) + c];
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const int r0 = std::max(0, r - radius), r1 = std::min(rows, r + radius + 1);
        const int c0 = std::max(0, c - radius), c1 = std::min(cols, c + radius + 1);
        const uint64_t sum = sums[r1 * (cols + 1) + c1] - sums[r0 * (cols + 1) + c1] -
                             sums[r1 * (cols + 1) + c0] + sums[r0 * (cols + 1) + c0];
        value[r * cols + c] = sum * 64 / static_cast<uint64_t>((r1 - r0) * (c1 - c0));
      }
  }
  std::vector<int> order(cells);
  for (int k = 0; k < cells; ++k) order[k] = k;
  // Ties go by cell number, so the order is the same everywhere.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return value[a] != value[b] ? value[a] > value[b] : a < b;
  });
  std::vector<uint8_t> picture(cells, 0);
  const int black = (cells * density + 50) / 100;
  for (int i = 0; i < black; ++i) picture[order[i]] = 1;
  return picture;
}

}  // namespace

std::vector<std::vector<int>> RowRuns(const std::vector<uint8_t>& cells, int rows, int cols) {
  std::vector<std::vector<int>> out;
  for (int r = 0; r < rows; ++r) out.push_back(Runs(cols, [&](int i) { return cells[r * cols + i] != 0; }));
  return out;
}

std::vector<std::vector<int>> ColumnRuns(const std::vector<uint8_t>& cells, int rows, int cols) {
  std::vector<std::vector<int>> out;
  for (int c = 0; c < cols; ++c) out.push_back(Runs(rows, [&](int i) { return cells[i * cols + c] != 0; }));
  return out;
}

generate::Result GeneratePicture(const generate::Options& options, const check::StopFlag* stop,
                                 const generate::Progress& progress) {
  generate::Result result;
  const int rows = options.rows, cols = options.cols;
  if (rows < 1 || rows > kMaxLines || cols < 1 || cols > kMaxLines) {
    result.error = "A sorok és az oszlopok száma 1 és 100 között lehet.";
    return result;
  }
  const bool fromImage = !options.picture.empty();
  if (fromImage && static_cast<int>(options.picture.size()) != rows * cols) {
    result.error = "A kép mérete nem egyezik a tábla méretével.";
    return result;
  }
  if (options.density < 0 || options.density > 100) {
    result.error = "A sűrűség 0 és 100 között lehet.";
    return result;
  }
  // Levels 1 and 2 are what line logic finishes; 3 and 4 need more, so the picture is only
  // made unique.
  const bool lineByLine = options.level <= 2;
  // Finer patches leave small boards open to line solving, as a puzzle that needs search is.
  const int passes = !lineByLine && rows + cols < 80 ? 1 : 2;
  // An image is the same picture on every try; only the changes differ.
  const int tries = std::max(1, fromImage ? std::min(options.levelTries, 5) : options.levelTries);
  std::vector<uint8_t> best, bestTarget;
  check::LevelProbe bestProbe;
  int bestLevel = 0;
  for (int t = 0; t < tries || (t == tries && best.empty()); ++t) {
    Rng rng(generate::TrySeed(options.seed, t));
    const std::vector<uint8_t> target =
        fromImage ? options.picture : RandomPicture(rows, cols, options.density, passes, rng);
    std::vector<uint8_t> cells = target;
    // A picture that cannot be made unique line by line is still made unique by search.
    int goal = 0;
    for (uint8_t v : target) goal += v;
    // One try past the last when none made a puzzle: a repair that lets the density go
    // where it must (goal -1).
    if (t == tries) goal = -1;
    if (!Repair(cells, rows, cols, goal, lineByLine, rng, stop) &&
        (generate::Stopped(stop) || !Repair(cells, rows, cols, goal, false, rng, stop))) {
      if (generate::Stopped(stop)) return result;
      continue;
    }
    // The level is the step solver's grade; a picture of another one is tried again with
    // the next stream.
    steps::PictureStepOptions grading;
    grading.solution = cells;
    const int level = std::max(1, steps::SolvePicture(InputFor(cells, rows, cols), grading).grade);
    result.tries = t + 1;
    if (best.empty() || generate::Nearer(level, bestLevel, options.level)) {
      best = cells;
      bestTarget = target;
      bestLevel = level;
    }
    if (progress) progress(1000 * std::min(t + 1, tries) / tries);
    if (level == options.level) break;
  }
  // The engine's search on the result, for its figures.
  if (!best.empty()) {
    bestProbe = check::LevelPicture(InputFor(best, rows, cols), stop);
    if (!bestProbe.completed) return result;
  }
  if (best.empty()) {
    result.error = "Nem készült egyértelmű rejtvény.";
    return result;
  }
  auto tables = std::make_unique<GrLogTables>();
  const std::vector<std::vector<int>> rowRuns = RowRuns(best, rows, cols);
  const std::vector<std::vector<int>> colRuns = ColumnRuns(best, rows, cols);
  int maxRow = 1, maxCol = 1;
  for (int r = 0; r < rows; ++r) {
    for (std::size_t s = 0; s < rowRuns[r].size(); ++s) tables->RowClues[r][s] = static_cast<uint8_t>(rowRuns[r][s]);
    maxRow = std::max(maxRow, static_cast<int>(rowRuns[r].size()));
  }
  for (int c = 0; c < cols; ++c) {
    for (std::size_t s = 0; s < colRuns[c].size(); ++s) tables->ColClues[c][s] = static_cast<uint8_t>(colRuns[c][s]);
    maxCol = std::max(maxCol, static_cast<int>(colRuns[c].size()));
  }
  auto puzzle = std::make_unique<GrLogPuzzle>();
  puzzle->StartNew();
  puzzle->SetSize(rows, cols, maxRow, maxCol);
  puzzle->SetClues(tables->RowClues, tables->ColClues);
  puzzle->Write(result.bytes);
  TextReader back(result.bytes);
  auto reread = std::make_unique<GrLogPuzzle>();
  if (!generate::Proven(
          result, reread->Read(back) == ReadOutcome::Loaded,
          [&] {
            return check::CheckPicture(check::PictureInputFrom(*reread),
                                       check::CheckControl(stop, nullptr, options.checkThreads));
          },
          "A rejtvény nem egyértelmű."))
    return result;
  for (uint8_t v : best) result.givens += v;
  for (std::size_t k = 0; k < best.size(); ++k) result.changed += best[k] != bestTarget[k];
  generate::Finish(result, bestLevel, bestLevel == options.level, bestProbe.nodes,
                   bestProbe.failures, progress);
  return result;
}

const generate::Generator& PictureGenerator() {
  static const generate::Generator g{"Grafilogika", {0, 0, kMaxLines, false, true, false},
                                     &GeneratePicture, 4};
  return g;
}

}  // namespace talvo::picture
