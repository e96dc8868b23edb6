// The error units of a table column: whether and how its standard deviations
// are written.
#pragma once

#include <string_view>

#include "store/records.h"

namespace velgrin {

class Log;

// How the standard deviations of a column are written.
enum class DeviationMode { None, Relative, Absolute };

// Relative when the column's error unit begins with "%", absolute when it
// equals the column's unit, none when the table has no error units or the
// error unit begins with "$"; any other error unit is reported and gives
// none. position counts the columns from 1.
DeviationMode check_error_unit(Log& log, const TextList& errorUnits, std::string_view property,
                               std::string_view unit, int position);
DeviationMode check_error_unit(Log& log, const MixtureTableRecord& table, std::string_view property,
                               std::string_view unit, int position);

}  // namespace velgrin
