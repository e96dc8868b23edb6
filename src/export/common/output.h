// The one output stream of an export. Writes go to a file opened in text
// mode (so each line end is the platform's) or, for tests, to a string. Any
// failed write or close is remembered, so that a full disk is never reported
// as success.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "text/format.h"

namespace velgrin {

class Workers;

class Output : private FormatSink {
 public:
  Output();  // writes into text()
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  // Text not written by close() is dropped. Never throws.
  ~Output();

  // Creates or truncates the file; false when it cannot be opened.
  bool open(const char* path);
  // true when every write and the close itself succeeded.
  bool close();

  // The writers hand over their text in many small pieces: a piece goes
  // into the buffer without a call, and the buffer out in large ones.
  void put(std::string_view text) {
    if (text.size() > static_cast<size_t>(end_ - next_)) return put_long(text);
    next_ = std::copy(text.begin(), text.end(), next_);
  }
  // For a piece of at most `most` characters put together where it is
  // written: fill(p) writes it at p and gives its end.
  template <class Fill>
  void put_in_place(size_t most, Fill fill) {
    if (most > static_cast<size_t>(end_ - next_)) make_room(most);
    char* end = fill(next_);
    assert(end >= next_ && static_cast<size_t>(end - next_) <= most);
    next_ = end;
  }
  // v as "%G".
  void put_g(double v) {
    put_in_place(kGBufferSize, [v](char* p) { return p + write_g(p, v); });
  }
  template <class... Args>
  void print(const char* fmt, const Args&... args) {
    format_to(*this, fmt, {FormatArg(args)...});
  }

  // What was written when no file is open.
  const std::string& text();

  // From now on the text goes nowhere, and the pieces handed to put_later
  // are not even put together (they log nothing): a check runs the writers
  // for their messages alone.
  void discard() { discard_ = true; }

  // The pieces handed to put_later are put together on these threads.
  void use_workers(Workers* workers) { workers_ = workers; }
  // A piece that write(piece) puts together, on one of the workers when
  // there are any, while the writers go on; it lands here all the same,
  // before what is put after it. `size` is about how long it is: a long
  // piece is written at once, so that it never waits whole in memory.
  // write must read only what no writer changes until the output is closed.
  void put_later(size_t size, std::function<void(Output&)> write);

 private:
  // Writes what the buffer holds, then the piece that did not fit.
  void put_long(std::string_view text);
  // The formatter's pieces go straight into the buffer.
  void append(std::string_view text) override { put(text); }
  void append(size_t count, char c) override;

  // Empties the buffer, which then holds at least most characters.
  void make_room(size_t most);
  void flush();
  void write_out(std::string_view text);

  // A batch: its buffer, one used before or new, grows and holds it whole.
  explicit Output(std::vector<char> buffer);
  // Hands the open batch of pieces to the workers.
  void submit_batch();
  // Writes out the batches, in order, until at most `left` wait.
  void write_batches(size_t left);
  // Everything put so far is written out, pieces and all.
  void write_all();
  // With no batch waiting on the workers, the open batch is put together
  // here: a small output starts no thread.
  void write_batch_here();
  bool waiting() const { return !later_.empty() || !batch_.empty(); }

  // Pieces handed over together, each with the text put before it: a job
  // of many pieces keeps the threads from waiting on one another.
  struct Piece {
    std::vector<char> before;
    std::function<void(Output&)> write;
  };
  // The text put since the last piece was handed over, taken out.
  std::vector<char> take_since_last_piece();
  // Each piece's text before it, then the piece, put here.
  void put_pieces(std::vector<Piece>& pieces);

  // A batch put together: its text is the buffer's first `size` characters.
  struct Batch {
    std::vector<char> buffer;
    size_t size = 0;
  };

  Workers* workers_ = nullptr;
  std::deque<std::future<Batch>> later_;  // in order
  std::vector<std::vector<char>> spare_;  // buffers of batches written out, to be used again
  std::vector<Piece> batch_;
  size_t batchSize_ = 0;
  std::vector<char> since_;  // put after the last piece, behind a piece not yet written
  bool piece_ = false;

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  bool discard_ = false;
  std::string text_;
  std::vector<char> buffer_;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace velgrin
