// What every writer of tables opens for each table it writes.
#pragma once

#include "log/log.h"

namespace velgrin {

// While it lives, the writer's messages are about the table's opening line.
// A table that took no section number by its end, as every data group and
// data record takes one, gave the output nothing: it is counted as left out
// (Log::left_out), whichever of the writer's many ways out it took.
class TableScope {
 public:
  template <class Table>
  TableScope(Log& log, const Table& table, const int& section)
      : log_(log), line_(log, table.line), table_(&table), section_(section), before_(section) {}
  TableScope(const TableScope&) = delete;
  TableScope& operator=(const TableScope&) = delete;
  ~TableScope() {
    if (section_ != before_) return;
    try {
      log_.left_out(RecordKind::Table, table_);
    } catch (...) {
      // Without memory for the count the summary counts one table less;
      // nothing may leave a destructor.
    }
  }

 private:
  Log& log_;
  LogLineScope line_;
  const void* table_;
  const int& section_;
  int before_;
};

}  // namespace velgrin
