/*
 * Makes the steps of a sequence on one pool thread ahead of their use, or inside take when there
 * is no such thread. Two counters steer it: taken is the step in use, made the first step not yet
 * made. With a thread, one mutex guards both, and the maker and take wake each other through one
 * condition variable.
 */
#include "platform/run_ahead.h"

#include <exception>
#include <utility>

#include "platform/thread_pool.h"

#if VELGRIN_THREADS
#include <condition_variable>
#include <mutex>
#endif

namespace velgrin {

struct RunAhead::Shared {
  std::function<bool(size_t)> make;
  size_t depth;
  size_t taken;  // the step in use
  size_t made;   // the steps below are made
  bool more = true;
  std::exception_ptr failure;  // of step `made`, which ends the steps
#if VELGRIN_THREADS
  bool stopping = false;
  std::mutex mutex;
  std::condition_variable changed;
  Task maker;  // making the steps, when it holds a job

  void make_steps();
#endif
};

#if VELGRIN_THREADS

void RunAhead::Shared::make_steps() {
  for (;;) {
    size_t step;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // With first 1 and depth 2, taken is 0 and made 1: step 1 is made at once, then 2 < 2 fails
      // and the maker sleeps until take(1) raises taken.
      changed.wait(lock, [&] { return stopping || made < taken + depth; });
      if (stopping) return;
      step = made;
    }
    bool next = false;
    std::exception_ptr failed;
    try {
      next = make(step);
    } catch (...) {
      failed = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      // A failed step leaves made as it is, so the steps before it are still handed out and the
      // exception surfaces when take reaches the failed one.
      if (failed) failure = failed;
      else made = step + 1;
      more = next && !failed;
    }
    changed.notify_all();
    if (!next || failed) return;
  }
}

#endif

RunAhead::RunAhead(ThreadPool* pool, size_t first, size_t depth, std::function<bool(size_t)> make)
    : shared_(std::make_unique<Shared>()) {
  Shared& shared = *shared_;
  shared.make = std::move(make);
  shared.depth = depth;
  shared.taken = first - 1;
  shared.made = first;
#if VELGRIN_THREADS
  if (pool) shared.maker = pool->run_beside([&shared] { shared.make_steps(); });
#else
  (void)pool;
#endif
}

RunAhead::~RunAhead() {
#if VELGRIN_THREADS
  Shared& shared = *shared_;
  if (!shared.maker) return;
  {
    std::lock_guard<std::mutex> lock(shared.mutex);
    // Set before the maker is waited for: one asleep for want of room would otherwise never
    // return.
    shared.stopping = true;
  }
  shared.changed.notify_all();
  shared.maker = Task();  // waits for the step being made
#endif
}

void RunAhead::take(size_t s) {
  Shared& shared = *shared_;
#if VELGRIN_THREADS
  if (shared.maker) {
    std::unique_lock<std::mutex> lock(shared.mutex);
    shared.taken = s;
    shared.changed.notify_all();
    shared.changed.wait(lock, [&] { return shared.made > s || shared.failure || !shared.more; });
    if (shared.made <= s && shared.failure) std::rethrow_exception(shared.failure);
    return;
  }
#endif
  shared.taken = s;
  if (shared.made > s || !shared.more) return;
  shared.made = s + 1;
  shared.more = shared.make(s);
}

}  // namespace velgrin
