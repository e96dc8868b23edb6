// The IN-UNITS line of a DATA-GROUP section names one setting per unit
// category, so a property column in the category of the group's
// temperature or pressure column must share that column's unit.
#pragma once

#include <string>
#include <string_view>

namespace velgrin {

class Log;

// False, after the warning, when the property's setting is in the category
// of the temperature or pressure setting given (null: no such column) and
// differs from it.
bool fits_state_units(Log& log, std::string_view unit, std::string_view property, int category,
                      const std::string& setting, const std::string* temperature, const std::string* pressure);

}  // namespace velgrin
