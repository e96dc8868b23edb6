// The steps of a sequence made ahead of their use, on a thread of the pool:
// while the caller uses step s, steps up to s + depth - 1 are made, each into
// the room that step s - 1, s - 2 ... left. Without a thread each step is
// made when the caller takes it, with the same result.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace velgrin {

class ThreadPool;

class RunAhead {
 public:
  // make(s) makes step s, for s = first, first + 1, ... in turn, and says
  // whether another step follows. The caller uses step first - 1 now. No
  // pool: every step is made when it is taken.
  RunAhead(ThreadPool* pool, size_t first, size_t depth, std::function<bool(size_t)> make);
  RunAhead(const RunAhead&) = delete;
  RunAhead& operator=(const RunAhead&) = delete;
  // Makes no more steps; waits for the one being made. Never throws.
  ~RunAhead();

  // Leaves the step before s, whose room may then be used again, and
  // returns once step s is made; throws what make threw for it. s follows
  // the step taken before, and make has not said that no step follows.
  void take(size_t s);

 private:
  struct Shared;
  std::unique_ptr<Shared> shared_;
};

}  // namespace velgrin
