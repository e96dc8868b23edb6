#include "reader/line_blocks.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "reader/reader.h"
#include "reader/row_fields.h"

namespace velgrin {

struct LineBlocks::Block {
  struct Line {
    std::string_view text;
    int status;
    int row;  // in rows, or -1
  };
  struct Row {
    int count;
    size_t first;  // of its values
  };
  // A part of the block that one thread reads: its lines, up to the first
  // that no line feed ends, and the fields of those that may be rows.
  struct Piece {
    std::string_view text;
    bool final = false;  // the input ends with this piece
    std::vector<Line> lines;
    std::vector<Row> rows;
    std::vector<double> values;
    size_t used = 0;  // of values
    std::exception_ptr failure;
  };

  std::unique_ptr<char[]> text;
  size_t size = 0;
  // After the last line feed: the rest begins the next block. A block without
  // one holds a too long line, which ends the reading.
  size_t linesEnd = 0;
  bool last = false;  // the input ends in this block
  bool readError = false;
  std::vector<Piece> pieces;
  size_t pieceCount = 0;
  size_t lineCount = 0;
  std::exception_ptr failure;  // of a preparation on another thread
};

namespace {

using Block = LineBlocks::Block;

constexpr unsigned kMostWorkers = 8;
// A line of 80 characters and its line end, so that a block without a line
// feed before the end of the input is a too long line.
constexpr size_t kLeastBlock = kMaxPhysicalLine + 2;

unsigned worker_count(unsigned asked) {
  if (asked > 0) return asked;
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
}

size_t after_last_line_feed(const char* text, size_t size) {
  for (size_t i = size; i > 0; --i) {
    if (text[i - 1] == '\n') return i;
  }
  return size;
}

// The fields that the table handler would read from the line, if it may be a
// row; the index of what was read, or -1.
int read_row_ahead(Block::Piece& piece, std::string_view line, bool keepValues) {
  line = skip_blanks(line);
  if (!may_be_row(line)) return -1;
  int count;
  if (keepValues) {
    if (piece.values.size() < piece.used + kMaxFields) {
      piece.values.resize(std::max(2 * piece.values.size(), piece.used + kMaxFields));
    }
    count = read_row_values(line, 0, piece.values.data() + piece.used);
  } else {
    count = count_row_fields(line, 0);
  }
  piece.rows.push_back({count, piece.used});
  if (keepValues) piece.used += static_cast<size_t>(count - 1);
  return static_cast<int>(piece.rows.size() - 1);
}

void read_piece(Block::Piece& piece, bool keepValues) {
  piece.lines.clear();
  piece.rows.clear();
  piece.used = 0;
  PhysicalLineReader lines(piece.text);
  // Past the first line that no line feed ends, a piece no longer reads as
  // the input does: the dispatcher stops there.
  while (piece.final || !lines.at_end()) {
    std::string_view line;
    int status = lines.read(line);
    piece.lines.push_back({line, status, status == 0 ? read_row_ahead(piece, line, keepValues) : -1});
    if (status != 0) break;
  }
}

// The block's lines split into count pieces, each ending after a line feed
// but the last.
void split_pieces(Block& block, size_t count) {
  if (block.pieces.size() < count) block.pieces.resize(count);
  block.pieceCount = count;
  const char* text = block.text.get();
  size_t start = 0;
  for (size_t k = 0; k < count; ++k) {
    size_t end = block.linesEnd;
    if (k + 1 < count) {
      size_t target = std::max(start, block.linesEnd / count * (k + 1));
      const void* feed = std::memchr(text + target, '\n', block.linesEnd - target);
      if (feed) end = static_cast<size_t>(static_cast<const char*>(feed) - text) + 1;
    }
    block.pieces[k].text = std::string_view(text + start, end - start);
    block.pieces[k].final = block.last && k + 1 == count;
    start = end;
  }
}

}  // namespace

LineBlocks::LineBlocks(std::FILE* file, const ReadAhead& options, bool keepTableValues)
    : file_(file),
      blockSize_(std::max(options.blockSize, kLeastBlock)),
      workers_(worker_count(options.workers)),
      keepValues_(keepTableValues),
      current_(std::make_unique<Block>()),
      next_(std::make_unique<Block>()) {
  prepare(*current_, nullptr);
  linesLeft_ = current_->lineCount;
  start_next();
}

LineBlocks::~LineBlocks() {
  if (producer_.joinable()) producer_.join();
}

// Reads the next block after the rest of the one before, and its lines, a
// piece on each worker.
void LineBlocks::prepare(Block& block, const Block* before) {
  block.failure = nullptr;
  if (!block.text) block.text.reset(new char[blockSize_]);
  size_t carried = before ? before->size - before->linesEnd : 0;
  if (carried > 0) std::memcpy(block.text.get(), before->text.get() + before->linesEnd, carried);
  block.size = carried;
  block.last = false;
  block.readError = false;
  while (block.size < blockSize_) {
    size_t got = std::fread(block.text.get() + block.size, 1, blockSize_ - block.size, file_);
    if (got == 0) {
      block.last = true;
      block.readError = std::ferror(file_) != 0;
      break;
    }
    block.size += got;
  }
  block.linesEnd = block.last ? block.size : after_last_line_feed(block.text.get(), block.size);

  size_t least = std::max<size_t>(1, blockSize_ / workers_);
  split_pieces(block, std::clamp<size_t>(block.linesEnd / least, 1, workers_));
  auto read = [&](size_t k) {
    Block::Piece& piece = block.pieces[k];
    piece.failure = nullptr;
    try {
      read_piece(piece, keepValues_);
    } catch (...) {
      piece.failure = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(block.pieceCount - 1);
  for (size_t k = 1; k < block.pieceCount; ++k) {
    try {
      threads.emplace_back(read, k);
    } catch (const std::system_error&) {
      read(k);  // no thread to be had: the same work here
    }
  }
  read(0);
  for (std::thread& thread : threads) thread.join();
  block.lineCount = 0;
  for (size_t k = 0; k < block.pieceCount; ++k) {
    if (block.pieces[k].failure) std::rethrow_exception(block.pieces[k].failure);
    block.lineCount += block.pieces[k].lines.size();
  }
}

// The next block is prepared on a thread of its own while the current one is
// dispatched; with one core, or no thread to be had, when it is needed.
void LineBlocks::start_next() {
  if (current_->last || workers_ == 1) return;
  Block* block = next_.get();
  const Block* before = current_.get();
  try {
    producer_ = std::thread([this, block, before] {
      try {
        prepare(*block, before);
      } catch (...) {
        block->failure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
  }
}

void LineBlocks::take_next() {
  if (producer_.joinable()) producer_.join();
  else prepare(*next_, current_.get());
  if (next_->failure) std::rethrow_exception(std::exchange(next_->failure, nullptr));
  std::swap(current_, next_);
  piece_ = 0;
  line_ = 0;
  linesLeft_ = current_->lineCount;
  start_next();
}

int LineBlocks::read(std::string_view& line) {
  line = std::string_view();
  row_ = RowFields();
  if (ended_) return -2;
  while (linesLeft_ == 0) {
    if (current_->last) {
      ended_ = true;
      return -2;
    }
    take_next();
  }
  const Block::Piece* piece = &current_->pieces[piece_];
  while (line_ == piece->lines.size()) {
    piece = &current_->pieces[++piece_];
    line_ = 0;
  }
  const Block::Line& found = piece->lines[line_++];
  --linesLeft_;
  line = found.text;
  if (found.row >= 0) {
    const Block::Row& row = piece->rows[static_cast<size_t>(found.row)];
    row_ = RowFields{row.count, keepValues_ ? piece->values.data() + row.first : nullptr};
  }
  if (found.status == -2) ended_ = true;
  return found.status;
}

bool LineBlocks::moves_buffer() const { return linesLeft_ == 0 && !current_->last; }

bool LineBlocks::read_error() const { return current_->last && current_->readError; }

}  // namespace velgrin
