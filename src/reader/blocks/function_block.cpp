// FUNCTION blocks: one correlation of one component per block, with its
// equation name, properties, phases, units, bounds and coefficients.
#include <string>

#include "reader/read_context.h"
#include "reader/blocks/block_handler.h"
#include "reader/blocks/column_lines.h"
#include "reader/field_checks.h"
#include "text/fields.h"
#include "text/numbers.h"

namespace velgrin {
namespace {

// Fills one FunctionRecord per FUNCTION block. The handler's open starts the record, and data then
// sends each line by its keyword to a reader that stores one part of it. The readers share only
// that record, and a line they refuse is reported in the log. Order matters: PHASE, UNIT and the
// bounds are checked against the property count, so the PROPERTY line has to come before them.
constexpr std::string_view kFunctions[] = {
    "POLYNOM",
    "EPOLYNOM",
    "ANTOINE",
    "EXANTOINE",
    "WATSON",
    "WAGNER",
    "SUTHERLAND",
    "KIRCHOFF",
    "RACKETT",
    "CPL1",
    "CPL2",
    "VIS1",
    "ALYLEE",
    "KIR1",
    "DIP4",
    "DIP5",
};

using Numbers = std::optional<std::vector<double>>;

// The numbers after the keyword of a split line; a "$" reads as 0.
std::vector<double> numbers_of(Log& log, const Fields& fields, int lineNumber) {
  // The fields must include the keyword: with none, size() - 1 would wrap round to a huge unsigned
  // number. Callers come here only after a keyword has matched.
  std::vector<double> values;
  values.reserve(fields.size() - 1);
  for (size_t i = 1; i < fields.size(); ++i) values.push_back(read_number(log, fields[i], lineNumber));
  return values;
}

// The messages of one kind of bounds line.
struct BoundsMessages {
  // Both texts serve as log formats with the line number as their single argument, so each needs
  // exactly one %d.
  const char* duplicate;
  const char* count;
};

constexpr BoundsMessages kLowerBounds = {
    "LINE %d - duplicate LOWER-BOUND entry",
    "LINE %d - no. of LOWER-BOUNDS is not equal to no. of X-PROPERTIES",
};
constexpr BoundsMessages kUpperBounds = {
    "LINE %d - duplicate UPPER-BOUND entry",
    "LINE %d - no. of UPPER-BOUNDS is not equal to no. of X-PROPERTIES",
};

// The private readers use current_ without a check, because data calls them only after finding it
// set.
class FunctionHandler : public RecordBlockHandler<FunctionRecord> {
 public:
  explicit FunctionHandler(ReadContext& context) : RecordBlockHandler(context) {}

  LineResult open(std::string_view, int lineNumber) override {
    start_record(context_.store.functions, lineNumber);
    return LineResult::Taken;
  }

  LineResult data(std::string_view line, int lineNumber) override {
    if (!current_) return LineResult::Taken;
    FunctionRecord& function = *current_;
    auto keyword = [&](const char* word) { return starts_with_keyword(line, word); };
    if (keyword("SOURCE-KEY")) return read_source_key_line(context_, line, lineNumber, function.sourceKey);
    if (keyword("COMPONENT")) return read_component_line(context_, line, lineNumber, "FUNCTION", function.component);
    if (keyword("NAME")) return read_name(line, lineNumber);
    if (keyword("PROPERTY")) return read_properties(line, lineNumber);
    // Before a PROPERTY line has set the count, PHASE and UNIT match nothing further down either
    // and end as unrecognized keywords. Bounds lines are not held back here; they fail on their
    // own count check.
    if (function.propertyCount >= 1) {
      if (keyword("PHASE")) return read_phases(line, lineNumber);
      if (keyword("UNIT")) return read_units(line, lineNumber);
    }
    if (keyword("ERR-UNIT")) return read_error_unit(line, lineNumber);
    if (keyword("ERROR")) return read_error(line, lineNumber);
    if (keyword("LOWER-BOUND")) return read_bounds(line, lineNumber, function.lowerBounds, kLowerBounds);
    if (keyword("UPPER-BOUND")) return read_bounds(line, lineNumber, function.upperBounds, kUpperBounds);
    if (keyword("COEFFICIENTS")) return read_coefficients(line, lineNumber);
    context_.log.error("LINE %d - unrecognized keyword in FUNCTION \n", lineNumber);
    return LineResult::Refused;
  }

 private:
  LineResult read_name(std::string_view line, int lineNumber) {
    Fields fields;
    // Up to three fields are split although two are used, so that a surplus one can be reported
    // below. A line without a name changes nothing.
    if (split_fields(line, fields, 3, kBlankSeparated) < 2) return LineResult::Taken;
    if (!find_in_table(kFunctions, fields[1])) {
      context_.log.error("LINE %d - unknown FUNCTION", lineNumber);
      return LineResult::Refused;
    }
    copy_bounded(context_.log, current_->function, fields[1], 13, lineNumber);
    report_extra_field(context_.log, fields, 2, "FUNCTION NAME", lineNumber);
    return LineResult::Taken;
  }

