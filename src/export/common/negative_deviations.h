// Standard deviations below zero. Printed with their sign, an absolute one
// would read as a relative one and a relative one as "--" or a negative per
// cent, so the data writers write them as missing, and each column that
// holds one is reported once per table.
#pragma once

#include <vector>

#include "export/common/error_units.h"

namespace velgrin {

class Log;
struct MixtureTableRecord;
struct PureTableRecord;

// A column whose deviations a group or record writes.
struct WrittenDeviations {
  int column = -1;  // from 0
  DeviationMode mode = DeviationMode::None;
};

// One per table, for all its groups or records.
class NegativeDeviations {
 public:
  // Warns, in column order, of each column with a relative or absolute
  // deviation mode that holds a negative deviation, at its first, unless
  // the table's warning for it was given.
  void warn(Log& log, const PureTableRecord& table, std::vector<WrittenDeviations> columns);
  void warn(Log& log, const MixtureTableRecord& table, std::vector<WrittenDeviations> columns);

 private:
  template <class Table>
  void warn_columns(Log& log, const Table& table, std::vector<WrittenDeviations> columns);

  std::vector<int> looked_at_;  // columns already searched, warned of or not
};

}  // namespace velgrin
