#include "LineSolver.h"

#include <algorithm>
#include <deque>

namespace talvo::picture {

LineSolver::LineSolver(int rows, int cols, const std::vector<std::vector<int>>& rowClues,
                       const std::vector<std::vector<int>>& colClues)
    : rows_(rows), cols_(cols), rowClues_(rowClues), colClues_(colClues),
      cells_(static_cast<std::size_t>(rows) * cols, 0) {}

std::vector<int> LineSolver::Open() const {
  std::vector<int> open;
  for (int k = 0; k < rows_ * cols_; ++k)
    if (cells_[k] == 0) open.push_back(k);
  return open;
}

bool LineSolver::SolveLine(bool isRow, int index, std::vector<int>& fixedCells) {
  const int n = isRow ? cols_ : rows_;
  const std::vector<int>& runs = isRow ? rowClues_[index] : colClues_[index];
  const int k = static_cast<int>(runs.size());
  auto cellIndex = [&](int i) { return isRow ? index * cols_ + i : i * cols_ + index; };
  std::vector<uint8_t> line(n);
  for (int i = 0; i < n; ++i) line[i] = cells_[cellIndex(i)];
  // whites[i]: known white cells among 0..i-1, so a group fits where none lies under it.
  std::vector<int> whites(n + 1, 0);
  for (int i = 0; i < n; ++i) whites[i + 1] = whites[i] + (line[i] == 2);
  auto fits = [&](int s, int r) {
    return s + r <= n && whites[s + r] == whites[s] && (s + r == n || line[s + r] != 1);
  };
  auto after = [&](int s, int r) { return std::min(n, s + r + 1); };
  const int w = k + 1;
  // F[i * w + j]: cells 0..i-1 hold groups 0..j-1; B[i * w + j]: cells i..n-1 hold j..k-1.
  std::vector<uint8_t> F((n + 1) * w, 0), B((n + 1) * w, 0);
  F[0] = 1;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= k; ++j) {
      if (!F[i * w + j]) continue;
      if (line[i] != 1) F[(i + 1) * w + j] = 1;
      if (j < k && fits(i, runs[j])) F[after(i, runs[j]) * w + j + 1] = 1;
    }
  B[n * w + k] = 1;
  for (int i = n - 1; i >= 0; --i)
    for (int j = k; j >= 0; --j) {
      bool ok = line[i] != 1 && B[(i + 1) * w + j];
      if (!ok && j < k && fits(i, runs[j])) ok = B[after(i, runs[j]) * w + j + 1];
      B[i * w + j] = ok;
    }
  if (!B[0]) return false;
  std::vector<uint8_t> canWhite(n, 0);
  std::vector<int> blackCover(n + 1, 0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= k; ++j) {
      if (!F[i * w + j]) continue;
      if (line[i] != 1 && B[(i + 1) * w + j]) canWhite[i] = 1;
      if (j < k && fits(i, runs[j]) && B[after(i, runs[j]) * w + j + 1]) {
        ++blackCover[i];
        --blackCover[i + runs[j]];
        if (i + runs[j] < n) canWhite[i + runs[j]] = 1;
      }
    }
  int cover = 0;
  for (int i = 0; i < n; ++i) {
    cover += blackCover[i];
    if (line[i] != 0) continue;
    const bool canBlack = cover > 0;
    if (canBlack && canWhite[i]) continue;
    if (!canBlack && !canWhite[i]) return false;
    cells_[cellIndex(i)] = canBlack ? 1 : 2;
    fixedCells.push_back(i);
  }
  return true;
}

bool LineSolver::Run() {
  std::fill(cells_.begin(), cells_.end(), 0);
  // Lines 0..rows-1 are the rows, rows.. the columns.
  std::deque<int> queue;
  std::vector<uint8_t> queued(rows_ + cols_, 1);
  for (int l = 0; l < rows_ + cols_; ++l) queue.push_back(l);
  std::vector<int> fixedCells;
  while (!queue.empty()) {
    const int l = queue.front();
    queue.pop_front();
    queued[l] = 0;
    fixedCells.clear();
    const bool isRow = l < rows_;
    if (!SolveLine(isRow, isRow ? l : l - rows_, fixedCells)) return false;
    for (int i : fixedCells) {
      const int cross = isRow ? rows_ + i : i;
      if (!queued[cross]) {
        queued[cross] = 1;
        queue.push_back(cross);
      }
    }
  }
  return true;
}

}  // namespace talvo::picture
