// The cells of the tables. A store's tables keep theirs in the store's
// CellArena: large blocks shared by every table, in which the table being
// read grows in place and which are freed all at once when the store is
// emptied. A table made outside a store holds its cells on its own.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace velgrin {

struct TableCell {
  double value = 0.0;
  double error = 0.0;
};

class CellArena {
 public:
  CellArena();
  ~CellArena();
  CellArena(const CellArena&) = delete;
  CellArena& operator=(const CellArena&) = delete;

  // Room for `cells` cells, not set to anything.
  TableCell* allocate(std::size_t cells);
  // Makes the cells at `cells` (the last ones allocated from their block)
  // `wanted` long, when the block has room; false otherwise.
  bool resize_in_place(TableCell* cells, std::size_t count, std::size_t wanted);
  // Gives cells back. Only the last cells allocated from a block are used
  // again; a block that holds nothing any more is freed.
  void release(TableCell* cells, std::size_t count);
  // Frees every block. Rows allocated before must not be used any more.
  void clear();

  // How many bytes the blocks hold, for tests.
  std::size_t reserved_bytes() const;

 private:
  class Block;
  Block* block_of(const TableCell* cells);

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
  TableCell& operator[](std::size_t i) { return data_[i]; }
  const TableCell& operator[](std::size_t i) const { return data_[i]; }

  // As a vector's: new cells are zero, the cells keep their values when the
  // storage moves, and only shrink_to_fit gives storage back.
  void reserve(std::size_t cells);
  void resize(std::size_t cells);
  void shrink_to_fit();

 private:
  void release();
  void take(TableRows& other);

  CellArena* arena_ = nullptr;
  TableCell* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::unique_ptr<TableCell[]> own_;  // without an arena
};

}  // namespace velgrin
