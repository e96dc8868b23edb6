// The DATA-GROUP sections of the pure-component tables: one per usable
// property column, each with the table's T and P columns and all its rows.
#include <algorithm>
#include <string_view>
#include <vector>

#include "export/common/write_context.h"
#include "export/common/output.h"
#include "export/common/negative_deviations.h"
#include "export/common/property_lookup.h"
#include "export/common/table_scope.h"
#include "export/common/pure_table_columns.h"
#include "export/input_file/group_units.h"
#include "export/input_file/section_writers.h"

namespace velgrin {
namespace {

struct DataGroup {
  const PureTableRecord& table;
  const StateScan& scan;
  const char* state;
  PureColumn property;  // not set: a group of the state columns alone
  const char* propertyName = nullptr;
};

void write_group_header(Output& out, int section, const DataGroup& group) {
  const StateScan& scan = group.scan;
  out.print("DATA-GROUP DG-%d\n", section);
  out.put("  IN-UNITS SI ");
  if (scan.t.is_set() && scan.p.is_set()) {
    out.print("%s &\n", scan.t.setting);
    out.print("              %s &\n", scan.p.setting);
  } else {
    out.print("%s &\n", scan.t.is_set() ? scan.t.setting : scan.p.setting);
  }
  if (group.property.is_set()) out.print("              %s\n", group.property.setting);
  if (group.table.sourceKey) out.print("  DESCRIPTION \"Source-Key: %s\"\n", group.table.sourceKey->key);
  out.print("  SYSTEM-DEF %s %s ", group.state, group.table.component->outputId);
  if (group.property.is_set()) out.print("PROP-LIST=%s", group.propertyName);
  out.put("\n");
}

// The T, P and property columns that are set, in that order.
template <class AppendField>
void for_each_set_column(const DataGroup& group, AppendField append) {
  for (const PureColumn* column : {&group.scan.t, &group.scan.p, &group.property}) {
    if (column->is_set()) append(*column);
  }
}

void deviation_text(const DataGroup& group, int row, std::string& text) {
  text.clear();
  for_each_set_column(group, [&](const PureColumn& column) {
    append_error_field(text, column.deviation, group.table.error_at(row, column.index), column.factor);
  });
}

// Rows a and b have the same errors in the group's columns.
bool same_errors(const DataGroup& group, int a, int b) {
  bool same = true;
  for_each_set_column(group, [&](const PureColumn& column) {
    if (!same_number(group.table.error_at(a, column.index), group.table.error_at(b, column.index))) same = false;
  });
  return same;
}

// "  DATA    %2i" and the fields, without reading a format for every row;
// the line is put together where it is written.
void write_data_line(Output& out, const DataGroup& group, int row) {
  constexpr std::string_view kKeyword = "  DATA    ";
  out.put_in_place(kKeyword.size() + kRowNumberSize + 3 * kFieldSize + 1, [&](char* p) {
    p = std::copy(kKeyword.begin(), kKeyword.end(), p);
    p = write_row_number(p, row + 1);
    for_each_set_column(group, [&](const PureColumn& column) {
      p = write_value_field(p, group.table.value(row, column.index), column.factor);
    });
    *p++ = '\n';
    return p;
  });
}

void write_group_rows(Output& out, const DataGroup& group) {
  const PureTableRecord& table = group.table;
  DeviationChanges changes([&](int a, int b) { return same_errors(group, a, b); },
                           [&](int row, std::string& text) { deviation_text(group, row, text); });
  for (int row = 0; row < table.rowCount; ++row) {
    if (table.errorUnits && changes.changes(row)) out.print("  STD-DEV %2i%s\n", row + 1, changes.text());
    write_data_line(out, group, row);
  }
  out.put("\n");
}

// A group as the table's column checks found it, its section counted: the
// groups of a table are then written on another thread, in one piece, as
// they all read the same rows.
struct PlannedGroup {
  int section;
  PureColumn property;
  const char* propertyName;
};

// The columns whose deviations a group writes.
std::vector<WrittenDeviations> written_deviations(const StateScan& scan, const PureColumn& property) {
  std::vector<WrittenDeviations> written;
  for (const PureColumn* column : {&scan.t, &scan.p, &property}) {
    if (column->is_set()) written.push_back({column->index, column->deviation});
  }
  return written;
}

void plan_property_groups(WriteContext& context, const VocabularyTable& pureDataTable,
                          const PureTableRecord& table, const StateScan& scan, std::vector<PlannedGroup>& groups) {
  Log& log = context.log;
  for (int i = 0; i < table.propertyCount; ++i) {
    if (i == scan.t.index || i == scan.p.index) continue;
    std::string_view name = column_text(table.properties, i);
    // The phase decides the property of CP, DEN, VOL, VIS, K and H.
    const VocabularyRow* row =
        find_data_property(pureDataTable, name, column_phase_of(table.phases, i), PropertyRule::AnyCaseAndAnyPhase);
    if (!row || !row->simulatorName) {
      log.warning("Property <%s> not supported by Corvane", name);
      continue;
    }
    PureColumn property;
    property.index = i;
    if (!find_column_setting(log, context.units, table, i, row->number, property)) continue;
    const std::string* temperature = scan.t.is_set() ? &scan.t.setting : nullptr;
    const std::string* pressure = scan.p.is_set() ? &scan.p.setting : nullptr;
    if (!fits_state_units(log, column_text(table.units, i), name, row->number, property.setting, temperature,
                          pressure)) {
      continue;
    }
    property.deviation = column_deviation(log, table, i);
    groups.push_back(PlannedGroup{++context.section, std::move(property), row->simulatorName});
  }
}

// About what a row of a group takes.
constexpr size_t kRowSize = 48;

void write_table_groups(WriteContext& context, Output& out, const VocabularyTable& pureDataTable,
                        const PureTableRecord& table) {
  Log& log = context.log;
  if (!has_properties(log, table) || !has_component(log, table)) return;
  StateScan scan = scan_state_columns(log, context.units, table, UnusableStateColumn::ClearsEarlier);
  const char* state = state_definition(log, scan);
  if (!state) return;
  std::vector<PlannedGroup> groups;
  if (scan.stateColumns == table.propertyCount) {
    // Elsewhere a replaced column is taken for a property, and reported so.
    report_replaced_state_columns(log, table, scan);
    groups.push_back(PlannedGroup{++context.section, {}, nullptr});
  } else {
    plan_property_groups(context, pureDataTable, table, scan, groups);
  }
  if (groups.empty()) return;
  // Once every column's own messages are logged, each group's negative
  // deviations, for the columns it writes.
  NegativeDeviations negative;
  for (const PlannedGroup& planned : groups) negative.warn(log, table, written_deviations(scan, planned.property));
  size_t size = static_cast<size_t>(table.rowCount + 4) * kRowSize * groups.size();
  out.put_later(size, [&table, scan = std::move(scan), state, groups = std::move(groups)](Output& piece) {
    for (const PlannedGroup& planned : groups) {
      DataGroup group{table, scan, state, planned.property, planned.propertyName};
      write_group_header(piece, planned.section, group);
      write_group_rows(piece, group);
    }
  });
}

}  // namespace

void write_pure_data_groups(WriteContext& context, Output& out, const VocabularyTable& pureDataTable) {
  for (const PureTableRecord& table : context.store.pureTables) {
    TableScope scope(context.log, table, context.section);
    write_table_groups(context, out, pureDataTable, table);
  }
}

}  // namespace velgrin
