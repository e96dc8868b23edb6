/*
 * Decides which scalar property and parameter records are written, under which names and in which
 * blocks, and reports the others. Each property is first checked against the name table and the
 * unit cache, then dropped if its setting clashes with an earlier one. Planning turns the
 * remaining records into items, groups them into one block per output ID and marks repeated names;
 * parameters need just a name lookup before the same grouping. The counting, planning and
 * reporting walks share one set of checks, and a property layout has to be reported with the
 * checks and the unchanged list that it was planned from.
 */
#include "export/common/scalar_layout.h"

#include <array>
#include <cstring>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "export/common/write_context.h"
#include "text/text.h"
#include "units/unit_cache.h"
#include "units/unit_categories.h"
#include "units/units.h"

namespace velgrin {
namespace {

// Several names may lead to one simulator name, so a component that gives both HFV and HF0V has
// two values for DHFORM, of which the first is kept. A row with a category other than kNoUnit is
// usable only when the category lists the record's unit.
constexpr ScalarPropertyRow kScalarProperties[] = {
    {"MW", "MW", kNoUnit},
    {"TC", "TC", kTemperature},
    {"PC", "PC", kPressure},
    {"VC", "VC", kMoleVolume},
    {"ZC", "ZC", kNoUnit},
    {"OMEGA", "OMEGA", kNoUnit},
    {"TB", "TB", kTemperature},
    {"TMP", "FREEZEPT", kTemperature},
    {"HLVB", "DHVLB", kMoleEnthalpy},
    {"HLSM", nullptr, kNoUnit},
    {"HFV", "DHFORM", kMoleEnthalpy},
    {"HF0V", "DHFORM", kMoleEnthalpy},
    {"HFL", nullptr, kNoUnit},
    {"HF0L", "DHLFRM", kMoleEnthalpy},
    {"HFS", "DHSFRM", kMoleEnthalpy},
    {"HF0S", "DHSFRM", kMoleEnthalpy},
    {"GFV", "DGFORM", kMoleEnthalpy},
    {"GF0V", "DGFORM", kMoleEnthalpy},
    {"GFL", nullptr, kNoUnit},
    {"GF0L", "DGLFRM", kMoleEnthalpy},
    {"GFS", "DGSFRM", kMoleEnthalpy},
    {"GF0S", "DGSFRM", kMoleEnthalpy},
    {"S0V", nullptr, kNoUnit},
    {"S0L", nullptr, kNoUnit},
    {"S0S", nullptr, kNoUnit},
    {"PARA", "PARC", kNoUnit},
    {"DIPM", "MUP", kDipoleMoment},
    {"RGYR", "RGYR", kLength},
    {"VO25", nullptr, kNoUnit},
};

struct ScalarParameterRow {
  std::string_view model;
  std::string_view parameter;
  const char* simulatorName;  // null: known, but not written
};

constexpr ScalarParameterRow kScalarParameters[] = {
    {"UNIQUAC", "R", "GMUQR"},
    {"UNIQUAC", "Q", "GMUQQ"},
    {"RKS", "A", nullptr},
    {"RKS", "B", nullptr},
    {"PR", "A", nullptr},
    {"PR", "B", nullptr},
    {"FLORY", "R", nullptr},
    {"FLORY", "CHI0", nullptr},
    {"FLORY", "CHI1", nullptr},
    {"DMER", "A", nullptr},
    {"DMER", "B", nullptr},
    {"TMER", "A", nullptr},
    {"TMER", "B", nullptr},
    {"HMER", "A", nullptr},
    {"HMER", "B", nullptr},
};

// The simulator names of the table, each counted once.
constexpr std::size_t distinct_parameter_names() {
  // Rows with a null name are passed over, so the table as it stands gives 2, for GMUQR and GMUQQ.
  std::size_t count = 0;
  for (std::size_t i = 0; i < std::size(kScalarParameters); ++i) {
    const char* name = kScalarParameters[i].simulatorName;
    bool earlier = false;
    for (std::size_t j = 0; name && j < i; ++j) {
      const char* other = kScalarParameters[j].simulatorName;
      earlier = earlier || (other && std::string_view(other) == name);
    }
    if (name && !earlier) ++count;
  }
  return count;
}
// A further simulator name in the table stops the build until kParameterNames is raised to match.
static_assert(distinct_parameter_names() == kParameterNames);

// written_setting compares whole strings with this text, so a difference of one character would
// leave a setting unreplaced.
constexpr const char* kTranslatedDipoleSetting = "DIPOLEMOMENT='(J/CUM)**.5'";
constexpr const char* kSimulatorDipoleSetting = "DIPOLEMOMENT='(J*CUM)**.5'";

// Ignores case and returns a pointer into the table itself, which first_row_of_name needs to work
// out the row's position.
const ScalarPropertyRow* find_property_row(std::string_view property) {
  for (const ScalarPropertyRow& row : kScalarProperties) {
    if (iequals(row.ppdxName, property)) return &row;
  }
  return nullptr;
}

constexpr std::size_t kPropertyRows = std::size(kScalarProperties);

// The position of the first row with the row's simulator name, so that the
// rows of one name (HFV and HF0V) share one key.
std::size_t first_row_of_name(const ScalarPropertyRow& row) {
  // Built once, on the first call. A row without a simulator name keeps its own position; HF0V, at
  // position 11, gets 10, the position of HFV.
  static const std::array<std::size_t, kPropertyRows> firstRows = [] {
    std::array<std::size_t, kPropertyRows> rows{};
    for (std::size_t i = 0; i < kPropertyRows; ++i) {
      rows[i] = i;
      const char* name = kScalarProperties[i].simulatorName;
      for (std::size_t j = 0; name && j < i; ++j) {
        const char* earlier = kScalarProperties[j].simulatorName;
        if (earlier && std::strcmp(earlier, name) == 0) {
          rows[i] = j;
          break;
        }
      }
    }
    return rows;
  }();
  // The subtraction is valid only for a reference into kScalarProperties, not for a copy of a row.
  return firstRows[static_cast<std::size_t>(&row - kScalarProperties)];
}

// Counts usable records up to, not including, the first usable one of
// another component, reporting the records it meets.
int first_component_properties(WriteContext& context, const PropertyChecks& checks) {
  // Usable records of components A, A, B, A give 2: the walk ends at B, and the later A is not
  // reached.
  const ComponentRecord* first = nullptr;
  int count = 0;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const PropertyRecord& record = context.store.properties[i];
    // An unusable record is not counted and neither sets the first component nor ends the walk,
    // whichever component it belongs to.
    if (!checks.check(i, &context.log)) continue;
    if (!first) first = record.component;
    else if (record.component->outputId != first->outputId) break;
    ++count;
  }
  return count;
}

// One block per output ID, in order of its first item, and every name once
// in order of first appearance.
void group_items(ScalarLayout& layout) {
  // The IDs are the components' own, which stay as they are while this runs.
  std::unordered_map<std::string_view, std::size_t> blockOf;
  // Keyed by text and not by pointer, so that equal names from different table rows share one
  // index.
  std::unordered_map<std::string_view, std::size_t> nameIndex;
  std::size_t block = 0;  // of the run the item is in
  for (std::size_t i = 0; i < layout.items.size(); ++i) {
    ScalarLayout::Item& item = layout.items[i];
    const std::string& id = item.component->outputId;
    // Within a run of one ID the block is the run's.
    bool newRun = i == 0 || layout.items[i - 1].component->outputId != id;
    if (newRun) {
      // An ID that comes back after another component finds its old block again: items of A, B, A
      // give the blocks {0, 2} and {1}.
      auto [found, inserted] = blockOf.try_emplace(id, layout.blocks.size());
      // A component has a handful of properties: room for them at once.
      if (inserted) layout.blocks.emplace_back().reserve(8);
      block = found->second;
    }
    layout.blocks[block].push_back(i);

    auto [name, added] = nameIndex.try_emplace(item.name, layout.names.size());
    if (added) {
      // Both lists grow together, so an index into names also serves for listItems.
      layout.names.push_back(item.name);
      layout.listItems.push_back(i);
    }
    item.nameIndex = name->second;
  }
}

// Stamped with the block number, so that no per-block reset is needed.
void mark_second_values(ScalarLayout& layout) {
  // The start value, the number of blocks, is no block's index, so a name counts as unseen until
  // an item of the current block stamps it.
  std::vector<std::size_t> seenIn(layout.names.size(), layout.blocks.size());
  for (std::size_t b = 0; b < layout.blocks.size(); ++b) {
    for (std::size_t i : layout.blocks[b]) {
      ScalarLayout::Item& item = layout.items[i];
      if (seenIn[item.nameIndex] == b) item.secondValue = true;
      else seenIn[item.nameIndex] = b;
    }
  }
}

// A later record of a name the component gave before.
void report_second_value(Log& log, const std::string& ppdxName, const ComponentRecord& component) {
  log.warning("Property <%s> of component <%s> given twice - second value not written", ppdxName,
              component.outputId);
}

// Grouping has to come first, as marking reads the blocks and name indexes that it fills in.
void arrange(ScalarLayout& layout) {
  group_items(layout);
  mark_second_values(layout);
}

}  // namespace

