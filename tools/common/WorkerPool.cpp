#include "WorkerPool.h"

#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <new>
#include <thread>
#include <vector>

namespace talvo {

namespace {

// Every byte of `size` from `data`; false once the peer is gone. MSG_NOSIGNAL: a worker
// that died makes this side's send fail, never end this process.
bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReceiveAll(int fd, char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = recv(fd, data, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// What a worker tells this process: it began a piece, here is an answer (its length and
// bytes follow), or it found nothing left to begin.
enum Told : int64_t { kBegan, kAnswer, kIdle };

// The threads of the piece this process works on (PieceThreads), and how long its first
// copy had run when this second copy began (PieceRanBefore).
int64_t pieceThreads = 0;
double pieceRanBefore = 0;

// A worker: takes the next piece from the shared counter itself, so it never waits for this
// process between pieces (a busy machine may not run this process for milliseconds), says
// which it began and sends its answer. When none is left it says so and does what this
// process asks of it (a second copy of a piece) until the socket closes.
[[noreturn]] void Serve(int fd, std::atomic<int64_t>& counter, int64_t count,
                        const std::vector<int64_t>& order, const WorkFunction& work) {
  const auto answer = [&](int64_t index, bool again) {
    const std::string bytes = work(index, again);
    const int64_t head[3] = {kAnswer, index, static_cast<int64_t>(bytes.size())};
    return SendAll(fd, reinterpret_cast<const char*>(head), sizeof head) &&
           SendAll(fd, bytes.data(), bytes.size());
  };
  pieceThreads = 1;
  for (int64_t next; (next = counter.fetch_add(1)) < count;) {
    const int64_t index = order.empty() ? next : order[static_cast<std::size_t>(next)];
    const int64_t began[3] = {kBegan, index, 0};
    if (!SendAll(fd, reinterpret_cast<const char*>(began), sizeof began) || !answer(index, false))
      _exit(0);
  }
  const int64_t idle[3] = {kIdle, 0, 0};
  pieceThreads = 0;
  // Each request: the piece and the microseconds its first copy has run.
  for (int64_t asked[2]; SendAll(fd, reinterpret_cast<const char*>(idle), sizeof idle) &&
                         ReceiveAll(fd, reinterpret_cast<char*>(asked), sizeof asked);) {
    pieceRanBefore = static_cast<double>(asked[1]) / 1e6;
    if (!answer(asked[0], true)) break;
  }
  // No exit handlers and no flush of buffers copied from the parent.
  _exit(0);
}

using Clock = std::chrono::steady_clock;

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  int64_t owed = -1;        // the index it works on; -1 for none
  bool again = false;       // and whether as the second copy
  Clock::time_point since;  // when it began it
  std::string in;           // bytes received, not yet a whole message
  bool ending = false;      // killed: given nothing more
};

std::string EndText(int status) {
  if (WIFSIGNALED(status))
    return "a munkafolyamat leállt (" + std::to_string(WTERMSIG(status)) + ". jel)";
  return "a munkafolyamat válasz nélkül kilépett (" +
         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
}

}  // namespace

void RunOnWorkers(int64_t count, int64_t jobs, const WorkFunction& work, const TakeFunction& take,
                  bool secondCopies, const std::vector<int64_t>& order) {
  if (jobs <= 1 || count <= 1) {
    // One piece at a time: each may use the machine.
    pieceThreads = 0;
    for (int64_t i = 0; i < count; ++i) {
      const std::string answer = work(i, false);
      take(i, &answer, {}, 0);
    }
    return;
  }
  // The next piece to begin, shared with the workers (lock-free, so it works across them).
  void* shared = mmap(nullptr, sizeof(std::atomic<int64_t>), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    RunOnWorkers(count, 1, work, take);
    return;
  }
  auto& counter = *new (shared) std::atomic<int64_t>(0);
  // Whatever waits in the buffers is this process's alone.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::vector<Worker> workers;
  const pid_t parent = getpid();
  for (int64_t j = 0; j < std::min(jobs, count); ++j) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) break;
    const pid_t pid = fork();
    if (pid < 0) {
      close(ends[0]);
      close(ends[1]);
      break;
    }
    if (pid == 0) {
      // A worker outlives no tool: killed or crashed, it takes its workers with it.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(0);
      // The other workers' sockets stay theirs: a copy here would keep them open.
      for (const Worker& w : workers) close(w.fd);
      close(ends[0]);
      Serve(ends[1], counter, count, order, work);
    }
    close(ends[1]);
    workers.push_back({pid, ends[0]});
  }

