// The PURE-COMP data records of the backup format: at most one record per
// pure-component table, its rows built as STD-DEV and DATA value lines and
// turned into numbered PROPLIST entries by the entry writer.
#include "export/backup_file/pure_data_records.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include "session/library.h"
#include "text/fields.h"
#include "text/text.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "export/common/pure_table_columns.h"

namespace velgrin {
namespace {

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
  // The columns of a value line, set once the state is final: T, then P
  // when the state is TP, then the property. A state column the table lacks
  // is null and written as a star.
  const PureColumn* slots[3] = {};
  int slotCount = 0;
};

// ----- the entry writer -----

struct GroupHeader {
  bool hasTemperature = false;
  bool hasPressure = false;
  bool hasProperty = false;
  std::string temperatureLabel;
  std::string pressureLabel;
  std::string propertyLabel;
  std::string propertyName;
  std::string state;
};

std::string without_single_quotes(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\'') out += c;
  }
  return out;
}

GroupHeader read_group_header(std::string_view text) {
  GroupHeader header;
  Fields tokens;
  split_fields(text, tokens, std::numeric_limits<int>::max(), kBlankSeparated);
  for (std::string_view token : tokens) {
    size_t eq = token.find('=');
    std::string_view key = token.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : token.substr(eq + 1);
    if (key.empty()) continue;
    if (key == "TEMPERATURE") {
      header.hasTemperature = true;
      header.temperatureLabel = std::string(value);
    } else if (key == "PRESSURE") {
      header.hasPressure = true;
      header.pressureLabel = without_single_quotes(value);
    } else if (key == "SYSTEM-DEF") {
      header.state = std::string(value);
    } else if (key == "PROP-LIST") {
      header.hasProperty = value != "EQB";
      header.propertyName = header.hasProperty ? std::string(value) : std::string();
    } else if (key == "EQB" && value == "'EQB'") {
      header.propertyLabel.clear();
    } else {
      header.propertyLabel = without_single_quotes(value);
    }
  }
  // A vapour or sublimation pressure is stated at T alone: its pressure
  // setting names the property's unit.
  if (header.hasProperty && header.state.size() == 1 && header.hasPressure) {
    header.propertyLabel = header.pressureLabel;
    header.hasPressure = false;
  }
  return header;
}

// The values of a value line: the fields after the row number, up to the line
// end. A value that fills its whole field stands directly before the line
// end and is still a value.
Fields line_values(std::string_view line) {
  constexpr size_t kRowNumber = 2;  // after the empty text before the leading blanks, and the keyword
  Fields fields;
  split_fields(line, fields, std::numeric_limits<int>::max(), kBlankSeparated);
  Fields values;
  if (fields.size() <= kRowNumber || fields[kRowNumber].find('\n') != std::string_view::npos) return values;
  for (size_t i = kRowNumber + 1; i < fields.size(); ++i) {
    size_t end = fields[i].find('\n');
    if (end == std::string_view::npos) {
      values.emplace_back(fields[i]);
      continue;
    }
    if (end > 0) values.emplace_back(fields[i].substr(0, end));
    break;
  }
  return values;
}

// An entry is "%d PROPLIST = \"%s_%s\" PROPLABEL = \"%s\" VALUE = %s <0> <0>",
// the value as "\"%s%%\"" for a relative deviation, then " / \n". What
// stands between the number and the value is the same for all entries of a
// column, so it is made once per record.
std::string entry_label(std::string_view list, std::string_view label) {
  return format(" PROPLIST = \"%s_%s\" PROPLABEL = \"%s\" VALUE = ", list, label, label);
}

// The entry labels of the columns that a group header names.
struct EntryLabels {
  explicit EntryLabels(const GroupHeader& header)
      : header(header),
        temperature(entry_label("TEMPERATURE", header.temperatureLabel)),
        pressure(entry_label("PRESSURE", header.pressureLabel)),
        property(entry_label(header.propertyName, header.propertyLabel)) {}

  const GroupHeader& header;
  std::string temperature;
  std::string pressure;
  std::string property;
};

