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
  std::vector<std::vector<TableCell>> expected;
  std::size_t live = 0;
  for (int t = 0; t < 60; ++t) {
    TableRows rows(arena);
    std::vector<TableCell> model;
    const std::size_t target = t % 20 == 7 ? 700000 : rng() % 5000;
    while (model.size() < target) {
      std::size_t more = 1 + rng() % 400;
      if (rows.capacity() < model.size() + more) rows.reserve(std::max(model.size() + more, 2 * rows.capacity()));
      rows.resize(model.size() + more);
      for (std::size_t i = model.size(); i < model.size() + more; ++i) {
        EXPECT_EQ(rows[i].value, 0.0);
        rows[i] = {static_cast<double>(t), static_cast<double>(i)};
      }
      model.resize(model.size() + more, TableCell{static_cast<double>(t), 0});
      for (std::size_t i = model.size() - more; i < model.size(); ++i) model[i].error = static_cast<double>(i);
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
      ASSERT_EQ(tables[t][i].value, expected[t][i].value) << t << " " << i;
      ASSERT_EQ(tables[t][i].error, expected[t][i].error) << t << " " << i;
    }
  }
  // The room a table outgrew or left spare is used again or freed.
  EXPECT_LE(arena.reserved_bytes(), 2 * live * sizeof(TableCell) + (std::size_t{32} << 20));
}

// A table that outgrows block after block leaves none of them behind.
TEST(TableRows, OutgrownBlocksAreFreed) {
  CellArena arena;
  TableRows rows(arena);
  while (rows.size() < 2000000) {
    rows.reserve(std::max<std::size_t>(64, 2 * rows.capacity()));
    rows.resize(rows.capacity());
  }
  EXPECT_LE(arena.reserved_bytes(), rows.capacity() * sizeof(TableCell) + (std::size_t{1} << 20));
}

// A copy holds its cells on its own: it outlives the arena, and changing
// either leaves the other as it was. Rows made without an arena work alike.
TEST(TableRows, CopiesAndRowsWithoutArenaStandAlone) {
  TableRows copy;
  {
    CellArena arena;
    TableRows rows(arena);
    rows.resize(30);
    rows[29].value = 7;
    copy = rows;
    rows[29].value = 8;
    EXPECT_EQ(copy[29].value, 7);
    TableRows moved(std::move(rows));
    EXPECT_EQ(moved[29].value, 8);
    arena.clear();
  }
  EXPECT_EQ(copy.size(), 30u);
  EXPECT_EQ(copy[29].value, 7);
  copy.resize(1000);
  EXPECT_EQ(copy[29].value, 7);
  EXPECT_EQ(copy[999].error, 0.0);
  copy.resize(10);
  copy.shrink_to_fit();
  EXPECT_EQ(copy.capacity(), 10u);
}

}  // namespace
}  // namespace velgrin
