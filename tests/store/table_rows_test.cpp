#include "store/table_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace velgrin {
namespace {

// Tables filled one after the other as the reader fills them (each grows
// while it is the last, then gives back its spare room), some of them far
// larger than a block, and some grown again later, must each keep exactly
// their own cells.
TEST(TableRows, TablesInOneArenaKeepTheirOwnCells) {
  CellArena arena;
  std::mt19937 rng(5);
  std::vector<TableRows> tables;
  std::vector<std::vector<double>> expected;
  // Each cell's value names its table and place.
  auto cell_value = [](std::size_t t, std::size_t i) { return static_cast<double>(t * 1000000 + i); };
  std::size_t live = 0;
  for (int t = 0; t < 60; ++t) {
    TableRows rows(arena);
    std::vector<double> model;
    const std::size_t target = t % 20 == 7 ? 700000 : rng() % 5000;
    while (model.size() < target) {
      std::size_t more = 1 + rng() % 400;
      if (rows.capacity() < model.size() + more) rows.reserve(std::max(model.size() + more, 2 * rows.capacity()));
      rows.resize(model.size() + more);
      while (model.size() < rows.size()) {
        const std::size_t i = model.size();
        EXPECT_EQ(rows[i], 0.0);
        rows[i] = cell_value(t, i);
        model.push_back(cell_value(t, i));
      }
    }
    rows.shrink_to_fit();
    EXPECT_EQ(rows.size(), model.size());
    live += model.size();
    tables.push_back(std::move(rows));
    expected.push_back(std::move(model));
  }
  // An earlier table that grows again moves out of the way of the later ones.
  for (std::size_t t : {1, 3, 59}) {
    tables[t].resize(tables[t].size() + 500);
    expected[t].resize(expected[t].size() + 500);
  }
  for (std::size_t t = 0; t < tables.size(); ++t) {
    ASSERT_EQ(tables[t].size(), expected[t].size()) << t;
    for (std::size_t i = 0; i < expected[t].size(); ++i) {
      ASSERT_EQ(tables[t][i], expected[t][i]) << t << " " << i;
    }
  }
  // The room a table outgrew or left spare is used again or freed.
  EXPECT_LE(arena.reserved_bytes(), 2 * live * sizeof(double) + (std::size_t{32} << 20));
}

// A table that outgrows block after block leaves none of them behind.
TEST(TableRows, OutgrownBlocksAreFreed) {
  CellArena arena;
  TableRows rows(arena);
  while (rows.size() < 2000000) {
    rows.reserve(std::max<std::size_t>(64, 2 * rows.capacity()));
    rows.resize(rows.capacity());
  }
  EXPECT_LE(arena.reserved_bytes(), rows.capacity() * sizeof(double) + (std::size_t{1} << 20));
}

// A copy holds its cells on its own: it outlives the arena, and changing
// either leaves the other as it was. Rows made without an arena work alike.
TEST(TableRows, CopiesAndRowsWithoutArenaStandAlone) {
  TableRows copy;
  {
    CellArena arena;
    TableRows rows(arena);
    rows.resize(30);
    rows[29] = 7;
    copy = rows;
    rows[29] = 8;
    EXPECT_EQ(copy[29], 7);
    TableRows moved(std::move(rows));
    EXPECT_EQ(moved[29], 8);
    arena.clear();
  }
  EXPECT_EQ(copy.size(), 30u);
  EXPECT_EQ(copy[29], 7);
  copy.resize(1000);
  EXPECT_EQ(copy[29], 7);
  EXPECT_EQ(copy[999], 0.0);
  copy.resize(10);
  copy.shrink_to_fit();
  EXPECT_EQ(copy.capacity(), 10u);
}

// Error sets read back as if each row held its own errors, whatever order
// the rows are asked in: sets with gaps between them, sets replaced on the
// same row, sets equal to the one before, and rows before the first set.
TEST(TableErrors, EveryRowReadsTheLatestSetAtOrBeforeIt) {
  constexpr int kColumns = 2;
  constexpr int kRows = 3000;
  std::mt19937 rng(9);
  TableErrors errors;
  std::vector<double> model(kRows * kColumns, 0.0);  // each row's own errors
  for (int row = 5; row < kRows; row += static_cast<int>(rng() % 4)) {
    const double set[kColumns] = {static_cast<double>(rng() % 3), -static_cast<double>(row % 5)};
    errors.set_from(row, set, kColumns);
    for (int r = row; r < kRows; ++r) std::copy(set, set + kColumns, model.begin() + r * kColumns);
  }
  std::vector<int> order;
  for (int r = 0; r < kRows; ++r) order.insert(order.end(), {r, r / 2, r});  // in order, and lagging behind
  for (int r = kRows - 1; r >= 0; --r) order.push_back(r);
  for (int i = 0; i < kRows; ++i) order.push_back(static_cast<int>(rng() % kRows));
  for (int row : order) {
    for (int c = 0; c < kColumns; ++c) ASSERT_EQ(errors.at(row, c, kColumns), model[row * kColumns + c]) << row;
  }
}

// The first row whose error passes a test, found over the sets, is the one
// a walk over every row finds, also where the rows end before a set.
TEST(TableErrors, FirstRowWhereMatchesAWalkOverTheRows) {
  constexpr int kColumns = 2;
  constexpr int kRows = 400;
  std::mt19937 rng(11);
  for (int trial = 0; trial < 50; ++trial) {
    TableErrors errors;
    for (int row = static_cast<int>(rng() % 3); row < kRows + 5; row += 1 + static_cast<int>(rng() % 40)) {
      const double set[kColumns] = {static_cast<double>(rng() % 4), -static_cast<double>(rng() % 4)};
      errors.set_from(row, set, kColumns);
    }
    for (int rows : {0, 1, kRows / 3, kRows}) {
      for (int c = 0; c < kColumns; ++c) {
        for (double wanted : {0.0, 3.0, -3.0}) {
          int expected = -1;
          for (int r = 0; r < rows && expected < 0; ++r) {
            if (errors.at(r, c, kColumns) == wanted) expected = r;
          }
          double found = 99.0;
          int row = errors.first_row_where(c, kColumns, rows, [&](double e) { return e == wanted; }, found);
          ASSERT_EQ(row, expected) << trial << " " << rows << " " << c << " " << wanted;
          if (row >= 0) {
            EXPECT_EQ(found, wanted);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velgrin
