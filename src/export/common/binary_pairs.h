// The component pairs of the binary-parameter blocks, gathered the same way
// by the writers of both output forms.
//
// Each value of a data line is the value of one matrix parameter for one
// ordered pair: "A water ethanol a12 a21" gives A for water to ethanol and
// for ethanol to water. So a parameter of a pair comes from one line only,
// whichever order that line names the pair in, and a pair gathers its
// parameters from every block of its method.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "log/log.h"
#include "store/store.h"
#include "export/common/binary_methods.h"

namespace velgrin {

constexpr int kMaxPairParameters = 4;

// The values of one ordered pair (i, j), by the position of the parameter in
// the method's row; forward for (i, j), reverse for (j, i).
struct PairValues {
  const ComponentRecord* first = nullptr;
  const ComponentRecord* second = nullptr;
  double forward[kMaxPairParameters] = {};
  double reverse[kMaxPairParameters] = {};

  bool all_zero() const;
};

// What one block gives: the pairs that its unused entries start, in order,
// those whose values are all zero too.
struct BlockPairs {
  const BinaryBlockRecord* block = nullptr;
  const BinaryMethodRow* method = nullptr;
  std::vector<PairValues> pairs;
};

class BinaryPairs {
 public:
  // Goes over the data lines of the blocks once, in input order, and leaves
  // out, with a warning, a line that names one component twice and one
  // whose parameter the pair has from an earlier line, in either order. A
  // block whose method the table does not know is left out whole, and a
  // parameter that is not the method's is never written; each is reported,
  // the parameter once per block. The
  // block of a pair's first line is the pair's home.
  BinaryPairs(Log& log, const RecordList<BinaryBlockRecord>& blocks);

  // The pairs of the block at index (in list order), whose method the table
  // knows. Each parameter of a pair comes from its line of the same order,
  // else from its line of the reverse order with the two values swapped; in
  // its home block from any block of the method, elsewhere from this block.
  // Blocks are asked for in list order. A pair to be written (not all zero)
  // that lacks a parameter whose 0 is a value of its own, as NRTL's ALPHA,
  // is reported: it is written as 0 all the same.
  BlockPairs gather(std::size_t index);

 private:
  struct Line {
    std::size_t block;
    std::size_t entry;
  };
  // A parameter (position; -1 for a pair's home) of a pair in either order.
  struct Key {
    const BinaryMethodRow* method;
    int parameter;
    const ComponentRecord* low;
    const ComponentRecord* high;
    bool operator<(const Key& other) const;
  };
  static Key key_of(const BinaryMethodRow* method, int parameter, const ComponentRecord* a, const ComponentRecord* b);

  Log& log_;
  std::vector<const BinaryBlockRecord*> blocks_;
  std::vector<const BinaryMethodRow*> methods_;  // null: not in the table
  std::vector<std::vector<char>> used_;          // per block and entry
  std::map<Key, Line> lines_;          // the line of each parameter of a pair
  std::map<Key, std::size_t> homes_;   // the home block of each pair
};

// Visits the blocks in list order that the table knows the method of, as
// visit(pairs), about the block's opening line.
template <class Visit>
void for_each_block_pairs(Log& log, const RecordList<BinaryBlockRecord>& blocks, Visit visit) {
  BinaryPairs pairs(log, blocks);
  std::size_t index = 0;
  for (const BinaryBlockRecord& block : blocks) {
    LogLineScope at(log, block.line);
    if (find_binary_method(block.method)) visit(pairs.gather(index));
    ++index;
  }
}

// Visits every pair that has a value other than zero, as visit(block, pair).
template <class Visit>
void for_each_written_pair(Log& log, const RecordList<BinaryBlockRecord>& blocks, Visit visit) {
  for_each_block_pairs(log, blocks, [&](const BlockPairs& block) {
    for (const PairValues& pair : block.pairs) {
      if (!pair.all_zero()) visit(block, pair);
    }
  });
}

}  // namespace velgrin
