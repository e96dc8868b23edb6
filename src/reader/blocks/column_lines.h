// The header lines that TABLE and FUNCTION blocks share: the source key, the
// component, and the column lists PROPERTY, PHASE and UNIT with their checks.
// Each gives Taken, or Refused after reporting why.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reader/blocks/block_handler.h"
#include "store/records.h"
#include "text/fields.h"

namespace velgrin {

struct ReadContext;

// A fixed name table for find_in_table.
class NameTable {
 public:
  template <std::size_t N>
  constexpr NameTable(const std::string_view (&names)[N]) : first_(names), size_(N) {}
  const std::string_view* begin() const { return first_; }
  const std::string_view* end() const { return first_ + size_; }

 private:
  const std::string_view* first_;
  std::size_t size_;
};

// The pure-component property names of TABLE and FUNCTION blocks.
extern const NameTable kPurePropertyNames;

// The most properties (columns) a TABLE or FUNCTION block has.
constexpr int kMaxProperties = 41;

// Fields 2 onwards of a split line, each copied with copy_bounded.
std::vector<std::string> copy_columns(ReadContext& context, const Fields& fields, int width, int lineNumber);

// SOURCE-KEY: a later line replaces an earlier one. A field after the key
// is reported.
LineResult read_source_key_line(ReadContext& context, std::string_view line, int lineNumber,
                                SourceKeyRecord*& sourceKey);
// COMPONENT: a later line replaces an earlier one. Identifiers after the
// first are reported; block names the kind of block in that report.
LineResult read_component_line(ReadContext& context, std::string_view line, int lineNumber, const char* block,
                               ComponentRecord*& component);
// PROPERTY: every name must be in the table; sets the list and its count once.
LineResult read_property_line(ReadContext& context, std::string_view line, int lineNumber, const NameTable& names,
                              TextList& properties, int& propertyCount);
// PHASE: one phase or $ per property; set once.
LineResult read_phase_line(ReadContext& context, std::string_view line, int lineNumber,
                           int propertyCount, TextList& phases);
// UNIT: one unit per property, quoted where it holds blanks; set once.
LineResult read_unit_line(ReadContext& context, std::string_view line, int lineNumber,
                          int propertyCount, TextList& units);

}  // namespace velgrin
