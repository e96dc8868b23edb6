// The one lookup of a table column's property in the pure-component or the
// mixture data table, by the rule of the writer that asks.
#pragma once

#include <optional>
#include <string_view>

#include "store/records.h"
#include "units/vocabulary.h"

namespace velgrin {

enum class PropertyRule {
  // The name without regard to case, and a row for every phase (blank) or
  // for the first letter of the column's phase, also without regard to
  // case; without a PHASE line VOL still finds its liquid row (the data
  // groups of pure-component tables).
  AnyCaseAndAnyPhase,
  // The exact name, and a row for every phase (blank) or for the column's
  // phase; without a PHASE line VOL still finds its liquid row (the data
  // records of pure-component tables).
  NameAndAnyPhase,
  // The exact name and the column's phase: a column without phase finds
  // none (mixture tables).
  NameAndOwnPhase,
};

// The first row that the rule matches, also one without simulator name, or
// none. phase is the column's phase text; none when the table has no PHASE
// line.
const VocabularyRow* find_data_property(const VocabularyTable& table, std::string_view name,
                                        std::optional<std::string_view> phase, PropertyRule rule);

// The phase text of a column as the lookup takes it: none when the table
// has no PHASE line, empty when the line does not reach the column.
std::optional<std::string_view> column_phase_of(const TextList& phases, int column);

}  // namespace velgrin
