#pragma once
// A picture's clues as clauses for CaDiCaL, the clause-learning member of the picture
// check's portfolio (see PictureCheck.cpp for why).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PictureCheck.h"

namespace talvo::check {

class PictureClauses {
public:
  // The clauses of every line, and with `withMarks` the player's marks as fixed cells.
  // `stopped` is polled while the clauses are made and while the solver runs; `work` gets
  // the solver's polls and conflicts as it goes. `seed` varies the solver's choices, so that
  // members racing on one board do not all search alike.
  PictureClauses(const PictureInput& in, bool withMarks, std::function<bool()> stopped = {},
                 std::function<void(long long nodes, long long failures)> work = {},
                 int seed = 0);
  ~PictureClauses();
  PictureClauses(const PictureClauses&) = delete;
  PictureClauses& operator=(const PictureClauses&) = delete;

  // The clauses a board of these clues needs, counted before any is made: the check leaves
  // out this member where they would take too much memory.
  static long long ClauseCount(const PictureInput& in);

  // Up to `limit` distinct pictures (board lines), each forbidden once found; false when
  // stopped.
  bool Find(int limit, std::vector<std::vector<std::string>>& found);

private:
  enum class Answer { Found, None, Stopped };
  // The next picture, which is then forbidden.
  Answer Next(std::vector<std::string>& lines);

  struct Solver;
  std::unique_ptr<Solver> solver_;
  int rows_, cols_;
  bool abandoned_ = false;
};

}  // namespace talvo::check
