#include "log/log.h"

#include <cerrno>
#include <cstdio>

namespace velgrin {

void Log::keep_echo_line() {
  if (echoLine_.data() == echoCopy_.data()) return;
  echoCopy_.assign(echoLine_);
  echoLine_ = echoCopy_;
}

void Log::start_run() {
  entries_.clear();
  errors_ = warnings_ = 0;
  writeFailure_ = 0;
  line_ = kAboutInputFile;
  for (auto& records : leftOut_) records.clear();
}

void Log::note_failure(int error) {
  if (writeFailure_ == 0) writeFailure_ = error != 0 ? error : EIO;
}

int Log::write(bool warning, const std::string& message) {
  if (warning) ++warnings_;
  else ++errors_;
  entries_.push_back(LogEntry{warning, line_, message});
  if (observer_) observer_(warning, message);

  const char* openMode = writtenSinceLoad_ ? "a" : "w";
  // A log that cannot be opened loses the message, but later ones append all
  // the same, so that a writable log never loses the start of a run.
  writtenSinceLoad_ = true;
  errno = 0;
  std::FILE* file = std::fopen(fileName_.c_str(), openMode);
  if (!file) {
    note_failure(errno);
    return -1;
  }

  std::string text = warning ? "WARNING: " : "ERROR  : ";
  text += message;
  if (!warning) {
    text += "\n--->";
    text += echoLine_;
    text += "\n";
  }
  text += "\n";
  errno = 0;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  int closed = std::fclose(file);
  if (!written || closed != 0) note_failure(errno);
  return closed;
}

}  // namespace velgrin
