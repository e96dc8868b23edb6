// The DATA-GROUP sections of the mixture tables (list 7) in the
// input-language file.
#include <optional>
#include <string>
#include <vector>

#include "export/common/write_context.h"
#include "units/unit_categories.h"
#include "export/common/mixture_columns.h"
#include "export/common/output.h"
#include "export/common/property_lookup.h"
#include "export/common/table_scope.h"
#include "export/input_file/group_units.h"
#include "export/input_file/section_writers.h"
#include "text/text.h"

namespace velgrin {
namespace {

// A table without STATE says what it holds of no state, so it gives no group.
bool has_state(Log& log, const MixtureTableRecord& table) {
  if (!table.state.empty()) return true;
  log.error("No STATE given in TABLE - no DATA GROUP written");
  return false;
}

// Why a classified table gave no group: the first reason that applies.
void report_no_group(Log& log, const MixtureTableRecord& table, const MixtureColumnPlan& plan) {
  if (iequals(table.state, "GLE") || iequals(table.state, "INFIN")) {
    log.error("Input-language file has no place for STATE <%s> in TABLE - no DATA GROUP written", table.state);
    return;
  }
  if (table.propertyCount == 1) {
    log.error("No composition or property column in TABLE - no DATA GROUP written");
    return;
  }
  bool onlyVariables = true;
  for (int column = 0; column < table.propertyCount; ++column) {
    if (plan.is_state_or_composition(column)) continue;
    if (!column_kind(variable_table(), column_property(table, column))) onlyVariables = false;
  }
  if (onlyVariables) log.error("State or composition column not usable in TABLE - no DATA GROUP written");
  else log.error("No supported mixture property in TABLE - no DATA GROUP written");
}

// A column that is neither state nor composition becomes a group's property
// when the simulator knows it for the column's phase and its unit. One it
// does not know goes into unknown, to be reported once the table gives a
// group; a table that gives none says so instead. A T, P, X or Y column
// that the classification did not use has its message already.
std::optional<MixtureProperty> resolve_candidate(Log& log, const VocabularyTable& mixtureDataTable,
                                               const MixtureTableRecord& table, const MixtureColumnPlan& plan,
                                               int column, std::vector<int>& unknown) {
  const VocabularyRow* row =
      find_data_property(mixtureDataTable, column_property(table, column), column_phase_of(table.phases, column),
                         PropertyRule::NameAndOwnPhase);
  if (!row || !row->simulatorName) {
    if (!column_kind(variable_table(), column_property(table, column))) unknown.push_back(column);
    return std::nullopt;
  }
  MixtureProperty property;
  property.column = column;
  property.simulatorName = row->simulatorName;
  property.propertyClass = mixture_property_class(row->simulatorName);
  if (row->number != kNoUnit) {
    property.setting = column_unit_setting(log, table, column, row->number, property.factor);
    if (!property.setting) return std::nullopt;
    const std::string* temperature = plan.temperature.present() ? &plan.temperature.setting : nullptr;
    const std::string* pressure = plan.pressure.present() ? &plan.pressure.setting : nullptr;
    if (!fits_state_units(log, column_unit(table, column), column_property(table, column), row->number,
                          *property.setting, temperature, pressure)) {
      return std::nullopt;
    }
  }
  property.mode = column_deviation_mode(log, table, column);
  return property;
}

// What a group's lines carry, and the SYSTEM-DEF text that names it: the
// state columns, the composition blocks (each a position for every
// component but the last, a star where no column fills one) and the
// property. A plain group, or one without a property, carries every
// composition of the classification, a liquid group its liquid ones, a
// vapour group its vapour ones.
struct GroupShape {
  std::string systemDef;
  RowLayout layout;
};

GroupShape group_shape(const MixtureTableRecord& table, const MixtureColumnPlan& plan, const MixtureProperty* property) {
  PropertyClass groupClass = property ? property->propertyClass : PropertyClass::Plain;
  int size = static_cast<int>(composition_block_size(table));
  GroupShape shape;
  shape.systemDef = plan.letters();
  std::vector<RowSlot>& slots = shape.layout.data;
  if (plan.temperature.present()) slots.push_back(state_slot(plan.temperature));
  if (plan.pressure.present()) slots.push_back(state_slot(plan.pressure));
  if (groupClass != PropertyClass::Vapour) {
    for (const std::vector<ListedColumn>* list : named_liquid_lists(plan, table.state)) {
      shape.systemDef += 'X';
      append_block_slots(slots, *list, size, true);
    }
  }
  if (groupClass != PropertyClass::Liquid && !plan.vapour.empty()) {
    shape.systemDef += 'Y';
    append_block_slots(slots, plan.vapour, size, true);
  }
  if (property) slots.push_back(column_slot(property->column, property->factor, property->mode));
  shape.layout.deviation = slots;
  return shape;
}

void write_units_line(Output& out, const MixtureColumnPlan& plan, const MixtureProperty* property) {
  out.put("  IN-UNITS SI ");
  if (plan.temperature.present() && plan.pressure.present()) {
    out.print("%s &\n", plan.temperature.setting);
    out.print("              %s", plan.pressure.setting);
  } else {
    out.put(plan.temperature.present() ? plan.temperature.setting : plan.pressure.setting);
  }
  if (property && property->setting) {
    out.print(" &\n              %s\n", *property->setting);
  } else {
    out.put("\n");
  }
}

void write_system_def(Output& out, const MixtureTableRecord& table, const MixtureColumnPlan& plan,
                      const std::string& systemDef, const MixtureProperty* property) {
  out.print("  SYSTEM-DEF %s", systemDef);
  for (const ComponentRecord* component : table_components(table)) out.print(" &\n        %s", component->outputId);
  if (property) out.print(" &\n        PROP-LIST=%s", property->simulatorName);
  if (plan.compositionSetting) out.print(" &\n        %s", *plan.compositionSetting);
  out.put("\n");
}

void write_rows(Output& out, const MixtureTableRecord& table, const RowLayout& layout) {
  const std::vector<RowSlot>& slots = layout.deviation;
  DeviationChanges changes([&](int a, int b) { return same_slot_errors(table, a, b, slots); },
                           [&](int r, std::string& text) { mixture_deviation_text(table, r, slots, text); });
  std::string line;
  for (int r = 0; r < table.rowCount; ++r) {
    if (table.errorUnits && changes.changes(r)) out.print("  STD-DEV %2i%s\n", r + 1, changes.text());
    mixture_data_line(table, r, layout.data, line);
    out.put(line);
  }
}

// A group as the walk over the columns found it, its section counted: the
// groups of a table are then written on another thread, in one piece, as
// they all read the same rows.
struct PlannedGroup {
  int section;
  std::string systemDef;
  std::optional<MixtureProperty> property;
  RowLayout layout;
};

// The groups of one table, as the walk finds them.
struct TableGroups {
  Log& log;
  const MixtureTableRecord& table;
  const MixtureColumnPlan& plan;
  int& section;
  std::vector<PlannedGroup> groups;
  std::vector<int> unknown;  // property columns the simulator does not know

