#include "MapCases.h"

#include <algorithm>
#include <random>
#include <vector>

namespace bench {

namespace {

using talvo::check::MapInput;

constexpr int kSide = 32;

// Each cell's label: an area number from 1, or -1..-4 for the given colours A..D.
using Labels = std::vector<int>;

// The check's input from the labels, as MapInputFrom reads a file's.
MapInput FromLabels(const Labels& labels) {
  MapInput in;
  in.cols = kSide;
  std::vector<int> seen;
  for (int label : labels) {
    auto it = std::find(seen.begin(), seen.end(), label);
    int a = static_cast<int>(it - seen.begin());
    if (it == seen.end()) {
      seen.push_back(label);
      in.given.push_back(label < 0 ? -label : 0);
      in.moves.push_back(0);
    }
    in.cellArea.push_back(a);
  }
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      const int a = in.cellArea[r * kSide + c];
      if (c + 1 < kSide && in.cellArea[r * kSide + c + 1] != a)
        in.touching.emplace_back(a, in.cellArea[r * kSide + c + 1]);
      if (r + 1 < kSide && in.cellArea[(r + 1) * kSide + c] != a)
        in.touching.emplace_back(a, in.cellArea[(r + 1) * kSide + c]);
    }
  in.areaCount = static_cast<int>(seen.size());
  return in;
}

// Raw draws of the generator, so every platform grows the same maps.
int Draw(std::mt19937& rng, int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }

Labels Grow(int areas, std::mt19937& rng) {
  Labels label(kSide * kSide, 0);
  std::vector<int> frontier;
  for (int a = 1; a <= areas; ++a) {
    int k;
    do k = Draw(rng, kSide * kSide);
    while (label[k] != 0);
    label[k] = a;
    frontier.push_back(k);
  }
  while (!frontier.empty()) {
    const int i = Draw(rng, static_cast<int>(frontier.size()));
    const int k = frontier[i], r = k / kSide, c = k % kSide;
    std::vector<int> free;
    if (c + 1 < kSide && !label[k + 1]) free.push_back(k + 1);
    if (r + 1 < kSide && !label[k + kSide]) free.push_back(k + kSide);
    if (c > 0 && !label[k - 1]) free.push_back(k - 1);
    if (r > 0 && !label[k - kSide]) free.push_back(k - kSide);
    if (free.empty()) {
      frontier[i] = frontier.back();
      frontier.pop_back();
      continue;
    }
    const int next = free[Draw(rng, static_cast<int>(free.size()))];
    label[next] = label[k];
    frontier.push_back(next);
  }
  return label;
}

}  // namespace

MapInput GrownMap(int areas, int givens, Givens kind, uint32_t seed) {
  std::mt19937 rng(seed);
  Labels labels = Grow(areas, rng);
  if (givens <= 0) return FromLabels(labels);
  std::vector<int> colour(areas + 1, 0);
  if (kind == Givens::FromColouring) {
    const MapInput plain = FromLabels(labels);
    const talvo::check::CheckResult r = talvo::check::CheckMap(plain);
    // The areas of the plain map are numbered by first cell, as the labels' first cells.
    for (std::size_t k = 0; k < labels.size(); ++k)
      colour[labels[k]] = r.first.empty() ? 1 : r.first[k / kSide][k % kSide] - '0';
  } else {
    for (int a = 1; a <= areas; ++a) colour[a] = 1 + Draw(rng, 4);
  }
  std::vector<int> order(areas);
  for (int a = 0; a < areas; ++a) order[a] = a + 1;
  for (int i = areas - 1; i > 0; --i) std::swap(order[i], order[Draw(rng, i + 1)]);
  std::vector<bool> given(areas + 1, false);
  for (int i = 0; i < std::min(givens, areas); ++i) given[order[i]] = true;
  for (int& label : labels)
    if (given[label]) label = -colour[label];
  return FromLabels(labels);
}

MapInput ScatteredMap(int regions, int labels, uint32_t seed) {
  std::mt19937 rng(seed);
  Labels grown = Grow(regions, rng);
  std::vector<int> label(regions + 1);
  for (int r = 1; r <= regions; ++r) label[r] = 1 + Draw(rng, labels);
  for (int& l : grown) l = label[l];
  return FromLabels(grown);
}

}  // namespace bench
