/*
 * Finds a column's vocabulary row by a linear search in table order, so the order of rows decides
 * between several matches. column_phase_of supplies the phase, and matches applies the caller's
 * rule to it.
 */
#include "export/common/property_lookup.h"

#include "text/text.h"

namespace velgrin {
namespace {

bool matches(const VocabularyRow& row, std::string_view name, std::optional<std::string_view> phase,
             PropertyRule rule) {
  // Only the first letter counts, and its case matters: "Liquid" fits a row with 'L', "liquid"
  // does not.
  bool ownPhase = phase && !phase->empty() && row.phase == (*phase)[0];
  switch (rule) {
    case PropertyRule::AnyCaseAndAnyPhase: {
      bool ownLetter = phase && !phase->empty() && ascii_upper((*phase)[0]) == ascii_upper(row.phase);
      return iequals(name, row.ppdxName) &&
             (row.phase == ' ' || (!phase && iequals(name, "VOL")) || ownLetter);
    }
    case PropertyRule::NameAndAnyPhase:
      return name == row.ppdxName && (row.phase == ' ' || (!phase && name == "VOL") || ownPhase);
    case PropertyRule::NameAndOwnPhase:
      return name == row.ppdxName && ownPhase;
  }
  return false;
}

}  // namespace

const VocabularyRow* find_data_property(const VocabularyTable& table, std::string_view name,
                                        std::optional<std::string_view> phase, PropertyRule rule) {
  for (const VocabularyRow& row : table) {
    if (matches(row, name, phase, rule)) return &row;
  }
  return nullptr;
}

std::optional<std::string_view> column_phase_of(const TextList& phases, int column) {
  if (!phases) return std::nullopt;
  // Empty differs from none: matches grants VOL its exception only without a phase, so a short
  // PHASE line does not bring it.
  if (column < 0 || static_cast<size_t>(column) >= phases->size()) return std::string_view();
  return (*phases)[static_cast<size_t>(column)];
}

}  // namespace velgrin
