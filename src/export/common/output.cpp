/*
 * Collects small pieces of text in one buffer and passes them on when it fills. With a sink, a
 * full buffer is flushed and reused; without one, it grows and keeps everything until take_memory.
 * next_ and end_ point into buffer_, so each resize must set them again.
 */
#include "export/common/output.h"

#include <utility>

namespace velgrin {
namespace {

// The sink gets the text in pieces of this size.
constexpr size_t kBufferSize = 1 << 20;

}  // namespace

Output::Output() : string_(std::make_unique<StringSink>()), sink_(string_.get()), buffer_(kBufferSize) {
  next_ = buffer_.data();
  end_ = next_ + buffer_.size();
}

Output::Output(Sink& sink) : sink_(&sink), buffer_(kBufferSize) {
  next_ = buffer_.data();
  end_ = next_ + buffer_.size();
}

// Only the size of room counts: its old contents are overwritten from the start.
Output::Output(LargeBuffer room) : buffer_(std::move(room)) {
  if (buffer_.empty()) buffer_.resize(kBufferSize);
  next_ = buffer_.data();
  end_ = next_ + buffer_.size();
}

Output::~Output() = default;

void Output::put_later(size_t size, std::function<void(Output&)> write) {
  if (!sink_) return write(*this);
  sink_->put_later(*this, size, std::move(write));
}

void Output::flush() {
  if (!sink_) return;
  std::string_view text(buffer_.data(), static_cast<size_t>(next_ - buffer_.data()));
  next_ = buffer_.data();
  if (!text.empty()) sink_->write(text);
}

bool Output::close() {
  flush();
  return !sink_ || sink_->finish();
}

const std::string& Output::text() {
  flush();
  return string_->text();
}

LargeBuffer Output::take_memory(size_t& size) {
  size = static_cast<size_t>(next_ - buffer_.data());
  next_ = end_ = nullptr;
  return std::move(buffer_);
}

void Output::put_long(std::string_view text) {
  if (sink_) {
    flush();
    // The flush above keeps the order, so text that could never fit skips the buffer.
    if (text.size() >= buffer_.size()) {
      sink_->write(text);
      return;
    }
  } else {
    make_room(text.size());
  }
  next_ = std::copy(text.begin(), text.end(), next_);
}

void Output::append(size_t count, char c) {
  while (count > 0) {
    // Capped at the buffer size, so with a sink a long fill never makes the buffer grow.
    size_t piece = std::min(count, buffer_.size());
    put_in_place(piece, [&](char* p) { return std::fill_n(p, piece, c); });
    count -= piece;
  }
}

void Output::make_room(size_t most) {
  if (!sink_) {
    size_t used = static_cast<size_t>(next_ - buffer_.data());
    // Doubling keeps regrowth rare; a full 1 MiB buffer asked for 3 MiB more becomes max(2, 4) = 4
    // MiB.
    buffer_.resize(std::max(2 * buffer_.size(), used + most));
    next_ = buffer_.data() + used;
    end_ = buffer_.data() + buffer_.size();
    return;
  }
  flush();
  if (most <= buffer_.size()) return;
  buffer_.resize(most);
  next_ = buffer_.data();
  end_ = buffer_.data() + buffer_.size();
}

}  // namespace velgrin
