#include "reader/lines/row_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "reader/field_checks.h"
#include "text/fields.h"
#include "text/numbers.h"
#include "store/records.h"

namespace velgrin {
namespace {

// Rows of every length up to beyond the short-line mask, with runs of blanks
// and tabs anywhere: counted and read as split_counted and read_double see
// their fields, and a cell with text after its number found as
// has_text_after_number finds it.
TEST(RowFields, CountAndValuesMatchTheSplitLine) {
  const char* const pieces[] = {" ",        "  ", "\t", "1", "-2.5", "3E+02", "$",    "x",  "0.001",
                                "12345678", ",5", "$x", "e", ".",    "-",     "0x1A", "inf"};
  unsigned state = 4321;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return state >> 16;
  };
  for (int n = 0; n < 20000; ++n) {
    std::string line = n % 2 == 0 ? "DATA" : "ERROR";
    const size_t keyword = line.size();
    const size_t length = next() % 110;
    while (line.size() < length) line += pieces[next() % std::size(pieces)];
    Fields fields;
    const int count = split_counted(line, fields);
    bool expectedAlone = true;
    for (int i = 1; i < count && i <= kMaxFields; ++i) {
      if (has_text_after_number(fields[i])) expectedAlone = false;
    }
    bool counted = false;
    ASSERT_EQ(count_row_fields(line, keyword, counted), count) << line;
    double values[kMaxFields];
    bool read = false;
    ASSERT_EQ(read_row_values(line, keyword, values, read), count) << line;
    if (count <= kMaxFields) {
      ASSERT_EQ(counted, expectedAlone) << line;
      ASSERT_EQ(read, expectedAlone) << line;
    }
    for (int i = 1; i < count && i <= kMaxFields; ++i) {
      const double expected = fields[i][0] == '$' ? kMissingValue : read_double(fields[i]);
      ASSERT_EQ(std::memcmp(&values[i - 1], &expected, sizeof expected), 0) << line << " field " << i;
    }
  }
}

}  // namespace
}  // namespace velgrin
