#include "session/library.h"

#include <new>
#include <stdexcept>

#include "export/export_driver.h"
#include "platform/files.h"
#include "reader/reader.h"

namespace velgrin {

Library::Library() : host(HostInterface::platform()) {}

int Library::run(const char* input, const char* output, int mode, bool check) {
  // The lock is not recursive: a nested call would wait for itself.
  if (runningOn_.load() == std::this_thread::get_id()) return -1;
  std::lock_guard<std::mutex> lock(runs_);
  runningOn_.store(std::this_thread::get_id());
  // Every way out, a failed read or write too, frees the records.
  struct Leave {
    Library& lib;
    ~Leave() {
      if (lib.emptyAfterRun) lib.empty_store();
      lib.runningOn_.store(std::thread::id());
    }
  } leave{*this};
  try {
    return run_alone(input, output, mode, check);
  } catch (const std::bad_alloc&) {
    report_out_of_memory();
  } catch (const std::length_error&) {
    // A container asked for more than it can hold.
    report_out_of_memory();
  }
  return -1;
}

int Library::run_alone(const char* input, const char* output, int mode, bool check) {
  log.start_run();
  lastLineRead_ = 0;
  // The host may unload the library once the call returns: no thread of
  // its own may outlive it, on any way out.
  struct StopThreads {
    ThreadPool& threads;
    ~StopThreads() { threads.stop(); }
  } stopThreads{threads};
  empty_store();
  const bool writes = mode == 0 || mode == 1;
  // Writing the output over the input would destroy the input; the run
  // stops before a line is read.
  if (writes && !check && same_existing_file(input, output)) {
    log.set_echo_line(std::string_view());
    log.error("Output file is the input file - nothing written");
    return -1;
  }
  // What no writer will read is not kept: a check of a large file stays quick.
  if (read(input, writes) < 0) return -1;
  lastLineRead_ = log.line();
  if (writes) {
    // A writer's message is about the whole input until it names its record.
    log.set_line(kAboutInputFile);
    ExportContext context{store, log, unitCache, host.versionString, threads};
    if (check) check_export(context, mode);
    else if (write_export_file(context, output, mode) < 0) return -1;
  }
  return 0;
}

int Library::read(const char* input, bool keepRecords) {
  ReadContext context{store, log, host, standingAnswer, keepRecords};
  return read_ppdx(context, reader, input, threads);
}

// A record's line is forgotten as the failure unwinds its writer: a
// writer's failure is told at the last line read, which the echo line
// shows. Without memory the message itself may be lost; the run fails all
// the same.
void Library::report_out_of_memory() noexcept {
  try {
    const int line = log.line() > 0 ? log.line() : lastLineRead_;
    LogLineScope about(log, line);
    log.error("LINE %d - unable to allocate memory!", line);
  } catch (...) {
  }
}

void Library::empty_store() {
  store.clear();
  unitCache.clear();
}

Library& process_library() {
  static Library library;
  return library;
}

}  // namespace velgrin
