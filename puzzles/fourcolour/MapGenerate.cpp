#include "MapGenerate.h"

#include <algorithm>
#include <memory>

#include "CheckAdapters.h"
#include "CheckLevel.h"
#include "MapStepSolver.h"
#include "NegySzinMap.h"
#include "TextReader.h"

namespace talvo::fourcolour {

namespace {

// The step solver's guessing tier: the hardest level, whose givens only the engine can judge.
constexpr int kGuessLevel = 3;

using generate::Rng;

// K connected areas: K distinct seed cells, then a random unassigned neighbour of a random
// area's cell joins that area until every cell has one. Area of each cell, row by row.
std::vector<int> GrowAreas(int rows, int cols, int k, Rng& rng) {
  const int cells = rows * cols;
  std::vector<int> order(cells);
  for (int i = 0; i < cells; ++i) order[i] = i;
  rng.Shuffle(order);
  std::vector<int> area(cells, -1);
  // Candidate (cell, area) pairs; a pair whose cell was taken meanwhile is dropped.
  std::vector<std::pair<int, int>> frontier;
  auto offer = [&](int cell, int a) {
    const int r = cell / cols, c = cell % cols;
    if (c > 0 && area[cell - 1] < 0) frontier.emplace_back(cell - 1, a);
    if (c + 1 < cols && area[cell + 1] < 0) frontier.emplace_back(cell + 1, a);
    if (r > 0 && area[cell - cols] < 0) frontier.emplace_back(cell - cols, a);
    if (r + 1 < rows && area[cell + cols] < 0) frontier.emplace_back(cell + cols, a);
  };
  for (int a = 0; a < k; ++a) area[order[a]] = a;
  for (int a = 0; a < k; ++a) offer(order[a], a);
  while (!frontier.empty()) {
    const std::size_t i = rng.Below(static_cast<uint32_t>(frontier.size()));
    const auto [cell, a] = frontier[i];
    frontier[i] = frontier.back();
    frontier.pop_back();
    if (area[cell] >= 0) continue;
    area[cell] = a;
    offer(cell, a);
  }
  return area;
}

// A random four-colouring: the area with the most differently coloured neighbours first
// (ties: the most neighbours, then at random), its free colours in a random order, with
// backtracking; a fresh random order when a budget of steps runs out. Empty when stopped.
class RandomColouring {
public:
  RandomColouring(const check::MapInput& in, Rng& rng) : rng_(rng), next_(in.areaCount) {
    for (const auto& [a, b] : in.touching)
      if (a != b) {
        next_[a].push_back(b);
        next_[b].push_back(a);
      }
    for (auto& n : next_) {
      std::sort(n.begin(), n.end());
      n.erase(std::unique(n.begin(), n.end()), n.end());
    }
  }

  std::vector<int> Colour(const check::StopFlag* stop) {
    const int n = static_cast<int>(next_.size());
    for (;;) {
      colour_.assign(n, 0);
      tie_.resize(n);
      for (uint32_t& t : tie_) t = static_cast<uint32_t>(rng_.Next());
      budget_ = 50 * n + 1000;
      if (Descend(n)) return colour_;
      if (generate::Stopped(stop)) return {};
    }
  }

private:
  int Used(int a) const {
    int used = 0;
    for (int b : next_[a])
      if (colour_[b]) used |= 1 << colour_[b];
    return used;
  }
  bool Descend(int left) {
    if (left == 0) return true;
    if (--budget_ < 0) return false;
    int best = -1, bestSat = -1;
    for (int a = 0; a < static_cast<int>(next_.size()); ++a) {
      if (colour_[a]) continue;
      const int sat = __builtin_popcount(Used(a));
      if (best < 0 || sat > bestSat ||
          (sat == bestSat && (next_[a].size() > next_[best].size() ||
                              (next_[a].size() == next_[best].size() && tie_[a] < tie_[best])))) {
        best = a;
        bestSat = sat;
      }
    }
    std::vector<int> free;
    const int used = Used(best);
    for (int c = 1; c <= 4; ++c)
      if (!(used & (1 << c))) free.push_back(c);
    rng_.Shuffle(free);
    for (int c : free) {
      colour_[best] = c;
      if (Descend(left - 1)) return true;
      if (budget_ < 0) break;
    }
    colour_[best] = 0;
    return false;
  }

