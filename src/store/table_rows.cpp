#include "store/table_rows.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>

#include "platform/large_memory.h"

namespace velgrin {
namespace {

// Blocks start small, so that a small file costs little memory, and double
// up to the largest standard size; a larger request gets a block of its own
// size.
constexpr std::size_t kFirstBlockBytes = std::size_t{256} << 10;
constexpr std::size_t kLargestBlockBytes = std::size_t{32} << 20;

std::size_t standard_block_bytes(std::size_t blocksBefore) {
  std::size_t bytes = kFirstBlockBytes;
  for (std::size_t i = 0; i < blocksBefore && bytes < kLargestBlockBytes; ++i) bytes *= 2;
  return bytes;
}

}  // namespace

// One block of memory: cells from begin to top are handed out, top to end
// are free.
class CellArena::Block {
 public:
  explicit Block(std::size_t cells) {
    std::size_t bytes = cells * sizeof(double);
    storage_ = allocate_large(bytes);
    if (!storage_) throw std::bad_alloc();
    begin_ = top_ = static_cast<double*>(storage_.get());
    end_ = begin_ + bytes / sizeof(double);
  }

  bool holds(const double* cells) const {
    std::less<const double*> before;
    return !before(cells, begin_) && before(cells, end_);
  }
  bool empty() const { return top_ == begin_; }
  std::size_t bytes() const { return static_cast<std::size_t>(end_ - begin_) * sizeof(double); }

  double* allocate(std::size_t cells) {
    if (static_cast<std::size_t>(end_ - top_) < cells) return nullptr;
    double* result = top_;
    top_ += cells;
    return result;
  }

  // Only the cells allocated last can change their length.
  bool resize(double* cells, std::size_t count, std::size_t wanted) {
    if (cells + count != top_ || static_cast<std::size_t>(end_ - cells) < wanted) return false;
    top_ = cells + wanted;
    return true;
  }

