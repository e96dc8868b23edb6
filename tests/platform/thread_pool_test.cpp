#include "platform/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace velgrin {
namespace {

// Every piece runs once, and the pool starts no more threads than there are
// pieces beside the caller's, nor more than it may: one piece starts none.
TEST(ThreadPool, RunEachRunsEveryPieceOnAtMostAThreadAPiece) {
  struct Case {
    unsigned most;
    size_t count;
  };
  const Case cases[] = {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 40}, {1, 5}, {0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "most " << c.most << ", pieces " << c.count);
    ThreadPool pool(c.most);
    std::vector<std::atomic<int>> runs(c.count);
    for (int round = 0; round < 3; ++round) {
      pool.run_each(c.count, [&](size_t k) { ++runs[k]; });
    }
    for (size_t k = 0; k < c.count; ++k) EXPECT_EQ(runs[k].load(), 3) << k;
    const size_t beside = c.count > 0 ? c.count - 1 : 0;
    const unsigned most = ThreadPool::has_threads() ? c.most : 0;
    EXPECT_LE(pool.started(), std::min<size_t>(beside, most));
    if (beside == 0 || most == 0) {
      EXPECT_EQ(pool.started(), 0u);
    }
  }
}

// A piece that throws, on whichever thread, is thrown on the caller once no
// piece runs any more, and the pool goes on working.
TEST(ThreadPool, RunEachThrowsTheFailureOfAPieceOnTheCaller) {
  ThreadPool pool(4);
  std::atomic<int> running{0};
  std::atomic<int> most{0};
  EXPECT_THROW(pool.run_each(64,
                             [&](size_t k) {
                               int now = ++running;
                               most = std::max(most.load(), now);
                               --running;
                               if (k % 7 == 3) throw std::runtime_error("piece");
                             }),
               std::runtime_error);
  EXPECT_EQ(running.load(), 0);
  std::atomic<int> runs{0};
  pool.run_each(8, [&](size_t) { ++runs; });
  EXPECT_EQ(runs.load(), 8);
}

// A submitted job runs once, whether a thread takes it or the caller waits
// first; what it throws comes out of wait(). A task let go unwaited runs its
// job at most once, and never after it has gone.
TEST(ThreadPool, SubmittedJobsRunOnceAndThrowAtWait) {
  for (unsigned most : {0u, 1u, 4u}) {
    SCOPED_TRACE(most);
    ThreadPool pool(most);
    std::vector<std::atomic<int>> runs(50);
    std::vector<Task> tasks;
    for (size_t k = 0; k < runs.size(); ++k) {
      tasks.push_back(pool.submit([&runs, k] {
        ++runs[k];
        if (k == 17) throw std::runtime_error("job");
      }));
    }
    for (size_t k = 0; k < tasks.size(); ++k) {
      if (k == 17) {
        EXPECT_THROW(tasks[k].wait(), std::runtime_error);
      } else if (k % 2 == 0) {
        tasks[k].wait();
      }
    }
    tasks.clear();
    for (size_t k = 0; k < runs.size(); ++k) {
      if (k % 2 == 0 || k == 17) EXPECT_EQ(runs[k].load(), 1) << k;
      else EXPECT_LE(runs[k].load(), 1) << k;
    }
    const std::vector<int> after(runs.begin(), runs.end());
    pool.stop();
    EXPECT_EQ(std::vector<int>(runs.begin(), runs.end()), after);
    EXPECT_LE(pool.started(), ThreadPool::has_threads() ? most : 0u);
  }
}

// A job run beside the caller may wait on the caller: it has a thread of its
// own. Without threads there is none, and the job is not run.
TEST(ThreadPool, RunBesideGivesAThreadOfItsOwnOrNone) {
  ThreadPool pool(2);
  std::atomic<bool> callerDone{false};
  std::atomic<bool> jobDone{false};
  Task task = pool.run_beside([&] {
    while (!callerDone) std::this_thread::yield();
    jobDone = true;
  });
  ASSERT_EQ(static_cast<bool>(task), ThreadPool::has_threads());
  if (task) {
    // The pieces find the second thread, or run here.
    pool.run_each(3, [](size_t) {});
    callerDone = true;
    task.wait();
    EXPECT_TRUE(jobDone);
  }
  ThreadPool none(0);
  bool ran = false;
  EXPECT_FALSE(none.run_beside([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

// stop() ends every thread; the pool starts them again when work comes.
TEST(ThreadPool, StopEndsTheThreadsAndTheyStartAgain) {
  ThreadPool pool(3);
  pool.run_each(3, [](size_t) {});
  const unsigned first = pool.started();
  pool.stop();
  pool.run_each(3, [](size_t) {});
  pool.stop();
  if (ThreadPool::has_threads()) {
    EXPECT_GE(first, 1u);
    EXPECT_GT(pool.started(), first);
  } else {
    EXPECT_EQ(pool.started(), 0u);
  }
}

}  // namespace
}  // namespace velgrin
