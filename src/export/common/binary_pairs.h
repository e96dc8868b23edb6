// The component pairs of a binary-parameter block, gathered the same way by
// the writers of both output forms.
#pragma once

#include <cstddef>
#include <unordered_map>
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

// Walks the entries of a block in order. Each entry not yet used starts a
// pair; for every parameter of the method the pair takes the first unused
// entry of the same ordered pair with that name, and marks it used, so that
// an entry goes into one pair at most. The marks are the gatherer's own: the
// block is only read.
class PairGatherer {
 public:
  PairGatherer(const BinaryBlockRecord& block, const BinaryMethodRow& method);

  // The next pair, or false after the last entry.
  bool next(PairValues& pair);

 private:
  struct Key {
    const ComponentRecord* first;
    const ComponentRecord* second;
    int parameter;
    bool operator==(const Key& other) const {
      return first == other.first && second == other.second && parameter == other.parameter;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  // The entries of one key in order, and the first that may still be unused.
  struct Candidates {
    std::vector<std::size_t> entries;
    std::size_t cursor = 0;
  };

  std::size_t take(const Key& key);  // an entry index, or npos

  const BinaryBlockRecord& block_;
  std::vector<char> used_;  // per entry of the block
  int parameterCount_ = 0;
  std::unordered_map<Key, Candidates, KeyHash> index_;
  std::size_t nextEntry_ = 0;
};

// Visits, block by block, every pair that has a value other than zero, as
// visit(block, method, pair), which logs about the block's opening line;
// blocks of methods outside the table are left out.
template <class Visit>
void for_each_written_pair(Log& log, const RecordList<BinaryBlockRecord>& blocks, Visit visit) {
  for (const BinaryBlockRecord& block : blocks) {
    LogLineScope at(log, block.line);
    const BinaryMethodRow* method = find_binary_method(block.method);
    if (!method) {
      log.left_out(RecordKind::BinarySet, &block);
      continue;
    }
    PairGatherer pairs(block, *method);
    PairValues pair;
    while (pairs.next(pair)) {
      if (!pair.all_zero()) visit(block, *method, pair);
    }
  }
}

}  // namespace velgrin