char* put_text(char* p, std::string_view text) { return std::copy(text.begin(), text.end(), p); }

constexpr std::string_view kTail = " <0> <0> / \n";
constexpr std::string_view kPercentTail = "%\" <0> <0> / \n";

// The entry number of a line, the record counter after the line has
// increased it. Its digits are copied as one piece of kSize characters,
// into room that an entry has after them.
struct EntryNumber {
  static constexpr size_t kSize = 16;
  explicit EntryNumber(int& recordCounter)
      : size(static_cast<size_t>(std::to_chars(digits, digits + kSize, ++recordCounter).ptr - digits)) {}
  char* put(char* p) const {
    std::memcpy(p, digits, kSize);
    return p + size;
  }
  char digits[kSize] = {};
  size_t size;
};

void write_entry(Output& out, const EntryNumber& number, const std::string& label, std::string_view value,
                 bool percent) {
  out.put_in_place(EntryNumber::kSize + label.size() + 1 + value.size() + kPercentTail.size(), [&](char* p) {
    p = put_text(number.put(p), label);
    if (!percent) return put_text(put_text(p, value), kTail);
    *p++ = '"';
    return put_text(put_text(p, value), kPercentTail);
  });
}

// The entry of a DATA value, its number written where the entry is: the
// value itself, as a DATA value is never a relative deviation.
void write_data_entry(Output& out, const EntryNumber& number, const std::string& label, double value) {
  out.put_in_place(EntryNumber::kSize + label.size() + kGBufferSize + kTail.size(), [&](char* p) {
    p = put_text(number.put(p), label);
    p += write_g(p, value);
    return put_text(p, kTail);
  });
}

// The entry of one value of a line, given by its text; a star writes none.
void write_value_entry(Output& out, const EntryNumber& number, const std::string* label, std::string_view value,
                       EntryCall call) {
  if (!label || value == "*") return;
  // A leading minus marks a relative deviation; one inside (1E-05) does not.
  bool percent = call == EntryCall::Deviation && value[0] == '-';
  if (percent) value.remove_prefix(1);
  write_entry(out, number, *label, value, percent);
}

// The label of the value at a position of a line; null when the header
// names no such column.
const std::string* value_label(const EntryLabels& labels, size_t k) {
  const GroupHeader& header = labels.header;
  char letter = k < header.state.size() ? header.state[k] : 0;
  if (letter == 'T' && header.hasTemperature) return &labels.temperature;
  if (letter == 'P' && header.hasPressure) return &labels.pressure;
  if (letter == 0 && header.hasProperty) return &labels.property;
  return nullptr;
}

// The entries of one value line, given by the texts of its values in order.
void write_entries(const EntryLabels& labels, const Fields& values, EntryCall call, int& recordCounter,
                   Output& out) {
  EntryNumber number(recordCounter);
  for (size_t k = 0; k < values.size(); ++k) write_value_entry(out, number, value_label(labels, k), values[k], call);
}

// ----- the records -----

// Without phases only VOL, among the names that have phase rows, still
// finds its liquid row.
const VocabularyRow* find_property_row(const VocabularyTable& pureDataTable, const PureTableRecord& table,
                                       int index) {
  std::string_view name = column_text(table.properties, index);
  std::string_view phase = column_text(table.phases, index);
  for (const VocabularyRow& row : pureDataTable) {
    if (name != row.ppdxName) continue;
    if (row.phase == ' ' || (name == "VOL" && !table.phases) || (!phase.empty() && row.phase == phase[0])) {
      return &row;
    }
  }
  return nullptr;
}

