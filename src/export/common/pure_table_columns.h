// The columns of a pure-component TABLE as both output forms see them: which
// columns hold the temperature and the pressure, their unit settings and
// factors, and how the standard deviations of a column are written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"
#include "export/common/data_fields.h"

namespace velgrin {

class Log;
class UnitCache;

// A column chosen for writing, with what its fields need.
struct PureColumn {
  int index = -1;  // from 0; -1 when there is no such column
  std::string setting;
  double factor = 1.0;
  DeviationMode deviation = DeviationMode::None;

  bool is_set() const { return index >= 0; }
};

// What a T or P column of unknown unit does to an earlier column of its kind.
enum class UnusableStateColumn { ClearsEarlier, KeepsEarlier };

struct StateScan {
  PureColumn t;
  PureColumn p;
  int stateColumns = 0;        // every temperature or pressure column
  int usableStateColumns = 0;  // those whose unit the category lists
  // A usable column that a later one of its kind took the place of, and
  // that later column.
  struct Replaced {
    int column;
    int by;
  };
  std::vector<Replaced> replaced;
};

// Whether the table has column names; one without them, or with an empty
// first one, is reported (the reader has refused or cut its PROPERTY line).
bool has_properties(Log& log, const PureTableRecord& table);

// Whether the variable table makes the named column a temperature or a
// pressure column.
bool is_temperature_column(std::string_view name);
bool is_pressure_column(std::string_view name);

// The column's unit setting in the category into column; a unit the category
// does not list is reported and gives false. The settings come from units,
// as the tables of a file mostly share a few units.
bool find_column_setting(Log& log, UnitCache& units, const PureTableRecord& table, int index, int category,
                         PureColumn& column);

// The deviation mode of a column; none when the table has no error units.
DeviationMode column_deviation(Log& log, const PureTableRecord& table, int index);

// The column as the property of a group or record: its setting in the
// property's category and its deviation mode. A unit the category does not
// list is reported and gives false.
bool take_property_column(Log& log, UnitCache& units, const PureTableRecord& table, int index, int category,
                          PureColumn& property);

// Every temperature and pressure column in order; the last usable one of a
// kind counts, unless a later one of unknown unit clears it.
StateScan scan_state_columns(Log& log, UnitCache& units, const PureTableRecord& table, UnusableStateColumn rule);

// Reports each usable state column that a later one of its kind replaced:
// it is in no group or record of the table.
void report_replaced_state_columns(Log& log, const PureTableRecord& table, const StateScan& scan);

// TP, T or P from the usable state columns, or null after reporting that
// there is neither.
const char* state_definition(Log& log, const StateScan& scan);

// Whether the table names its component; a table without one is reported.
bool has_component(Log& log, const PureTableRecord& table);

}  // namespace velgrin
