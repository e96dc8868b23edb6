#include "writer_input/output.h"

namespace velgrin {
namespace {

// Large pieces, each handed to the system in one write: the file itself
// keeps no buffer of its own, which would split every piece in two.
constexpr size_t kBufferSize = 1 << 20;

}  // namespace

Output::Output() : buffer_(kBufferSize), next_(buffer_.data()), end_(buffer_.data() + buffer_.size()) {}

Output::~Output() {
  if (!file_) return;
  flush();
  std::fclose(file_);
}

bool Output::open(const char* path) {
  flush();
  file_ = path ? std::fopen(path, "w") : nullptr;
  failed_ = false;
  if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
  return file_ != nullptr;
}

bool Output::close() {
  if (!file_) return !failed_;
  flush();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

const std::string& Output::text() {
  if (!file_) flush();
  return text_;
}

void Output::put_long(std::string_view text) {
  flush();
  if (text.size() >= buffer_.size()) {
    write_out(text);
    return;
  }
  next_ = std::copy(text.begin(), text.end(), next_);
}

void Output::append(size_t count, char c) {
  while (count > 0) {
    size_t piece = std::min(count, buffer_.size());
    put_in_place(piece, [&](char* p) { return std::fill_n(p, piece, c); });
    count -= piece;
  }
}

void Output::make_room(size_t most) {
  flush();
  if (most <= buffer_.size()) return;
  buffer_.resize(most);
  next_ = buffer_.data();
  end_ = buffer_.data() + buffer_.size();
}

void Output::flush() {
  write_out(std::string_view(buffer_.data(), static_cast<size_t>(next_ - buffer_.data())));
  next_ = buffer_.data();
}

void Output::write_out(std::string_view text) {
  if (text.empty()) return;
  if (!file_) {
    text_.append(text);
    return;
  }
  if (!failed_ && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

}  // namespace velgrin