  Rng& rng_;
  std::vector<std::vector<int>> next_;
  std::vector<int> colour_;
  std::vector<uint32_t> tie_;
  int budget_ = 0;
};

check::MapInput InputFor(int rows, int cols, int k, const std::vector<int>& area) {
  check::MapInput in;
  in.areaCount = k;
  in.cols = cols;
  in.cellArea = area;
  in.given.assign(k, 0);
  in.moves.assign(k, 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int a = area[r * cols + c];
      if (c + 1 < cols && area[r * cols + c + 1] != a) in.touching.emplace_back(a, area[r * cols + c + 1]);
      if (r + 1 < rows && area[(r + 1) * cols + c] != a) in.touching.emplace_back(a, area[(r + 1) * cols + c]);
    }
  std::sort(in.touching.begin(), in.touching.end());
  in.touching.erase(std::unique(in.touching.begin(), in.touching.end()), in.touching.end());
  return in;
}

enum class Answer { Unique, Several, Stopped };

// Unique, or several with `other`: a colouring that differs from `colouring`.
Answer Check(const check::MapInput& in, const std::vector<int>& colouring,
             const check::StopFlag* stop, std::vector<int>* other) {
  std::vector<std::vector<int>> found;
  if (!check::MapColourings(in, stop, found)) return Answer::Stopped;
  if (found.size() < 2) return Answer::Unique;  // the colouring itself is always one
  if (other) *other = found[0] == colouring ? found[1] : found[0];
  return Answer::Several;
}

// The givens of one map: added where another colouring differs (a few at a time on a big
// map), then taken away in a random order while the colouring stays unique; for an easier
// level first while propagation of that strength still colours the map, which costs no
// search and meets the level far more often. False when stopped.
bool ChooseGivens(check::MapInput& in, const std::vector<int>& colouring, int wanted, Rng& rng,
                  const check::StopFlag* stop) {
  std::vector<int> other;
  for (;;) {
    const Answer a = Check(in, colouring, stop, &other);
    if (a == Answer::Stopped) return false;
    if (a == Answer::Unique) break;
    std::vector<int> differ;
    for (int area = 0; area < in.areaCount; ++area)
      if (in.given[area] == 0 && other[area] != colouring[area]) differ.push_back(area);
    rng.Shuffle(differ);
    differ.resize(1 + (differ.size() - 1) / 16);
    for (int pick : differ) in.given[pick] = colouring[pick];
  }
  std::vector<int> givens;
  for (int area = 0; area < in.areaCount; ++area)
    if (in.given[area] != 0) givens.push_back(area);
  rng.Shuffle(givens);
  // Below the guessing tier the givens go while the step solver still colours the map with
  // techniques up to the level (the colouring stays unique, and no search is needed); at the
  // guessing tier while the engine still finds one colouring.
  if (wanted < kGuessLevel) {
    steps::MapStepOptions within;
    within.maxTier = wanted;
    within.outcomeOnly = true;
    const steps::MapLayout layout(in);
    for (int area : givens) {
      in.given[area] = 0;
      if (!steps::SolveMap(in, layout, within).solved) in.given[area] = colouring[area];
      if (generate::Stopped(stop)) return false;
    }
    return true;
  }
  // The colouring was the only one with the area given, so any other gives the area another
  // colour: asking for just that is the same question, and the engine mostly answers it by
  // propagation alone.
  for (int area : givens) {
    in.given[area] = 0;
    bool other = false;
    if (!check::MapColouringAvoids(in, area, colouring[area], stop, other)) return false;
    if (other) in.given[area] = colouring[area];
  }
  return true;
}

// Area labels the reader takes for uncoloured areas: never starting with a..d or A..D, and
// distinct for all 1024 areas a map can have.
std::string AreaText(int area) {
  static const char kDigits[] = "0123456789efghijklmnopqrstuvwxyz";
  return std::string("0") + kDigits[area / 32] + kDigits[area % 32];
}

}  // namespace

std::string MapRefusal(const generate::Options& options) {
  const int rows = options.rows, cols = options.cols, k = options.areas;
  if (options.level < 2 || rows < 1 || cols < 1 || k < 1 || k > rows * cols) return {};
  const auto level = [](int l) {
    return std::string(generate::LevelName(l)) + " (" + std::to_string(l) + ")";
  };
  const std::string asked = level(options.level);
  if (rows == 1 || cols == 1)
    return "Egy sorból vagy egy oszlopból álló térképen minden terület legfeljebb két másikkal "
           "szomszédos, így mindet meg kell adni: csak " + level(1) + " szintű térkép készülhet, " +
           asked + " nem.";
  if (k <= 4)
    return "Legfeljebb 4 területből egyértelmű színezéssel legfeljebb egy maradhat színezetlen: "
           "csak " + level(1) + " szintű térkép készülhet, " + asked + " nem.";
  if (options.level == 2 && k == rows * cols && (rows == 2 || cols == 2))
    return "Ha egy 2 soros vagy 2 oszlopos térképen minden cella külön terület, egyiknek sincs "
           "háromnál több szomszédja, és nincs három egymással szomszédos terület: " + asked +
           " szintű térkép nem készülhet.";
  // Every cell its own area: a grid, each area touching at most four others and no cycle
  // of odd length. Take a state the easiest tier cannot go on from (every open area has two
  // colours or more) and a connected group H of its open areas: an area touching d others of
  // H has at most 4 - d coloured neighbours, so at least d colours left. Give an area v of H
  // another of its colours than the colouring's: the rest of H, less that colour next to v,
  // still has lists as long as its degrees, so it can be coloured (Borodin; Erdos, Rubin and
  // Taylor: lists as long as the degrees colour every connected graph but a Gallai tree, here
  // a tree, with every list exactly that long), and the colouring would not be the only one.
  // Being such a tree for two areas v that do not cut H leaves H a cycle with two colours at
  // each area, and such a cycle never has exactly one colouring. So a map with one colouring always has
  // an open area with one colour left, and the easiest tier colours every map there is.
  if (k == rows * cols)
    return "Ha minden cella külön terület, egyiknek sincs négynél több szomszédja, és a "
           "szomszédok sakktáblaszerűen váltakoznak: egyértelmű színezésnél mindig van "
           "színezetlen terület, amelynek csak egy színe maradt, így csak " + level(1) +
           " szintű térkép készülhet, " + asked + " nem.";
  return {};
}

generate::Result GenerateMap(const generate::Options& options, const check::StopFlag* stop,
                             const generate::Progress& progress) {
  generate::Result result;
  const int rows = options.rows, cols = options.cols, k = options.areas;
  if (rows < 1 || rows > kMaxMapSide || cols < 1 || cols > kMaxMapSide) {
    result.error = "A sorok és az oszlopok száma 1 és 32 között lehet.";
    return result;
  }
  if (k < 1 || k > rows * cols) {
    result.error = "A területek száma 1 és a cellák száma között lehet.";
    return result;
  }
  result.error = MapRefusal(options);
  if (!result.error.empty()) return result;
  const int tries = std::max(1, options.levelTries);
  check::MapInput best;
  check::LevelProbe bestProbe;
  int bestLevel = 0;
  for (int t = 0; t < tries; ++t) {
    Rng rng(generate::TrySeed(options.seed, t));
    check::MapInput in = InputFor(rows, cols, k, GrowAreas(rows, cols, k, rng));
    const std::vector<int> colouring = RandomColouring(in, rng).Colour(stop);
    if (generate::Stopped(stop)) return result;
    if (colouring.empty() || !ChooseGivens(in, colouring, options.level, rng, stop)) {
      if (generate::Stopped(stop)) return result;
      continue;  // no colouring at all: the next seed's map
    }
    // The level is the step solver's grade; a map of another one is tried again with the
    // next stream.
    steps::MapStepOptions grading;
    grading.solution = colouring;
    grading.outcomeOnly = true;
    const int level = std::max(1, steps::SolveMap(in, grading).grade);
    // The moves field carries the colouring to the file below.
    in.moves = colouring;
    result.tries = t + 1;
    if (level > 0 && generate::Nearer(level, bestLevel, options.level)) {
      best = in;
      bestLevel = level;
    }
    if (progress) progress(1000 * (t + 1) / tries);
    if (level == options.level) break;
  }
  // The engine's search on the result, for its figures.
  if (bestLevel > 0) {
    check::MapInput plain = best;
    plain.moves.assign(plain.areaCount, 0);
    bestProbe = check::LevelMap(plain, stop);
    if (!bestProbe.completed) return result;
  }
  if (bestLevel == 0) {
    result.error = "Nem készült térkép egyetlen színezéssel.";
    return result;
  }

  // The map as its reader takes it, then as a save in edit mode writes it: walls from the
  // labels, areas numbered anew from the walls and colours.
  std::string text = std::to_string(cols) + "\r\n" + std::to_string(rows) + "\r\n";
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const int a = best.cellArea[r * cols + c];
      text += best.given[a] != 0 ? std::string(1, static_cast<char>('A' + best.given[a] - 1))
                                 : AreaText(a);
      text += ' ';
    }
    text += "\r\n";
  }
  for (int a = 0; a < best.areaCount; ++a)
    if (best.given[a] != 0) ++result.givens;
  auto map = std::make_unique<TNegySzinMap>();
  TextReader reader(text);
  if (map->Read(reader) != ReadOutcome::Loaded) {
    result.error = "A térkép nem írható.";
    return result;
  }
  map->DeriveWalls();
  map->RebuildAreas();
  if (!map->Write(result.bytes)) {
    result.error = "A térkép több mint 999 számozott területet tartalmaz, nem menthető.";
    result.bytes.clear();
    return result;
  }
  TextReader back(result.bytes);
  if (!generate::Proven(
          result, map->Read(back) == ReadOutcome::Loaded,
          [&] { return check::CheckMap(check::MapInputFrom(*map, false), stop); },
          "A térkép színezése nem egyértelmű."))
    return result;
  generate::Finish(result, bestLevel, bestLevel == options.level, bestProbe.nodes,
                   bestProbe.failures, progress);
  return result;
}

const generate::Generator& MapGenerator() {
  static const generate::Generator g{"Csak négy szín", {0, 0, kMaxMapSide, true, false, false},
                                     &GenerateMap, kGuessLevel, &MapRefusal};
  return g;
}

}  // namespace talvo::fourcolour
