// The puzzle check on a parsed puzzle of any kind, on its givens and after the player's
// moves (FuzzPuzzle.h), and Gyors megoldás's fill of its answer. Every board the check gives
// must be one the core itself calls solved once filled in (for pictures also by hand, and
// by the clues read here), a solution with the moves must keep them, and two solutions
// must differ. A check running too long is stopped and says nothing.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CheckAdapters.h"
#include "FuzzPuzzle.h"

using namespace talvo;
using namespace talvo::fuzz;

namespace {

// Stops the check after a while, so one hostile puzzle cannot hold the run.
class Watchdog {
public:
  explicit Watchdog(check::StopFlag& stop)
      : thread_([this, &stop] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!ended_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; })) stop = true;
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    thread_.join();
  }

private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

check::CheckResult Check(Puzzle& p, bool editMode, check::StopFlag& stop) {
  Watchdog watchdog(stop);
  if (p.magic)
    return check::CheckMagic(check::MagicInputFrom(*p.magic, p.magic->Size() != 9), &stop);
  if (p.map) return check::CheckMap(check::MapInputFrom(*p.map, editMode), &stop);
  return check::CheckPicture(check::PictureInputFrom(*p.picture), &stop);
}

bool Fill(Puzzle& p, const std::vector<std::string>& lines) {
  if (p.magic) return check::FillMagic(*p.magic, lines);
  if (p.map) return check::FillMap(*p.map, lines);
  return check::FillPicture(*p.picture, lines);
}

// The board filled in as Gyors megoldás fills it: the core calls it solved.
void FilledIsSolved(Puzzle& p, const std::vector<std::string>& lines) {
  FUZZ_CHECK(Fill(p, lines));
  bool stop = false;
  FUZZ_CHECK(p.Core().Solved(stop));
  if (p.picture) {
    bool byHand = false;
    FUZZ_CHECK(p.picture->SolvedByHand(byHand));
    FUZZ_CHECK(PictureFits(*p.picture));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PuzzleInput in;
  auto puzzle = ReadPuzzleInput(data, size, in);
  if (!puzzle) return 0;
  // Pictures past 20 x 20 take the engine long; the readers' own targets cover them.
  if (puzzle->picture && (puzzle->picture->BoardRows() > 20 || puzzle->picture->BoardCols() > 20))
    return 0;
  // The check runs outside edit mode, as the menu offers it, but for the map's own question.
  const bool mapEdit = in.editMode && puzzle->map;
  for (const Move& m : in.moves) ApplyMove(*puzzle, m, mapEdit, in.hintMode);
  const std::vector<std::string> moved = puzzle->Core().BoardLines();

  check::StopFlag stop{false};
  const check::CheckResult r = Check(*puzzle, mapEdit, stop);
  if (!r.completed) return 0;
  FUZZ_CHECK(r.solutions >= 0 && r.solutions <= 2);
  FUZZ_CHECK((r.solutions == 0) == r.first.empty());
  FUZZ_CHECK((r.solutions == 2) == !r.second.empty());
  if (r.solutions == 2) FUZZ_CHECK(r.second != r.first);
  if (mapEdit) return 0;  // an edit-mode map is checked as a save would number it

  // Gyors megoldás fills the first answer into the window's own core, moves and all.
  if (r.solutions > 0) FilledIsSolved(*puzzle, r.first);
  for (const auto* board : {&r.second, &r.withMoves}) {
    if (board->empty()) continue;
    auto fresh = Puzzle::Read(in.kind, in.file);
    FilledIsSolved(*fresh, *board);
  }
  // A solution with the moves keeps every cell the moves decided.
  if (r.hadMoves && r.movesLead) {
    FUZZ_CHECK(r.withMoves.size() == moved.size());
    for (std::size_t y = 0; y < moved.size(); ++y)
      for (std::size_t x = 0; x < moved[y].size() && x < r.withMoves[y].size(); ++x) {
        const char was = moved[y][x];
        if (puzzle->picture) {
          if (was == '#') FUZZ_CHECK(r.withMoves[y][x] == '#');
        } else if (was != '.') {
          FUZZ_CHECK(r.withMoves[y][x] == was);
        }
      }
  }
  return 0;
}
