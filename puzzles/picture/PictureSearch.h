#pragma once
// The picture check's own search, the first member of its portfolio (PictureCheck.cpp):
// the exact line solver (LineSolver.h) over the board's lines as bit masks, incremental (a
// line is solved again only when one of its cells changed), failed-literal probing at every
// node, and a depth-first search on the cell whose probes fixed the most, undone by a trail
// rather than by copies of the board. Qt-free and free of the engine.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PictureCheck.h"

namespace talvo::check {

class PictureSearch {
public:
  // How the search picks the cell to branch on, and which colour it tries first. No one
  // order does for all (bench/README.md has the figures), so the check races them.
  enum class Branching {
    FailedWhite,  // the cell on the lines that failed most, white first
    Probed,       // the cell whose probes fixed the most, the stronger colour first
    FailedBlack,  // as FailedWhite, black first
    // The three in turn from the root, FailedWhite first for 25,000 nodes, each next one
    // for four times the nodes of the one before, until one ends: the one order for a single
    // thread, since each of the three alone runs for minutes on pictures that another
    // answers in milliseconds.
    Restarts,
  };

  // The clues of `in`, and with `withMarks` the player's marks as fixed cells. `stopped` is
  // polled every few probes (STOP, a time limit, or another member that has answered);
  // `work` gets the probes and branches (nodes) and failed propagations as they go.
  PictureSearch(const PictureInput& in, bool withMarks, Branching branching,
                std::function<bool()> stopped = {},
                std::function<void(long long nodes, long long failures)> work = {});
  ~PictureSearch();
  PictureSearch(const PictureSearch&) = delete;
  PictureSearch& operator=(const PictureSearch&) = delete;

  // Up to `limit` distinct pictures (board lines, '#' black), in the order found; false
  // when stopped.
  bool Find(int limit, std::vector<std::vector<std::string>>& found);

  // Restarts: the nodes of the first run in place of 25,000 (tests restart at once).
  void SetFirstRunNodes(long long nodes);

private:
  struct Solver;
  std::unique_ptr<Solver> solver_;
};

}  // namespace talvo::check
