#include "log/log.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/test_support.h"

namespace velgrin {
namespace {

TEST(Log, ErrorsCarryTheEchoLineAndWarningsDoNot) {
  test::ScratchDir dir;
  Log log;
  log.set_echo_line("DATA 1 2");
  log.error("LINE %d - unknown CID", 7);
  log.warning("Property %s not supported by Corvane", "VO25");
  log.error("LINE %d - unrecognized keyword in TABLE \n", 9);
  EXPECT_EQ(test::read_file("IKERROR.LOG"),
            "ERROR  : LINE 7 - unknown CID\n--->DATA 1 2\n\n"
            "WARNING: Property VO25 not supported by Corvane\n"
            "ERROR  : LINE 9 - unrecognized keyword in TABLE \n\n--->DATA 1 2\n\n");
  EXPECT_EQ(log.errors(), 2);
  EXPECT_EQ(log.warnings(), 1);
}

TEST(Log, OnlyTheFirstMessageAfterLoadingEmptiesTheFile) {
  test::ScratchDir dir;
  test::write_file("IKERROR.LOG", "old text\n");
  Log log;
  log.warning("first");
  log.warning("second");
  EXPECT_EQ(test::read_file("IKERROR.LOG"), "WARNING: first\nWARNING: second\n");
}

TEST(Log, LongMessagesAreWrittenWhole) {
  test::ScratchDir dir;
  Log log;
  std::string text(300, 'q');
  log.error("LINE %d - String <%s> too long, max %i allowed", 1, text, 256);
  EXPECT_EQ(test::read_file("IKERROR.LOG"),
            "ERROR  : LINE 1 - String <" + text + "> too long, max 256 allowed\n--->\n\n");
}

TEST(Log, AnUnwritableLogLosesTheMessageButStillAppendsLater) {
  test::ScratchDir dir;
  Log log;
  log.set_file_name("missing-dir/IKERROR.LOG");
  log.warning("lost");
  EXPECT_EQ(log.write_failure(), ENOENT);
  log.set_file_name("IKERROR.LOG");
  test::write_file("IKERROR.LOG", "kept\n");
  log.warning("appended");
  EXPECT_EQ(test::read_file("IKERROR.LOG"), "kept\nWARNING: appended\n");
  // The first failure of a run is the one the run reports.
  EXPECT_EQ(log.write_failure(), ENOENT);
  log.start_run();
  EXPECT_EQ(log.write_failure(), 0);
}

// The run's messages are kept with the line each is about, which the file
// does not show; a new run starts with none.
TEST(Log, KeepsEachMessageOfTheRunWithItsLine) {
  test::ScratchDir dir;
  Log log;
  log.set_line(4);
  log.error("LINE %d - unknown CID", 4);
  {
    LogLineScope record(log, 9);
    log.warning("Property <%s> not supported by Corvane", "VO25");
    LogLineScope output(log, kAboutOutputFile);
    log.error("Unable to open Export File");
  }
  log.set_line(kAboutInputFile);
  log.error("Could not read file to the end");
  ASSERT_EQ(log.entries().size(), 4u);
  const LogEntry expected[] = {{false, 4, "LINE 4 - unknown CID"},
                               {true, 9, "Property <VO25> not supported by Corvane"},
                               {false, kAboutOutputFile, "Unable to open Export File"},
                               {false, kAboutInputFile, "Could not read file to the end"}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(log.entries()[i].warning, expected[i].warning) << i;
    EXPECT_EQ(log.entries()[i].line, expected[i].line) << i;
    EXPECT_EQ(log.entries()[i].text, expected[i].text) << i;
  }
  EXPECT_EQ(test::read_file("IKERROR.LOG"),
            "ERROR  : LINE 4 - unknown CID\n--->\n\n"
            "WARNING: Property <VO25> not supported by Corvane\n"
            "ERROR  : Unable to open Export File\n--->\n\n"
            "ERROR  : Could not read file to the end\n--->\n\n");
  log.start_run();
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(log.errors() + log.warnings(), 0);
}

}  // namespace
}  // namespace velgrin
