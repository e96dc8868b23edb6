#include "export/common/piece_order.h"

#include <utility>

#include "export/common/output.h"

namespace velgrin {
namespace {

// Longer pieces are written at once, and the memory held by the pieces
// that wait stays small.
constexpr size_t kLongPiece = 1 << 20;
// About how much text one job puts together.
constexpr size_t kBatchSize = 1 << 19;
// Batches waiting for each thread: enough to keep all of them busy.
constexpr size_t kBatchesPerThread = 2;

}  // namespace

PieceOrder::PieceOrder(Sink& target, ThreadPool& threads) : target_(target), threads_(threads) {}

PieceOrder::~PieceOrder() = default;

void PieceOrder::write(std::string_view text) {
  // Behind a piece that is not written yet, the text waits with it.
  if (waiting()) since_.insert(since_.end(), text.begin(), text.end());
  else target_.write(text);
}

void PieceOrder::put_later(Output& out, size_t size, std::function<void(Output&)> write) {
  if (threads_.most() == 0) {
    write(out);
    return;
  }
  out.flush();
  if (size > kLongPiece) {
    // Written at once, behind all that waits, so that it never waits whole.
    write_all();
    write(out);
    return;
  }
  std::vector<char> before = take_since();
  open_.size += before.size() + size;
  open_.pieces.push_back(Piece{std::move(before), std::move(write)});
  if (open_.size >= kBatchSize) end_batch();
}

bool PieceOrder::finish() {
  write_all();
  return target_.finish();
}

std::vector<char> PieceOrder::take_since() {
  std::vector<char> text;
  text.swap(since_);
  return text;
}

void PieceOrder::end_batch() {
  if (later_.empty() && held_.pieces.empty()) {
    // One batch alone is put together here, when the output ends.
    held_ = std::exchange(open_, Batch());
    return;
  }
  if (!held_.pieces.empty()) submit(std::exchange(held_, Batch()));
  submit(std::exchange(open_, Batch()));
  write_batches(kBatchesPerThread * threads_.most());
}

void PieceOrder::submit(Batch batch) {
  LargeBuffer buffer;
  if (!spare_.empty()) {
    buffer.swap(spare_.back());
    spare_.pop_back();
  }
  // Room for about all of it, in whole batch sizes, so that the buffers
  // used before are filled again as they are, without being cleared.
  size_t room = (batch.size + batch.size / 4) / kBatchSize * kBatchSize + kBatchSize;
  Later later{std::make_unique<Text>(), Task()};
  auto job = [pieces = std::make_shared<std::vector<Piece>>(std::move(batch.pieces)),
              buffer = std::make_shared<LargeBuffer>(std::move(buffer)), room, text = later.text.get()] {
    // A new buffer is cleared here, on the thread.
    if (buffer->size() < room) buffer->resize(room);
    Output out(std::move(*buffer));
    put_pieces(out, *pieces);
    text->buffer = out.take_memory(text->size);
  };
  later.task = threads_.submit(std::move(job));
  later_.push_back(std::move(later));
}

void PieceOrder::write_batches(size_t left) {
  while (later_.size() > left) {
    later_.front().task.wait();
    Text text = std::move(*later_.front().text);
    later_.pop_front();
    target_.write(std::string_view(text.buffer.data(), text.size));
    spare_.push_back(std::move(text.buffer));
  }
}

void PieceOrder::write_all() {
  if (later_.empty()) {
    if (held_.pieces.empty() && open_.pieces.empty()) return;
    // Nothing on the threads: the pieces are put together here.
    Output here(target_);
    put_pieces(here, held_.pieces);
    put_pieces(here, open_.pieces);
    held_ = Batch();
    open_ = Batch();
    std::vector<char> tail = take_since();
    here.put(std::string_view(tail.data(), tail.size()));
    here.flush();
    return;
  }
  if (!held_.pieces.empty()) submit(std::exchange(held_, Batch()));
  if (!open_.pieces.empty()) submit(std::exchange(open_, Batch()));
  write_batches(0);
  std::vector<char> tail = take_since();
  target_.write(std::string_view(tail.data(), tail.size()));
}

void PieceOrder::put_pieces(Output& out, std::vector<Piece>& pieces) {
  for (Piece& piece : pieces) {
    out.put(std::string_view(piece.before.data(), piece.before.size()));
    piece.write(out);
  }
}

}  // namespace velgrin