 private:
  LargeMemory storage_;
  double* begin_ = nullptr;
  double* top_ = nullptr;
  double* end_ = nullptr;
};

CellArena::CellArena() = default;
CellArena::~CellArena() = default;

double* CellArena::allocate(std::size_t cells) {
  if (!blocks_.empty()) {
    if (double* result = blocks_.back()->allocate(cells)) return result;
  }
  const std::size_t standard = standard_block_bytes(blocks_.size()) / sizeof(double);
  blocks_.push_back(std::make_unique<Block>(std::max(standard, cells)));
  return blocks_.back()->allocate(cells);
}

// Only the last two blocks are searched: the rows being read are in one of
// them, and older rows are given back only when the store is emptied.
CellArena::Block* CellArena::block_of(const double* cells) {
  const std::size_t n = blocks_.size();
  for (std::size_t i = n; i > 0 && i + 2 > n; --i) {
    if (blocks_[i - 1]->holds(cells)) return blocks_[i - 1].get();
  }
  return nullptr;
}

bool CellArena::resize_in_place(double* cells, std::size_t count, std::size_t wanted) {
  Block* block = block_of(cells);
  return block && block->resize(cells, count, wanted);
}

void CellArena::release(double* cells, std::size_t count) {
  Block* block = block_of(cells);
  if (!block || !block->resize(cells, count, 0) || !block->empty() || block == blocks_.back().get()) return;
  // A block left empty behind the last one is of no more use.
  blocks_.erase(blocks_.end() - 2);
}

void CellArena::clear() { blocks_.clear(); }

std::size_t CellArena::reserved_bytes() const {
  std::size_t bytes = 0;
  for (const auto& block : blocks_) bytes += block->bytes();
  return bytes;
}

TableRows::TableRows(const TableRows& other) {
  if (other.size_ == 0) return;
  own_ = std::make_unique<double[]>(other.size_);
  std::copy(other.data_, other.data_ + other.size_, own_.get());
  data_ = own_.get();
  size_ = capacity_ = other.size_;
}

TableRows& TableRows::operator=(const TableRows& other) {
  if (this != &other) {
    TableRows copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TableRows::TableRows(TableRows&& other) noexcept { take(other); }

TableRows& TableRows::operator=(TableRows&& other) noexcept {
  if (this != &other) {
    release();
    take(other);
  }
  return *this;
}

void TableRows::take(TableRows& other) {
  arena_ = other.arena_;
  data_ = other.data_;
  size_ = other.size_;
  capacity_ = other.capacity_;
  own_ = std::move(other.own_);
  other.data_ = nullptr;
  other.size_ = other.capacity_ = 0;
}

void TableRows::release() {
  if (arena_ && data_) arena_->release(data_, capacity_);
  own_.reset();
  data_ = nullptr;
  size_ = capacity_ = 0;
}

void TableRows::reserve(std::size_t cells) {
  if (cells <= capacity_) return;
  if (!arena_) {
    auto fresh = std::make_unique<double[]>(cells);
    std::copy(data_, data_ + size_, fresh.get());
    own_ = std::move(fresh);
    data_ = own_.get();
    capacity_ = cells;
    return;
  }
  if (data_ && arena_->resize_in_place(data_, capacity_, cells)) {
    capacity_ = cells;
    return;
  }
  double* fresh = arena_->allocate(cells);
  std::uninitialized_copy(data_, data_ + size_, fresh);
  if (data_) arena_->release(data_, capacity_);
  data_ = fresh;
  capacity_ = cells;
}

void TableRows::resize(std::size_t cells) {
  reserve(cells);
  if (cells > size_) std::uninitialized_fill(data_ + size_, data_ + cells, 0.0);
  size_ = cells;
}

void TableRows::shrink_to_fit() {
  if (size_ == capacity_) return;
  if (size_ == 0) {
    release();
    return;
  }
  if (arena_) {
    if (arena_->resize_in_place(data_, capacity_, size_)) capacity_ = size_;
    return;
  }
  auto fresh = std::make_unique<double[]>(size_);
  std::copy(data_, data_ + size_, fresh.get());
  own_ = std::move(fresh);
  data_ = own_.get();
  capacity_ = size_;
}

void TableErrors::set_from(int row, const double* errors, int columns) {
  const auto width = static_cast<std::size_t>(columns) + 1;
  hitErrors_ = -1;
  hitSets_ = hitFrom_ = hitTo_ = 0;
  if (!sets_.empty()) {
    double* last = &sets_[sets_.size() - width];
    if (last[0] == row) {
      std::copy(errors, errors + columns, last + 1);
      return;
    }
    // Compared bit for bit, so that the errors read back are exactly those
    // of the line.
    if (std::memcmp(errors, last + 1, (width - 1) * sizeof(double)) == 0) return;
  }
  // Room first, so that running out of memory leaves the sets as they were.
  if (sets_.capacity() - sets_.size() < width) sets_.reserve(std::max(2 * sets_.capacity(), sets_.size() + width));
  sets_.push_back(row);
  sets_.insert(sets_.end(), errors, errors + columns);
}

void TableErrors::look_up(int row, int columns) const {
  const auto width = static_cast<std::size_t>(columns) + 1;
  const std::size_t count = sets_.size() / width;
  auto first_row = [&](std::size_t set) { return sets_[set * width]; };
  // Whether `sets` sets start at or before row and the next one after it.
  auto answers = [&](std::size_t sets) {
    return sets <= count && (sets == 0 || first_row(sets - 1) <= row) && (sets == count || row < first_row(sets));
  };
  auto sets = static_cast<std::size_t>(hitSets_);
  if (answers(sets + 1)) {
    sets += 1;
  } else if (sets > 0 && answers(sets - 1)) {
    sets -= 1;
  } else if (!answers(sets)) {
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (first_row(middle) <= row) low = middle + 1;
      else high = middle;
    }
    sets = low;
  }
  hitSets_ = static_cast<int>(sets);
  hitFrom_ = sets == 0 ? std::numeric_limits<int>::min() : static_cast<int>(first_row(sets - 1));
  hitTo_ = sets == count ? std::numeric_limits<int>::max() : static_cast<int>(first_row(sets));
  hitErrors_ = sets == 0 ? -1 : static_cast<std::ptrdiff_t>((sets - 1) * width + 1);
}

}  // namespace velgrin
