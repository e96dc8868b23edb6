// The pieces of an export that are put together on the pool's threads while
// the writers go on, written to the target in the order they were handed
// over, with the text between them. The pieces go to the threads in
// batches, and only from the second batch on: a small output starts no
// thread.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "export/common/sinks.h"
#include "platform/large_memory.h"
#include "platform/thread_pool.h"

namespace velgrin {

class PieceOrder : public Sink {
 public:
  // target and threads outlive the order.
  PieceOrder(Sink& target, ThreadPool& threads);
  PieceOrder(const PieceOrder&) = delete;
  PieceOrder& operator=(const PieceOrder&) = delete;
  // Writes nothing more; a piece still being put together is waited for.
  // Never throws.
  ~PieceOrder() override;

  // Text put since the last piece, which waits behind that piece.
  void write(std::string_view text) override;
  // A long piece is written at once, so that it never waits whole in memory.
  void put_later(Output& out, size_t size, std::function<void(Output&)> write) override;
  // Writes everything out, in order, and ends the target; throws what a
  // piece threw.
  bool finish() override;

 private:
  // A piece, with the text put before it.
  struct Piece {
    std::vector<char> before;
    std::function<void(Output&)> write;
  };
  // Pieces handed over together: a job of many pieces keeps the threads
  // from waiting on one another.
  struct Batch {
    std::vector<Piece> pieces;
    size_t size = 0;
  };
  // A batch put together: its text is the buffer's first `size` characters.
  struct Text {
    LargeBuffer buffer;
    size_t size = 0;
  };
  // A batch on the threads, and where its job puts its text; the task goes
  // first, waiting for a job that may still write there.
  struct Later {
    std::unique_ptr<Text> text;
    Task task;
  };

  bool waiting() const { return !later_.empty() || !held_.pieces.empty() || !open_.pieces.empty(); }
  // The text put since the last piece, taken out.
  std::vector<char> take_since();
  // The open batch is full.
  void end_batch();
  void submit(Batch batch);
  // Writes out the batches, in order, until at most `left` wait.
  void write_batches(size_t left);
  // Everything put so far is written out, pieces and all.
  void write_all();
  // Each piece's text before it, then the piece, put into out.
  static void put_pieces(Output& out, std::vector<Piece>& pieces);

  Sink& target_;
  ThreadPool& threads_;
  Batch open_;  // being filled
  Batch held_;  // the first full batch, until a second one comes
  std::vector<char> since_;  // put after the last piece, behind a piece not yet written
  std::deque<Later> later_;  // in order
  std::vector<LargeBuffer> spare_;  // buffers of batches written out, to be used again
};

}  // namespace velgrin