UsableProperty check_property(UnitCache& units, const PropertyRecord& record, Log* report) {
  UsableProperty usable;
  const ScalarPropertyRow* row = find_property_row(record.property);
  if (!row || !row->simulatorName) {
    if (report) report->warning("Property %s not supported by Corvane", record.property);
    return usable;
  }
  // Category 0 gives no setting, only the factor.
  const std::optional<std::string>& setting = units.find_unit_setting(record.unit, row->category, usable.factor);
  // Points at the cache's own string without copying it, so the cache must outlive the result.
  if (setting) usable.setting = &*setting;
  if (row->category != kNoUnit && !usable.setting) {
    if (report) {
      report->warning("Unit <%s> for property <%s> not supported by Corvane", record.unit, record.property);
    }
    return usable;
  }
  // The row is set last, so that each early return gives a result that tests false, even if its
  // factor has already been filled in.
  usable.row = row;
  return usable;
}

PropertyChecks::PropertyChecks(WriteContext& context, OneSettingPer per) : context_(context) {
  checks_.reserve(context.store.properties.count());
  for (const PropertyRecord& record : context.store.properties) {
    // Unusable records get an entry too, so that an index into checks_ is also the position in
    // list 3.
    checks_.push_back({check_property(context.units, record, nullptr)});
  }
  leave_out_differing_settings(per);
}

