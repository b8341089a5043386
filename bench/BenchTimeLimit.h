#pragma once
// Raises a stop flag after a limit, as talvo-solve's --timeout does, unless the scope ends
// first.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CheckResult.h"

class BenchTimeLimit {
public:
  BenchTimeLimit(double seconds, talvo::check::StopFlag& stop)
      : watcher_([this, seconds, &stop] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!ended_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return over_; }))
            stop = true;
        }) {}
  ~BenchTimeLimit() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      over_ = true;
    }
    ended_.notify_all();
    watcher_.join();
  }

private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool over_ = false;
  std::thread watcher_;
};
