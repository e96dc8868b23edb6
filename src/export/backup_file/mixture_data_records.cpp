// The MIXTURE data records of the mixture tables (list 7) in the
// backup-format file: a property record for every usable property column of
// a table, and an equilibrium record for a table of state and composition
// columns or for the compositions that its property records leave out.
#include "export/backup_file/mixture_data_records.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "export/common/write_context.h"
#include "text/fields.h"
#include "text/text.h"
#include "units/unit_categories.h"
#include "export/backup_file/henry_gamma_records.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "export/common/property_lookup.h"
#include "export/common/table_scope.h"

namespace velgrin {
namespace {

// How many columns of a kind a state code row asks for.
enum class Count { Any, Zero, Some };
// How many of the two liquid composition lists are filled.
enum class Lists { Any, Either, Both, One };

struct StateCodeRow {
  const char* state;  // null: any other state
  Count temperatures;
  Count pressures;
  Lists liquids;
  Count vapours;
  const char* systemDef;
  int code;
};

// The SYSTEM-DEF and state code of an equilibrium record; the first row of
// the table's state whose counts match decides.
constexpr StateCodeRow kStateCodes[] = {
    {"LLE", Count::Some, Count::Some, Lists::Either, Count::Any, "TPXX", 1},
    {"LLE", Count::Zero, Count::Some, Lists::Both, Count::Any, "TPXX", 1},
    {"LLE", Count::Some, Count::Zero, Lists::Either, Count::Any, "TXX", 5},
    {"VLE", Count::Any, Count::Any, Lists::Any, Count::Any, "TPXY", 2},
    {"VLLE", Count::Any, Count::Any, Lists::Any, Count::Any, "TPXXY", 3},
    {"AZEO", Count::Any, Count::Any, Lists::Any, Count::Any, "TPXY", 4},
    {nullptr, Count::Some, Count::Some, Lists::Both, Count::Some, "TPXXY", 3},
    {nullptr, Count::Some, Count::Some, Lists::Both, Count::Zero, "TPXX", 1},
    {nullptr, Count::Some, Count::Zero, Lists::Either, Count::Zero, "TXX", 5},
    {nullptr, Count::Some, Count::Some, Lists::One, Count::Any, "TPXY", 2},
    {nullptr, Count::Some, Count::Zero, Lists::One, Count::Some, "TPXY", 2},
    {nullptr, Count::Zero, Count::Some, Lists::One, Count::Some, "TPXY", 2},
};

constexpr const char* kNamedStates[] = {"LLE", "VLE", "VLLE", "AZEO"};

bool matches(Count wanted, size_t n) {
  return wanted == Count::Any || (wanted == Count::Zero ? n == 0 : n > 0);
}

bool matches(Lists wanted, size_t n1, size_t n2) {
  int filled = (n1 > 0) + (n2 > 0);
  switch (wanted) {
    case Lists::Any: return true;
    case Lists::Either: return filled > 0;
    case Lists::Both: return filled == 2;
    case Lists::One: return filled == 1;
  }
  return false;
}

struct EquilibriumState {
  std::string systemDef;
  int code = 0;
};

EquilibriumState equilibrium_state(const std::string& state, const MixtureColumnPlan& plan) {
  const char* named = nullptr;
  for (const char* s : kNamedStates) {
    if (state == s) named = s;
  }
  for (const StateCodeRow& row : kStateCodes) {
    bool sameState = named ? row.state && state == row.state : !row.state;
    if (sameState && matches(row.temperatures, static_cast<size_t>(plan.acceptedTemperatures)) &&
        matches(row.pressures, static_cast<size_t>(plan.acceptedPressures)) &&
        matches(row.liquids, plan.phase1.size(), plan.phase2.size()) && matches(row.vapours, plan.vapour.size())) {
      return {row.systemDef, row.code};
    }
  }
  return {plan.systemDef, 0};
}

// Every property column whose name, phase and unit the simulator knows, in
// column order; each column that fails is reported and the search goes on.
// The state and composition columns, and any other column the variable
// table names, are never a property.
std::vector<MixtureProperty> find_record_properties(Log& log, const VocabularyTable& mixtureDataTable,
                                                   const MixtureTableRecord& table) {
  std::vector<MixtureProperty> found;
  for (int column = 0; column < table.propertyCount; ++column) {
    const std::string& name = column_property(table, column);
    if (column_kind(variable_table(), name)) continue;
    const std::string& unit = column_unit(table, column);
    const VocabularyRow* row = find_data_property(mixtureDataTable, name, column_phase_of(table.phases, column),
                                                  PropertyRule::NameAndOwnPhase);
    MixtureProperty property;
    property.column = column;
    if (!row || !row->simulatorName) {
      log.error("Property <%s> for phase <%s> not supported by Corvane - no DATA GROUP written.", name,
                column_phase(table, column));
    } else if (row->number != kNoUnit &&
               !(property.setting = find_unit_setting(unit, row->number, property.factor))) {
      log.error("Unit <%s> for property <%s> not supported by Corvane - no DATA GROUP written.", unit, name);
    } else {
      property.simulatorName = row->simulatorName;
      property.propertyClass = mixture_property_class(row->simulatorName);
      property.mode = column_deviation_mode(log, table, column);
      found.push_back(std::move(property));
    }
  }
  if (found.empty()) log.error("Incorrect property name or incorrect unit in TABLE - no DATA GROUP written.");
  return found;
}

enum class CompositionList { Phase1, Phase2, Vapour };

// A liquid record carries the first liquid phase, or the second when the
// first has no compositions; a vapour record the vapour; a plain record all.
bool carries(const MixtureProperty& property, const MixtureColumnPlan& plan, CompositionList list) {
  switch (property.propertyClass) {
    case PropertyClass::Liquid:
      return list == CompositionList::Phase1 || (list == CompositionList::Phase2 && plan.phase1.empty());
    case PropertyClass::Vapour:
      return list == CompositionList::Vapour;
    case PropertyClass::Plain:
      return true;
  }
  return true;
}

// Which lists an equilibrium record carries: TPXY (codes 2 and 4) names one
// liquid block, the first phase's when it has columns, and TPXX and TXX
// (codes 1 and 5) name no vapour block.
bool equilibrium_carries(int code, const MixtureColumnPlan& plan, CompositionList list) {
  switch (list) {
    case CompositionList::Phase1:
      return true;
    case CompositionList::Phase2:
      return (code != 2 && code != 4) || plan.phase1.empty();
    case CompositionList::Vapour:
      return code != 1 && code != 5;
  }
  return true;
}

using CompositionLists = std::array<std::pair<CompositionList, const std::vector<ListedColumn>*>, 3>;
CompositionLists composition_lists(const MixtureColumnPlan& plan) {
  return {{{CompositionList::Phase1, &plan.phase1},
           {CompositionList::Phase2, &plan.phase2},
           {CompositionList::Vapour, &plan.vapour}}};
}

bool carried_by_a_property_record(const MixtureColumnPlan& plan, const std::vector<MixtureProperty>& properties,
                                  CompositionList list) {
  return std::any_of(properties.begin(), properties.end(),
                     [&](const MixtureProperty& property) { return carries(property, plan, list); });
}

// Whether the property records leave out compositions of the table, which
// then go into its equilibrium record.
bool compositions_left_out(const MixtureTableRecord& table, const MixtureColumnPlan& plan,
                           const std::vector<MixtureProperty>& properties) {
  if (table_components(table).size() < 2) return false;
  for (const auto& [list, columns] : composition_lists(plan)) {
    if (!columns->empty() && !carried_by_a_property_record(plan, properties, list)) return true;
  }
  return false;
}

// The compositions that no record of the table carries, as the state of its
// equilibrium record names no block for them, each reported in column
// order. Those past the blocks have their own warning.
void warn_compositions_without_record(Log& log, const MixtureTableRecord& table, const MixtureColumnPlan& plan,
                                      const std::vector<MixtureProperty>& properties, const int* equilibriumCode) {
  std::vector<int> left;
  for (const auto& [list, columns] : composition_lists(plan)) {
    if (carried_by_a_property_record(plan, properties, list)) continue;
    if (equilibriumCode && equilibrium_carries(*equilibriumCode, plan, list)) continue;
    size_t placed = std::min(columns->size(), composition_block_size(table));
    for (size_t k = 0; k < placed; ++k) {
      if (!(*columns)[k].refused) left.push_back((*columns)[k].column);
    }
  }
  std::sort(left.begin(), left.end());
  for (int column : left) warn_no_place_in_record(log, table, column);
}

void append_state_slots(std::vector<RowSlot>& slots, const MixtureColumnPlan& plan, bool fillTemperature,
                        bool fillPressure) {
  if (plan.temperature.present()) {
    slots.push_back(state_slot(plan.temperature));
  } else if (fillTemperature) {
    slots.push_back(filler_slot());
  }
  if (plan.pressure.present()) {
    slots.push_back(state_slot(plan.pressure));
  } else if (fillPressure) {
    slots.push_back(filler_slot());
  }
}

int block_size(const MixtureTableRecord& table) { return static_cast<int>(composition_block_size(table)); }

// The entry writer labels the values of a block with the components in
// order, so a block that names fewer columns than the table has components
// less one is filled up with stars: otherwise a later value, the property's
// among them, would be written under a component's composition.
bool fills(const std::vector<ListedColumn>& block, bool filler) { return filler || !block.empty(); }

// A SYSTEM-DEF with two liquid phases asks for both liquid blocks, also when
// one of them names no column.
bool names_two_liquids(const MixtureColumnPlan& plan) { return plan.systemDef.find("XX") != std::string::npos; }

RowLayout property_layout(const MixtureTableRecord& table, const MixtureColumnPlan& plan,
                          const MixtureProperty& property) {
  PropertyClass recordClass = property.propertyClass;
  bool liquid = recordClass == PropertyClass::Liquid;
  bool vapour = recordClass == PropertyClass::Vapour;
  int size = block_size(table);
  std::vector<RowSlot> slots;
  append_state_slots(slots, plan, liquid || vapour, liquid || vapour);
  bool twoLiquids = !liquid && names_two_liquids(plan);
  if (!vapour) {
    append_block_slots(slots, plan.phase1, size, fills(plan.phase1, twoLiquids));
    if (!liquid || plan.phase1.empty()) {
      append_block_slots(slots, plan.phase2, size, fills(plan.phase2, liquid || twoLiquids));
    }
  }
  if (!liquid) append_block_slots(slots, plan.vapour, size, fills(plan.vapour, vapour));
  slots.push_back(column_slot(property.column, property.factor, property.mode));
  return {slots, slots};
}

// An azeotrope's vapour has the composition of its liquid.
RowSlot azeotrope_slot(const MixtureColumnPlan& plan, size_t k) {
  if (k < plan.phase1.size()) return listed_slot(plan.phase1[k]);
  if (k < plan.phase2.size()) return listed_slot(plan.phase2[k]);
  return filler_slot();
}

RowLayout equilibrium_layout(const MixtureTableRecord& table, const MixtureColumnPlan& plan, int code) {
  int size = block_size(table);
  bool fillLiquid = code == 1 || code == 3 || code == 5 || (code == 0 && names_two_liquids(plan));
  // TPXY names one liquid block, which a table without X columns fills with
  // stars: otherwise the entry writer would read its y as x.
  bool fillOneLiquid = (code == 2 || code == 4) && plan.phase1.empty() && plan.phase2.empty();
  RowLayout layout;
  append_state_slots(layout.data, plan, code >= 1 && code <= 5, code >= 1 && code <= 4);
  append_block_slots(layout.data, plan.phase1, size, fills(plan.phase1, fillLiquid || fillOneLiquid));
  // A list the SYSTEM-DEF names no block for is left out, not read as the
  // next block's.
  if (equilibrium_carries(code, plan, CompositionList::Phase2)) {
    append_block_slots(layout.data, plan.phase2, size, fills(plan.phase2, fillLiquid));
  }
  layout.deviation = layout.data;
  if (equilibrium_carries(code, plan, CompositionList::Vapour)) {
    append_block_slots(layout.data, plan.vapour, code == 4 ? 0 : size, fills(plan.vapour, code == 2 || code == 3));
    append_block_slots(layout.deviation, plan.vapour, size, fills(plan.vapour, code >= 2 && code <= 4));
  }
  if (code == 4) {
    for (int k = 0; k < size; ++k) {
      size_t index = static_cast<size_t>(k);
      layout.data.push_back(index < plan.vapour.size() ? listed_slot(plan.vapour[index]) : azeotrope_slot(plan, index));
    }
  }
  return layout;
}

MixtureRecord property_record(int section, const MixtureTableRecord& table, const MixtureColumnPlan& plan,
                              const MixtureProperty& property) {
  std::string systemDef = property.propertyClass == PropertyClass::Liquid   ? "TPX"
                          : property.propertyClass == PropertyClass::Vapour ? "TPY"
                                                                            : plan.systemDef;
  MixtureRecord record;
  record.section = section;
  record.stateSpec = property.simulatorName;
  record.header = mixture_group_header(table, plan, systemDef);
  record.header.hasProperty = true;
  record.header.propertyName = property.simulatorName;
  if (property.setting) record.header.propertyLabel = unquoted_unit(*property.setting);
  record.layout = property_layout(table, plan, property);
  record.closeLastRow = true;
  record.end = " \n";
  return record;
}

MixtureRecord equilibrium_record(int section, const MixtureTableRecord& table, const MixtureColumnPlan& plan,
                                 const EquilibriumState& state) {
  MixtureRecord record;
  record.section = section;
  record.stateSpec = state.systemDef;
  record.header = mixture_group_header(table, plan, state.systemDef);
  record.layout = equilibrium_layout(table, plan, state.code);
  record.end = "\\ \n";
  return record;
}

// A table of property columns gives a record for each, after its
// equilibrium record when they leave out compositions; a table of state and
// composition columns alone gives the equilibrium record.
void write_table_records(Log& log, Output& out, int& section, const VocabularyTable& mixtureDataTable,
                         const MixtureTableRecord& table, const MixtureColumnPlan& plan) {
  std::vector<MixtureProperty> properties;
  bool withEquilibrium = true;
  if (table.propertyCount > plan.used_count()) {
    properties = find_record_properties(log, mixtureDataTable, table);
    if (properties.empty()) return;
    withEquilibrium = compositions_left_out(table, plan, properties);
  }
  EquilibriumState state = equilibrium_state(table.state, plan);
  std::vector<MixtureRecord> records;
  if (withEquilibrium) records.push_back(equilibrium_record(++section, table, plan, state));
  for (const MixtureProperty& property : properties) {
    records.push_back(property_record(++section, table, plan, property));
  }
  // The compositions that no record has a place for, then each record's
  // negative deviations, for the columns it writes.
  warn_compositions_past_blocks(log, table, plan);
  warn_compositions_without_record(log, table, plan, properties, withEquilibrium ? &state.code : nullptr);
  NegativeDeviations negative;
  for (const MixtureRecord& record : records) negative.warn(log, table, written_deviations(record.layout.deviation));
  put_mixture_records(out, table, plan.compositionSetting, std::move(records));
}

// The values of a row's STD-DEV or DATA line, the texts of its fields, as
// the entry writer reads them: taken from the slots without the line being
// put together.
class RowWords {
 public:
  using SlotText = std::string_view (*)(char* buf, const MixtureTableRecord& table, int row, const RowSlot& slot);

