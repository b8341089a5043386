#pragma once
// A time limit for a check: raises its stop flag once the time is up, unless the check
// ended before (the object is destroyed then). Used by talvo-solve --check --timeout and the
// benchmark, so a check past its limit ends as STOP ends it.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CheckResult.h"

namespace talvo::check {

class CheckDeadline {
public:
  // No limit when seconds <= 0.
  CheckDeadline(double seconds, StopFlag& stop) {
    if (seconds <= 0) return;
    const auto limit = std::chrono::duration<double>(seconds);
    watcher_ = std::thread([this, limit, &stop] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!ended_.wait_for(lock, limit, [this] { return over_; })) stop = true;
    });
  }
  ~CheckDeadline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      over_ = true;
    }
    ended_.notify_all();
    if (watcher_.joinable()) watcher_.join();
  }
  CheckDeadline(const CheckDeadline&) = delete;
  CheckDeadline& operator=(const CheckDeadline&) = delete;

private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool over_ = false;
  std::thread watcher_;
};

}  // namespace talvo::check