// The first property column whose unit the simulator knows; an unknown
// property ends the search.
bool find_property(Log& log, UnitCache& units, const VocabularyTable& pureDataTable, PureRecord& record) {
  const PureTableRecord& table = record.table;
  for (int i = 0; i < table.propertyCount; ++i) {
    std::string_view name = column_text(table.properties, i);
    if (name == "T" || name == "P") continue;
    const VocabularyRow* row = find_property_row(pureDataTable, table, i);
    if (!row || !row->simulatorName) {
      log.warning("Property <%s> not supported by Corvane - no DATA GROUP written.", name);
      break;
    }
    if (!take_property_column(log, units, table, i, row->number, record.property)) continue;
    record.propertyName = row->simulatorName;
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

std::string group_header(const PureRecord& record) {
  const StateScan& scan = record.scan;
  std::string text;
  if (scan.t.is_set()) text += scan.t.setting + " ";
  if (scan.p.is_set() && !(scan.t.is_set() && in_t_list(record))) text += scan.p.setting + " ";
  text += record.property.is_set() ? record.property.setting + " " : std::string("EQB='EQB' ");
  text += "SYSTEM-DEF=" + record.state + " ";
  text += record.property.is_set() ? "PROP-LIST=" + std::string(record.propertyName) + " " : "PROP-LIST=EQB  ";
  return text;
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
    for (int i = 0; i < count; ++i) slot[i] = value_label(labels, static_cast<size_t>(i));
  }
  const std::string* slot[3] = {};
};

// The entries of a row's STD-DEV line, from the row's errors.
void write_deviation_entries(const PureRecord& record, const SlotLabels& labels, int row, int& recordCounter,
                             Output& out) {
  EntryNumber number(recordCounter);
  if (!record.table.errorUnits) return;
  for (int i = 0; i < record.slotCount; ++i) {
    const PureColumn* column = record.slots[i];
    if (!column) continue;
    char buf[kFieldTextSize];
    write_value_entry(out, number, labels.slot[i],
                      error_text(buf, column->deviation, record.table.error_at(row, column->index)),
                      EntryCall::Deviation);
  }
}

// The entries of a row's DATA line, from the row's values.
void write_data_entries(const PureRecord& record, const SlotLabels& labels, int row, int& recordCounter,
                        Output& out) {
  EntryNumber number(recordCounter);
  for (int i = 0; i < record.slotCount; ++i) {
    const PureColumn* column = record.slots[i];
    if (!column || !labels.slot[i]) continue;
    double value = record.table.value(row, column->index);
    if (!is_missing(value)) write_data_entry(out, number, *labels.slot[i], value * column->factor);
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

// Every deviation line takes an entry number of its own, so the USING list
// names one STD-DEV use before the DATA use of each row that hands one over.
void write_using_list(Output& out, const std::vector<char>& deviationRows) {
  out.put(" \\ USING ");
  for (size_t row = 0; row < deviationRows.size(); ++row) {
    if (deviationRows[row]) out.put(" USE = \"STD-DEV\" / \n");
    out.put(row + 1 == deviationRows.size() ? " USE = DATA \\ \n" : " USE = DATA / \n");
  }
  out.put("\\ DATA \n");
}

// The USING list and the entries: everything that the rows make.
void write_record_rows(const PureRecord& record, Output& out) {
  std::vector<char> deviationRows = deviation_rows(record);
  write_using_list(out, deviationRows);
  // The entries come straight from the rows' errors and values, without the
  // STD-DEV and DATA lines of the other output form.
  GroupHeader header = read_group_header(group_header(record));
  EntryLabels labels(header);
  SlotLabels slotLabels(labels, record.slotCount);
  int counter = 0;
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
                       name = record.propertyName](Output& piece) {
    PureRecord copy{*table, scan, state, property, name};
    set_slots(copy);
    write_record_rows(copy, piece);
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

void write_pure_proplist_entries(std::string_view valueLine, std::string_view groupHeader, EntryCall call,
                                 int& recordCounter, Output& out) {
  GroupHeader header = read_group_header(groupHeader);
  write_entries(EntryLabels(header), line_values(valueLine), call, recordCounter, out);
}

void write_pure_data_records(Library& lib, Output& out, int& section, const VocabularyTable& pureDataTable) {
  for (PureTableRecord& table : lib.store.pureTables) {
    write_table_record(lib, out, section, pureDataTable, table);
  }
}

}  // namespace velgrin
