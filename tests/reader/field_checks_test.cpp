/*
 * Tests the checks on single fields: a bounded copy that leaves its target alone when the text is
 * too long, and a number reader that takes the leading number and warns of text after it. The
 * copy's messages are read back from IKERROR.LOG, the reader's are caught by an observer.
 */
#include "reader/field_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "log/log.h"
#include "support/test_support.h"
#include "text/numbers.h"

namespace velgrin {
namespace {

TEST(FieldChecks, BoundedCopyRefusesTextsThatFillTheField) {
  test::ScratchDir dir;
  Log log;
  std::string field;
  // The limit itself is already too long: with 20, a text of 19 characters passes and one of 20 is
  // refused.
  copy_bounded(log, field, std::string(19, 'a'), 20, 3);
  EXPECT_EQ(field, std::string(19, 'a'));
  copy_bounded(log, field, std::string(20, 'b'), 20, 4);
  EXPECT_EQ(field, std::string(19, 'a'));
  EXPECT_TRUE(check_bounded(log, std::string(19, 'c'), 20, 5));
  EXPECT_FALSE(check_bounded(log, std::string(21, 'd'), 20, 6));
  EXPECT_EQ(test::read_file("IKERROR.LOG"),
            "ERROR  : LINE 4 - String <" + std::string(20, 'b') + "> too long, max 20 allowed\n--->\n\n"
            "ERROR  : LINE 6 - String <" + std::string(21, 'd') + "> too long, max 20 allowed\n--->\n\n");
}

TEST(FieldChecks, NumbersWithTextAfterThemAreReported) {
  struct Case {
    const char* field;
    const char* warning;  // empty: silent
  };
  const Case cases[] = {
      {"-1.5E+03", ""},
      {".5", ""},
      {"1.", ""},
      {"inf", ""},
      {"0x1A", ""},
      {"$", ""},
      {"$x", ""},
      {"1.5\r", ""},
      {"1e", "LINE 7 - number <1e> read as 1"},
      {"0x1Ag", "LINE 7 - number <0x1Ag> read as 26"},
      {"nanx", "LINE 7 - number <nanx> read as NAN"},
      {"-0,8", "LINE 7 - number <-0,8> read as -0"},
      {"12abc", "LINE 7 - number <12abc> read as 12"},
      {"1,5", "LINE 7 - number <1,5> read as 1"},
      {"abc", "LINE 7 - number <abc> read as 0"},
  };
  for (const Case& c : cases) {
    Log log;
    std::string warning;
    log.set_observer([&](bool, std::string_view message) { warning = message; });
    double value = read_number(log, c.field, 7);
    EXPECT_EQ(warning, c.warning) << c.field;
    EXPECT_EQ(has_text_after_number(c.field), *c.warning != '\0') << c.field;
    // NaN is unequal even to itself, so the nanx row would fail the comparison despite a right
    // result.
    if (!std::isnan(value)) {
      EXPECT_EQ(value, read_double(c.field)) << c.field;
    }
  }
}

}  // namespace
}  // namespace velgrin
