// Records by a text that never changes once the record is indexed (a
// component's cid, a source key's key): the first record indexed under a
// text is the one found. A flat table of hashes and positions, so that a
// lookup costs a hash and about one probe; the records themselves are kept
// in the order they were indexed, so that a caller who walks them in that
// order can try the next one before hashing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velgrin {

template <class Record, std::string Record::*Key>
class TextIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Where the record of the text stands in the order of indexing, or npos.
  std::size_t find_position(std::string_view key) const {
    if (slots_.empty()) return npos;
    std::size_t hash = std::hash<std::string_view>()(key);
    for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
      const Slot& slot = slots_[i];
      if (slot.position == npos) return npos;
      if (slot.hash == hash && records_[slot.position]->*Key == key) return slot.position;
    }
  }

  Record* find(std::string_view key) const {
    std::size_t position = find_position(key);
    return position == npos ? nullptr : records_[position];
  }

  // The record at a position of the order of indexing (position < size()).
  Record* at(std::size_t position) const { return records_[position]; }
  std::size_t size() const { return records_.size(); }

  // A record whose text is indexed already is left out.
  void insert(Record& record) {
    if (2 * (records_.size() + 1) > slots_.size()) grow();
    std::string_view key = record.*Key;
    std::size_t hash = std::hash<std::string_view>()(key);
    for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
      Slot& slot = slots_[i];
      if (slot.position == npos) {
        slot = {hash, records_.size()};
        records_.push_back(&record);
        return;
      }
      if (slot.hash == hash && records_[slot.position]->*Key == key) return;
    }
  }

  void clear() {
    slots_.clear();
    records_.clear();
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::size_t position = npos;
  };

  std::size_t mask() const { return slots_.size() - 1; }

  // Twice the size, kept at most half full.
  void grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.position == npos) continue;
      std::size_t i = slot.hash & mask();
      while (slots_[i].position != npos) i = (i + 1) & mask();
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;      // a power of two long
  std::vector<Record*> records_;  // in the order they were indexed
};

}  // namespace velgrin
