/*
 * Reads the SOURCE-KEY, COMPONENT, PROPERTY, PHASE and UNIT lines of a block into variables that
 * the caller passes by reference. Each reader finishes its refusing checks before it assigns, so a
 * refused line logs an error and leaves those variables as they were. read_property_line sets the
 * property count that the PHASE and UNIT readers compare with, so it has to come before them.
 * These three refuse a second line once their list is filled.
 */
#include "reader/blocks/column_lines.h"

#include "reader/read_context.h"
#include "reader/field_checks.h"
#include "text/fields.h"

namespace velgrin {
namespace {

constexpr std::string_view kPureProperties[] = {
    "T",
    "P",
    "PVL",
    "PSV",
    "PSL",
    "HLV",
    "HSV",
    "HSL",
    "CPIG",
    "CPL",
    "CPS",
    "CPV",
    "DENS",
    "DENL",
    "DENV",
    "VOS",
    "VOL",
    "VOV",
    "VISL",
    "VISV",
    "KL",
    "KV",
    "KS",
    "SFTN",
    "VIR2",
    "HL",
    "HV",
    "HS",
    "SL",
    "SV",
    "SS",
    "GL",
    "GV",
    "GS",
    "HFL",
    "HF0L",
    "HFV",
    "HF0V",
    "HFS",
    "HF0S",
    "GFL",
    "GF0L",
    "GFV",
    "GF0V",
    "GFS",
    "GF0S",
    "PL",
    "PV",
    "CP",
    "DEN",
    "VIS",
    "K",
    "H",
    "G",
    "S",
    "HF",
    "GF",
    "VIR3",
};

constexpr std::string_view kPhases[] = {
    "L1",
    "L2",
    "L",
    "S",
    "V",
};

}  // namespace

// Field 0 is the keyword, so field i lands at list[i - 1]: "PROPERTY T P" gives "T" and "P". The
// fields must hold at least the keyword, as size() - 1 would wrap round without it.
std::vector<std::string> copy_columns(ReadContext& context, const Fields& fields, int width, int lineNumber) {
  std::vector<std::string> list(fields.size() - 1);
  for (size_t i = 1; i < fields.size(); ++i) copy_bounded(context.log, list[i - 1], fields[i], width, lineNumber);
  return list;
}

const NameTable kPurePropertyNames = kPureProperties;

LineResult read_source_key_line(ReadContext& context, std::string_view line, int lineNumber,
                                SourceKeyRecord*& sourceKey) {
  Fields fields;
  SourceKeyRecord* found = nullptr;
  // The limit of 3 is one more than the line needs, so that a second key is seen and reported
  // below. With no key at all, found stays null and the line is refused like one with an unknown
  // key.
  if (split_fields(line, fields, 3, kBlankSeparated) >= 2) found = context.store.find_source_key(fields[1]);
  if (!found) {
    context.log.error("LINE %d - unknown SOURCE-KEY", lineNumber);
    return LineResult::Refused;
  }
  sourceKey = found;
  // The block has one source: a second key would not arrive.
  report_extra_field(context.log, fields, 2, "SOURCE-KEY", lineNumber);
  return LineResult::Taken;
}

LineResult read_component_line(ReadContext& context, std::string_view line, int lineNumber, const char* block,
                               ComponentRecord*& component) {
  Fields fields;
  ComponentRecord* found = nullptr;
  const int count = split_fields(line, fields, 3, kBlankSeparated);
  if (count >= 2) found = context.store.find_component(fields[1]);
  if (!found) {
    context.log.error("LINE %d - unknown CID", lineNumber);
    return LineResult::Refused;
  }
  component = found;
  // The fields point into line, so the difference of the data pointers is the offset of the third
  // field: "COMPONENT C1 C2 C3" is filed under C1, and the warning quotes "C2 C3".
  if (count > 2) {
    // The block holds one component's data: if the user meant another one
    // of the line, it is filed under the wrong one.
    std::string_view rest = line.substr(static_cast<size_t>(fields[2].data() - line.data()));
    while (!rest.empty() && is_blank(rest.back())) rest.remove_suffix(1);
    context.log.warning("LINE %d - COMPONENT line of a %s names more than one component - <%s> not read, the data "
                        "is filed under <%s>",
                        lineNumber, block, rest, fields[1]);
  }
  return LineResult::Taken;
}

LineResult read_property_line(ReadContext& context, std::string_view line, int lineNumber, const NameTable& names,
                              TextList& properties, int& propertyCount) {
  if (properties) {
    context.log.error("LINE %d - duplicate PROPERTY entry", lineNumber);
    return LineResult::Refused;
  }
  Fields fields;
  if (split_counted(line, fields) > kMaxFields) {
    context.log.error("LINE %d - too many PROPERTIES, max %i allowed", lineNumber, kMaxProperties);
    return LineResult::Refused;
  }
  // Every name is checked before the first is copied: one unknown name refuses the whole line, and
  // a later PROPERTY line can still be taken.
  for (size_t i = 1; i < fields.size(); ++i) {
    if (!find_in_table(names, fields[i])) {
      context.log.error("LINE %d - unknown PROPERTY", lineNumber);
      return LineResult::Refused;
    }
  }
  properties = copy_columns(context, fields, 13, lineNumber);
  propertyCount = static_cast<int>(properties->size());
  return LineResult::Taken;
}

LineResult read_phase_line(ReadContext& context, std::string_view line, int lineNumber, int propertyCount,
                    TextList& phases) {
  if (phases) {
    context.log.error("LINE %d - duplicate PHASE entry", lineNumber);
    return LineResult::Refused;
  }
  Fields fields;
  // The keyword counts as a field: with two properties, "PHASE L V" has 3 fields and matches 2 +
  // 1.
  if (split_counted(line, fields) != propertyCount + 1) {
    context.log.error("LINE %d - no. of PHASES is not equal to no. of PROPERTIES", lineNumber);
    return LineResult::Refused;
  }
  for (size_t i = 1; i < fields.size(); ++i) {
    // A field that starts with '$' is taken without a lookup in the table.
    if (fields[i][0] != '$' && !find_in_table(kPhases, fields[i])) {
      context.log.error("LINE %d - unknown PHASE: %s", lineNumber, fields[i]);
      return LineResult::Refused;
    }
  }
  phases = copy_columns(context, fields, 13, lineNumber);
  return LineResult::Taken;
}

LineResult read_unit_line(ReadContext& context, std::string_view line, int lineNumber,
                          int propertyCount, TextList& units) {
  if (units) {
    context.log.error("LINE %d - duplicate UNIT entry", lineNumber);
    return LineResult::Refused;
  }
  Fields tokens;
  // Only the number of units is checked; their text is looked up in no table, unlike the names and
  // phases.
  if (split_tokens(line, tokens, kMaxFields) != propertyCount + 1) {
    context.log.error("LINE %d - no. of UNITS is not equal to no. of PROPERTIES", lineNumber);
    return LineResult::Refused;
  }
  units = copy_columns(context, tokens, 20, lineNumber);
  return LineResult::Taken;
}

}  // namespace velgrin
