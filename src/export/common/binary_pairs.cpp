/*
 * Joins the entries of the binary-parameter blocks into one set of values per component pair, even
 * when a pair's parameters are spread over several blocks of one method. The constructor checks
 * the entries, logs those it cannot use and indexes the rest by method, parameter and unordered
 * pair; gather then collects the pairs of one block. Both work on the same used flags, so an
 * indexed entry is taken once at most, and what gather returns depends on the blocks gathered
 * before.
 */
#include "export/common/binary_pairs.h"

#include <algorithm>
#include <functional>
#include <string>

#include "store/records.h"
#include "text/text.h"

namespace velgrin {
namespace {

// Stands in the parameter place of a homes_ key; real positions start at 0, so it matches none of
// them.
constexpr int kHome = -1;

// ALPHA gives 2 for NRTL and -1 for UNIQUAC, whose names end after B. The bound is tested before
// the name, so a row with no null end is not read past.
int parameter_position(const BinaryMethodRow& method, const std::string& parameter) {
  for (int p = 0; p < kMaxPairParameters && method.parameters[p]; ++p) {
    if (iequals(method.parameters[p], parameter)) return p;
  }
  return -1;
}

int parameter_count(const BinaryMethodRow& method) {
  int count = 0;
  while (count < kMaxPairParameters && method.parameters[count]) ++count;
  return count;
}

}  // namespace

bool PairValues::all_zero() const {
  for (int p = 0; p < kMaxPairParameters; ++p) {
    if (forward[p] != 0.0 || reverse[p] != 0.0) return false;
  }
  return true;
}

// Unrelated pointers have no guaranteed order under a plain <, so std::less compares them. The
// order follows addresses, not names, and must not decide the order of output.
bool BinaryPairs::Key::operator<(const Key& other) const {
  std::less<const void*> less;
  if (method != other.method) return less(method, other.method);
  if (parameter != other.parameter) return parameter < other.parameter;
  if (low != other.low) return less(low, other.low);
  return less(high, other.high);
}

// Sorting the two components by address gives (a, b) and (b, a) the same key, so an entry is found
// whichever way round its block names the pair.
BinaryPairs::Key BinaryPairs::key_of(const BinaryMethodRow* method, int parameter, const ComponentRecord* a,
                                     const ComponentRecord* b) {
  if (std::less<const ComponentRecord*>()(b, a)) std::swap(a, b);
  return Key{method, parameter, a, b};
}

BinaryPairs::BinaryPairs(Log& log, const RecordList<BinaryBlockRecord>& blocks) : log_(log) {
  for (const BinaryBlockRecord& block : blocks) {
    std::size_t b = blocks_.size();
    // Only the address is kept, so the block records must outlive this object. A block of unknown
    // method also gets its place in the three lists, which keeps their indexes in step.
    blocks_.push_back(&block);
    methods_.push_back(find_binary_method(block.method));
    used_.emplace_back(block.entries.size(), 0);
    const BinaryMethodRow* method = methods_.back();
    LogLineScope at(log, block.line);
    if (!method) {
      log.warning("Method <%s> of the binary-parameter block at LINE %d not supported by Corvane - block not written",
                  block.method, block.line);
      log.left_out(RecordKind::BinarySet, &block);
      continue;
    }
    std::vector<std::string> foreign;  // upper case, each reported once per block
    for (std::size_t e = 0; e < block.entries.size(); ++e) {
      const BinaryEntry& entry = block.entries[e];
      int p = parameter_position(*method, entry.parameter);
      if (p < 0) {  // never taken into a pair
        std::string name = to_upper(entry.parameter);
        if (std::find(foreign.begin(), foreign.end(), name) == foreign.end()) {
          log.warning("Matrix parameter <%s> is not a parameter of method <%s> (block at LINE %d) - not written",
                      entry.parameter, method->ppdxMethod, block.line);
          foreign.push_back(std::move(name));
        }
        continue;
      }
      if (entry.component1 == entry.component2) {
        log.warning("Parameter <%s> of component <%s> with itself for method <%s> - not written", entry.parameter,
                    entry.component1->outputId, method->ppdxMethod);
        // Marked as used so that gather does not start a pair from it; the same holds for a
        // repeated value below.
        used_[b][e] = 1;
      } else if (!lines_.emplace(key_of(method, p, entry.component1, entry.component2), Line{b, e}).second) {
        log.warning("Parameter <%s> of components <%s> and <%s> given twice for method <%s> - second value not written",
                    entry.parameter, entry.component1->outputId, entry.component2->outputId, method->ppdxMethod);
        used_[b][e] = 1;
      } else {
        // An emplace leaves an existing key alone, so the home of a pair stays the first block
        // that gives it an accepted value.
        homes_.emplace(key_of(method, kHome, entry.component1, entry.component2), b);
      }
    }
  }
}

BlockPairs BinaryPairs::gather(std::size_t index) {
  BlockPairs result;
  const BinaryBlockRecord& block = *blocks_[index];
  const BinaryMethodRow* method = methods_[index];
  result.block = &block;
  result.method = method;
  if (!method) return result;
  std::vector<char>& used = used_[index];
  const int parameters = parameter_count(*method);
  for (std::size_t e = 0; e < block.entries.size(); ++e) {
    if (used[e]) continue;
    const BinaryEntry& start = block.entries[e];
    PairValues pair;
    pair.first = start.component1;
    pair.second = start.component2;
    auto home = homes_.find(key_of(method, kHome, pair.first, pair.second));
    bool atHome = home != homes_.end() && home->second == index;
    bool given[kMaxPairParameters] = {};
    for (int p = 0; p < parameters; ++p) {
      auto found = lines_.find(key_of(method, p, pair.first, pair.second));
      if (found == lines_.end()) continue;
      const Line& line = found->second;
      // The home block may take a pair's values from any block of the method; another block takes
      // only its own. With A in block 0 and B in block 1, gather(0) takes both and gather(1) then
      // finds nothing left, whereas gather(1) called first would split the pair.
      if (used_[line.block][line.entry] || (!atHome && line.block != index)) continue;
      const BinaryEntry& entry = blocks_[line.block]->entries[line.entry];
      // The first entry sets the direction of the pair. If it names (c1, c2) and B is given for
      // (c2, c1) as 300 and 400, forward gets 400 and reverse 300.
      bool sameOrder = entry.component1 == pair.first;
      pair.forward[p] = sameOrder ? entry.firstValue : entry.secondValue;
      pair.reverse[p] = sameOrder ? entry.secondValue : entry.firstValue;
      used_[line.block][line.entry] = 1;
      given[p] = true;
    }
    if (!pair.all_zero()) {  // a pair of zeros is not written at all
      for (int p = 0; p < parameters; ++p) {
        // A missing NRTL ALPHA is reported, while a missing A or B passes silently, since a 0
        // there adds nothing.
        if (given[p] || !method->zeroIsAValue[p]) continue;
        log_.warning("Parameter <%s> of components <%s> and <%s> not given for method <%s> - written as 0",
                     method->parameters[p], pair.first->outputId, pair.second->outputId, method->ppdxMethod);
      }
    }
    result.pairs.push_back(pair);
  }
  return result;
}

}  // namespace velgrin
