// The one set of threads that the reader and the writers share. Threads are
// started only for work of more than one piece, never more than there are
// pieces, and are all ended by stop(). A build without threads
// (VELGRIN_THREADS=OFF) has the same interface and runs everything on the
// caller's thread.
//
// A job that throws on a thread never unwinds there: the exception is kept
// and thrown again on the thread that waits for the job (Task::wait,
// run_each), so a failure surfaces where it would without threads.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace velgrin {

class ThreadPool;

// A job handed to the pool, waited for with wait().
class Task {
 public:
  Task() = default;
  // A job that no thread has taken yet when its task goes is dropped, and
  // one that runs is waited for, so that nothing it refers to is used after
  // its owner has gone. Never throws.
  ~Task();
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept;

  // Not an empty task.
  explicit operator bool() const { return state_ != nullptr; }
  // Returns once the job has run, on a thread or here when no thread has
  // taken it yet; throws what the job threw.
  void wait();

  struct State;  // the job, shared with the pool

 private:
  friend class ThreadPool;
  Task(ThreadPool* pool, std::shared_ptr<State> state) : pool_(pool), state_(std::move(state)) {}
  // Drops or waits for the job, as the destructor does.
  void finish() noexcept;

  ThreadPool* pool_ = nullptr;
  std::shared_ptr<State> state_;
};

class ThreadPool {
 public:
  // The threads a machine is given by default: one a core, at most 8, and
  // none on a single core, where they would only take turns.
  static unsigned machine_threads();
  // false in a build without threads.
  static bool has_threads();

  explicit ThreadPool(unsigned most = machine_threads());
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  // stop().
  ~ThreadPool();

  // How many threads the pool may run at once; 0 without threads.
  unsigned most() const { return most_; }
  // For tests; only while no thread runs.
  void set_most(unsigned most);
  // How many threads were started since the pool was made.
  unsigned started() const;

  // Runs job(k) for every k below count: on the caller and on up to
  // count - 1 threads. Returns once no piece runs any more, and throws what
  // the first piece that failed threw.
  void run_each(size_t count, const std::function<void(size_t)>& job);

  // A job that runs beside the caller on a thread of its own, for work that
  // waits on the caller and so must not wait for a thread itself. An empty
  // task, and the job is not run, when no thread can be had.
  Task run_beside(std::function<void()> job);

  // A job for the threads, which the caller goes on beside: it runs on a
  // thread, or on the caller when it waits for the task before any thread
  // has taken it (or there is no thread at all).
  Task submit(std::function<void()> job);

  // Ends every thread once the jobs handed over have run. The pool may start
  // threads again afterwards. Never throws.
  void stop() noexcept;

 private:
  friend class Task;
  struct Shared;

 public:
  struct Each;  // the pieces of one run_each

 private:
  // Under the lock: starts threads until every queued job has an idle one,
  // at most most_ in all. false when not one more could be started.
  bool start_threads();
  void work();
  void run_here(Task::State& state);
  // Returns once the job has run; runs it here when no thread took it, or
  // drops it then, without `run`.
  void wait_for(Task::State& state, bool run);

  unsigned most_;
  std::unique_ptr<Shared> shared_;
};

}  // namespace velgrin