  struct In {
    std::string answer;
    double late = 0;
  };
  std::map<int64_t, In> answers;                 // in, not yet taken
  std::map<int64_t, std::string> lostWhy;        // owed by a worker that ended
  std::map<int64_t, Clock::time_point> started;  // begun, not answered
  std::map<int64_t, bool> copied;                // of those: a second copy runs
  int64_t taken = 0;
  const auto answered = [&](int64_t i) { return i < taken || answers.count(i) > 0; };
  // Idle workers kept for second copies: a piece may be begun but not yet heard of.
  std::vector<Worker*> waiting;
  // An idle worker: the longest running piece again, on a core that would stay idle.
  // True when it was given one.
  const auto copy = [&](Worker& w) {
    auto oldest = started.end();
    for (auto s = started.begin(); s != started.end(); ++s)
      if (!copied[s->first] && (oldest == started.end() || s->second < oldest->second))
        oldest = s;
    if (oldest == started.end()) return false;
    const int64_t asked[2] = {
        oldest->first,
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - oldest->second).count()};
    // A worker that is gone takes nothing; its end is read below.
    if (!SendAll(w.fd, reinterpret_cast<const char*>(asked), sizeof asked)) return false;
    copied[oldest->first] = true;
    w.owed = oldest->first;
    w.again = true;
    w.since = Clock::now();
    return true;
  };
  const auto idle = [&](Worker& w) {
    if (w.ending) return;  // killed as a copy no longer needed: its end is read below
    if (secondCopies && taken < count) {
      if (!copy(w)) waiting.push_back(&w);
      return;
    }
    shutdown(w.fd, SHUT_WR);  // nothing left: the worker exits
  };
  const auto takeReady = [&] {
    for (;;) {
      if (auto a = answers.find(taken); a != answers.end()) {
        take(taken, &a->second.answer, {}, a->second.late);
        answers.erase(a);
      } else if (auto l = lostWhy.find(taken); l != lostWhy.end()) {
        take(taken, nullptr, l->second, 0);
        lostWhy.erase(l);
      } else {
        return;
      }
      ++taken;
    }
  };
  const auto ended = [&](Worker& w) {
    waiting.erase(std::remove(waiting.begin(), waiting.end(), &w), waiting.end());
    close(w.fd);
    w.fd = -1;
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const int64_t owed = w.owed;
    w.owed = -1;
    if (owed < 0 || answered(owed)) return;
    for (const Worker& other : workers)
      if (other.owed == owed) return;  // the other copy may still answer
    lostWhy[owed] = EndText(status);
    started.erase(owed);
  };
  // One message from the worker, when its bytes are in; false while they are not.
  const auto told = [&](Worker& w) {
    constexpr std::size_t kHead = 3 * sizeof(int64_t);
    if (w.in.size() < kHead) return false;
    int64_t head[3];
    std::memcpy(head, w.in.data(), kHead);
    const int64_t index = head[1];
    if (head[0] == kBegan) {
      w.owed = index;
      w.again = false;
      w.since = started[index] = Clock::now();
    } else if (head[0] == kIdle) {
      w.in.erase(0, kHead);
      idle(w);
      return true;
    } else {
      const std::size_t size = static_cast<std::size_t>(head[2]);
      if (w.in.size() < kHead + size) return false;
      if (!answered(index)) {
        In& in = answers[index];
        in.answer = w.in.substr(kHead, size);
        // A second copy answered: it began that much after the first.
        if (w.again) in.late = std::chrono::duration<double>(w.since - started[index]).count();
        started.erase(index);
        // The other copy's work is no longer needed: its worker ends now.
        for (Worker& other : workers)
          if (&other != &w && other.owed == index) {
            other.owed = -1;
            other.ending = true;
            kill(other.pid, SIGKILL);
          }
      }
      w.owed = -1;
      w.in.erase(0, kHead + size);
      return true;
    }
    w.in.erase(0, kHead);
    return true;
  };
  for (;;) {
    std::vector<pollfd> polls;
    std::vector<Worker*> of;
    for (Worker& w : workers)
      if (w.fd >= 0) {
        polls.push_back({w.fd, POLLIN, 0});
        of.push_back(&w);
      }
    if (polls.empty()) break;
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t k = 0; k < polls.size(); ++k) {
      if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *of[k];
      if (w.fd < 0) continue;
      char buffer[65536];
      const ssize_t n = recv(w.fd, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ended(w);
        continue;
      }
      w.in.append(buffer, static_cast<std::size_t>(n));
      while (w.fd >= 0 && told(w)) {
      }
    }
    takeReady();
    // A piece heard of since goes to a waiting worker; once all are answered they exit.
    for (auto w = waiting.begin(); w != waiting.end();)
      if (taken >= count || copy(**w)) {
        if (taken >= count) shutdown((*w)->fd, SHUT_WR);
        w = waiting.erase(w);
      } else {
        ++w;
      }
  }
  // Work no worker began or answered (none could be made, or each ended): it is done here.
  for (int64_t i = taken; i < count; ++i)
    if (!answered(i) && !lostWhy.count(i)) answers[i].answer = work(i, false);
  takeReady();
  munmap(shared, sizeof(std::atomic<int64_t>));
}

int64_t PieceThreads() { return pieceThreads; }

double PieceRanBefore() { return pieceRanBefore; }

int64_t UsableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return std::max(1u, std::thread::hardware_concurrency());
}

Packed& Packed::Put(int64_t value) {
  bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  return *this;
}

Packed& Packed::Put(double value) {
  bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  return *this;
}

Packed& Packed::Put(const std::string& text) {
  Put(static_cast<int64_t>(text.size()));
  bytes_ += text;
  return *this;
}

int64_t Packed::Int() {
  int64_t value = 0;
  if (at_ + sizeof value <= bytes_.size()) std::memcpy(&value, bytes_.data() + at_, sizeof value);
  at_ += sizeof value;
  return value;
}

double Packed::Real() {
  double value = 0;
  if (at_ + sizeof value <= bytes_.size()) std::memcpy(&value, bytes_.data() + at_, sizeof value);
  at_ += sizeof value;
  return value;
}

std::string Packed::Text() {
  const int64_t size = Int();
  if (size < 0 || at_ > bytes_.size() || static_cast<uint64_t>(size) > bytes_.size() - at_) {
    at_ = bytes_.size();
    return {};
  }
  std::string text = bytes_.substr(at_, static_cast<std::size_t>(size));
  at_ += static_cast<std::size_t>(size);
  return text;
}

}  // namespace talvo
