// The physical lines of the input, read ahead of the dispatcher in large
// blocks: while the dispatcher takes the lines of one block, threads find the
// lines of the next, and read the fields of those that may be table rows, a
// part of the block each. What they find is what reading the input line by
// line finds; only the time it is found changes.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>
#include <thread>

#include "reader/reader_state.h"

namespace velgrin {

class LineBlocks {
 public:
  // keepTableValues: the rows' values are read too, not only counted.
  LineBlocks(std::FILE* file, const ReadAhead& options, bool keepTableValues);
  ~LineBlocks();
  LineBlocks(const LineBlocks&) = delete;
  LineBlocks& operator=(const LineBlocks&) = delete;

  // As PhysicalLineReader::read for the whole file. The line views a block,
  // which stays as it is until a read for which moves_buffer() was true;
  // after the end of the input every read gives -2 and an empty line.
  int read(std::string_view& line);
  bool moves_buffer() const;
  bool read_error() const;
  // The fields of the line read last, when it may be a table row; they live
  // as long as the line's view.
  RowFields row() const { return row_; }

  struct Block;

 private:
  void prepare(Block& block, const Block* before);
  void start_next();
  void take_next();

  std::FILE* file_;
  size_t blockSize_;
  unsigned workers_;
  bool keepValues_;
  std::unique_ptr<Block> current_;
  std::unique_ptr<Block> next_;
  std::thread producer_;  // preparing next_, when joinable
  size_t piece_ = 0;      // where read is in current_
  size_t line_ = 0;
  size_t linesLeft_ = 0;
  bool ended_ = false;
  RowFields row_;
};

}  // namespace velgrin