void PropertyChecks::leave_out_differing_settings(OneSettingPer per) {
  // Keyed by category number, or by the position of the name's first row.
  constexpr std::size_t kKeys = 64;
  // Either kind of key indexes the same array, which must be long enough for both.
  static_assert(kDimensionless < kKeys && kPropertyRows <= kKeys);
  std::array<const std::string*, kKeys> fixed{};
  for (Check& c : checks_) {
    if (!c.usable.setting) continue;
    // If TC and TB come with different temperature settings, the category key drops the later one,
    // while the name key keeps both, as they are separate names.
    std::size_t key = per == OneSettingPer::category ? static_cast<std::size_t>(c.usable.row->category)
                                                      : first_row_of_name(*c.usable.row);
    // Settings are compared as text. A dropped record does not change the fixed setting, so later
    // records are still measured against the first.
    if (!fixed[key]) fixed[key] = c.usable.setting;
    else if (*fixed[key] != *c.usable.setting) c = {UsableProperty{}, fixed[key]};
  }
}

const UsableProperty& PropertyChecks::check(std::size_t record, Log* report) const {
  const Check& c = checks_[record];
  // A record dropped for its setting would pass check_property on its own, so a second check could
  // not explain why it is unusable.
  if (!c.usable && report && !c.differsFrom) {
    const PropertyRecord& property = context_.store.properties[record];
    LogLineScope at(*report, property.line);
    // Run for its warning alone; the stored result is what the caller gets.
    check_property(context_.units, property, report);
  }
  return c.usable;
}

std::string written_setting(const std::string& setting) {
  // Meant for text that goes out: PropertyChecks compares settings in their unreplaced form.
  return setting == kTranslatedDipoleSetting ? kSimulatorDipoleSetting : setting;
}

const char* parameter_name(const ParameterRecord& record) {
  for (const ScalarParameterRow& row : kScalarParameters) {
    // Null comes back both for a row without a simulator name and for a record that matches no
    // row; the callers here treat the two alike.
    if (iequals(row.model, record.model) && iequals(row.parameter, record.parameter)) return row.simulatorName;
  }
  return nullptr;
}

PropertyLayoutCounts count_property_layout(WriteContext& context, const PropertyChecks& checks) {
  PropertyLayoutCounts counts;
  // Equal settings count once, as the views compare by text.
  std::unordered_set<std::string_view> settings;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const UsableProperty& usable = checks.check(i, &context.log);
    if (usable && usable.setting) settings.insert(*usable.setting);
  }
  counts.distinctSettings = static_cast<int>(settings.size());
  // This walk warns again about unusable records that the loop above has already reported, so
  // swapping the two would change the order of the log.
  counts.firstComponent = first_component_properties(context, checks);
  return counts;
}

