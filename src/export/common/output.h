// The output stream of an export: the writers hand over their text in many
// small pieces, which a buffer collects and hands on to a sink (a file or a
// string, see sinks.h) in large ones. Pieces written later, on other threads
// and still in order, are PieceOrder's (piece_order.h).
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/common/sinks.h"
#include "platform/large_memory.h"
#include "text/format.h"

namespace velgrin {

class Output : private FormatSink {
 public:
  Output();  // writes into text()
  explicit Output(Sink& sink);
  // Holds all of its text in memory, which begins as `room` and grows as
  // needed: for a piece put together apart.
  explicit Output(LargeBuffer room);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  // Text not flushed is dropped: an output that was not closed belongs to a
  // run that failed. Never throws.
  ~Output();

  // A piece goes into the buffer without a call, and the buffer out in
  // large ones.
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

  // A piece that write(piece) puts together, maybe on another thread while
  // the writers go on; it lands here all the same, before what is put after
  // it. `size` is about how long it is. write must read only what no writer
  // changes until the output is closed.
  void put_later(size_t size, std::function<void(Output&)> write);

  // Hands the buffer's text to the sink.
  void flush();
  // Flushes and ends the sink: true when all of the text arrived.
  bool close();

  // What was written, for an output made without a sink.
  const std::string& text();
  // The memory of an output that holds its text there, and how much of it
  // is text.
  LargeBuffer take_memory(size_t& size);

 private:
  // Writes what the buffer holds, then the piece that did not fit.
  void put_long(std::string_view text);
  // The formatter's pieces go straight into the buffer.
  void append(std::string_view text) override { put(text); }
  void append(size_t count, char c) override;
  // Empties or grows the buffer, which then has room for most characters.
  void make_room(size_t most);

  std::unique_ptr<StringSink> string_;  // the sink of Output()
  Sink* sink_ = nullptr;                // none: the text stays in memory
  LargeBuffer buffer_;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace velgrin
