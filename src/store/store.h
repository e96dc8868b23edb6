// The record store: the eleven lists that the reader fills and the writers
// read, in input order. The store owns every record; records never move, so
// references between them stay valid until the store is emptied.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/records.h"
#include "store/text_index.h"

namespace velgrin {

class RecordListBase {
 public:
  virtual ~RecordListBase() = default;
  virtual std::size_t count() const = 0;
};

// Records are held in blocks of a fixed size, so that appending one mostly
// allocates nothing and no record ever moves.
template <class Record>
class RecordList : public RecordListBase {
 public:
  class iterator {
   public:
    iterator(const RecordList* list, std::size_t index) : list_(list), index_(index) {}
    Record& operator*() const { return (*list_)[index_]; }
    Record* operator->() const { return &(*list_)[index_]; }
    iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const iterator& other) const { return index_ != other.index_; }
    bool operator==(const iterator& other) const { return index_ == other.index_; }

   private:
    const RecordList* list_;
    std::size_t index_;
  };

  Record& append() {
    if (count_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<Record[]>(kBlock));
    return (*this)[count_++];
  }
  std::size_t count() const override { return count_; }
  bool empty() const { return count_ == 0; }
  Record& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  Record& last() const { return (*this)[count_ - 1]; }
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, count_); }
  void clear() {
    blocks_.clear();
    count_ = 0;
  }

 private:
  static constexpr std::size_t kBlock = 64;
  std::vector<std::unique_ptr<Record[]>> blocks_;
  std::size_t count_ = 0;
};

class Store {
 public:
  // The cells of the tables that the reader fills; before the lists, so that
  // it outlives them.
  CellArena tableCells;

  RecordList<SourceKeyRecord> sourceKeys;          // list 1
  RecordList<ComponentRecord> components;          // list 2
  RecordList<PropertyRecord> properties;           // list 3
  RecordList<ParameterRecord> parameters;          // list 4
  RecordList<PureTableRecord> pureTables;          // list 5
  RecordList<FunctionRecord> functions;            // list 6
  RecordList<MixtureTableRecord> mixtureTables;    // list 7
  RecordList<BinaryBlockRecord> binaryBlocks;      // list 8
  RecordList<GroupParameterRecord> groupParameters;      // list 9
  RecordList<GroupInteractionRecord> groupInteractions;  // list 10

  // List 1 to 11 by number (list 11 is always empty); -1 empties the whole
  // store and gives none, as does any other number.
  RecordListBase* store_list(int number);

  // Empties every list and its indexes.
  void clear();

  // The first component whose cid equals cid exactly, or none.
  ComponentRecord* find_component(std::string_view cid) const;
  // The first source key record whose key equals key exactly, or none.
  SourceKeyRecord* find_source_key(std::string_view key) const;
  // Whether some component's outputId equals id without regard to case.
  bool output_id_exists(std::string_view id) const;
  // How many times output_id_exists was asked since the store was emptied.
  std::size_t output_id_lookups() const { return outputIdLookups_; }

  // Record the cid or key once it is set, so that the lookups find it.
  void index_component(ComponentRecord& component);
  void index_source_key(SourceKeyRecord& source);
  // Every change of a component's outputId goes through here.
  void set_output_id(ComponentRecord& component, std::string id);

 private:
  RecordList<SourceKeyRecord> unused_;  // list 11
  TextIndex<ComponentRecord, &ComponentRecord::cid> componentsByCid_;
  TextIndex<SourceKeyRecord, &SourceKeyRecord::key> sourceKeysByKey_;
  std::unordered_map<std::string, int> outputIdCounts_;  // upper-cased
  mutable std::size_t outputIdLookups_ = 0;
  // The component found last and its position in componentsByCid_; a cid's
  // first component never changes.
  mutable ComponentRecord* lastFound_ = nullptr;
  mutable std::size_t lastPosition_ = 0;
};

}  // namespace velgrin
