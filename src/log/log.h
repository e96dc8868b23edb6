// The error log IKERROR.LOG in the current directory.
//
// Every message is complete in itself: the file is opened, written and closed
// within the call, so each message is on disk when the call returns. Only the
// first message after the library is loaded empties the file; later messages
// of the same process, also those of later runs, are appended.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "text/format.h"

namespace velgrin {

class Log {
 public:
  // Seen by the CLI: every message as it is logged, without its prefix.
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

  int errors() const { return errors_; }
  int warnings() const { return warnings_; }
  void reset_counts() { errors_ = warnings_ = 0; }
  void set_observer(Observer observer) { observer_ = std::move(observer); }
  void set_file_name(std::string name) { fileName_ = std::move(name); }
  const std::string& file_name() const { return fileName_; }

 private:
  std::string_view echoLine_;
  std::string echoCopy_;  // what echoLine_ views once kept
  bool writtenSinceLoad_ = false;
  int errors_ = 0;
  int warnings_ = 0;
  Observer observer_;
  std::string fileName_ = "IKERROR.LOG";
};

}  // namespace velgrin
