// All process-wide state of the converter in one object. The exported entry
// point owns one for the process; a test makes a fresh one to stand for a
// freshly loaded library.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "host/host_interface.h"
#include "log/log.h"
#include "platform/thread_pool.h"
#include "reader/reader_state.h"
#include "store/store.h"
#include "units/unit_cache.h"

namespace velgrin {

struct Library {
  Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // One conversion: empty the store, read the input, write the output in
  // mode 0 or 1 (any other mode writes nothing), empty the store. 0 or -1.
  // A check of mode 0 or 1 runs that mode's writers all the same, so that
  // the log and the result are the conversion's, and writes no output.
  // Calls from several threads run one after the other; a call from inside
  // a call on the same thread (a host callback while the question box is
  // shown) returns -1 at once.
  int run(const char* input, const char* output, int mode, bool check = false);
  // The run's read step alone: the input into the store. 0 or -1.
  int read(const char* input, bool keepRecords = true);

  // false: a run keeps its store to the next run. A process that ends after
  // its runs leaves the memory to its end, which frees it all at once.
  bool emptyAfterRun = true;

  // The threads that help the reader and the writers with a large file;
  // every one has ended when a run returns.
  ThreadPool threads;
  Store store;
  Log log;
  HostInterface host;
  // The reader's handlers and read-ahead; each read has its own state.
  ReaderSetup reader;
  // The databank question's "Yes to all" (3) or "No to all" (4), or 0. It
  // lasts until the end of one input file.
  int standingAnswer = 0;
  // The writers' unit settings, emptied with the store.
  UnitCache unitCache;

 private:
  int run_alone(const char* input, const char* output, int mode, bool check);
  void empty_store();
  void report_out_of_memory() noexcept;

  // The input line dispatched last, which the writers' messages echo.
  int lastLineRead_ = 0;

  std::mutex runs_;
  // The thread whose call holds runs_, if any.
  std::atomic<std::thread::id> runningOn_{};
};

// The library object behind the exported function.
Library& process_library();

}  // namespace velgrin