  void take(const MixtureTableRecord& table, int row, const std::vector<RowSlot>& slots, SlotText slot_text) {
    texts_.resize(slots.size() * kFieldTextSize);
    values_.clear();
    char* buf = texts_.data();
    for (const RowSlot& slot : slots) {
      values_.push_back(slot_text(buf, table, row, slot));
      buf += kFieldTextSize;
    }
  }
  void clear() { values_.clear(); }
  const Fields& values() const { return values_; }

 private:
  std::vector<char> texts_;  // room for the text of every slot
  Fields values_;
};

// About what one value of a row takes, in the USING list and its entry.
constexpr size_t kRowSize = 64;

// The USING list and the entries of the rows.
void write_record_rows(Output& out, const MixtureTableRecord& table, const GroupHeader& header,
                       const RowLayout& layout, bool closeLastRow) {
  // The rows that hand their STD-DEV line to the entry writer.
  std::vector<char> handed = deviation_change_rows(table, layout.deviation);
  write_using_list(out, handed);
  EntryLabels labels(header);
  EntryCounter counter;
  RowWords words;
  for (int r = 0; r < table.rowCount; ++r) {
    if (handed[static_cast<size_t>(r)]) {
      // Without error units the STD-DEV line holds no value.
      if (table.errorUnits) words.take(table, r, layout.deviation, deviation_slot_text);
      else words.clear();
      write_proplist_values(words.values(), labels, EntryKind::Deviation, counter, out, false);
    }
    words.take(table, r, layout.data, data_slot_text);
    write_proplist_values(words.values(), labels, EntryKind::Data, counter, out,
                          closeLastRow && r + 1 == table.rowCount);
  }
}

void write_mixture_record(Output& out, const MixtureTableRecord& table,
                          const std::optional<std::string>& compositionSetting, const MixtureRecord& record) {
  out.print("? PROPERTIES DATA MIXTURE \"DG-%d\" ? ", record.section);
  out.put(" ; \"SI_MOLE\" ; \n");
  out.print("\\ \"SYSTEM-DEF\" STATESPEC = %s", record.stateSpec);
  out.put(" CIDS = (");
  for (const ComponentRecord* component : table_components(table)) out.print(" %s", component->outputId);
  out.put(" ) \n");
  if (compositionSetting) {
    out.print(" COMPOSITION = \"%s\"  \\ \n", unit_setting_value(*compositionSetting));
    out.put(" \\ USING ");
  } else {
    out.put(" \\\\ USING ");
  }
  write_record_rows(out, table, record.header, record.layout, record.closeLastRow);
  out.put(record.end);
}

}  // namespace

GroupHeader mixture_group_header(const MixtureTableRecord& table, const StateColumns& state, std::string systemDef) {
  GroupHeader header;
  // The labels keep the quotes of their settings.
  header.hasTemperature = state.temperature.present();
  if (header.hasTemperature) header.temperatureLabel = unit_setting_value(state.temperature.setting);
  header.hasPressure = state.pressure.present();
  if (header.hasPressure) header.pressureLabel = unit_setting_value(state.pressure.setting);
  header.systemDef = std::move(systemDef);
  for (const ComponentRecord* component : table_components(table)) header.components.push_back(component->outputId);
  return header;
}

void put_mixture_records(Output& out, const MixtureTableRecord& table,
                         const std::optional<std::string>& compositionSetting, std::vector<MixtureRecord> records) {
  size_t slots = 0;
  for (const MixtureRecord& record : records) slots += record.layout.data.size() + record.layout.deviation.size();
  size_t size = static_cast<size_t>(table.rowCount) * kRowSize * slots;
  out.put_later(size, [&table, compositionSetting, records = std::move(records)](Output& piece) {
    for (const MixtureRecord& record : records) write_mixture_record(piece, table, compositionSetting, record);
  });
}

void write_mixture_data_records(WriteContext& context, Output& out, const VocabularyTable& mixtureDataTable) {
  for (const MixtureTableRecord& table : context.store.mixtureTables) {
    TableScope scope(context.log, table, context.section);
    if (!is_mixture_table(table)) continue;
    if (!check_components(context.log, table)) continue;
    if (iequals(table.state, "GLE")) {
      write_henry_records(context, out, table);
      continue;
    }
    if (iequals(table.state, "INFIN")) {
      write_gamma_records(context, out, table);
      continue;
    }
    std::optional<MixtureColumnPlan> plan = classify_mixture_columns(context.log, table);
    if (!plan) continue;
    write_table_records(context.log, out, context.section, mixtureDataTable, table, *plan);
  }
}

}  // namespace velgrin
