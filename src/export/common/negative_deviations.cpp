/*
 * Searches the deviation columns a writer names for negative values and logs a warning with the
 * value found. Both overloads feed one template, which sorts its own copy of the list, so the
 * caller's order doesn't matter. looked_at_ carries over between calls, so one object has to serve
 * the whole table.
 */
#include "export/common/negative_deviations.h"

#include <algorithm>

#include "export/common/data_fields.h"
#include "log/log.h"
#include "store/records.h"
#include "text/format.h"

namespace velgrin {

template <class Table>
void NegativeDeviations::warn_columns(Log& log, const Table& table, std::vector<WrittenDeviations> columns) {
  if (!table.errorUnits) return;
  std::sort(columns.begin(), columns.end(),
            [](const WrittenDeviations& a, const WrittenDeviations& b) { return a.column < b.column; });
  for (const WrittenDeviations& written : columns) {
    // Columns skipped here are not recorded, so a later group that gives one a mode still gets it
    // searched.
    if (written.mode == DeviationMode::None || written.column < 0) continue;
    if (std::find(looked_at_.begin(), looked_at_.end(), written.column) != looked_at_.end()) continue;
    looked_at_.push_back(written.column);
    double error = 0.0;
    const auto& errors = table.errors;
    if (errors.first_row_where(written.column, table.propertyCount, table.rowCount, negative_deviation, error) < 0) {
      continue;
    }
    log.warning("Negative standard deviation <%s> for property <%s> - written as missing", format("%G", error),
                column_text(table.properties, written.column));
  }
}

void NegativeDeviations::warn(Log& log, const PureTableRecord& table, std::vector<WrittenDeviations> columns) {
  warn_columns(log, table, std::move(columns));
}

void NegativeDeviations::warn(Log& log, const MixtureTableRecord& table, std::vector<WrittenDeviations> columns) {
  warn_columns(log, table, std::move(columns));
}

}  // namespace velgrin
