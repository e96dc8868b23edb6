#include "platform/thread_pool.h"

#include <algorithm>
#include <exception>
#include <utility>

#if VELGRIN_THREADS
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace velgrin {

struct Task::State {
  std::function<void()> job;
  // Or, for a helper of run_each, the pieces it takes.
  ThreadPool::Each* each = nullptr;
  bool queued = true;  // no one has taken the job yet
  bool done = false;
  std::exception_ptr failure;
};

namespace {

constexpr unsigned kMostThreads = 8;

// The job, with what it threw kept; what it holds is freed here, on the
// thread that ran it.
void run_job(Task::State& state) {
  try {
    state.job();
  } catch (...) {
    state.failure = std::current_exception();
  }
  state.job = nullptr;
}

}  // namespace

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    finish();
    pool_ = std::exchange(other.pool_, nullptr);
    state_ = std::move(other.state_);
  }
  return *this;
}

Task::~Task() { finish(); }

void Task::finish() noexcept {
  if (!state_) return;
  if (pool_) pool_->wait_for(*state_, false);
  state_.reset();
}

void Task::wait() {
  if (!state_) return;
  if (pool_) pool_->wait_for(*state_, true);
  if (state_->failure) std::rethrow_exception(state_->failure);
}

ThreadPool::~ThreadPool() { stop(); }

void ThreadPool::run_here(Task::State& state) {
  state.queued = false;
  run_job(state);
  state.done = true;
}

bool ThreadPool::has_threads() { return VELGRIN_THREADS != 0; }

#if VELGRIN_THREADS

struct ThreadPool::Shared {
  std::mutex mutex;
  std::condition_variable ready;     // a job is queued, or the threads are to end
  std::condition_variable finished;  // a job or a piece has finished
  std::deque<std::shared_ptr<Task::State>> queue;
  std::vector<std::thread> threads;
  unsigned idle = 0;  // threads waiting for a job, or about to
  unsigned started = 0;
  bool stopping = false;
};

// The pieces of one run_each, taken in turn by the caller and the threads.
struct ThreadPool::Each {
  Each(const std::function<void(size_t)>& pieceJob, size_t pieces) : job(&pieceJob), count(pieces) {}

  const std::function<void(size_t)>* job;
  size_t count;
  size_t next = 0;    // the piece taken next
  size_t running = 0;
  std::exception_ptr failure;

  // Takes pieces until none is left; the lock is held on entry and on return.
  void take(std::unique_lock<std::mutex>& lock, std::condition_variable& finished) {
    while (next < count) {
      const size_t k = next++;
      ++running;
      lock.unlock();
      std::exception_ptr failed;
      try {
        (*job)(k);
      } catch (...) {
        failed = std::current_exception();
      }
      lock.lock();
      --running;
      if (failed && !failure) {
        failure = failed;
        next = count;  // the pieces left are not run
      }
      if (next >= count && running == 0) finished.notify_all();
    }
  }
};

unsigned ThreadPool::machine_threads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores <= 1 ? 0 : std::min(cores, kMostThreads);
}

ThreadPool::ThreadPool(unsigned most) : most_(most), shared_(std::make_unique<Shared>()) {}

void ThreadPool::set_most(unsigned most) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  most_ = most;
}

unsigned ThreadPool::started() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->started;
}

bool ThreadPool::start_threads() {
  Shared& shared = *shared_;
  while (shared.queue.size() > shared.idle && shared.threads.size() < most_) {
    ++shared.idle;
    try {
      shared.threads.emplace_back([this] { work(); });
    } catch (const std::exception&) {
      // No more threads to be had now: the jobs wait for those there are,
      // or run on the caller.
      --shared.idle;
      return false;
    }
    ++shared.started;
  }
  return true;
}

void ThreadPool::work() {
  Shared& shared = *shared_;
  std::unique_lock<std::mutex> lock(shared.mutex);
  for (;;) {
    shared.ready.wait(lock, [&] { return shared.stopping || !shared.queue.empty(); });
    --shared.idle;
    if (shared.queue.empty()) return;
    std::shared_ptr<Task::State> state = std::move(shared.queue.front());
    shared.queue.pop_front();
    state->queued = false;
    if (state->each) {
      state->each->take(lock, shared.finished);
    } else {
      lock.unlock();
      run_job(*state);
      lock.lock();
      state->done = true;
      shared.finished.notify_all();
    }
    // Idle again before anyone sees the job done, so that the next job
    // finds this thread instead of starting one.
    ++shared.idle;
  }
}

