#pragma once
// Many independent pieces of work (puzzles to make, files to check) spread over worker
// processes. Processes and not threads: the constraint engine keeps process-wide pools
// behind one lock (the memory of its regions, taken and given back around propagation), so
// threads of one process waited on each other there and more jobs ran slower. Forked
// workers share nothing but the counter of the next piece and a socket each to this
// process. Qt-free.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace talvo {

// The answer of work(index), computed on a worker. `again` is set for a second copy of a
// piece still running elsewhere (see RunOnWorkers), which may use more threads.
using WorkFunction = std::function<std::string(int64_t index, bool again)>;
// An answer on the calling process. `answer` is nullptr when the worker ended without giving
// it (killed by a signal, out of memory); `lost` then says how it ended. `late`: the seconds
// a second copy that answered began after the first (0 when the first answered).
using TakeFunction = std::function<void(int64_t index, const std::string* answer,
                                        const std::string& lost, double late)>;

// Runs work(i) for each i in 0..count-1 on up to `jobs` worker processes forked from this
// one, and gives every answer to take() here, in the order of i: each as soon as it and all
// before it are in. With jobs <= 1 or count <= 1 everything runs here, without a fork. Fork
// before this process starts any thread of its own: a worker has only the forking thread.
// `order`, when given (a permutation of 0..count-1), is the order the pieces begin in, e.g.
// the longest first so that none is left to begin late; the answers keep the order of i.
// With secondCopies, a worker that finds nothing new to do takes the piece that has run
// longest again (once), so the cores the end of a batch leaves idle race its stragglers;
// the first answer counts and the other copy's worker is ended. Only for work whose answer
// does not depend on the copy and that leaves nothing behind when it is killed.
void RunOnWorkers(int64_t count, int64_t jobs, const WorkFunction& work, const TakeFunction& take,
                  bool secondCopies = false, const std::vector<int64_t>& order = {});

// The threads the piece being worked on may use, for work() to read: 1 on a worker among
// others (the parallelism is across the pieces); 0 (any: the machine's) for a second copy,
// which runs on cores the end of the batch leaves idle, and when the pieces run here one
// after another.
int64_t PieceThreads();
// For a second copy, the seconds its piece's first copy had run when it began (0 else).
double PieceRanBefore();

// The cores this process may run on (its CPU affinity, as taskset or a batch system's
// slot sets it), at least 1: the default number of jobs.
int64_t UsableCores();

// Whole numbers and byte strings packed in order, for the answers that cross the socket.
class Packed {
public:
  Packed() = default;
  explicit Packed(std::string bytes) : bytes_(std::move(bytes)) {}

  Packed& Put(int64_t value);
  Packed& Put(const std::string& text);
  Packed& Put(double value);
  // Read back in the order written; a short record reads as 0 and "".
  int64_t Int();
  std::string Text();
  double Real();

  const std::string& Bytes() const { return bytes_; }

private:
  std::string bytes_;
  std::size_t at_ = 0;
};

}  // namespace talvo
