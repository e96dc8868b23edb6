// The record store: the eleven lists that the reader fills and the writers
// read, in input order. The store owns every record; records never move, so
// references between them stay valid until the store is emptied.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/large_memory.h"
#include "store/records.h"
#include "store/text_index.h"

namespace velgrin {

class RecordListBase {
 public:
  virtual ~RecordListBase() = default;
  virtual std::size_t count() const = 0;
};

// Records are held in blocks of a fixed size, so that appending one mostly
// allocates nothing and no record ever moves. The blocks are cut from chunks
// of memory, each twice the one before up to 4 MB: a short list takes little
// memory, and a long one large chunks with few pages to fault in.
template <class Record>
class RecordList : public RecordListBase {
  static_assert(alignof(Record) <= alignof(std::max_align_t), "records must fit memory from malloc");

 public:
  // Walks the records in order; through a const list they are const.
  template <class Item>
  class basic_iterator {
   public:
    basic_iterator(const RecordList* list, std::size_t index) : list_(list), index_(index) {}
    Item& operator*() const { return list_->at(index_); }
    Item* operator->() const { return &list_->at(index_); }
    basic_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const basic_iterator& other) const { return index_ != other.index_; }
    bool operator==(const basic_iterator& other) const { return index_ == other.index_; }

   private:
    const RecordList* list_;
    std::size_t index_;
  };
  using iterator = basic_iterator<Record>;
  using const_iterator = basic_iterator<const Record>;

  RecordList() = default;
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;
  ~RecordList() override { clear(); }

  Record& append() {
    if (count_ == blocks_.size() * kBlock) add_block();
    Record* record = new (blocks_[count_ / kBlock] + count_ % kBlock) Record();
    ++count_;
    return *record;
  }
  std::size_t count() const override { return count_; }
  bool empty() const { return count_ == 0; }
  Record& operator[](std::size_t i) { return at(i); }
  const Record& operator[](std::size_t i) const { return at(i); }
  Record& last() { return at(count_ - 1); }
  const Record& last() const { return at(count_ - 1); }
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, count_); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, count_); }
  void clear() {
    for (std::size_t i = count_; i > 0; --i) (*this)[i - 1].~Record();
    count_ = 0;
    blocks_.clear();
    chunks_.clear();
    chunkBlocks_ = freeBlocks_ = 0;
  }

 private:
  static constexpr std::size_t kBlock = 64;
  static constexpr std::size_t kBlockBytes = kBlock * sizeof(Record);
  static constexpr std::size_t kMostChunkBlocks = std::max<std::size_t>(1, (std::size_t{4} << 20) / kBlockBytes);

  // The blocks are the list's own memory, which a const list lends out
  // const only.
  Record& at(std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }

  void add_block() {
    if (freeBlocks_ == 0) {
      const std::size_t blocks = chunks_.empty() ? 1 : std::min(2 * chunkBlocks_, kMostChunkBlocks);
      std::size_t bytes = blocks * kBlockBytes;
      LargeMemory chunk = allocate_large(bytes);
      if (!chunk) throw std::bad_alloc();
      chunks_.push_back(std::move(chunk));
      nextBlock_ = static_cast<Record*>(chunks_.back().get());
      chunkBlocks_ = blocks;
      freeBlocks_ = bytes / kBlockBytes;
    }
    blocks_.push_back(nextBlock_);
    nextBlock_ += kBlock;
    --freeBlocks_;
  }

  std::vector<Record*> blocks_;  // kBlock records each, in chunks_
  std::vector<LargeMemory> chunks_;
  std::size_t chunkBlocks_ = 0;  // asked for the last chunk
  std::size_t freeBlocks_ = 0;   // left in the last chunk
  Record* nextBlock_ = nullptr;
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
