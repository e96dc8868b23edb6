// How many threads a conversion starts: none for a small file, a few for a
// large one, never more than the library may, and the output is the same
// as without threads.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace velgrin {
namespace {

// Vapour-pressure tables of water, each of `rows` rows.
std::string vapour_pressure_tables(int tables, int rows) {
  std::string text = "COMP-DEF\nCID water\nFORMULA H2O\nEND\nEND\nPURE-COMP-DATA\n";
  for (int t = 0; t < tables; ++t) {
    text += "TABLE\nCOMPONENT water\nPROPERTY T PVL\nUNIT K kPa\n";
    for (int r = 0; r < rows; ++r) {
      text += "DATA " + std::to_string(300 + t) + "." + std::to_string(r) + " " + std::to_string(r + 1) + ".5\n";
    }
    text += "END\n";
  }
  return text + "END\n";
}

struct CountedRun {
  unsigned threads;
  test::Conversion conversion;
};

CountedRun convert(const std::string& ppdx, int mode, unsigned most) {
  Library lib;
  lib.threads.set_most(most);
  CountedRun run;
  run.conversion = test::convert_text(ppdx, mode, &lib);
  run.threads = lib.threads.started();
  return run;
}

TEST(Threads, SmallConversionStartsNone) {
  const std::string ppdx = vapour_pressure_tables(8, 360);
  ASSERT_GT(ppdx.size(), 50000u);
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    CountedRun run = convert(ppdx, mode, 4);
    EXPECT_EQ(run.conversion.result, 0);
    EXPECT_EQ(run.threads, 0u);
  }
}

TEST(Threads, LargeConversionStartsAFewAndWritesTheSame) {
  const std::string ppdx = vapour_pressure_tables(80, 2500);
  ASSERT_GT(ppdx.size(), 3000000u);
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    CountedRun threaded = convert(ppdx, mode, 4);
    CountedRun alone = convert(ppdx, mode, 0);
    EXPECT_EQ(alone.threads, 0u);
    if (ThreadPool::has_threads()) {
      EXPECT_GE(threaded.threads, 1u);
      EXPECT_LE(threaded.threads, 4u);
    } else {
      EXPECT_EQ(threaded.threads, 0u);
    }
    EXPECT_EQ(threaded.conversion.result, 0);
    EXPECT_EQ(threaded.conversion.log, alone.conversion.log);
    EXPECT_TRUE(threaded.conversion.output == alone.conversion.output);
  }
}

}  // namespace
}  // namespace velgrin
