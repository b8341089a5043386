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
  // Once `stopped` says so, no more are made and Next answers Stopped.
  PictureClauses(const PictureInput& in, bool withMarks,
                 const std::function<bool()>& stopped = {});
  ~PictureClauses();
  PictureClauses(const PictureClauses&) = delete;
  PictureClauses& operator=(const PictureClauses&) = delete;

  // The clauses a board of these clues needs, counted before any is made: the check leaves
  // out this member where they would take too much memory.
  static long long ClauseCount(const PictureInput& in);

  enum class Answer { Found, None, Stopped };
  // The next picture (board lines), which is then forbidden. `stopped` is polled while the
  // solver runs; `work` gets the solver's polls and conflicts since the last call.
  Answer Next(std::vector<std::string>& lines, const std::function<bool()>& stopped,
              const std::function<void(long long nodes, long long failures)>& work);

private:
  struct Solver;
  std::unique_ptr<Solver> solver_;
  int rows_, cols_;
  bool abandoned_ = false;
};

}  // namespace talvo::check