void report_all_properties(WriteContext& context, const PropertyChecks& checks) {
  for (std::size_t i = 0; i < checks.size(); ++i) checks.check(i, &context.log);
}

void report_first_component_properties(WriteContext& context, const PropertyChecks& checks) {
  first_component_properties(context, checks);
}

std::vector<std::optional<double>> ScalarLayout::block_values(std::size_t block) const {
  // A name the component does not give stays empty: with the names TC, PC, MW and a block holding
  // TC and MW, the middle value is none.
  std::vector<std::optional<double>> values(names.size());
  for (std::size_t i : blocks[block]) {
    // Without this test a repeated value would overwrite the first.
    if (!items[i].secondValue) values[items[i].nameIndex] = items[i].value;
  }
  return values;
}

ScalarLayout plan_property_layout(WriteContext& context, const PropertyChecks& checks) {
  ScalarLayout layout;
  layout.items.reserve(checks.size());
  for (std::size_t position = 0; position < checks.size(); ++position) {
    const PropertyRecord& record = context.store.properties[position];
    if (const UsableProperty& usable = checks.check(position, nullptr)) {
      ScalarLayout::Item item;
      item.record = position;
      item.component = record.component;
      item.name = usable.row->simulatorName;
      // The factor is applied here, once: 2.5 with a factor of 1000 is stored as 2500, and
      // block_values hands it on unchanged.
      item.value = record.value * usable.factor;
      layout.items.push_back(item);
    }
  }
  arrange(layout);
  return layout;
}

ScalarLayout plan_parameter_layout(WriteContext& context) {
  ScalarLayout layout;
  layout.items.reserve(context.store.parameters.count());
  std::size_t position = 0;
  for (const ParameterRecord& record : context.store.parameters) {
    if (const char* name = parameter_name(record)) {
      ScalarLayout::Item item;
      item.record = position;
      item.component = record.component;
      item.name = name;
      item.value = record.value;
      layout.items.push_back(item);
    }
    // Skipped records are counted too, so that item.record stays an index into the parameter list:
    // if record 0 is skipped, the first item holds 1.
    ++position;
  }
  arrange(layout);
  return layout;
}

void report_left_out_properties(WriteContext& context, const PropertyChecks& checks, const ScalarLayout& layout) {
  std::size_t next = 0;  // the layout's items are the usable records in order
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const PropertyRecord& record = context.store.properties[i];
    LogLineScope at(context.log, record.line);
    // Tested before the check below, which gives no warning for such a record.
    if (const std::string* fixed = checks.differing_setting(i)) {
      context.log.warning("Unit <%s> for property <%s> of component <%s> differs from %s in this section"
                      " - value not written",
                      record.unit, record.property, record.component->outputId, written_setting(*fixed));
      context.log.left_out(RecordKind::ScalarValue, &record);
      continue;
    }
    if (!checks.check(i, &context.log)) {
      context.log.left_out(RecordKind::ScalarValue, &record);
      continue;
    }
    // Moves on for usable records alone, as the others have no item: after usable, unusable,
    // usable, the third record reads item 1. A layout planned from other checks would put the two
    // out of step.
    if (layout.items[next++].secondValue) {
      report_second_value(context.log, record.property, *record.component);
      context.log.left_out(RecordKind::ScalarValue, &record);
    }
  }
}

void report_left_out_parameters(WriteContext& context, const ScalarLayout& layout) {
  for (const ParameterRecord& record : context.store.parameters) {
    // These records have no item in the layout, so the lookup made in planning is repeated to find
    // them.
    if (parameter_name(record)) continue;
    LogLineScope at(context.log, record.line);
    context.log.warning("Parameter <%s> of model <%s> for component <%s> not supported by Corvane - value not written",
                        record.parameter, record.model, record.component->outputId);
    context.log.left_out(RecordKind::ScalarValue, &record);
  }
  for (const ScalarLayout::Item& item : layout.items) {
    if (item.secondValue) {
      // The item holds just the simulator name; its position leads back to the record for the line
      // and the name as given.
      const ParameterRecord& record = context.store.parameters[item.record];
      LogLineScope at(context.log, record.line);
      report_second_value(context.log, record.parameter, *item.component);
      context.log.left_out(RecordKind::ScalarValue, &record);
    }
  }
}

}  // namespace velgrin
