// The interface of the block handlers: the dispatcher hands a block's opening
// line to open, every line inside the block to data, and makes the close call
// at the block's END. The line starts at its first character that is neither
// a space nor a tab. open and data give 0, or -1 for a refused line; the
// dispatcher goes on either way.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace velgrin {

struct ReadContext;

class BlockHandler {
 public:
  virtual ~BlockHandler() = default;
  virtual int open(std::string_view line, int lineNumber) = 0;
  virtual int data(std::string_view line, int lineNumber) = 0;
  // Forgets the current record, so that the lines of a block whose opening
  // line was refused never land in an earlier block's record.
  virtual void close() = 0;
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