  std::optional<MixtureProperty> resolve(const VocabularyTable& mixtureDataTable, int column) {
    return resolve_candidate(log, mixtureDataTable, table, plan, column, unknown);
  }

  void add(const std::optional<MixtureProperty>& property) {
    GroupShape shape = group_shape(table, plan, property ? &*property : nullptr);
    groups.push_back(PlannedGroup{++section, std::move(shape.systemDef), property, std::move(shape.layout)});
  }
};

void write_group(Output& out, const MixtureTableRecord& table, const MixtureColumnPlan& plan,
                 const PlannedGroup& group) {
  const MixtureProperty* property = group.property ? &*group.property : nullptr;
  out.print("DATA-GROUP DG-%d\n", group.section);
  write_units_line(out, plan, property);
  if (table.sourceKey) out.print("  DESCRIPTION \"Source-Key: %s\"\n", table.sourceKey->key);
  write_system_def(out, table, plan, group.systemDef, property);
  write_rows(out, table, group.layout);
  out.put("\n");
}

// Four state and composition columns and further columns: a group without
// property comes first, then a group for each property, liquid, vapour or
// plain by its own property.
void plan_leading_groups(TableGroups& groups, const VocabularyTable& mixtureDataTable) {
  const MixtureTableRecord& table = groups.table;
  const MixtureColumnPlan& plan = groups.plan;
  // The walk takes the first column for the leading group, whatever it
  // holds, so a property there gets no group of its own.
  if (!plan.is_state_or_composition(0) && !column_kind(variable_table(), column_property(table, 0))) {
    groups.log.warning("Property <%s> of column 1 stands before the state and composition columns - not written",
                       column_property(table, 0));
  }
  groups.add(std::nullopt);
  for (int column = 1; column < table.propertyCount; ++column) {
    if (plan.is_state_or_composition(column)) continue;
    std::optional<MixtureProperty> property = groups.resolve(mixtureDataTable, column);
    if (property) groups.add(property);
  }
}

bool only_state_and_composition(const MixtureTableRecord& table, const MixtureColumnPlan& plan) {
  for (int column = 0; column < table.propertyCount; ++column) {
    if (!plan.is_state_or_composition(column)) return false;
  }
  return true;
}

void plan_plain_groups(TableGroups& groups, const VocabularyTable& mixtureDataTable) {
  const MixtureTableRecord& table = groups.table;
  const MixtureColumnPlan& plan = groups.plan;
  if (only_state_and_composition(table, plan)) {
    // Other states are written once the walk reaches column 2.
    if (table.state == "LLE" || table.state == "VLE" || table.propertyCount >= 2) {
      groups.add(std::nullopt);
    }
    return;
  }
  for (int column = 0; column < table.propertyCount; ++column) {
    if (plan.is_state_or_composition(column)) continue;
    std::optional<MixtureProperty> property = groups.resolve(mixtureDataTable, column);
    if (!property) continue;
    // Plain groups keep the SYSTEM-DEF and the blocks of the classification.
    property->propertyClass = PropertyClass::Plain;
    groups.add(property);
  }
}

}  // namespace

void write_mixture_data_groups(WriteContext& context, Output& out, const VocabularyTable& mixtureDataTable) {
  for (const MixtureTableRecord& table : context.store.mixtureTables) {
    TableScope scope(context.log, table, context.section);
    if (!is_mixture_table(table) || !has_state(context.log, table)) continue;
    if (!check_components(context.log, table)) continue;
    std::optional<MixtureColumnPlan> plan = classify_mixture_columns(context.log, table);
    if (!plan) continue;
    TableGroups planned{context.log, table, *plan, context.section, {}, {}};
    if (plan->used_count() == 4 && table.propertyCount > 4) {
      plan_leading_groups(planned, mixtureDataTable);
    } else {
      plan_plain_groups(planned, mixtureDataTable);
    }
    std::vector<PlannedGroup> groups = std::move(planned.groups);
    if (groups.empty()) {
      report_no_group(context.log, table, *plan);
      continue;
    }
    // Once every column's own messages are logged, the properties that give
    // no group beside those that do, the compositions that no group has a
    // place for, and each group's negative deviations, for the columns it
    // writes.
    for (int column : planned.unknown) {
      context.log.warning("Property <%s> of column %d for phase <%s> not supported by Corvane - not written",
                          column_property(table, column), column + 1, column_phase(table, column));
    }
    warn_compositions_past_blocks(context.log, table, *plan);
    NegativeDeviations negative;
    for (const PlannedGroup& group : groups) negative.warn(context.log, table, written_deviations(group.layout.deviation));
    size_t size = static_cast<size_t>(table.rowCount + 4) * (table.propertyCount + 2) * (kFieldSize + 1) * groups.size();
    out.put_later(size, [&table, plan = std::move(*plan), groups = std::move(groups)](Output& piece) {
      for (const PlannedGroup& group : groups) write_group(piece, table, plan, group);
    });
  }
}

}  // namespace velgrin
