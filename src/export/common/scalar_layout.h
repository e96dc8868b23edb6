// What both output forms share for the scalar properties (list 3) and the
// scalar parameters (list 4): which records are written and under which
// simulator names, the two counts taken before writing, and the layout of
// the PROP-LIST and of the value blocks.
//
// The warnings about unusable properties come once for every walk that meets
// the record; the writers make their walks through the functions here, so
// that each section reports exactly as often as its passes meet records.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velgrin {

struct WriteContext;
class Log;
class UnitCache;
struct ComponentRecord;
struct PropertyRecord;
struct ParameterRecord;

struct ScalarPropertyRow {
  std::string_view ppdxName;
  const char* simulatorName;  // null: known, but not written
  int category;               // unit category, 0 for none
};

// A property record as the writers see it: usable when row is set.
struct UsableProperty {
  const ScalarPropertyRow* row = nullptr;
  const std::string* setting = nullptr;  // the unit setting, none for category 0; the cache's
  double factor = 1.0;                 // into the unit of the setting

  explicit operator bool() const { return row != nullptr; }
};

// Checks a property record; with a log, reports why it is not usable.
UsableProperty check_property(UnitCache& units, const PropertyRecord& record, Log* report);

// Which records of a section must share one unit setting. The
// input-language file declares the units of a whole section in one IN-UNITS
// statement, one setting per unit category; the backup format gives each
// simulator name one unit label in its PROP-LIST.
enum class OneSettingPer { category, simulatorName };

// Every property record checked once, without reporting, for the passes of
// one section. A pass that reports checks an unusable record again with the
// log, so that every pass that meets the record reports it.
//
// The first usable record with a setting fixes the setting of its category
// or name; a later record whose setting differs is not usable for any pass,
// as the simulator would read its value in the fixed unit. Only the PVAL
// pass reports it (report_left_out_properties).
class PropertyChecks {
 public:
  PropertyChecks(WriteContext& context, OneSettingPer per);
  // The check of the record at a position of list 3; with a log, an unusable
  // record is reported, unless its setting differs from the fixed one.
  const UsableProperty& check(std::size_t record, Log* report) const;
  // The fixed setting that the record's own differs from, or null.
  const std::string* differing_setting(std::size_t record) const { return checks_[record].differsFrom; }
  std::size_t size() const { return checks_.size(); }

 private:
  struct Check {
    UsableProperty usable;
    const std::string* differsFrom = nullptr;
  };
  void leave_out_differing_settings(OneSettingPer per);

  WriteContext& context_;
  std::vector<Check> checks_;
};

// A setting as written: the dipole moment's unit is spelled the simulator's way.
std::string written_setting(const std::string& setting);

// The simulator name of a parameter record, or null when it is not written.
const char* parameter_name(const ParameterRecord& record);
// How many simulator names the parameters have: a parameter section's
// PROP-LIST and each of its PVAL lines hold at most this many.
constexpr std::size_t kParameterNames = 2;

struct PropertyLayoutCounts {
  int distinctSettings = 0;
  int firstComponent = 0;
};

// The two counts over list 3, each a walk that reports, in this order.
PropertyLayoutCounts count_property_layout(WriteContext& context, const PropertyChecks& checks);

// Walks that only report: one over every property record, and one over the
// records up to the first usable record of a second component (the records
// a PROP-LIST pass meets).
void report_all_properties(WriteContext& context, const PropertyChecks& checks);
void report_first_component_properties(WriteContext& context, const PropertyChecks& checks);

// The PROP-LIST and the value blocks of a section. The PROP-LIST holds every
// name once, in order of first appearance, and each component, in order of
// its first usable record, a block of one value per name: the component's
// first record with that name, or none. A later record of the same
// component and name is left out, as the simulator would read it over the
// first. Where every component gives the first one's names in its order,
// once each, this is the layout of a section of one PROP-LIST line and one
// PVAL line per component. Components are told apart by output ID.
struct ScalarLayout {
  struct Item {  // one usable record
    std::size_t record = 0;  // position in its list
    const ComponentRecord* component = nullptr;
    const char* name = nullptr;  // simulator name
    double value = 0.0;          // as written
    std::size_t nameIndex = 0;   // in names
    bool secondValue = false;    // given twice for its component: not written
  };

  std::vector<Item> items;  // in list order
  std::vector<const char*> names;            // the PROP-LIST
  std::vector<std::size_t> listItems;        // the item each name is taken from
  std::vector<std::vector<std::size_t>> blocks;  // items of each component

  // The values of one block in PROP-LIST order; none stands for a star.
  std::vector<std::optional<double>> block_values(std::size_t block) const;
};

// Silent: the walks that report are the writers' own.
ScalarLayout plan_property_layout(WriteContext& context, const PropertyChecks& checks);
ScalarLayout plan_parameter_layout(WriteContext& context);

// The reports of the PVAL pass, which meets every record of its list once,
// in list order: each record that it leaves out, with the reason. This is
// the one walk that reports a setting that differs from the fixed one, or a
// record given twice. The component is named by its output ID, which mode 1
// has in upper case by then.
void report_left_out_properties(WriteContext& context, const PropertyChecks& checks, const ScalarLayout& layout);
void report_left_out_parameters(WriteContext& context, const ScalarLayout& layout);

}  // namespace velgrin
