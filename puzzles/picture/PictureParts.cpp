#include "PictureParts.h"

#include "LineSolver.h"

namespace talvo::check {

void PictureParts::Split(const PictureInput& in) {
  count_ = 0;
  cells_.clear();
  picture::LineBoard board(in.rows, in.cols, in.rowClues, in.colClues);
  if (!board.Run()) return;
  const std::vector<int> open = board.Open();
  if (static_cast<int>(open.size()) < kCells) return;
  for (int k = 0; k < kCells; ++k) cells_.push_back(open[open.size() * (2 * k + 1) / (2 * kCells)]);
  count_ = 1 << kCells;
}

int PictureParts::Take() {
  const int part = next_.fetch_add(1);
  return part < count_ ? part : -1;
}

void PictureParts::Fix(int part, PictureInput& in) const {
  in.marks.assign(static_cast<std::size_t>(in.rows) * in.cols, 0);
  for (int k = 0; k < kCells; ++k) in.marks[cells_[k]] = (part >> k & 1) ? 1 : -1;
}

bool PictureParts::Done(std::vector<std::vector<std::string>>& pictures, int limit,
                        std::vector<std::vector<std::string>>& answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& picture : pictures)
    if (static_cast<int>(found_.size()) < limit) found_.push_back(std::move(picture));
  if (static_cast<int>(found_.size()) < limit && ++done_ < count_) return false;
  answer = found_;
  return true;
}

}  // namespace talvo::check
