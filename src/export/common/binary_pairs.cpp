#include "export/common/binary_pairs.h"

#include <functional>
#include <string>

#include "store/records.h"
#include "text/text.h"

namespace velgrin {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

int parameter_position(const BinaryMethodRow& method, const std::string& parameter) {
  for (int p = 0; p < kMaxPairParameters && method.parameters[p]; ++p) {
    if (iequals(method.parameters[p], parameter)) return p;
  }
  return -1;
}

}  // namespace

bool PairValues::all_zero() const {
  for (int p = 0; p < kMaxPairParameters; ++p) {
    if (forward[p] != 0.0 || reverse[p] != 0.0) return false;
  }
  return true;
}

std::size_t PairGatherer::KeyHash::operator()(const Key& key) const {
  std::size_t h = std::hash<const void*>()(key.first);
  h = h * 31 + std::hash<const void*>()(key.second);
  return h * 31 + static_cast<std::size_t>(key.parameter);
}

PairGatherer::PairGatherer(const BinaryBlockRecord& block, const BinaryMethodRow& method)
    : block_(block), used_(block.entries.size(), 0) {
  while (parameterCount_ < kMaxPairParameters && method.parameters[parameterCount_]) ++parameterCount_;
  // Entries of other names are never taken into a pair, so only the
  // method's parameters are indexed.
  for (std::size_t e = 0; e < block.entries.size(); ++e) {
    const BinaryEntry& entry = block.entries[e];
    int p = parameter_position(method, entry.parameter);
    if (p >= 0) index_[{entry.component1, entry.component2, p}].entries.push_back(e);
  }
}

std::size_t PairGatherer::take(const Key& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return kNone;
  Candidates& candidates = it->second;
  // Used entries never become unused, so the cursor only moves forward.
  while (candidates.cursor < candidates.entries.size() && used_[candidates.entries[candidates.cursor]]) {
    ++candidates.cursor;
  }
  if (candidates.cursor == candidates.entries.size()) return kNone;
  return candidates.entries[candidates.cursor++];
}

bool PairGatherer::next(PairValues& pair) {
  while (nextEntry_ < block_.entries.size() && used_[nextEntry_]) ++nextEntry_;
  if (nextEntry_ == block_.entries.size()) return false;
  const BinaryEntry& start = block_.entries[nextEntry_++];
  pair = PairValues();
  pair.first = start.component1;
  pair.second = start.component2;
  for (int p = 0; p < parameterCount_; ++p) {
    std::size_t e = take({start.component1, start.component2, p});
    if (e == kNone) continue;
    const BinaryEntry& entry = block_.entries[e];
    pair.forward[p] = entry.firstValue;
    pair.reverse[p] = entry.secondValue;
    used_[e] = 1;
  }
  return true;
}

}  // namespace velgrin
