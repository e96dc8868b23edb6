#include "export/backup_file/henry_gamma_records.h"

#include "log/log.h"
#include "units/unit_categories.h"
#include "export/backup_file/mixture_data_records.h"
#include "export/common/output.h"
#include "export/common/write_context.h"

namespace velgrin {
namespace {

// What tells a Henry-constant record from an activity-coefficient record.
struct PerComponentKind {
  const VocabularyTable& (*variables)();
  const char* valueName;  // the simulator name of the value columns
  int valueCategory;
  const char* stateSpec;
  // Data texts of a missing composition, a composition without column and a
  // value without column.
  const char* missingComposition;
  const char* absentComposition;
  const char* absentValue;
};

constexpr PerComponentKind kHenry = {henry_variable_table, "HNRYMX", kPressure, "HENRY", "*", "*", "*"};
constexpr PerComponentKind kGamma = {activity_variable_table, "GAMMA", kDimensionless, "GAMMA", "0", "0", "1"};

struct PerComponentPlan : StateColumns {
  std::optional<std::string> compositionSetting;
  double compositionFactor = 1.0;
  std::vector<ListedColumn> compositions;
  std::optional<std::string> valueSetting;  // never written
  double valueFactor = 1.0;                 // never applied
  std::vector<ListedColumn> values;
  std::string systemDef;
};

std::optional<PerComponentPlan> classify_columns(Log& log, const PerComponentKind& kind,
                                                 const MixtureTableRecord& table) {
  PerComponentPlan plan;
  for (int column = 0; column < table.propertyCount; ++column) {
    const char* found = column_kind(kind.variables(), column_property(table, column));
    if (!found) continue;
    std::string_view name(found);
    if (plan.take(log, table, column, name)) continue;
    // Each listed column's deviations follow its own error unit.
    if (name == "X") {
      if (accept_first_unit(log, table, column, kComposition, plan.compositionSetting, plan.compositionFactor)) {
        plan.compositions.push_back({column, 1.0, column_deviation_mode(log, table, column)});
      }
    } else if (name == kind.valueName) {
      if (accept_first_unit(log, table, column, kind.valueCategory, plan.valueSetting, plan.valueFactor)) {
        plan.values.push_back({column, 1.0, column_deviation_mode(log, table, column)});
      }
    }
  }
  if (!plan.check_present(log)) return std::nullopt;
  plan.systemDef = plan.letters() + "X";
  return plan;
}

// Both lines list temperature, pressure, a composition per component but the
// last and a value per component; in the data line a position without its
// column holds the kind's text for it.
std::vector<RowSlot> row_slots(const PerComponentKind& kind, const MixtureTableRecord& table,
                               const PerComponentPlan& plan) {
  std::vector<RowSlot> slots;
  if (plan.temperature.present()) slots.push_back(state_slot(plan.temperature));
  if (plan.pressure.present()) slots.push_back(state_slot(plan.pressure));
  size_t components = table_components(table).size();
  for (size_t k = 0; k + 1 < components; ++k) {
    if (k < plan.compositions.size()) {
      const ListedColumn& listed = plan.compositions[k];
      slots.push_back({listed.column, listed.factor, listed.mode, kind.missingComposition});
    } else {
      // Without any composition column the first component's stands as zero.
      slots.push_back(filler_slot(plan.compositions.empty() && k == 0 ? "0" : kind.absentComposition));
    }
  }
  for (size_t k = 0; k < components; ++k) {
    slots.push_back(k < plan.values.size() ? listed_slot(plan.values[k]) : filler_slot(kind.absentValue));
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
