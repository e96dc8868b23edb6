#include "export/common/sinks.h"

#include <utility>

#include "export/common/output.h"

namespace velgrin {

void Sink::put_later(Output& out, size_t, std::function<void(Output&)> write) { write(out); }

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

bool FileSink::open(const char* path) {
  if (file_) std::fclose(file_);
  file_ = path ? std::fopen(path, "w") : nullptr;
  failed_ = false;
  // The text comes in large pieces, each handed to the system in one write:
  // a buffer of the file's own would split every piece in two.
  if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
  return file_ != nullptr;
}

void FileSink::write(std::string_view text) {
  if (text.empty() || !file_ || failed_) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

bool FileSink::finish() {
  if (!file_) return !failed_;
  if (std::fclose(std::exchange(file_, nullptr)) != 0) failed_ = true;
  return !failed_;
}

}  // namespace velgrin
