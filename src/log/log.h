// The error log IKERROR.LOG in the current directory.
//
// Every message is complete in itself: the file is opened, written and closed
// within the call, so each message is on disk when the call returns. Only the
// first message after the library is loaded empties the file; later messages
// of the same process, also those of later runs, are appended.
//
// Beside the file, the log keeps the messages of the current run with the
// input line each one is about, and the records that the writers left out,
// for the command line to show; the file carries neither.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "text/format.h"

namespace velgrin {

// What a message is about when it is about no input line.
constexpr int kAboutInputFile = 0;
constexpr int kAboutOutputFile = -1;

struct LogEntry {
  bool warning = false;
  // The input line the message is about (from 1), or kAboutInputFile or
  // kAboutOutputFile.
  int line = kAboutInputFile;
  std::string text;  // without the prefix and the echo line
};

// The kinds of record that the summary of a run counts.
enum class RecordKind { ScalarValue, Table, Correlation, BinarySet, GroupBlock };
constexpr int kRecordKinds = 5;

class Log {
 public:
  // Seen by tests: every message as it is logged, without its prefix.
  using Observer = std::function<void(bool warning, std::string_view message)>;

  // warning: 0 for an error, anything else for a warning. An error is followed
  // by the echo line. The result is that of closing the file, 0 when it closed
  // cleanly, and nobody needs to look at it.
  template <class... Args>
  int log_message(int warning, const char* fmt, const Args&... args) {
    return write(warning != 0, format(fmt, args...));
  }
  template <class... Args>
  int error(const char* fmt, const Args&... args) {
    return write(false, format(fmt, args...));
  }
  template <class... Args>
  int warning(const char* fmt, const Args&... args) {
    return write(true, format(fmt, args...));
  }

  int write(bool warning, const std::string& message);

  // The logical input line most recently handed to the dispatcher. It is a
  // view, so that the reader need not copy every line: whoever sets it calls
  // keep_echo_line before the text it views changes or goes.
  std::string_view echo_line() const { return echoLine_; }
  void set_echo_line(std::string_view line) { echoLine_ = line; }
  void keep_echo_line();

  // The input line that the messages logged from now on are about: the
  // reader sets the line it reads, a writer the line of the record it
  // writes. Not the echo line: a writer's errors still echo the last line
  // read, as the log always did.
  void set_line(int line) { line_ = line; }
  int line() const { return line_; }

  // Forgets the messages, counts and failures of the run before.
  void start_run();
  // The messages of this run, in the order they were logged.
  const std::vector<LogEntry>& entries() const { return entries_; }
  int errors() const { return errors_; }
  int warnings() const { return warnings_; }
  // The errno of the first message of this run that could not be written to
  // the file, or 0 when every one was.
  int write_failure() const { return writeFailure_; }

  // A writer that leaves a record out, so that the output holds nothing of
  // it, says so here, in the one place where it leaves it out, beside the
  // message that tells why (a record refused with no message is a record
  // lost without a word). Saying it again for the same record, as the
  // scalar sections' walks do, counts it once. The command's summary line
  // counts these against what was read.
  void left_out(RecordKind kind, const void* record) {
    leftOut_[static_cast<int>(kind)].insert(record);
  }
  int left_out_count(RecordKind kind) const {
    return static_cast<int>(leftOut_[static_cast<int>(kind)].size());
  }

  void set_observer(Observer observer) { observer_ = std::move(observer); }
  void set_file_name(std::string name) { fileName_ = std::move(name); }
  const std::string& file_name() const { return fileName_; }

 private:
  void note_failure(int error);

  std::string_view echoLine_;
  std::string echoCopy_;  // what echoLine_ views once kept
  bool writtenSinceLoad_ = false;
  int line_ = kAboutInputFile;
  std::vector<LogEntry> entries_;
  int errors_ = 0;
  int warnings_ = 0;
  int writeFailure_ = 0;
  std::array<std::unordered_set<const void*>, kRecordKinds> leftOut_;
  Observer observer_;
  std::string fileName_ = "IKERROR.LOG";
};

// Messages logged while it lives are about the given line; the line before
// comes back at its end. A writer opens one for each record it writes.
class LogLineScope {
 public:
  LogLineScope(Log& log, int line) : log_(log), before_(log.line()) { log.set_line(line); }
  ~LogLineScope() { log_.set_line(before_); }
  LogLineScope(const LogLineScope&) = delete;
  LogLineScope& operator=(const LogLineScope&) = delete;

 private:
  Log& log_;
  int before_;
};

}  // namespace velgrin
