/*
 * Picks the temperature, pressure and property columns of a pure-component table and settles their
 * unit settings and deviation modes. scan_state_columns goes through the columns once and gathers
 * its choices, counts and replacements in a StateScan. report_replaced_state_columns and
 * state_definition then read that result, so the scan has to come first. Problems go to the log,
 * and the return value tells the caller whether to go on.
 */
#include "export/common/pure_table_columns.h"

#include "log/log.h"
#include "text/text.h"
#include "units/unit_cache.h"
#include "units/unit_categories.h"
#include "units/vocabulary.h"

namespace velgrin {
namespace {

// The first letter of the column's simulator name in the variable table, or
// 0 when the table does not know the column.
char variable_letter(std::string_view name) {
  // The first row with the name decides, even when it has no simulator name.
  for (const VocabularyRow& row : variable_table()) {
    if (iequals(row.ppdxName, name)) return row.simulatorName ? row.simulatorName[0] : 0;
  }
  return 0;
}

// Handles one state column; chosen is the t or p member of the same scan. With usable temperature
// columns at 0 and 2, scan.t ends as column 2 and {0, 2} is noted as replaced. If the unit of
// column 2 is not supported, ClearsEarlier notes the same pair but leaves scan.t unset, while any
// other rule keeps column 0.
void scan_column(Log& log, UnitCache& units, const PureTableRecord& table, int index, int category,
                 UnusableStateColumn rule, PureColumn& chosen, StateScan& scan) {
  ++scan.stateColumns;
  PureColumn column;
  column.index = index;
  bool usable = find_column_setting(log, units, table, index, category, column);
  column.deviation = column_deviation(log, table, index);
  bool replaces = usable || rule == UnusableStateColumn::ClearsEarlier;
  // Must come before chosen is overwritten, since it needs the earlier index.
  if (replaces && chosen.is_set()) scan.replaced.push_back({chosen.index, index});
  if (usable) {
    ++scan.usableStateColumns;
    chosen = column;
  } else if (rule == UnusableStateColumn::ClearsEarlier) {
    chosen = PureColumn();
  }
}

}  // namespace

// Looks only at the first property name; later columns are not checked.
bool has_properties(Log& log, const PureTableRecord& table) {
  if (table.properties && !table.properties->empty() && !table.properties->front().empty()) return true;
  log.warning("TABLE has no usable PROPERTY line - no DATA GROUP written");
  return false;
}

bool is_temperature_column(std::string_view name) { return variable_letter(name) == 'T'; }
bool is_pressure_column(std::string_view name) { return variable_letter(name) == 'P'; }

// On failure the setting stays as it was and a warning is logged, so callers must test the result
// before using the column.
bool find_column_setting(Log& log, UnitCache& units, const PureTableRecord& table, int index, int category,
                         PureColumn& column) {
  std::string_view unit = column_text(table.units, index);
  const std::optional<std::string>& setting = units.find_unit_setting(unit, category, column.factor);
  if (!setting) {
    log.warning("Unit <%s> for property <%s> not supported by Corvane", unit,
                column_text(table.properties, index));
    return false;
  }
  column.setting = *setting;
  return true;
}

DeviationMode column_deviation(Log& log, const PureTableRecord& table, int index) {
  return check_error_unit(log, table.errorUnits, column_text(table.properties, index),
                          column_text(table.units, index), index + 1);
}

// Works on a local column, so property keeps its earlier value when the unit is not supported.
bool take_property_column(Log& log, UnitCache& units, const PureTableRecord& table, int index, int category,
                          PureColumn& property) {
  PureColumn column;
  column.index = index;
  if (!find_column_setting(log, units, table, index, category, column)) return false;
  column.deviation = column_deviation(log, table, index);
  property = std::move(column);
  return true;
}

StateScan scan_state_columns(Log& log, UnitCache& units, const PureTableRecord& table, UnusableStateColumn rule) {
  StateScan scan;
  for (int i = 0; i < table.propertyCount; ++i) {
    std::string_view name = column_text(table.properties, i);
    if (is_temperature_column(name)) scan_column(log, units, table, i, kTemperature, rule, scan.t, scan);
    else if (is_pressure_column(name)) scan_column(log, units, table, i, kPressure, rule, scan.p, scan);
  }
  return scan;
}

void report_replaced_state_columns(Log& log, const PureTableRecord& table, const StateScan& scan) {
  for (const StateScan::Replaced& column : scan.replaced) {
    // Indexes count from 0 but are logged from 1: the pair {0, 2} reads as column 1 replaced by
    // column 3.
    log.warning("Property <%s> of column %d is replaced by column %d of the same kind - not written",
                column_text(table.properties, column.column), column.column + 1, column.by + 1);
  }
}

// Returns null after logging an error when neither is set, so the result must be tested before it
// is used as text.
const char* state_definition(Log& log, const StateScan& scan) {
  if (scan.t.is_set() && scan.p.is_set()) return "TP";
  if (scan.t.is_set()) return "T";
  if (scan.p.is_set()) return "P";
  log.error("Neither T nor P given in TABLE - no DATA GROUP written");
  return nullptr;
}

bool has_component(Log& log, const PureTableRecord& table) {
  if (table.component) return true;
  log.error("No component given in TABLE - no DATA GROUP written");
  return false;
}

}  // namespace velgrin
