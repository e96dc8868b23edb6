// Binary-parameter blocks (NRTL, UNIQUAC, WILSON, FLORY-HUGGIN, UNIFAC,
// D-UNIFAC, L-UNIFAC): one record per block, one entry per parameter and
// component pair.
#include "reader/read_context.h"
#include "reader/blocks/block_handler.h"
#include "reader/field_checks.h"
#include "text/fields.h"
#include "text/numbers.h"

namespace velgrin {
namespace {

constexpr std::string_view kMethods[] = {
    "NRTL",
    "UNIQUAC",
    "WILSON",
    "FLORY-HUGGIN",
    "UNIFAC",
    "D-UNIFAC",
    "L-UNIFAC",
};

constexpr std::string_view kMatrixParameters[] = {
    "ALPHA",
    "A",
    "B",
};

// Matrix parameter, two components, two values.
constexpr int kDataFields = 5;

class BinaryParameterHandler : public RecordBlockHandler<BinaryBlockRecord> {
 public:
  explicit BinaryParameterHandler(ReadContext& context) : RecordBlockHandler(context) {}

  // PPDX 1.4 opens with the method keyword, 1.6 with METHOD and the method.
  LineResult open(std::string_view line, int lineNumber) override {
    // A refused opening line leaves no block for the lines that follow it.
    current_ = nullptr;
    const int method = context_.versionCode >= 16 ? 1 : 0;
    const int needed = method + 3;
    Fields fields;
    const int found = split_fields(line, fields, needed + 1, kBlankSeparated);
    if (found < needed) {
      // Its lines are passed over without a message each.
      context_.log.warning("LINE %d - binary-parameter opening line needs %d fields, has %d - block not read",
                           lineNumber, needed, found);
      return LineResult::Refused;
    }
    if (!find_in_table(kMethods, fields[method])) {
      context_.log.error("LINE %d - unknown METHOD", lineNumber);
      return LineResult::Refused;
    }
    BinaryBlockRecord& block = start_record(context_.store.binaryBlocks, lineNumber);
    copy_bounded(context_.log, block.method, fields[method], 13, lineNumber);
    copy_bounded(context_.log, block.qualifier, fields[method + 1], 13, lineNumber);
    block.number = read_int(fields[method + 2]);
    deviationsReported_ = false;
    report_extra_field(context_.log, fields, needed, "binary-parameter opening", lineNumber);
    return LineResult::Taken;
  }

  LineResult data(std::string_view line, int lineNumber) override {
    if (!current_) return LineResult::Taken;
    if (starts_with_keyword(line, "ERROR")) {
      // Neither output form has a place for the deviations of binary
      // parameters; one word per block is enough.
      if (!deviationsReported_) {
        context_.log.warning(
            "LINE %d - deviations of binary parameters have no place in the output - ERROR lines of this %s block "
            "not written",
            lineNumber, current_->method);
        deviationsReported_ = true;
      }
      return LineResult::Taken;
    }
    Fields fields;
    if (split_fields(line, fields, kDataFields + 1, kBlankSeparated) < kDataFields) {
      context_.log.error("LINE %d - No. of entries wrong", lineNumber);
      return LineResult::Refused;
    }
    if (!find_in_table(kMatrixParameters, fields[0])) {
      context_.log.error("LINE %d - unknown MATRIX PARAMETER", lineNumber);
      return LineResult::Refused;
    }
    ComponentRecord* components[2] = {};
    for (int i = 0; i < 2; ++i) {
      components[i] = context_.store.find_component(fields[1 + i]);
      if (!components[i]) {
        context_.log.error("LINE %d - unknown CID: %s", lineNumber, fields[1 + i]);
        return LineResult::Refused;
      }
    }
    BinaryEntry entry;
    copy_bounded(context_.log, entry.parameter, fields[0], 13, lineNumber);
    entry.component1 = components[0];
    entry.component2 = components[1];
    entry.firstValue = read_number(context_.log, fields[3], lineNumber);
    entry.secondValue = read_number(context_.log, fields[4], lineNumber);
    current_->entries.push_back(std::move(entry));
    current_->entryCount = static_cast<int>(current_->entries.size());
    report_extra_field(context_.log, fields, kDataFields, "binary-parameter data", lineNumber);
    return LineResult::Taken;
  }

 private:
  bool deviationsReported_ = false;  // for the current block
};

}  // namespace

std::unique_ptr<BlockHandler> make_binary_parameter_handler(ReadContext& context) {
  return std::make_unique<BinaryParameterHandler>(context);
}

}  // namespace velgrin
