// The PURE-COMP data records of the backup format: at most one record per
// pure-component table, each value of its rows a numbered PROPLIST entry.
#include <vector>

#include "session/library.h"
#include "text/text.h"
#include "units/unit_categories.h"
#include "export/backup_file/proplist_entries.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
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
  PureTableRecord& table;
  const StateScan& scan;
  std::string state;
  PureColumn property;  // not set: an equilibrium record of T and P alone
  const char* propertyName = nullptr;
  int propertyCategory = kNoUnit;
  // The columns of a value line, set once the state is final: T, then P
  // when the state is TP, then the property. A state column the table lacks
  // is null and written as a star.
  const PureColumn* slots[3] = {};
  int slotCount = 0;
};

// The entry of one value of a line, given by its text; a star writes none.
void write_value_entry(Output& out, const EntryNumber& number, const std::string* label, std::string_view value,
                       EntryKind kind) {
  if (!label || value == "*") return;
  // A leading minus marks a relative deviation; one inside (1E-05) does not.
  bool percent = kind == EntryKind::Deviation && strip_percent_marker(value);
  write_entry(out, number, *label, value, percent, kSeparator);
}

// ----- the records -----

// The first property column whose unit the simulator knows; an unknown
// property ends the search.
bool find_property(Log& log, UnitCache& units, const VocabularyTable& pureDataTable, PureRecord& record) {
  const PureTableRecord& table = record.table;
  for (int i = 0; i < table.propertyCount; ++i) {
    std::string_view name = column_text(table.properties, i);
    if (name == "T" || name == "P") continue;
    const VocabularyRow* row =
        find_data_property(pureDataTable, name, column_phase_of(table.phases, i), PropertyRule::NameAndAnyPhase);
    if (!row || !row->simulatorName) {
      log.warning("Property <%s> not supported by Corvane - no DATA GROUP written.", name);
      break;
    }
    if (!take_property_column(log, units, table, i, row->number, record.property)) continue;
    record.propertyName = row->simulatorName;
    record.propertyCategory = row->number;
    return true;
  }
  log.error("Incorrect property name or incorrect unit in TABLE - no DATA GROUP written.");
  return false;
}

bool in_t_list(const PureRecord& record) {
  return record.property.is_set() && in_list(kTStateProperties, record.propertyName);
}

void restate_for_property(PureRecord& record) {
  if (!record.property.is_set()) return;
  if (in_list(kTpStateProperties, record.propertyName)) record.state = "TP";
  else if (in_list(kTStateProperties, record.propertyName)) record.state = "T";
}

// The labels of the record's entries. The temperature label keeps the
// quotes of its setting, the others lose them.
GroupHeader group_header(const PureRecord& record) {
  const StateScan& scan = record.scan;
  GroupHeader header;
  header.systemDef = record.state;
  header.hasTemperature = scan.t.is_set();
  if (header.hasTemperature) header.temperatureLabel = unit_setting_value(scan.t.setting);
  // A property stated at T alone names no pressure beside a temperature.
  if (scan.p.is_set() && !(scan.t.is_set() && in_t_list(record))) {
    header.hasPressure = true;
    header.pressureLabel = unquoted_unit(scan.p.setting);
  }
  if (!record.property.is_set()) return header;
  header.hasProperty = true;
  header.propertyName = record.propertyName;
  header.propertyLabel = unquoted_unit(record.property.setting);
  if (header.systemDef.size() == 1) {
    // Stated at T alone, the record writes no pressure; a vapour or
    // sublimation pressure is labelled with its own unit, any other property
    // with the unit of a P column that stands without a T column.
    if (record.propertyCategory != kPressure && header.hasPressure) header.propertyLabel = header.pressureLabel;
    header.hasPressure = false;
  }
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

std::string deviation_text(const PureRecord& record, int row) {
  std::string text;
  if (!record.table.errorUnits) return text;
  for_each_slot(record, [&](const PureColumn* column) {
    if (column) append_error_field(text, column->deviation, record.table.error_at(row, column->index));
    else append_text_field(text, "*");
  });
  return text;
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
    write_value_entry(out, number, labels.slot[i],
                      error_text(buf, column->deviation, record.table.error_at(row, column->index)),
                      EntryKind::Deviation);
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

// Rows with the same errors in the record's columns have the same deviation
// text, which then need not be written to be compared.
bool same_errors(const PureRecord& record, int a, int b) {
  bool same = true;
  for_each_slot(record, [&](const PureColumn* column) {
    if (column && !same_number(record.table.error_at(a, column->index), record.table.error_at(b, column->index))) {
      same = false;
    }
  });
  return same;
}

// The rows whose deviation line goes to the entry writer: the first, and
// every later one whose deviations differ from the row before.
std::vector<char> deviation_rows(const PureRecord& record) {
  std::vector<char> rows(static_cast<size_t>(record.table.rowCount), 0);
  std::string last;
  int lastRow = 0;
  for (int row = 0; row < record.table.rowCount; ++row) {
    if (row > 0 && same_errors(record, row, lastRow)) continue;
    std::string text = deviation_text(record, row);
    if (row == 0 || text != last) {
      rows[static_cast<size_t>(row)] = 1;
      last = std::move(text);
      lastRow = row;
    }
  }
  return rows;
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

// About what a row's USING uses and entries take.
constexpr size_t kRowSize = 40;
constexpr size_t kEntrySize = 100;

void write_record(Store& store, Output& out, int& section, const PureRecord& record) {
  ComponentRecord& component = *record.table.component;
  out.print("? PROPERTIES DATA \"PURE-COMP\" \"DG-%d\" ? ", ++section);
  out.put(" ; \"SI_MOLE\" ; \n");
  out.print("\\ \"SYSTEM-DEF\" STATESPEC = %s", record.property.is_set() ? record.propertyName : "TP");
  store.set_output_id(component, to_upper(component.outputId));
  out.print(" CID = %s \\ \n", component.outputId);

  // The rows are written on another thread, from a copy of the record: the
  // state scan is this call's own.
  size_t size = static_cast<size_t>(record.table.rowCount) * (kRowSize + kEntrySize * record.slotCount);
  out.put_later(size, [table = &record.table, scan = record.scan, state = record.state, property = record.property,
                       header = group_header(record)](Output& piece) {
    PureRecord copy{*table, scan, state, property};
    set_slots(copy);
    write_record_rows(copy, header, piece);
  });
}

void write_table_record(Library& lib, Output& out, int& section, const VocabularyTable& pureDataTable,
                        PureTableRecord& table) {
  Log& log = lib.log;
  if (!is_pure_table(table) || !has_component(log, table)) return;
  StateScan scan = scan_state_columns(log, lib.unitCache, table, UnusableStateColumn::KeepsEarlier);
  const char* state = state_definition(log, scan);
  if (!state) return;
  PureRecord record{table, scan, state, {}};
  if (scan.usableStateColumns == table.propertyCount) {
    if (record.state != "TP") {
      log.error("No property given in TABLE - no DATA GROUP written");
      return;
    }
  } else if (!find_property(log, lib.unitCache, pureDataTable, record)) {
    return;
  }
  restate_for_property(record);
  set_slots(record);
  write_record(lib.store, out, section, record);
}

}  // namespace

void write_pure_data_records(Library& lib, Output& out, int& section, const VocabularyTable& pureDataTable) {
  for (PureTableRecord& table : lib.store.pureTables) {
    TableScope scope(lib.log, table, section);
    write_table_record(lib, out, section, pureDataTable, table);
  }
}

}  // namespace velgrin
