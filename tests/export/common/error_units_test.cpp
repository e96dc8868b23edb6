/*
 * One table and one Log are taken through the outcomes of check_error_unit, from a missing
 * ERR-UNIT line to a unit that differs.
 */
#include "export/common/error_units.h"

#include <gtest/gtest.h>

#include "log/log.h"
#include "support/test_support.h"

namespace velgrin {
namespace {

TEST(ErrorUnits, PercentSameUnitMissingOrDifferent) {
  test::ScratchDir dir;
  Log log;
  log.set_echo_line("ERR-UNIT % bar $ kPa");
  MixtureTableRecord table;
  EXPECT_EQ(check_error_unit(log, table, "PVL", "bar", 1), DeviationMode::None);  // no ERR-UNIT line
  // The last argument picks the entry, counted from 1: column 3 gets $, which means no deviation.
  table.errorUnits = TextList::value_type{"%", "bar", "$", "kPa"};
  EXPECT_EQ(check_error_unit(log, table, "X", "-", 1), DeviationMode::Relative);
  EXPECT_EQ(check_error_unit(log, table, "PVL", "bar", 2), DeviationMode::Absolute);
  EXPECT_EQ(check_error_unit(log, table, "T", "K", 3), DeviationMode::None);
  // This is checked before column 4, whose mismatch of kPa and bar creates the log.
  EXPECT_FALSE(test::file_exists("IKERROR.LOG"));
  EXPECT_EQ(check_error_unit(log, table, "PVL", "bar", 4), DeviationMode::None);
  EXPECT_EQ(test::read_file("IKERROR.LOG"),
            "ERROR  : ERR-UNIT <kPa> for property <PVL> differs from UNIT\n--->ERR-UNIT % bar $ kPa\n\n");
}

}  // namespace
}  // namespace velgrin