  // The writers expect one empty entry after the names.
  LineResult read_properties(std::string_view line, int lineNumber) {
    FunctionRecord& function = *current_;
    LineResult result = read_property_line(context_, line, lineNumber, kPurePropertyNames, function.properties,
                                    function.propertyCount);
    // Added only after Taken, as a refused repeat would otherwise lengthen the list again. The
    // count leaves the extra entry out: two names give three entries and a propertyCount of 2.
    if (result == LineResult::Taken) function.properties->emplace_back();
    return result;
  }

  LineResult read_phases(std::string_view line, int lineNumber) {
    // Unlike the properties and units, the phases get no empty closing entry here.
    return read_phase_line(context_, line, lineNumber, current_->propertyCount, current_->phases);
  }

  LineResult read_units(std::string_view line, int lineNumber) {
    FunctionRecord& function = *current_;
    LineResult result = read_unit_line(context_, line, lineNumber, function.propertyCount, function.units);
    if (result == LineResult::Taken) function.units->emplace_back();
    return result;
  }

  LineResult read_error_unit(std::string_view line, int lineNumber) {
    Fields tokens;
    if (split_tokens(line, tokens, kMaxFields) != 2) {
      // The block's one error would otherwise be taken in the unit of an
      // earlier line, or in none.
      context_.log.warning("LINE %d - ERR-UNIT line of a FUNCTION needs exactly one unit - line not read",
                           lineNumber);
      return LineResult::Refused;
    }
    copy_bounded(context_.log, current_->errorUnit, tokens[1], 20, lineNumber);
    return LineResult::Taken;
  }

  LineResult read_error(std::string_view line, int lineNumber) {
    Fields fields;
    // The block has one error; a second value on the line would be lost.
    if (split_fields(line, fields, 3, kBlankSeparated) < 2) {
      context_.log.warning("LINE %d - ERROR line of a FUNCTION gives no value - line not read", lineNumber);
      return LineResult::Refused;
    }
    // Only the first character is tested. A "$" leaves the error number as it was and goes into
    // the unit instead, replacing what an earlier ERR-UNIT line stored there.
    if (fields[1][0] == '$') copy_bounded(context_.log, current_->errorUnit, "$", 20, lineNumber);
    else current_->error = read_number(context_.log, fields[1], lineNumber);
    report_extra_field(context_.log, fields, 2, "FUNCTION ERROR", lineNumber);
    return LineResult::Taken;
  }

  // One bound per X-property, that is every property after the first.
  LineResult read_bounds(std::string_view line, int lineNumber, Numbers& bounds, const BoundsMessages& messages) {
    // Being set is what marks a duplicate, so a line refused for its count leaves the way open for
    // a later correct one.
    if (bounds) {
      context_.log.error(messages.duplicate, lineNumber);
      return LineResult::Refused;
    }
    Fields fields;
    // The keyword stands in for the first property. With three properties, a keyword and two
    // numbers split into 3 fields, and 3 - 1 equals 3 - 1. With one property only the bare keyword
    // passes, which stores an empty list that still counts as set.
    if (split_counted(line, fields) - 1 != current_->propertyCount - 1) {
      context_.log.error(messages.count, lineNumber);
      return LineResult::Refused;
    }
    bounds = numbers_of(context_.log, fields, lineNumber);
    return LineResult::Taken;
  }

  LineResult read_coefficients(std::string_view line, int lineNumber) {
    FunctionRecord& function = *current_;
    if (function.coefficients) {
      context_.log.error("LINE %d - duplicate COEFFICIENTS entry", lineNumber);
      return LineResult::Refused;
    }
    Fields fields;
    // The limit includes the keyword, hence kMaxFields - 1 in the message. A longer line is
    // refused whole, not cut, and coefficients stays unset.
    if (split_counted(line, fields) > kMaxFields) {
      context_.log.error("LINE %d - too many COEFFICIENTS, max %i allowed", lineNumber, kMaxFields - 1);
      return LineResult::Refused;
    }
    function.coefficients = numbers_of(context_.log, fields, lineNumber);
    // Must follow the assignment above, as it takes the size of the stored list; a bare keyword
    // gives 0.
    function.coefficientCount = static_cast<int>(function.coefficients->size());
    return LineResult::Taken;
  }
};

}  // namespace

// The handler class is local to this file, so callers reach it only through the BlockHandler
// interface.
std::unique_ptr<BlockHandler> make_function_handler(ReadContext& context) {
  return std::make_unique<FunctionHandler>(context);
}

}  // namespace velgrin
