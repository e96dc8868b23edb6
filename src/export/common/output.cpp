#include "export/common/output.h"

#include "export/common/workers.h"

namespace velgrin {
namespace {

// Large pieces, each handed to the system in one write: the file itself
// keeps no buffer of its own, which would split every piece in two.
constexpr size_t kBufferSize = 1 << 20;
// Longer pieces are written at once, and the memory held by the pieces
// that wait stays small.
constexpr size_t kLongPiece = 1 << 20;
// About how much text one job puts together.
constexpr size_t kBatchSize = 1 << 19;
// Batches waiting for each worker: enough to keep all of them busy.
constexpr size_t kBatchesPerWorker = 2;

}  // namespace

Output::Output() : buffer_(kBufferSize), next_(buffer_.data()), end_(buffer_.data() + buffer_.size()) {}

Output::Output(std::vector<char> buffer)
    : piece_(true), buffer_(std::move(buffer)), next_(buffer_.data()), end_(buffer_.data() + buffer_.size()) {}

// An output still open belongs to a run that failed, whose file goes: what
// it has not written is dropped, and nothing here may throw.
Output::~Output() {
  if (file_) std::fclose(file_);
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
  write_all();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

const std::string& Output::text() {
  if (!file_) write_all();
  return text_;
}

void Output::put_later(size_t size, std::function<void(Output&)> write) {
  if (discard_) return;
  if (!workers_ || workers_->size() == 0 || piece_) {
    write(*this);
    return;
  }
  if (size > kLongPiece) {
    // Written at once, behind all that waits, so that it never waits whole.
    write_all();
    write(*this);
    return;
  }
  std::vector<char> before = take_since_last_piece();
  batchSize_ += before.size() + size;
  batch_.push_back(Piece{std::move(before), std::move(write)});
  if (batchSize_ >= kBatchSize) submit_batch();
}

void Output::submit_batch() {
  if (batch_.empty()) return;
  std::vector<char> buffer;
  if (!spare_.empty()) {
    buffer.swap(spare_.back());
    spare_.pop_back();
  }
  // Room for about all of it, in whole batch sizes, so that the buffers
  // used before are filled again as they are, without being cleared.
  size_t room = (batchSize_ + batchSize_ / 4) / kBatchSize * kBatchSize + kBatchSize;
  auto job = [batch = std::make_shared<std::vector<Piece>>(std::move(batch_)),
              buffer = std::make_shared<std::vector<char>>(std::move(buffer)), room] {
    // A new buffer is cleared here, on the worker.
    if (buffer->size() < room) buffer->resize(room);
    Output out(std::move(*buffer));
    out.put_pieces(*batch);
    size_t size = static_cast<size_t>(out.next_ - out.buffer_.data());
    return Batch{std::move(out.buffer_), size};
  };
  batch_.clear();
  batchSize_ = 0;
  later_.push_back(workers_->submit<Batch>(std::move(job)));
  write_batches(kBatchesPerWorker * workers_->size());
}

void Output::write_batches(size_t left) {
  while (later_.size() > left) {
    Batch batch = later_.front().get();
    later_.pop_front();
    write_out(std::string_view(batch.buffer.data(), batch.size));
    spare_.push_back(std::move(batch.buffer));
  }
}

void Output::write_all() {
  if (later_.empty()) {
    write_batch_here();
    return;
  }
  submit_batch();
  write_batches(0);
  flush();
}

void Output::write_batch_here() {
  // What was put after the last piece comes after the batch.
  std::vector<char> tail = take_since_last_piece();
  std::vector<Piece> batch;
  batch.swap(batch_);
  batchSize_ = 0;
  put_pieces(batch);
  put(std::string_view(tail.data(), tail.size()));
  flush();
}

std::vector<char> Output::take_since_last_piece() {
  std::vector<char> text;
  text.swap(since_);
  text.insert(text.end(), buffer_.data(), next_);
  next_ = buffer_.data();
  return text;
}

void Output::put_pieces(std::vector<Piece>& pieces) {
  for (Piece& piece : pieces) {
    put(std::string_view(piece.before.data(), piece.before.size()));
    piece.write(*this);
  }
}

void Output::put_long(std::string_view text) {
  if (piece_) {
    make_room(text.size());
    next_ = std::copy(text.begin(), text.end(), next_);
    return;
  }
  flush();
  if (text.size() >= buffer_.size()) {
    if (waiting()) since_.insert(since_.end(), text.begin(), text.end());
    else write_out(text);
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
  if (piece_) {
    size_t used = static_cast<size_t>(next_ - buffer_.data());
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

void Output::flush() {
  std::string_view text(buffer_.data(), static_cast<size_t>(next_ - buffer_.data()));
  next_ = buffer_.data();
  // Behind a piece that is not written yet, the text waits with it.
  if (waiting()) {
    since_.insert(since_.end(), text.begin(), text.end());
    return;
  }
  if (!since_.empty()) {
    write_out(std::string_view(since_.data(), since_.size()));
    since_.clear();
  }
  write_out(text);
}

void Output::write_out(std::string_view text) {
  if (text.empty() || discard_) return;
  if (!file_) {
    text_.append(text);
    return;
  }
  if (!failed_ && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

}  // namespace velgrin
