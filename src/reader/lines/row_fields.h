// The fields of DATA and ERROR lines, split and read in one pass: the bulk
// of a table's text. They do not depend on the table, so that the rows of a
// file can be read ahead of their dispatch.
#pragma once

#include <string_view>

#include "text/fields.h"

namespace velgrin {

// The keywords of the rows.
constexpr std::string_view kDataKeyword = "DATA";
constexpr std::string_view kErrorKeyword = "ERROR";

// The fields of a DATA or ERROR line as split_counted counts them, the
// keyword first, with each field after it read into values (room for
// kMaxFields) as a cell's number: "$" is a missing value. The line begins
// with the keyword, whose `known` characters need no look. numbersAlone
// becomes false when a cell holds text after its number, which the table
// handler reports.
int read_row_values(std::string_view line, size_t known, double* values, bool& numbersAlone);

// The same count and check, without keeping the numbers.
int count_row_fields(std::string_view line, size_t known, bool& numbersAlone);

// The line, without the blanks before it, might be a DATA or ERROR row.
inline bool may_be_row(std::string_view line) {
  if (line.empty()) return false;
  char first = ascii_upper(line[0]);
  return first == 'D' || first == 'E';
}

}  // namespace velgrin
