#include "export/backup_file/henry_gamma_records.h"

#include "log/log.h"
#include "units/unit_categories.h"
#include "export/backup_file/mixture_data_records.h"
#include "export/common/output.h"
#include "export/common/write_context.h"

namespace velgrin {
namespace {

// N/SQM in one unit of each unit of the PRESSURE category. The entries of
// a Henry constant have no place for a unit, so the simulator reads them in
// the pressure unit of SI_MOLE.
struct PressureUnitRow {
  const char* unit;
  double pascals;
};
constexpr PressureUnitRow kPascalsPerUnit[] = {
    {"N/SQM", 1.0},
    {"PSI", 6894.757293168361},
    {"ATM", 101325.0},
    {"LBF/SQFT", 47.88025898033584},
    {"BAR", 1e5},
    {"TORR", 101325.0 / 760},
    {"IN-WATER", 249.08891},
    {"KG/SQCM", 98066.5},
    {"MMHG", 133.322387415},
    {"KPA", 1000.0},
};

// What tells a Henry-constant record from an activity-coefficient record.
struct PerComponentKind {
  const VocabularyTable& (*variables)();
  const char* valueName;  // the simulator name of the value columns
  int valueCategory;
  const char* stateSpec;
  // Every value column's unit is looked up and its values written in N/SQM
  // (Henry constants); otherwise the first accepted unit stands for all, and
  // the values are written as stored.
  bool convertsEveryValue;
  // The data texts where the table has no composition column at all, at the
  // first position and at the others, and where it has no value column.
  const char* noCompositionFirst;
  const char* noCompositionOthers;
  const char* noValue;
};

constexpr PerComponentKind kHenry = {henry_variable_table, "HNRYMX", kPressure, "HENRY", true, "0", "*", "*"};
constexpr PerComponentKind kGamma = {activity_variable_table, "GAMMA", kDimensionless, "GAMMA", false, "0", "0", "1"};

double pascals_per_unit(const std::string& setting) {
  std::string unit = unquoted_unit(setting);
  for (const PressureUnitRow& row : kPascalsPerUnit) {
    if (unit == row.unit) return row.pascals;
  }
  return 1.0;  // the category lists no other unit
}

struct PerComponentPlan : StateColumns {
  std::optional<std::string> compositionSetting;
  std::vector<ListedColumn> compositions;
  std::optional<std::string> valueSetting;  // of the first accepted value column, never written
  std::vector<ListedColumn> values;
  std::string systemDef;
};

// A value column with its factor and its own deviation mode; a refused one
// keeps its place, its entries stars.
ListedColumn take_value_column(Log& log, const PerComponentKind& kind, const MixtureTableRecord& table, int column,
                               PerComponentPlan& plan) {
  ListedColumn listed{column};
  if (kind.convertsEveryValue) {
    // The product first, so that a value in Pa (0.001 KPA) stays as it is.
    double factor = 1.0;
    std::optional<std::string> setting = column_unit_setting(log, table, column, kind.valueCategory, factor);
    listed.refused = !setting;
    if (setting) listed.factor = factor * pascals_per_unit(*setting);
  } else {
    double unused = 1.0;
    listed.refused = !accept_first_unit(log, table, column, kind.valueCategory, plan.valueSetting, unused);
  }
  if (!listed.refused) listed.mode = column_deviation_mode(log, table, column);
  return listed;
}

std::optional<PerComponentPlan> classify_columns(Log& log, const PerComponentKind& kind,
                                                 const MixtureTableRecord& table) {
  PerComponentPlan plan;
  for (int column = 0; column < table.propertyCount; ++column) {
    const char* found = column_kind(kind.variables(), column_property(table, column));
    if (!found) {
      // The record holds T, P, the compositions and one kind of value.
      warn_no_place_in_record(log, table, column);
      continue;
    }
    std::string_view name(found);
    if (plan.take(log, table, column, name)) continue;
    // A refused column keeps its place: the next one is not written under
    // its component.
    if (name == "X") {
      ListedColumn listed;
      CompositionFit fit = take_composition_column(log, table, column, plan.compositionSetting, listed);
      if (fit == CompositionFit::OtherBasis) return std::nullopt;
      if (fit == CompositionFit::NotListed) listed.refused = true;
      plan.compositions.push_back(listed);
    } else if (name == kind.valueName) {
      plan.values.push_back(take_value_column(log, kind, table, column, plan));
    }
  }
  if (!plan.check_present(log)) return std::nullopt;
  plan.systemDef = plan.letters() + "X";
  warn_columns_past_blocks(log, table,
                           {{plan.compositions, composition_block_size(table)},
                            {plan.values, table_components(table).size()}});
  return plan;
}

// Both lines list temperature, pressure, a composition per component but the
// last and a value per component. A position without its column is a star,
// but where the table has no such column at all, the data line holds the
// kind's text for it.
std::vector<RowSlot> row_slots(const PerComponentKind& kind, const MixtureTableRecord& table,
                               const PerComponentPlan& plan) {
  std::vector<RowSlot> slots;
  if (plan.temperature.present()) slots.push_back(state_slot(plan.temperature));
  if (plan.pressure.present()) slots.push_back(state_slot(plan.pressure));
  size_t components = table_components(table).size();
  for (size_t k = 0; k + 1 < components; ++k) {
    if (k < plan.compositions.size()) slots.push_back(listed_slot(plan.compositions[k]));
    else if (!plan.compositions.empty()) slots.push_back(filler_slot());
    else slots.push_back(filler_slot(k == 0 ? kind.noCompositionFirst : kind.noCompositionOthers));
  }
  for (size_t k = 0; k < components; ++k) {
    if (k < plan.values.size()) slots.push_back(listed_slot(plan.values[k]));
    else slots.push_back(filler_slot(plan.values.empty() ? kind.noValue : "*"));
  }
  return slots;
}

void write_per_component_record(WriteContext& context, Output& out, const MixtureTableRecord& table,
                                const PerComponentKind& kind) {
  std::optional<PerComponentPlan> plan = classify_columns(context.log, kind, table);
  if (!plan) return;
  // No unit is named for the values: they are labelled with their components.
  GroupHeader header = mixture_group_header(table, *plan, plan->systemDef);
  header.hasProperty = true;
  header.propertyName = kind.valueName;
  std::vector<RowSlot> slots = row_slots(kind, table, *plan);
  NegativeDeviations().warn(context.log, table, written_deviations(slots));
  MixtureRecord record;
  record.section = ++context.section;
  record.stateSpec = kind.stateSpec;
  record.header = std::move(header);
  record.layout = {slots, slots};
  record.end = " \n\\ \n";
  std::vector<MixtureRecord> records;
  records.push_back(std::move(record));
  put_mixture_records(out, table, plan->compositionSetting, std::move(records));
}

}  // namespace

void write_henry_records(WriteContext& context, Output& out, const MixtureTableRecord& table) {
  write_per_component_record(context, out, table, kHenry);
}

void write_gamma_records(WriteContext& context, Output& out, const MixtureTableRecord& table) {
  write_per_component_record(context, out, table, kGamma);
}

}  // namespace velgrin
