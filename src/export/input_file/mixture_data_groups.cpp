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
#include "export/input_file/section_writers.h"

namespace velgrin {
namespace {

// The property column of a group.
struct GroupProperty {
  int column = -1;
  const char* simulatorName = nullptr;
  std::optional<std::string> setting;  // none for a property without unit
  double factor = 1.0;
  DeviationMode mode = DeviationMode::None;
  PropertyClass propertyClass = PropertyClass::Plain;
};

bool selected(const MixtureTableRecord& table) {
  return table.properties && table.propertyCount > 0 && !column_property(table, 0).empty() && !table.state.empty();
}

// A column that is neither state nor composition becomes a group's property
// when the simulator knows it for the column's phase and its unit.
std::optional<GroupProperty> resolve_candidate(Log& log, const VocabularyTable& mixtureDataTable,
                                               const MixtureTableRecord& table, int column) {
  const VocabularyRow* row =
      find_data_property(mixtureDataTable, column_property(table, column), column_phase_of(table.phases, column),
                         PropertyRule::NameAndOwnPhase);
  if (!row || !row->simulatorName) return std::nullopt;
  GroupProperty property;
  property.column = column;
  property.simulatorName = row->simulatorName;
  property.propertyClass = mixture_property_class(row->simulatorName);
  if (row->number != kNoUnit) {
    property.setting = find_unit_setting(column_unit(table, column), row->number, property.factor);
    if (!property.setting) {
      log.warning("Unit <%s> for property <%s> not supported by Corvane", column_unit(table, column),
                  column_property(table, column));
      return std::nullopt;
    }
  }
  property.mode = column_deviation_mode(log, table, column);
  return property;
}

// A vapour group's STD-DEV line still carries the fillers that stand before
// the first phase-1 composition.
void add_leading_fillers(std::vector<RowSlot>& slots, const std::vector<ListedColumn>& columns, int size, bool fill) {
  if (!fill || !columns.empty()) return;
  for (int k = 0; k < size; ++k) slots.push_back(filler_slot());
}

RowLayout group_layout(const MixtureTableRecord& table, const MixtureColumnPlan& plan,
                       const GroupProperty* property) {
  PropertyClass groupClass = property ? property->propertyClass : PropertyClass::Plain;
  bool lle = table.state == "LLE";
  int size = static_cast<int>(table_components(table).size()) - 1;
  RowLayout layout;
  for (std::vector<RowSlot>* slots : {&layout.data, &layout.deviation}) {
    if (plan.temperature.present()) slots->push_back(state_slot(plan.temperature));
    if (plan.pressure.present()) slots->push_back(state_slot(plan.pressure));
    if (groupClass != PropertyClass::Vapour) {
      append_block_slots(*slots, plan.phase1, size, lle);
      append_block_slots(*slots, plan.phase2, size, lle);
    } else if (slots == &layout.deviation) {
      add_leading_fillers(*slots, plan.phase1, size, lle);
    }
    if (groupClass != PropertyClass::Liquid) append_block_slots(*slots, plan.vapour, size, false);
    if (property) slots->push_back(column_slot(property->column, property->factor, property->mode));
  }
  return layout;
}

void write_units_line(Output& out, const MixtureColumnPlan& plan, const GroupProperty* property) {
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
                      const std::string& systemDef, const GroupProperty* property) {
  out.print("  SYSTEM-DEF %s", systemDef);
  for (const ComponentRecord* component : table_components(table)) out.print(" &\n        %s", component->outputId);
  if (property) out.print(" &\n        PROP-LIST=%s", property->simulatorName);
  if (plan.compositionSetting) out.print(" &\n        %s", *plan.compositionSetting);
  out.put("\n");
}

void write_rows(Output& out, const MixtureTableRecord& table, const RowLayout& layout) {
  const std::vector<char> changes = deviation_change_rows(table, layout.deviation);
  std::string deviation;
  std::string line;
  for (int r = 0; r < table.rowCount; ++r) {
    if (table.errorUnits && changes[static_cast<size_t>(r)]) {
      mixture_deviation_text(table, r, layout.deviation, deviation);
      out.print("  STD-DEV %2i%s\n", r + 1, deviation);
    }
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
  std::optional<GroupProperty> property;
  RowLayout layout;
};

// The groups of one table, as the walk finds them.
struct TableGroups {
  Log& log;
  const MixtureTableRecord& table;
  const MixtureColumnPlan& plan;
  int& section;
  std::vector<PlannedGroup> groups;
  NegativeDeviations negative;

  // The group's negative deviations are reported before it is written.
  void add(const std::string& systemDef, const std::optional<GroupProperty>& property) {
    RowLayout layout = group_layout(table, plan, property ? &*property : nullptr);
    negative.warn(log, table, written_deviations(layout.deviation));
    groups.push_back(PlannedGroup{++section, systemDef, property, std::move(layout)});
  }
};

void write_group(Output& out, const MixtureTableRecord& table, const MixtureColumnPlan& plan,
                 const PlannedGroup& group) {
  const GroupProperty* property = group.property ? &*group.property : nullptr;
  out.print("DATA-GROUP DG-%d\n", group.section);
  write_units_line(out, plan, property);
  if (table.sourceKey) out.print("  DESCRIPTION \"Source-Key: %s\"\n", table.sourceKey->key);
  write_system_def(out, table, plan, group.systemDef, property);
  write_rows(out, table, group.layout);
  out.put("\n");
}

// Four state and composition columns and further columns: a group without
// property comes first, and each liquid or vapour property leaves its
// SYSTEM-DEF text to the groups after it.
void plan_leading_groups(TableGroups& groups, const VocabularyTable& mixtureDataTable) {
  const MixtureTableRecord& table = groups.table;
  const MixtureColumnPlan& plan = groups.plan;
  std::string systemDef = plan.systemDef;
  groups.add(systemDef, std::nullopt);
  for (int column = 1; column < table.propertyCount; ++column) {
    if (plan.is_state_or_composition(column)) continue;
    std::optional<GroupProperty> property = resolve_candidate(groups.log, mixtureDataTable, table, column);
    if (!property) continue;
    if (property->propertyClass == PropertyClass::Liquid) systemDef = "TPX";
    if (property->propertyClass == PropertyClass::Vapour) systemDef = "TPY";
    groups.add(systemDef, property);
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
      groups.add(plan.systemDef, std::nullopt);
    }
    return;
  }
  for (int column = 0; column < table.propertyCount; ++column) {
    if (plan.is_state_or_composition(column)) continue;
    std::optional<GroupProperty> property = resolve_candidate(groups.log, mixtureDataTable, table, column);
    if (!property) continue;
    // Plain groups keep the SYSTEM-DEF and the blocks of the classification.
    property->propertyClass = PropertyClass::Plain;
    groups.add(plan.systemDef, property);
  }
}

}  // namespace

void write_mixture_data_groups(WriteContext& context, Output& out, const VocabularyTable& mixtureDataTable) {
  for (const MixtureTableRecord& table : context.store.mixtureTables) {
    TableScope scope(context.log, table, context.section);
    if (!selected(table)) continue;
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
    if (groups.empty()) continue;
    size_t size = static_cast<size_t>(table.rowCount + 4) * (table.propertyCount + 2) * (kFieldSize + 1) * groups.size();
    out.put_later(size, [&table, plan = std::move(*plan), groups = std::move(groups)](Output& piece) {
      for (const PlannedGroup& group : groups) write_group(piece, table, plan, group);
    });
  }
}

}  // namespace velgrin
