// The PURE-COMP data records of the backup format: one record per usable
// property column of a pure-component table, each value of its rows a
// numbered PROPLIST entry.
#include <vector>

#include "export/common/write_context.h"
#include "text/text.h"
#include "units/unit_categories.h"
#include "export/backup_file/proplist_entries.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "export/common/negative_deviations.h"
#include "export/common/property_lookup.h"
#include "export/common/pure_table_columns.h"
#include "export/common/table_scope.h"

namespace velgrin {
namespace {

constexpr std::string_view kSeparator = " / \n";

// Properties whose data the simulator states at T and P, and those it states
// at T alone.
constexpr const char* kTpStateProperties[] = {
    "DHVL", "CPV", "CPL", "RHOV", "RHOL", "VV", "VL", "MUV", "MUL", "KV", "KL", "SIGL", "HV", "HL",
};
constexpr const char* kTStateProperties[] = {
    "DHVS", "DHLS", "CPS", "CPIG", "RHOS", "VS", "PL", "PS", "KS", "HS", "WATSOL",
};

template <size_t N>
bool in_list(const char* const (&list)[N], std::string_view name) {
  for (const char* entry : list) {
    if (name == entry) return true;
  }
  return false;
}

struct PureRecord {
  const PureTableRecord& table;
  const StateScan& scan;
  std::string state;
  PureColumn property;  // not set: an equilibrium record of T and P alone
  const char* propertyName = nullptr;
  // The columns of a value line, set once the state is final: T, then P
  // when the state is TP, then the property. A state column the table lacks
  // is null and written as a star.
  const PureColumn* slots[3] = {};
  int slotCount = 0;
};

// The entry of one deviation of a line, given by its text; a star writes
// none.
void write_deviation_entry(Output& out, const EntryNumber& number, const std::string* label, std::string_view value) {
  if (!label || value == "*") return;
  // A leading minus marks a relative deviation; one inside (1E-05) does not.
  bool percent = strip_percent_marker(value);
  write_entry(out, number, *label, value, percent, kSeparator);
}

// ----- the records -----

// Columns that are never a property: the temperature and pressure columns,
// usable or not, and the compositions, which a pure table cannot use.
bool passed_over(std::string_view name) {
  return is_temperature_column(name) || is_pressure_column(name) || iequals(name, "X") || iequals(name, "Y");
}

// A property column as the table's column checks found it.
struct PropertyColumn {
  PureColumn column;
  const char* simulatorName = nullptr;
};

// Every property column whose name and unit the simulator knows, in column
// order; each column that fails is reported and the search goes on.
std::vector<PropertyColumn> find_properties(Log& log, UnitCache& units, const VocabularyTable& pureDataTable,
                                            const PureTableRecord& table) {
  std::vector<PropertyColumn> found;
  for (int i = 0; i < table.propertyCount; ++i) {
    std::string_view name = column_text(table.properties, i);
    if (passed_over(name)) continue;
    const VocabularyRow* row =
        find_data_property(pureDataTable, name, column_phase_of(table.phases, i), PropertyRule::NameAndAnyPhase);
    if (!row || !row->simulatorName) {
      log.warning("Property <%s> not supported by Corvane - no DATA GROUP written.", name);
      continue;
    }
    PropertyColumn property;
    if (!take_property_column(log, units, table, i, row->number, property.column)) continue;
    property.simulatorName = row->simulatorName;
    found.push_back(std::move(property));
  }
  if (found.empty()) log.error("Incorrect property name or incorrect unit in TABLE - no DATA GROUP written.");
  return found;
}

bool in_t_list(const PureRecord& record) {
  return record.property.is_set() && in_list(kTStateProperties, record.propertyName);
}

void restate_for_property(PureRecord& record) {
  if (!record.property.is_set()) return;
  if (in_list(kTpStateProperties, record.propertyName)) record.state = "TP";
  else if (in_list(kTStateProperties, record.propertyName)) record.state = "T";
}

// The labels of the record's entries, from the settings the record writes.
// The temperature label keeps the quotes of its setting, the others lose
// them.
GroupHeader group_header(const PureRecord& record) {
  const StateScan& scan = record.scan;
  GroupHeader header;
  header.systemDef = record.state;
  header.hasTemperature = scan.t.is_set();
  if (header.hasTemperature) header.temperatureLabel = unit_setting_value(scan.t.setting);
  // A property stated at T alone writes no pressure, so names none.
  if (scan.p.is_set() && !in_t_list(record)) {
    header.hasPressure = true;
    header.pressureLabel = unquoted_unit(scan.p.setting);
  }
  if (!record.property.is_set()) return header;
  header.hasProperty = true;
  header.propertyName = record.propertyName;
  header.propertyLabel = unquoted_unit(record.property.setting);
  return header;
}

void set_slots(PureRecord& record) {
  const StateScan& scan = record.scan;
  record.slotCount = 0;
  record.slots[record.slotCount++] = scan.t.is_set() ? &scan.t : nullptr;
  if (record.state == "TP") record.slots[record.slotCount++] = scan.p.is_set() ? &scan.p : nullptr;
  if (record.property.is_set()) record.slots[record.slotCount++] = &record.property;
}

template <class AppendField>
void for_each_slot(const PureRecord& record, AppendField append) {
  for (int i = 0; i < record.slotCount; ++i) append(record.slots[i]);
}

void deviation_text(const PureRecord& record, int row, std::string& text) {
  text.clear();
  for_each_slot(record, [&](const PureColumn* column) {
    if (column) append_error_field(text, column->deviation, record.table.error_at(row, column->index), column->factor);
    else append_text_field(text, "*");
  });
}

// The labels of the record's value positions, found once per record.
struct SlotLabels {
  SlotLabels(const EntryLabels& labels, int count) {
    for (int i = 0; i < count; ++i) slot[i] = labels.state_or_property(static_cast<size_t>(i));
  }
  const std::string* slot[3] = {};
};

// The entries of a row's STD-DEV line, from the row's errors.
void write_deviation_entries(const PureRecord& record, const SlotLabels& labels, int row, EntryCounter& counter,
                             Output& out) {
  EntryNumber number(counter);
  if (!record.table.errorUnits) return;
  for (int i = 0; i < record.slotCount; ++i) {
    const PureColumn* column = record.slots[i];
    if (!column) continue;
    char buf[kFieldTextSize];
    write_deviation_entry(out, number, labels.slot[i],
                          error_text(buf, column->deviation, record.table.error_at(row, column->index), column->factor));
  }
}

// The entries of a row's DATA line, from the row's values.
void write_data_entries(const PureRecord& record, const SlotLabels& labels, int row, EntryCounter& counter,
                        Output& out) {
  EntryNumber number(counter);
  for (int i = 0; i < record.slotCount; ++i) {
    const PureColumn* column = record.slots[i];
    if (!column || !labels.slot[i]) continue;
    double value = record.table.value(row, column->index);
    if (!is_missing(value)) write_entry(out, number, *labels.slot[i], value * column->factor, kSeparator);
  }
}

// Rows a and b have the same errors in the record's columns.
bool same_errors(const PureRecord& record, int a, int b) {
  bool same = true;
  for_each_slot(record, [&](const PureColumn* column) {
    if (column && !same_number(record.table.error_at(a, column->index), record.table.error_at(b, column->index))) {
      same = false;
    }
  });
  return same;
}

// The rows whose deviation line goes to the entry writer.
std::vector<char> deviation_rows(const PureRecord& record) {
  return mark_deviation_changes(
      record.table.rowCount, record.table.errorUnits.has_value(),
      [&](int a, int b) { return same_errors(record, a, b); },
      [&](int row, std::string& text) { deviation_text(record, row, text); });
}

// The USING list and the entries: everything that the rows make.
void write_record_rows(const PureRecord& record, const GroupHeader& header, Output& out) {
  std::vector<char> deviationRows = deviation_rows(record);
  out.put(" \\ USING ");
  write_using_list(out, deviationRows);
  // The entries come straight from the rows' errors and values.
  EntryLabels labels(header);
  SlotLabels slotLabels(labels, record.slotCount);
  EntryCounter counter;
  for (int row = 0; row < record.table.rowCount; ++row) {
    if (deviationRows[static_cast<size_t>(row)]) write_deviation_entries(record, slotLabels, row, counter, out);
    write_data_entries(record, slotLabels, row, counter, out);
  }
  out.put(" \\ \n");
}

// A record as the table's column checks found it, its section counted: the
// records of a table are then written on another thread, in one piece, as
// they all read the same rows.
struct PlannedRecord {
  int section;
  PropertyColumn property;  // its column not set: an equilibrium record
};

// Each record starts from the state of the table's columns, restated for
// its property; its slots are set where it stays.
PureRecord planned_record(const PureTableRecord& table, const StateScan& scan, const char* state,
                          const PlannedRecord& planned) {
  PureRecord record{table, scan, state, planned.property.column, planned.property.simulatorName};
  restate_for_property(record);
  return record;
}

void write_record(Output& out, const PureTableRecord& table, const StateScan& scan, const char* state,
                  const PlannedRecord& planned) {
  PureRecord record = planned_record(table, scan, state, planned);
  set_slots(record);
  out.print("? PROPERTIES DATA \"PURE-COMP\" \"DG-%d\" ? ", planned.section);
  out.put(" ; \"SI_MOLE\" ; \n");
  out.print("\\ \"SYSTEM-DEF\" STATESPEC = %s", record.property.is_set() ? record.propertyName : "TP");
  out.print(" CID = %s \\ \n", table.component->outputId);
  write_record_rows(record, group_header(record), out);
}

// Each record's negative deviations, for the columns it writes, once the
// columns' own messages are logged.
void warn_negative_deviations(Log& log, const PureTableRecord& table, const StateScan& scan, const char* state,
                              const std::vector<PlannedRecord>& records) {
  NegativeDeviations negative;
  for (const PlannedRecord& planned : records) {
    PureRecord record = planned_record(table, scan, state, planned);
    set_slots(record);
    std::vector<WrittenDeviations> written;
    for_each_slot(record, [&](const PureColumn* column) {
      if (column) written.push_back({column->index, column->deviation});
    });
    negative.warn(log, table, written);
  }
}

// A property that the simulator states at T alone gives a record without
// the table's pressures; when no record of the table has a place for them,
// they are not written at all.
void warn_pressures_without_record(Log& log, const PureTableRecord& table, const StateScan& scan, const char* state,
                                   const std::vector<PlannedRecord>& records) {
  if (!scan.p.is_set()) return;
  for (const PlannedRecord& planned : records) {
    if (planned_record(table, scan, state, planned).state == "TP") return;
  }
  log.warning("Property <%s> of column %d has no place in a record of %s, stated at T alone - not written",
              column_text(table.properties, scan.p.index), scan.p.index + 1, records.front().property.simulatorName);
}

// About what a row's USING uses and entries take.
constexpr size_t kRowSize = 40;
constexpr size_t kEntrySize = 100;

void write_table_records(WriteContext& context, Output& out, const VocabularyTable& pureDataTable,
                         const PureTableRecord& table) {
  Log& log = context.log;
  if (!has_properties(log, table) || !has_component(log, table)) return;
  StateScan scan = scan_state_columns(log, context.units, table, UnusableStateColumn::KeepsEarlier);
  const char* state = state_definition(log, scan);
  if (!state) return;
  std::vector<PlannedRecord> records;
  if (scan.usableStateColumns == table.propertyCount) {
    if (std::string_view(state) != "TP") {
      log.error("No property given in TABLE - no DATA GROUP written");
      return;
    }
    records.push_back(PlannedRecord{++context.section, {}});
  } else {
    // Every column is checked, and its messages logged, before any record.
    for (PropertyColumn& property : find_properties(log, context.units, pureDataTable, table)) {
      records.push_back(PlannedRecord{++context.section, std::move(property)});
    }
  }
  if (records.empty()) return;
  report_replaced_state_columns(log, table, scan);
  warn_pressures_without_record(log, table, scan, state, records);
  warn_negative_deviations(log, table, scan, state, records);
  size_t size = static_cast<size_t>(table.rowCount) * (kRowSize + kEntrySize * 3) * records.size();
  out.put_later(size, [&table, scan = std::move(scan), state, records = std::move(records)](Output& piece) {
    for (const PlannedRecord& planned : records) write_record(piece, table, scan, state, planned);
  });
}

}  // namespace

void write_pure_data_records(WriteContext& context, Output& out, const VocabularyTable& pureDataTable) {
  for (const PureTableRecord& table : context.store.pureTables) {
    TableScope scope(context.log, table, context.section);
    write_table_records(context, out, pureDataTable, table);
  }
}

}  // namespace velgrin
