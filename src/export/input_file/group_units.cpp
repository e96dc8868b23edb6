/*
 * Compares a property's unit setting with the group's state setting as exact text, so that callers
 * skip a mismatched column.
 */
#include "export/input_file/group_units.h"

#include "log/log.h"
#include "units/unit_categories.h"

namespace velgrin {

bool fits_state_units(Log& log, std::string_view unit, std::string_view property, int category,
                      const std::string& setting, const std::string* temperature, const std::string* pressure) {
  // Stays null for any other category, so a property there fits whatever its setting.
  const std::string* state = category == kTemperature ? temperature : category == kPressure ? pressure : nullptr;
  if (!state || *state == setting) return true;
  log.warning("Unit <%s> for property <%s> differs from %s in this DATA GROUP - no DATA GROUP written", unit, property,
              *state);
  return false;
}

}  // namespace velgrin
