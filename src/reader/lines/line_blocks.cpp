#include "reader/lines/line_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "platform/large_memory.h"
#include "reader/reader.h"
#include "reader/lines/row_fields.h"

namespace velgrin {

struct LineBlocks::Block {
  // A part of the block that one thread reads: its lines, up to the first
  // that no line feed ends, and the fields of those that may be rows.
  struct Piece {
    std::string_view text;
    bool final = false;  // the input ends with this piece
    std::vector<Line> lines;
    std::vector<double> values;
    size_t used = 0;  // of values
  };

  LargeMemory text;
  char* chars() const { return static_cast<char*>(text.get()); }
  size_t size = 0;
  // After the last line feed: the rest begins the next block. A block without
  // one holds a too long line, which ends the reading.
  size_t linesEnd = 0;
  bool last = false;  // the input ends in this block
  bool readError = false;
  std::vector<Piece> pieces;
  size_t pieceCount = 0;
  std::exception_ptr failure;  // of a preparation on another thread
};

namespace {

using Block = LineBlocks::Block;

// A piece is worth a thread of its own from this size on: a small input is
// read in one piece, on the caller's thread. Blocks smaller than this many
// pieces, as in tests, are split all the same.
constexpr size_t kLeastPiece = size_t{64} << 10;
// A line of 80 characters and its line end, so that a block without a line
// feed before the end of the input is a too long line.
constexpr size_t kLeastBlock = kMaxPhysicalLine + 2;
// The first blocks are smaller, each twice the one before, so that the
// dispatcher soon has lines to take.
constexpr size_t kFirstFill = size_t{128} << 10;
// The values of a piece are counted in 32 bits.
constexpr size_t kMostBlock = size_t{1} << 30;

unsigned worker_count(unsigned asked, const ThreadPool& threads) {
  if (asked > 0) return asked;
  return std::max(1u, threads.most());
}

size_t after_last_line_feed(const char* text, size_t size) {
  for (size_t i = size; i > 0; --i) {
    if (text[i - 1] == '\n') return i;
  }
  return size;
}

// The fields that the table handler would read from the line, if it may be a
// row, into line.count and the piece's values.
void read_row_ahead(Block::Piece& piece, std::string_view text, LineBlocks::Line& line, bool keepValues) {
  text = skip_blanks(text);
  if (!may_be_row(text)) return;
  int count;
  bool numbersAlone;
  if (keepValues) {
    if (piece.values.size() < piece.used + kMaxFields) {
      piece.values.resize(std::max(2 * piece.values.size(), piece.used + kMaxFields));
    }
    count = read_row_values(text, 0, piece.values.data() + piece.used, numbersAlone);
  } else {
    count = count_row_fields(text, 0, numbersAlone);
  }
  line.first = static_cast<uint32_t>(piece.used);
  line.count = static_cast<uint8_t>(count);
  line.data = starts_with_keyword(text, kDataKeyword);
  line.numbersAlone = numbersAlone;
  if (keepValues) piece.used += static_cast<size_t>(count - 1);
}

void read_piece(Block::Piece& piece, bool keepValues) {
  piece.lines.clear();
  piece.used = 0;
  PhysicalLineReader lines(piece.text);
  // Past the first line that no line feed ends, a piece no longer reads as
  // the input does: the dispatcher stops there.
  while (piece.final || !lines.at_end()) {
    std::string_view text;
    int status = lines.read(text);
    LineBlocks::Line line{text.data(), 0, static_cast<uint8_t>(text.size()), static_cast<int8_t>(status), 0, false,
                          true};
    if (status == 0) read_row_ahead(piece, text, line, keepValues);
    piece.lines.push_back(line);
    if (status != 0) break;
  }
}

// The block's lines split into count pieces, each ending after a line feed
// but the last.
void split_pieces(Block& block, size_t count) {
  if (block.pieces.size() < count) block.pieces.resize(count);
  block.pieceCount = count;
  const char* text = block.chars();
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

LineBlocks::LineBlocks(std::FILE* file, const ReadAhead& options, bool keepTableValues, ThreadPool& threads)
    : file_(file),
      threads_(threads),
      blockSize_(std::clamp(options.blockSize, kLeastBlock, kMostBlock)),
      fill_(std::min(blockSize_, kFirstFill)),
      workers_(worker_count(options.workers, threads)),
      keepValues_(keepTableValues) {
  for (std::unique_ptr<Block>& block : blocks_) block = std::make_unique<Block>();
  prepare_block(0);
  current_ = blocks_[0].get();
  if (current_->failure) std::rethrow_exception(current_->failure);
  lastBlock_ = current_->last;
  enter_piece(0);
  if (lastBlock_) return;
  // With one worker, or when no thread can be had, each block is prepared
  // as the dispatcher comes to it.
  ahead_ = std::make_unique<RunAhead>(workers_ > 1 ? &threads_ : nullptr, 1, kBlocks, [this](size_t sequence) {
    prepare_block(sequence);
    const Block& block = *blocks_[sequence % kBlocks];
    return !block.last && !block.failure;
  });
}

LineBlocks::~LineBlocks() = default;

// Reads the next block after the rest of the one before, and its lines.
void LineBlocks::prepare(Block& block, const Block* before) {
  block.failure = nullptr;
  size_t fill = read_text(block, before);
  read_pieces(block, std::max(fill / workers_, std::min(kLeastPiece, blockSize_ / workers_)));
}

// The rest of the block before, then what the file gives, up to the size of
// this block, which is the result.
size_t LineBlocks::read_text(Block& block, const Block* before) {
  if (!block.text) {
    size_t bytes = blockSize_;
    block.text = allocate_large(bytes);
    if (!block.text) throw std::bad_alloc();
  }
  size_t carried = before ? before->size - before->linesEnd : 0;
  if (carried > 0) std::memcpy(block.chars(), before->chars() + before->linesEnd, carried);
  block.size = carried;
  block.last = false;
  block.readError = false;
  const size_t fill = std::min(blockSize_, std::max(fill_, carried + kLeastBlock));
  fill_ = std::min(blockSize_, 2 * fill_);
  while (block.size < fill) {
    size_t got = std::fread(block.chars() + block.size, 1, fill - block.size, file_);
    if (got == 0) {
      block.last = true;
      block.readError = std::ferror(file_) != 0;
      break;
    }
    block.size += got;
  }
  block.linesEnd = block.last ? block.size : after_last_line_feed(block.chars(), block.size);
  return fill;
}

// The block's lines, a piece of at least `least` bytes on each worker.
void LineBlocks::read_pieces(Block& block, size_t least) {
  split_pieces(block, std::clamp<size_t>(block.linesEnd / std::max<size_t>(1, least), 1, workers_));
  threads_.run_each(block.pieceCount, [&](size_t k) { read_piece(block.pieces[k], keepValues_); });
}

// A failure is kept with the block, for the dispatcher to meet there.
void LineBlocks::prepare_block(size_t sequence) {
  Block& block = *blocks_[sequence % kBlocks];
  const Block* before = sequence > 0 ? blocks_[(sequence - 1) % kBlocks].get() : nullptr;
  try {
    prepare(block, before);
  } catch (...) {
    block.failure = std::current_exception();
  }
}

// The blocks after the first are each read into the buffer of a block the
// dispatcher has left, whose lines are gone from then on; the block before
// is the one being dispatched or one prepared, and stays as it is.
void LineBlocks::take_next() {
  const size_t sequence = ++taken_;
  ahead_->take(sequence);
  current_ = blocks_[sequence % kBlocks].get();
  if (current_->failure) std::rethrow_exception(std::exchange(current_->failure, nullptr));
  lastBlock_ = current_->last;
  enter_piece(0);
}

void LineBlocks::enter_piece(size_t piece) {
  const Block::Piece& entered = current_->pieces[piece];
  piece_ = piece;
  at_ = entered.lines.data();
  end_ = at_ + entered.lines.size();
  values_ = entered.values.data();
  skip_empty_pieces();
}

// So that at_ == end_ only at the end of the block.
void LineBlocks::skip_empty_pieces() {
  if (at_ == end_ && piece_ + 1 < current_->pieceCount) enter_piece(piece_ + 1);
}

int LineBlocks::read_on(std::string_view& line, RowFields& row) {
  line = std::string_view();
  row = RowFields();
  if (ended_) return -2;
  while (at_ == end_) {
    if (current_->last) {
      ended_ = true;
      return -2;
    }
    take_next();
  }
  return read(line, row);
}

bool LineBlocks::read_error() const { return current_->last && current_->readError; }

}  // namespace velgrin