void ThreadPool::run_each(size_t count, const std::function<void(size_t)>& job) {
  if (count <= 1 || most_ == 0) {
    for (size_t k = 0; k < count; ++k) job(k);
    return;
  }
  Shared& shared = *shared_;
  Each each(job, count);
  std::unique_lock<std::mutex> lock(shared.mutex);
  for (size_t i = 1; i < count && i <= most_; ++i) {
    auto helper = std::make_shared<Task::State>();
    helper->each = &each;
    shared.queue.push_back(std::move(helper));
  }
  start_threads();
  shared.ready.notify_all();
  each.take(lock, shared.finished);
  shared.finished.wait(lock, [&] { return each.next >= count && each.running == 0; });
  // The helpers that came too late to take a piece are taken back.
  shared.queue.erase(std::remove_if(shared.queue.begin(), shared.queue.end(),
                                    [&](const std::shared_ptr<Task::State>& queued) { return queued->each == &each; }),
                     shared.queue.end());
  if (each.failure) std::rethrow_exception(each.failure);
}

Task ThreadPool::run_beside(std::function<void()> job) {
  if (most_ == 0) return Task();
  Shared& shared = *shared_;
  auto state = std::make_shared<Task::State>();
  state->job = std::move(job);
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.queue.push_back(state);
  start_threads();
  if (shared.queue.size() > shared.idle) {
    shared.queue.pop_back();
    return Task();
  }
  shared.ready.notify_one();
  return Task(this, std::move(state));
}

Task ThreadPool::submit(std::function<void()> job) {
  auto state = std::make_shared<Task::State>();
  state->job = std::move(job);
  if (most_ == 0) {
    run_here(*state);
    return Task(nullptr, std::move(state));
  }
  Shared& shared = *shared_;
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.queue.push_back(state);
  start_threads();
  shared.ready.notify_one();
  return Task(this, std::move(state));
}

void ThreadPool::wait_for(Task::State& state, bool run) {
  Shared& shared = *shared_;
  std::unique_lock<std::mutex> lock(shared.mutex);
  if (state.queued) {
    // Taken back from the queue and run here, rather than waited for.
    auto at = std::find_if(shared.queue.begin(), shared.queue.end(),
                           [&](const std::shared_ptr<Task::State>& queued) { return queued.get() == &state; });
    if (at != shared.queue.end()) shared.queue.erase(at);
    state.queued = false;
    lock.unlock();
    if (run) run_job(state);
    else state.job = nullptr;
    state.done = true;
    return;
  }
  shared.finished.wait(lock, [&] { return state.done; });
}

void ThreadPool::stop() noexcept {
  Shared& shared = *shared_;
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.stopping = true;
    threads.swap(shared.threads);
  }
  shared.ready.notify_all();
  for (std::thread& thread : threads) {
    try {
      thread.join();
    } catch (const std::exception&) {
      // Only a thread that is this one or gone cannot be joined; neither is
      // one of the pool's.
    }
  }
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.stopping = false;
}

#else  // !VELGRIN_THREADS: everything on the caller's thread.

struct ThreadPool::Shared {};

unsigned ThreadPool::machine_threads() { return 0; }

ThreadPool::ThreadPool(unsigned) : most_(0) {}

void ThreadPool::set_most(unsigned) {}

unsigned ThreadPool::started() const { return 0; }

void ThreadPool::run_each(size_t count, const std::function<void(size_t)>& job) {
  for (size_t k = 0; k < count; ++k) job(k);
}

Task ThreadPool::run_beside(std::function<void()>) { return Task(); }

Task ThreadPool::submit(std::function<void()> job) {
  auto state = std::make_shared<Task::State>();
  state->job = std::move(job);
  run_here(*state);
  return Task(nullptr, std::move(state));
}

void ThreadPool::wait_for(Task::State&, bool) {}

void ThreadPool::stop() noexcept {}

#endif

}  // namespace velgrin
