// The interface of the block handlers: the dispatcher hands a block's opening
// line to open, every line inside the block to data, and makes the close call
// at the block's END. The line starts at its first character that is neither
// a space nor a tab. A refused line never stops the reading.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "reader/read_context.h"

namespace velgrin {

// What a handler made of a line.
enum class LineResult {
  Taken,       // nothing to report: the line is read, or holds nothing to read
  Refused,     // reported, and left out
  RowsFollow,  // taken; from now on the block's DATA rows that the reader read
               // ahead may come straight to take_data_row
};

class BlockHandler {
 public:
  virtual ~BlockHandler() = default;
  virtual LineResult open(std::string_view line, int lineNumber) = 0;
  virtual LineResult data(std::string_view line, int lineNumber) = 0;
  // Forgets the current record, so that the lines of a block whose opening
  // line was refused never land in an earlier block's record.
  virtual void close() = 0;
  // A DATA row of the open block, read ahead (ReadContext::rowAhead), after
  // data gave RowsFollow; as data would take the row's line. Only a handler
  // that gives RowsFollow gets this call.
  virtual LineResult take_data_row(std::string_view /*line*/, int /*lineNumber*/) { return LineResult::Refused; }
  // A line that would open a block, and that this block takes as one of its
  // own lines all the same.
  virtual bool takes_as_data(std::string_view /*line*/) const { return false; }
};

// The record that a block's lines fill: a new one at the end of the store's
// list, or, in a run that writes nothing, the handler's own, emptied. No line
// reads the record of a block before it, so such a run still makes every
// check, in the memory of one block. It keeps the opening line.
template <class List, class Record>
Record& block_record(bool keep, List& list, Record& reused, int lineNumber) {
  Record& record = keep ? list.append() : (reused = Record());
  record.line = lineNumber;
  return record;
}

// A handler whose every block fills one record of a store list: the lines
// of a block go to current_, which is none before the first block, after an
// END and after a refused opening line.
template <class Record>
class RecordBlockHandler : public BlockHandler {
 public:
  void close() override { current_ = nullptr; }

 protected:
  explicit RecordBlockHandler(ReadContext& context) : context_(context) {}

  // The record of the block that opens at lineNumber (block_record). None
  // is current while it is made, in case the memory for it runs out.
  Record& start_record(RecordList<Record>& list, int lineNumber) {
    current_ = nullptr;
    current_ = &block_record(context_.keepRecords, list, reused_, lineNumber);
    return *current_;
  }

  ReadContext& context_;
  Record* current_ = nullptr;

 private:
  Record reused_;  // in a run that writes nothing
};

std::unique_ptr<BlockHandler> make_source_key_handler(ReadContext& context);         // source_block.cpp
std::unique_ptr<BlockHandler> make_component_handler(ReadContext& context);          // component_block.cpp
std::unique_ptr<BlockHandler> make_scalar_property_handler(ReadContext& context);    // scalar_blocks.cpp
std::unique_ptr<BlockHandler> make_scalar_parameter_handler(ReadContext& context);   // scalar_blocks.cpp
std::unique_ptr<BlockHandler> make_pure_table_handler(ReadContext& context);         // table_block.cpp
std::unique_ptr<BlockHandler> make_mixture_table_handler(ReadContext& context);      // table_block.cpp
std::unique_ptr<BlockHandler> make_function_handler(ReadContext& context);           // function_block.cpp
std::unique_ptr<BlockHandler> make_binary_parameter_handler(ReadContext& context);   // binary_block.cpp
std::unique_ptr<BlockHandler> make_group_parameter_handler(ReadContext& context);    // group_blocks.cpp
std::unique_ptr<BlockHandler> make_group_interaction_handler(ReadContext& context);  // group_blocks.cpp

// Where the reader gets its handlers from at the start of every run; a test
// may put its own in.
struct HandlerFactories {
  using Factory = std::function<std::unique_ptr<BlockHandler>(ReadContext&)>;
  Factory sourceKey = make_source_key_handler;
  Factory component = make_component_handler;
  Factory scalarProperty = make_scalar_property_handler;
  Factory scalarParameter = make_scalar_parameter_handler;
  Factory pureTable = make_pure_table_handler;
  Factory function = make_function_handler;
  Factory mixtureTable = make_mixture_table_handler;
  Factory binaryParameter = make_binary_parameter_handler;
  Factory groupParameter = make_group_parameter_handler;
  Factory groupInteraction = make_group_interaction_handler;
};

}  // namespace velgrin
