/*
 * Decides from a column's error unit how its deviations are written, and logs an error unit that
 * fits no rule. The overload for a mixture table passes on that table's list.
 */
#include "export/common/error_units.h"

#include "log/log.h"

namespace velgrin {

DeviationMode check_error_unit(Log& log, const TextList& errorUnits, std::string_view property,
                               std::string_view unit, int position) {
  if (!errorUnits || position < 1 || static_cast<size_t>(position) > errorUnits->size()) return DeviationMode::None;
  const std::string& entry = (*errorUnits)[static_cast<size_t>(position) - 1];
  if (!entry.empty() && entry[0] == '%') return DeviationMode::Relative;
  if (!entry.empty() && entry[0] == '$') return DeviationMode::None;
  // Compared after the two marks, so an error unit "%" on a column in "%" gives Relative, not
  // Absolute.
  if (entry == unit) return DeviationMode::Absolute;
  log.error("ERR-UNIT <%s> for property <%s> differs from UNIT", entry, property);
  return DeviationMode::None;
}

DeviationMode check_error_unit(Log& log, const MixtureTableRecord& table, std::string_view property,
                               std::string_view unit, int position) {
  return check_error_unit(log, table.errorUnits, property, unit, position);
}

}  // namespace velgrin
