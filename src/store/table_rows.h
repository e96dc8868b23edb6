// The cells of the tables. A store's tables keep their values in the
// store's CellArena: large blocks shared by every table, in which the table
// being read grows in place and which are freed all at once when the store
// is emptied. A table made outside a store holds its values on its own.
// The errors are kept apart, once per ERROR line (TableErrors): a table's
// rows share the errors of the line before them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace velgrin {

class CellArena {
 public:
  CellArena();
  ~CellArena();
  CellArena(const CellArena&) = delete;
  CellArena& operator=(const CellArena&) = delete;

  // Room for `cells` cells, not set to anything.
  double* allocate(std::size_t cells);
  // Makes the cells at `cells` (the last ones allocated from their block)
  // `wanted` long, when the block has room; false otherwise.
  bool resize_in_place(double* cells, std::size_t count, std::size_t wanted);
  // Gives cells back. Only the last cells allocated from a block are used
  // again; a block that holds nothing any more is freed.
  void release(double* cells, std::size_t count);
  // Frees every block. Rows allocated before must not be used any more.
  void clear();

  // How many bytes the blocks hold, for tests.
  std::size_t reserved_bytes() const;

 private:
  class Block;
  Block* block_of(const double* cells);

  std::vector<std::unique_ptr<Block>> blocks_;  // the last one is filled next
};

class TableRows {
 public:
  TableRows() = default;
  // The cells are kept in arena, which must outlive them.
  explicit TableRows(CellArena& arena) : arena_(&arena) {}
  TableRows(const TableRows& other);  // a copy holds its cells on its own
  TableRows& operator=(const TableRows& other);
  TableRows(TableRows&& other) noexcept;
  TableRows& operator=(TableRows&& other) noexcept;
  ~TableRows() { release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  double& operator[](std::size_t i) { return data_[i]; }
  double operator[](std::size_t i) const { return data_[i]; }

  // As a vector's: new cells are zero, the cells keep their values when the
  // storage moves, and only shrink_to_fit gives storage back.
  void reserve(std::size_t cells);
  void resize(std::size_t cells);
  void shrink_to_fit();

 private:
  void release();
  void take(TableRows& other);

  CellArena* arena_ = nullptr;
  double* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::unique_ptr<double[]> own_;  // without an arena
};

// The error sets of a table, in the order of their rows: a set holds one
// error per column for its first row and every later one up to the next
// set's; before the first set every error is 0.
class TableErrors {
 public:
  // The set that starts at row, which is no earlier than the last set's; a
  // set for the same row as the last replaces it. A set equal to the last
  // one changes nothing and is not kept.
  void set_from(int row, const double* errors, int columns);
  double at(int row, int column, int columns) const {
    if (row < hitFrom_ || row >= hitTo_) look_up(row, columns);
    return hitErrors_ < 0 ? 0.0 : sets_[static_cast<std::size_t>(hitErrors_ + column)];
  }
  bool empty() const { return sets_.empty(); }

  // The first row below rows whose error in the column passes test, and
  // that error; -1 when there is none. Goes over the sets, not the rows.
  template <class Test>
  int first_row_where(int column, int columns, int rows, Test test, double& error) const {
    const auto width = static_cast<std::size_t>(columns) + 1;
    if (rows > 0 && (sets_.empty() || sets_[0] > 0) && test(0.0)) {
      error = 0.0;
      return 0;
    }
    for (std::size_t at = 0; at + width <= sets_.size(); at += width) {
      const int row = static_cast<int>(sets_[at]);
      if (row >= rows) break;
      if (test(sets_[at + 1 + static_cast<std::size_t>(column)])) {
        error = sets_[at + 1 + static_cast<std::size_t>(column)];
        return row;
      }
    }
    return -1;
  }

 private:
  void look_up(int row, int columns) const;

  // Each set as its first row and then its errors, columns of them.
  std::vector<double> sets_;
  // The rows from hitFrom_ to before hitTo_ follow the first hitSets_ sets
  // and have the errors at hitErrors_ (-1: none, all 0). The writers walk
  // the rows in order, so most rows are in the set of the row before, or in
  // one beside it.
  mutable std::ptrdiff_t hitErrors_ = -1;
  mutable int hitSets_ = 0;
  mutable int hitFrom_ = 0;
  mutable int hitTo_ = 0;
};

}  // namespace velgrin
