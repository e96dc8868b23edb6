// A few threads for the pieces of an export that can be put together out of
// order while they are written in order: a job goes in with submit(), and
// its result comes out of the future that submit() gives back.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velgrin {

class Workers {
 public:
  // Up to `most` threads, fewer on a machine of few cores, started with the
  // first job; none when not one can be started, and then every job runs
  // inside submit().
  explicit Workers(unsigned most);
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  // The jobs still queued run first: no future is left without its result.
  ~Workers();

  unsigned size() const { return planned_; }

  template <class Result>
  std::future<Result> submit(std::function<Result()> job) {
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    std::future<Result> result = task->get_future();
    if (!started_) start();
    if (threads_.empty()) {
      (*task)();
    } else {
      // The worker holds the only reference, so that what the job owns is
      // freed there and not here.
      enqueue([task = std::move(task)] { (*task)(); });
    }
    return result;
  }

 private:
  void start();
  void enqueue(std::function<void()> job);
  void work();

  unsigned planned_;
  bool started_ = false;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace velgrin
