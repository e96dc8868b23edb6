// The physical lines of the input, read ahead of the dispatcher in large
// blocks: while the dispatcher takes the lines of one block, threads find the
// lines of the next two, and read the fields of those that may be table rows,
// a part of a block each. What they find is what reading the input line by
// line finds; only the time it is found changes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/run_ahead.h"
#include "platform/thread_pool.h"
#include "reader/reader_state.h"

namespace velgrin {

class LineBlocks {
 public:
  // keepTableValues: the rows' values are read too, not only counted. The
  // blocks after the first are read on the pool's threads.
  LineBlocks(std::FILE* file, const ReadAhead& options, bool keepTableValues, ThreadPool& threads);
  ~LineBlocks();
  LineBlocks(const LineBlocks&) = delete;
  LineBlocks& operator=(const LineBlocks&) = delete;

  // As PhysicalLineReader::read for the whole file, and row the line's
  // fields, when it may be a table row. The line and the row view a block,
  // which stays as it is until a read for which moves_buffer() was true;
  // after the end of the input every read gives -2 and an empty line.
  int read(std::string_view& line, RowFields& row) {
    if (at_ == end_) return read_on(line, row);
    const Line& found = *at_++;
    line = std::string_view(found.text, found.length);
    // Field by field: the caller reads them one at a time too.
    row.count = found.count;
    row.values = found.count > 0 && keepValues_ ? values_ + found.first : nullptr;
    row.data = found.data;
    row.numbersAlone = found.numbersAlone;
    if (found.status == -2) {
      ended_ = true;
      at_ = end_;
      return -2;
    }
    if (at_ == end_) skip_empty_pieces();
    return found.status;
  }
  bool moves_buffer() const { return at_ == end_ && !lastBlock_; }
  bool read_error() const;

  struct Block;
  // A physical line as read gives it, and its fields, if it may be a row.
  struct Line {
    const char* text;
    uint32_t first;  // of its values in its piece
    uint8_t length;
    int8_t status;
    uint8_t count;          // of its fields, 0 when it may be no row
    bool data : 1;          // a row that begins with the DATA keyword
    bool numbersAlone : 1;  // no cell of the row holds text after its number
  };

 private:
  void prepare(Block& block, const Block* before);
  size_t read_text(Block& block, const Block* before);
  void read_pieces(Block& block, size_t least);
  // Prepares block `sequence` of the input, after the one before it.
  void prepare_block(size_t sequence);
  // read at the end of a piece: the next piece or block, or the end.
  int read_on(std::string_view& line, RowFields& row);
  void take_next();
  void enter_piece(size_t piece);
  void skip_empty_pieces();

  std::FILE* file_;
  ThreadPool& threads_;
  size_t blockSize_;
  size_t fill_;  // how much the next block holds, at most blockSize_
  unsigned workers_;
  bool keepValues_;
  // Block number s of the input is held in blocks_[s % kBlocks]: the one being
  // dispatched and up to two prepared ahead of it, so that a block that takes
  // long to prepare seldom keeps the dispatcher waiting.
  static constexpr size_t kBlocks = 3;
  std::unique_ptr<Block> blocks_[kBlocks];
  Block* current_ = nullptr;
  size_t taken_ = 0;  // the number of current_
  // Preparing the blocks after the first; after blocks_, which it fills.
  std::unique_ptr<RunAhead> ahead_;
  // Where read is in current_: the lines of a piece, and its values.
  size_t piece_ = 0;
  const Line* at_ = nullptr;
  const Line* end_ = nullptr;
  const double* values_ = nullptr;
  bool lastBlock_ = false;  // current_ is the last
  bool ended_ = false;
};

}  // namespace velgrin
