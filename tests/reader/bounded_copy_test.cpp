#include "reader/bounded_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "log/log.h"
#include "support/test_support.h"

namespace velgrin {
namespace {

TEST(BoundedCopy, RefusesTextsThatFillTheField) {
  test::ScratchDir dir;
  Log log;
  std::string field;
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

}  // namespace
}  // namespace velgrin
