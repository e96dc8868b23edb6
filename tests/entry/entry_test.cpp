// The run sequence of one conversion and its results.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "velgrin.h"

namespace velgrin {
namespace {

// The run returns -1 before an output file appears. Nothing follows the arrow in the log because
// no input line was read; failures after reading show an input line there.
TEST(Entry, MissingInputFailsWithoutOutput) {
  test::ScratchDir dir;
  Library lib;
  EXPECT_EQ(lib.run("missing.ppdx", "out.inp", 0), -1);
  EXPECT_FALSE(test::file_exists("out.inp"));
  EXPECT_EQ(test::read_file("IKERROR.LOG"), "ERROR  : Could not open file to read\n--->\n\n");
}

TEST(Entry, EmptyInputConverts) {
  test::Conversion c = test::convert_text("", 0);
  EXPECT_EQ(c.result, 0);
  EXPECT_TRUE(c.outputWritten);
  EXPECT_FALSE(c.logWritten);
  // With no components read, the heading is still written and blank lines follow it directly.
  EXPECT_NE(c.output.find("COMPONENTS\n\n\n"), std::string::npos);
}

TEST(Entry, OtherModesReadButWriteNothing) {
  test::ScratchDir dir;
  test::write_file("in.ppdx", "COMP-DEF\nCID a\nEND\nEND\n");
  test::write_file("out.inp", "keep me");
  Library lib;
  // Only modes 0 and 1 write. The untouched text shows that mode 2 does not even truncate an
  // existing output, and the call below passes a null output path, which such modes accept.
  EXPECT_EQ(lib.run("in.ppdx", "out.inp", 2), 0);
  EXPECT_EQ(test::read_file("out.inp"), "keep me");
  EXPECT_EQ(lib.run("in.ppdx", nullptr, -5), 0);
}

TEST(Entry, UnwritableOutputFails) {
  test::ScratchDir dir;
  test::write_file("in.ppdx", "COMP-DEF\nCID a\nEND\nEND\n");
  Library lib;
  // The input is read before the output is opened, so the log quotes END, the last input line.
  EXPECT_EQ(lib.run("in.ppdx", "no-such-dir/out.inp", 0), -1);
  EXPECT_FALSE(test::file_exists("no-such-dir"));
  EXPECT_EQ(test::read_file("IKERROR.LOG"), "ERROR  : Unable to open Export File\n--->END\n\n");
}

TEST(Entry, FullDiskIsAFailure) {
  if (!test::file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  test::ScratchDir dir;
  test::write_file("in.ppdx", "");
  // Opening /dev/full succeeds and only writing to it fails, hence a different message from that
  // of a bad path. The exact comparison in the second pass also shows that a run replaces the log
  // of the run before.
  for (int mode : {0, 1}) {
    Library lib;
    EXPECT_EQ(lib.run("in.ppdx", "/dev/full", mode), -1);
    EXPECT_EQ(test::read_file("IKERROR.LOG"), "ERROR  : Unable to write Export File\n--->\n\n");
  }
}

TEST(Entry, EveryRunStartsWithAnEmptyStore) {
  test::ScratchDir dir;
  // Component a is complete before the 90-character line, longer than a line may be, aborts the
  // reading. The same library object then has to report 0 components, not 1.
  test::write_file("long.ppdx", "COMP-DEF\nCID a\nEND\n" + std::string(90, 'x') + "\n");
  Library lib;
  EXPECT_EQ(lib.run("long.ppdx", "out.inp", 0), -1);
  test::write_file("empty.ppdx", "");
  EXPECT_EQ(lib.run("empty.ppdx", "out.inp", 0), 0);
  EXPECT_EQ(lib.store.components.count(), 0u);
}

// A failed run frees its records at once, not only at the start of the
// next run.
TEST(Entry, AFailedRunEmptiesItsStore) {
  test::ScratchDir dir;
  const std::string table = "COMP-DEF\nCID a\nEND\nEND\nPURE-COMP-DATA\nTABLE\nCOMPONENT a\nPROPERTY T PVL\n"
                            "UNIT K kPa\nDATA 300 3.5\nEND\nEND\n";
  test::write_file("in.ppdx", table);
  test::write_file("long.ppdx", table + std::string(90, 'x') + "\n");
  const struct {
    const char* input;
    // The failures are a reading abort after the table, an output that cannot be opened, and an
    // output path equal to the input path.
    const char* output;
  } failures[] = {{"long.ppdx", "out.inp"}, {"in.ppdx", "no-such-dir/out.inp"}, {"in.ppdx", "in.ppdx"}};
  for (const auto& failure : failures) {
    SCOPED_TRACE(std::string(failure.input) + " -> " + failure.output);
    Library lib;
    EXPECT_EQ(lib.run(failure.input, failure.output, 0), -1);
    EXPECT_EQ(lib.store.components.count(), 0u);
    EXPECT_EQ(lib.store.pureTables.count(), 0u);
    // Zero reserved bytes means the cell memory itself is released, not just the record counts
    // reset.
    EXPECT_EQ(lib.store.tableCells.reserved_bytes(), 0u);
  }
}

// A run that keeps its store, as the command's do, leaves it to the next
// run, which starts empty all the same; by default a run empties it.
TEST(Entry, ARunEmptiesItsStoreUnlessToldToKeepIt) {
  test::ScratchDir dir;
  test::write_file("two.ppdx", "COMP-DEF\nCID a\nEND\nCID b\nEND\nEND\n");
  test::write_file("one.ppdx", "COMP-DEF\nCID c\nEND\nEND\n");
  Library lib;
  EXPECT_EQ(lib.run("two.ppdx", "out.inp", 0), 0);
  EXPECT_EQ(lib.store.components.count(), 0u);
  lib.emptyAfterRun = false;
  for (int mode : {0, 1, 2}) {
    // From the second mode on, the store still holds c from the previous pass, so a run that did
    // not clear it first would count 3 here.
    EXPECT_EQ(lib.run("two.ppdx", "out.inp", mode), 0);
    EXPECT_EQ(lib.store.components.count(), 2u) << mode;
    EXPECT_EQ(lib.run("one.ppdx", "out.inp", mode), 0);
    // This must stop the test on failure, as the next line indexes the first record.
    ASSERT_EQ(lib.store.components.count(), 1u) << mode;
    EXPECT_EQ(lib.store.components[0].cid, "c");
  }
}

TEST(Entry, ExportedFunctionUsesTheProcessLibrary) {
  test::ScratchDir dir;
  EXPECT_EQ(Velgrin("missing.ppdx", "out.inp", 0), -1);
  EXPECT_TRUE(test::file_exists("IKERROR.LOG"));
  EXPECT_EQ(Velgrin(nullptr, nullptr, 0), -1);
}

}  // namespace
}  // namespace velgrin
