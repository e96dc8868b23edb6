/*
 * Checks how a property name and a column's phase select a row of the vocabulary tables, and how
 * that phase is taken from a table's phase list. The three rules differ in whether case matters
 * and whether a row meant for every phase may match. Both the row found and the refusal to find
 * one are tested, the latter as a null pointer.
 */
#include "export/common/property_lookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace velgrin {
namespace {

struct LookupCase {
  const VocabularyTable& (*table)();
  const char* name;
  // No value and an empty text are different inputs: under NameAndAnyPhase, VOL without a phase
  // finds VL, but with an empty phase it finds nothing.
  std::optional<std::string_view> phase;
  PropertyRule rule;
  const char* simulatorName;  // of the row found; null: none
};

// The same name and phase appear under more than one rule to show the difference: cp with L finds
// CPL when case is ignored and nothing when names must be exact.
TEST(PropertyLookup, EachRuleFindsItsRow) {
  const LookupCase cases[] = {
      // Names and phase letters without regard to case; rows for every
      // phase, or for the column's.
      {pure_data_table, "cp", std::string_view("L"), PropertyRule::AnyCaseAndAnyPhase, "CPL"},
      {pure_data_table, "CP", std::string_view("L1"), PropertyRule::AnyCaseAndAnyPhase, "CPL"},
      {pure_data_table, "h", std::string_view("l2"), PropertyRule::AnyCaseAndAnyPhase, "HL"},
      {pure_data_table, "CP", std::string_view("S"), PropertyRule::AnyCaseAndAnyPhase, "CPS"},
      {pure_data_table, "DEN", std::nullopt, PropertyRule::AnyCaseAndAnyPhase, nullptr},
      {pure_data_table, "DEN", std::string_view("$"), PropertyRule::AnyCaseAndAnyPhase, nullptr},
      {pure_data_table, "VIS", std::string_view("L"), PropertyRule::AnyCaseAndAnyPhase, "MUL"},
      {pure_data_table, "VIS", std::string_view("S"), PropertyRule::AnyCaseAndAnyPhase, nullptr},
      {pure_data_table, "Vol", std::nullopt, PropertyRule::AnyCaseAndAnyPhase, "VL"},
      {pure_data_table, "VOL", std::string_view("V"), PropertyRule::AnyCaseAndAnyPhase, "VV"},
      {pure_data_table, "VOL", std::string_view("$"), PropertyRule::AnyCaseAndAnyPhase, nullptr},
      {pure_data_table, "pvl", std::string_view("$"), PropertyRule::AnyCaseAndAnyPhase, "PL"},
      // Exact names; rows for every phase, or for the column's.
      {pure_data_table, "cp", std::string_view("L"), PropertyRule::NameAndAnyPhase, nullptr},
      {pure_data_table, "CP", std::string_view("L"), PropertyRule::NameAndAnyPhase, "CPL"},
      {pure_data_table, "CP", std::nullopt, PropertyRule::NameAndAnyPhase, nullptr},
      {pure_data_table, "VOL", std::nullopt, PropertyRule::NameAndAnyPhase, "VL"},
      {pure_data_table, "VOL", std::string_view("S"), PropertyRule::NameAndAnyPhase, "VS"},
      {pure_data_table, "VOL", std::string_view(""), PropertyRule::NameAndAnyPhase, nullptr},
      {pure_data_table, "PVL", std::string_view("V"), PropertyRule::NameAndAnyPhase, "PL"},
      // Only the column's own phase: a row for every phase matches none.
      {mixture_data_table, "DENMX", std::string_view("L"), PropertyRule::NameAndOwnPhase, "RHOLMX"},
      {mixture_data_table, "SFTN", std::string_view("L"), PropertyRule::NameAndOwnPhase, nullptr},
      {mixture_data_table, "DENMX", std::nullopt, PropertyRule::NameAndOwnPhase, nullptr},
      {mixture_data_table, "denmx", std::string_view("L"), PropertyRule::NameAndOwnPhase, nullptr},
  };
  for (const LookupCase& c : cases) {
    const VocabularyRow* row = find_data_property(c.table(), c.name, c.phase, c.rule);
    if (!c.simulatorName) {
      EXPECT_EQ(row, nullptr) << c.name;
    } else {
      // Stops before the null row would be dereferenced below, which also leaves the remaining
      // cases unchecked.
      ASSERT_NE(row, nullptr) << c.name;
      // Compares the characters, since equal names need not be the same pointer.
      EXPECT_STREQ(row->simulatorName, c.simulatorName) << c.name;
    }
  }
}

// Without a phase list there is no phase at all, while a list too short for the column gives an
// empty one: index 2 lies just past the two entries L1 and V. The lookup above treats these two
// results differently, so they must not be merged.
TEST(PropertyLookup, ColumnPhases) {
  EXPECT_EQ(column_phase_of(std::nullopt, 0), std::nullopt);
  TextList phases = TextList::value_type{"L1", "V"};
  EXPECT_EQ(column_phase_of(phases, 1), std::optional<std::string_view>("V"));
  EXPECT_EQ(column_phase_of(phases, 2), std::optional<std::string_view>(""));
}

}  // namespace
}  // namespace velgrin
