// Blocks of the GROUP-METHOD paragraph: G-PARAMETER blocks give parameters
// per group, G-INTERACTION blocks parameters per pair of groups.
#include "reader/read_context.h"
#include "reader/blocks/block_handler.h"
#include "reader/field_checks.h"
#include "text/fields.h"
#include "text/numbers.h"

namespace velgrin {
namespace {

// First group, second group, two values.
constexpr int kInteractionFields = 4;

class GroupParameterHandler : public RecordBlockHandler<GroupParameterRecord> {
 public:
  explicit GroupParameterHandler(ReadContext& context) : RecordBlockHandler(context) {}

  // The method word, then the names of the parameters.
  LineResult open(std::string_view line, int lineNumber) override {
    // A refused opening line leaves no block for the lines that follow it.
    current_ = nullptr;
    Fields fields;
    if (split_fields(line, fields, kMaxFields, kBlankSeparated) < 2) {
      // Its lines are passed over without a message each.
      context_.log.warning("LINE %d - G-PARAMETER opening line names no parameters - block not read", lineNumber);
      return LineResult::Refused;
    }
    GroupParameterRecord& block = start_record(context_.store.groupParameters, lineNumber);
    copy_bounded(context_.log, block.method, fields[0], 13, lineNumber);
    block.parameterNames.resize(fields.size() - 1);
    for (size_t i = 1; i < fields.size(); ++i) {
      copy_bounded(context_.log, block.parameterNames[i - 1], fields[i], 13, lineNumber);
    }
    block.parameterCount = static_cast<int>(block.parameterNames.size());
    return LineResult::Taken;
  }

  // A group, its number and one value per parameter name; an entry holds as
  // many values as the block has names.
  LineResult data(std::string_view line, int lineNumber) override {
    if (!current_) return LineResult::Taken;
    const int count = current_->parameterCount;
    Fields fields;
    int n = split_counted(line, fields);
    if (n > kMaxFields || n != count + 2) {
      context_.log.error("LINE %d - no. of G-PARAMETERS does not fit to given no of %i", lineNumber, count);
      return LineResult::Refused;
    }
    GroupParameterEntry entry;
    copy_bounded(context_.log, entry.group, fields[0], 13, lineNumber);
    entry.number = read_int(fields[1]);
    entry.values.reserve(count);
    for (int i = 0; i < count; ++i) entry.values.push_back(read_number(context_.log, fields[2 + i], lineNumber));
    current_->entries.push_back(std::move(entry));
    current_->entryCount = static_cast<int>(current_->entries.size());
    return LineResult::Taken;
  }
};

class GroupInteractionHandler : public RecordBlockHandler<GroupInteractionRecord> {
 public:
  explicit GroupInteractionHandler(ReadContext& context) : RecordBlockHandler(context) {}

  LineResult open(std::string_view line, int lineNumber) override {
    Fields fields;
    split_fields(line, fields, 1, kBlankSeparated);
    GroupInteractionRecord& block = start_record(context_.store.groupInteractions, lineNumber);
    copy_bounded(context_.log, block.method, fields[0], 13, lineNumber);
    return LineResult::Taken;
  }

  LineResult data(std::string_view line, int lineNumber) override {
    if (!current_) return LineResult::Taken;
    Fields fields;
    if (split_fields(line, fields, kInteractionFields, kBlankSeparated) < kInteractionFields) {
      context_.log.error("LINE %d - no. of PARAMETERS is not correct", lineNumber);
      return LineResult::Refused;
    }
    GroupInteractionEntry entry;
    entry.firstGroup = read_int(fields[0]);
    entry.secondGroup = read_int(fields[1]);
    entry.firstValue = read_number(context_.log, fields[2], lineNumber);
    entry.secondValue = read_number(context_.log, fields[3], lineNumber);
    current_->entries.push_back(entry);
    current_->entryCount = static_cast<int>(current_->entries.size());
    return LineResult::Taken;
  }
};

}  // namespace

std::unique_ptr<BlockHandler> make_group_parameter_handler(ReadContext& context) {
  return std::make_unique<GroupParameterHandler>(context);
}

std::unique_ptr<BlockHandler> make_group_interaction_handler(ReadContext& context) {
  return std::make_unique<GroupInteractionHandler>(context);
}

}  // namespace velgrin
