/*
 * Runs queued jobs on threads that take them in order of arrival; the mutex guards the queue and
 * the stop flag, and the destructor joins the threads.
 */
#include "export/common/workers.h"

#include <algorithm>
#include <system_error>

namespace velgrin {

Workers::Workers(unsigned most) {
  // The thread that hands out the jobs has work of its own: one core is left to it.
  unsigned cores = std::thread::hardware_concurrency();
  // An unknown core count comes as 0 and plans no threads.
  planned_ = std::min(most, cores > 1 ? cores - 1 : 0);
}

void Workers::start() {
  started_ = true;
  for (unsigned i = 0; i < planned_; ++i) {
    try {
      threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
  // From here on size() gives the threads really started.
  planned_ = static_cast<unsigned>(threads_.size());
}

Workers::~Workers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void Workers::enqueue(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(job));
  }
  ready_.notify_one();
}

void Workers::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping alone does not end a worker; the queue must be empty too.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
}

}  // namespace velgrin
