// Paragraphs, blocks and skip mode: which handler gets which line.
#include <gtest/gtest.h>

#include <cstdio>

#include "reader/reader.h"
#include "reader/read_fixture.h"
#include "support/recording_handler.h"
#include "support/test_support.h"

namespace velgrin {
namespace {

using test::HandlerCall;

// Reads the text once with recording handlers in place and returns their calls in order. A null
// keep means a fresh Library for this call. The scratch directory is declared first, so it is
// destroyed last, after the library that worked in it.
std::vector<HandlerCall> dispatch(const std::string& ppdx, Library* keep = nullptr) {
  test::ScratchDir dir;
  Library fresh;
  Library& lib = keep ? *keep : fresh;
  std::vector<HandlerCall> calls;
  test::record_handlers(lib, calls);
  test::read_text(lib, ppdx);
  return calls;
}

// The calls as "handler:call:line" texts, for compact expectations.
std::vector<std::string> summary(const std::vector<HandlerCall>& calls) {
  // The line text is left out for a close, so its expectation is the bare "key:c", while an open
  // of KEY K1 gives "key:o:KEY K1". Calls of kind d and r carry their line as the open does.
  std::vector<std::string> out;
  for (const HandlerCall& c : calls) {
    out.push_back(c.handler + ":" + c.call + (c.call == 'c' ? "" : ":" + c.line));
  }
  return out;
}

// Headings and the END that closes a paragraph make no call; only blocks do. TABLE goes to
// pure-table or mixture-table by the paragraph it stands in, and UNIFAC to binary or g-parameter
// by its heading. Keywords match in either case, yet the handler gets the line as written, as
// "wilson" shows, less its leading blanks.
TEST(Dispatcher, RoutesEveryBlockKeyword) {
  const std::string ppdx =
      "SOURCE\n KEY K1\n AUTHOR \"x\"\n END\nEND\n"
      "COMP-DEF\nCID water\nEND\nEND\n"
      "PURE-COMP-DATA\nPROPERTIES\nEND\nPARAMETERS\nEND\nTABLE\nEND\nFUNCTION\nEND\n"
      "MIXTURE-DATA\nTABLE\nEND\nBINARY-PARAMETER\nNRTL 1 2\nEND\nMETHOD UNIQUAC a 1\nEND\n"
      "wilson\nEND\nFLORY-HUGGIN\nEND\nUNIFAC\nEND\nMETHOD D-UNIFAC\nEND\nL-UNIFAC\nEND\nEND\n"
      "GROUP-METHOD\nG-PARAMETER\nUNIFAC R Q\nEND\nG-INTERACTION\nMETHOD L-UNIFAC\nEND\nEND\n";
  EXPECT_EQ(summary(dispatch(ppdx)),
            (std::vector<std::string>{
                "key:o:KEY K1", "key:d:AUTHOR \"x\"", "key:c", "cid:o:CID water", "cid:c",
                "properties:o:PROPERTIES", "properties:c", "parameters:o:PARAMETERS", "parameters:c",
                "pure-table:o:TABLE", "pure-table:c", "function:o:FUNCTION", "function:c",
                "mixture-table:o:TABLE", "mixture-table:c", "binary:o:NRTL 1 2", "binary:c",
                "binary:o:METHOD UNIQUAC a 1", "binary:c", "binary:o:wilson", "binary:c",
                "binary:o:FLORY-HUGGIN", "binary:c", "binary:o:UNIFAC", "binary:c",
                "binary:o:METHOD D-UNIFAC", "binary:c", "binary:o:L-UNIFAC", "binary:c",
                "g-parameter:o:UNIFAC R Q", "g-parameter:c", "g-interaction:o:METHOD L-UNIFAC",
                "g-interaction:c"}));
}

TEST(Dispatcher, UnrecognisedLinesSkipToTheNextEnd) {
  // TABLE needs a PURE-COMP-DATA or MIXTURE-DATA heading; METHOD alone names
  // no method; a comment-like line with leading blanks is no comment.
  const std::string ppdx =
      "BINARY-PARAMETER\nTABLE\nPROPERTIES\nEND\nMETHOD\nCID x\nEnding\n !x\nCID y\nEND\n"
      "PROPERTIES\n TITLE x\nEND\n";
  EXPECT_EQ(summary(dispatch(ppdx)),
            (std::vector<std::string>{"properties:o:PROPERTIES", "properties:d:TITLE x", "properties:c"}));
}

TEST(Dispatcher, RowsFollowOnlyWhileTheirBlockIsOpen) {
  test::ScratchDir dir;
  Library lib;
  std::vector<HandlerCall> calls;
  test::record_handlers(lib, calls);
  // Replaces one of the factories that record_handlers installed, so it has to come after that
  // call. The factory runs for each opened TABLE, and the second table gets a new handler that has
  // seen no PROPERTY line: its DATA 5 arrives as a d call, not as an r call.
  lib.reader.handlers.pureTable = [&calls](ReadContext&) {
    auto table = std::make_unique<test::RecordingHandler>("pure-table", calls);
    table->give_rows_after("PROPERTY");
    return table;
  };
  // Rows read ahead come straight to the table once its PROPERTY line asked
  // for them; a row of two physical lines is read as a line; after END the
  // next block's rows are lines again.
  test::read_text(lib,
                  "PURE-COMP-DATA\nTABLE\nDATA 1\nPROPERTY T\nDATA 2\nDATA 3\n& 4\nERROR 1\nEND\n"
                  "TABLE\nDATA 5\nEND\n");
  EXPECT_EQ(summary(calls),
            (std::vector<std::string>{"pure-table:o:TABLE", "pure-table:d:DATA 1", "pure-table:d:PROPERTY T",
                                      "pure-table:r:DATA 2", "pure-table:d:DATA 3 4", "pure-table:d:ERROR 1",
                                      "pure-table:c", "pure-table:o:TABLE", "pure-table:d:DATA 5",
                                      "pure-table:c"}));
}

using DispatcherMessages = test::ReadTest;

TEST_F(DispatcherMessages, UnknownKeywordBetweenBlocksIsReportedOnce) {
  read("BINARY-PARAMETER\nTABLE\nPROPERTIES\nEND\nMETHOD\nCID x\nEND\n !x\nEND\n$ 1 2\nEND\n"
       "TABEL\nEND\nPURE-COMPONENT-DATA\nTABLE\nEND\nSOURCE-KEY k\nSYSTEM\nGROUP-METHOD\n");
  const std::string ignored = " not recognized here, lines up to the next END ignored";
  EXPECT_EQ(messages(), (test::Messages{
                            "LINE 2 - keyword <TABLE>" + ignored,
                            "LINE 5 - keyword <METHOD>" + ignored,
                            "LINE 8 - keyword <!x>" + ignored,
                            "LINE 10 - keyword <$>" + ignored,
                            "LINE 12 - keyword <TABEL>" + ignored,
                            "LINE 14 - keyword <PURE-COMPONENT-DATA>" + ignored,
                        }));
  // The echo line is the line as it stands in the file.
  EXPECT_NE(log().find("---> !x\n"), std::string::npos) << log();
}

TEST_F(DispatcherMessages, BlockLeftOpenAtTheEndOfTheFile) {
  struct Case {
    std::string ppdx;
    test::Messages expected;
  };
  // The Ctrl-Z literal is split before END because a hex escape takes all hex digits that follow,
  // and the E would become part of it. The D-UNIFAC case has no line end after its last line,
  // which must still be read and open its block.
  const Case cases[] = {
      {"SOURCE\nKEY K1\nAUTHOR \"x\"\n", {"LINE 2 - END missing: KEY not closed at the end of the file"}},
      // A Ctrl-Z ends the input before the second table's END.
      {"COMP-DEF\nCID w\nEND\nEND\nPURE-COMP-DATA\nTABLE\nCOMPONENT w\nEND\nTABLE\nCOMPONENT w\n\x1A"
       "END\nEND\n",
       {"LINE 9 - END missing: TABLE not closed at the end of the file"}},
      {"MIXTURE-DATA\nBINARY-PARAMETER\nUNIFAC x 1\nEND\nD-UNIFAC x 2",
       {"LINE 5 - END missing: D-UNIFAC not closed at the end of the file"}},
      {"SOURCE\nKEY K1\nEND\nEND\n", {}},
      // Paragraphs are not tracked; a THERMODYNAMIC block's lines are ignored.
      {"PURE-COMP-DATA\nPROPERTIES\nEND\n", {}},
      {"THERMODYNAMIC-SYSTEM\nx\n", {}},
      // A reading that stopped says why, and no more.
      {"SOURCE\nKEY K1\n" + std::string(81, 'x') + "\n", {"ABORT in Line 3 - to long line"}},
  };
  for (const Case& c : cases) {
    // Each case must see its own messages only, so the log of the case before is removed. The
    // store is not cleared between cases.
    std::remove("IKERROR.LOG");
    read(c.ppdx);
    EXPECT_EQ(messages(), c.expected) << c.ppdx;
  }
}

TEST_F(DispatcherMessages, BlockOpenedInsideAnOpenBlockClosesIt) {
  std::vector<HandlerCall> calls;
  test::record_handlers(lib, calls);
  read("SOURCE\nKEY K1\nAUTHOR \"a\"\nKEY K2\nEND\nEND\n"                               // 1-6
       "PURE-COMP-DATA\nTABLE\nCOMPONENT water\nTABLE\nCOMPONENT ethanol\nPROPERTIES\n"  // 7-12
       "PARAMETERS\nPROPERTIES\nEND\n"                                                 // 13-15
       "MIXTURE-DATA\nTABLE\nCOMPONENTS a b\nBINARY-PARAMETER\nNRTL X 1\nuniquac X 1\n"  // 16-21
       "TABLE\nEND\nTHERMODYNAMIC-SYSTEM\nTABLE\nCID x\nEND\n");                        // 22-27
  EXPECT_EQ(summary(calls),
            (std::vector<std::string>{
                "key:o:KEY K1", "key:d:AUTHOR \"a\"", "key:c", "key:o:KEY K2", "key:c",
                "pure-table:o:TABLE", "pure-table:d:COMPONENT water", "pure-table:c", "pure-table:o:TABLE",
                "pure-table:d:COMPONENT ethanol", "pure-table:c", "properties:o:PROPERTIES", "properties:c",
                "parameters:o:PARAMETERS", "parameters:c", "properties:o:PROPERTIES", "properties:c",
                "mixture-table:o:TABLE", "mixture-table:d:COMPONENTS a b", "mixture-table:c", "binary:o:NRTL X 1",
                "binary:c", "binary:o:uniquac X 1",
                // TABLE opens nothing in BINARY-PARAMETER, nor anything in a THERMODYNAMIC block.
                "binary:d:TABLE", "binary:c"}));
  EXPECT_EQ(messages(), (test::Messages{
                            "LINE 4 - END missing: KEY opened at LINE 2 closed by <KEY>",
                            "LINE 10 - END missing: TABLE opened at LINE 8 closed by <TABLE>",
                            "LINE 12 - END missing: TABLE opened at LINE 10 closed by <PROPERTIES>",
                            "LINE 13 - END missing: PROPERTIES opened at LINE 12 closed by <PARAMETERS>",
                            "LINE 14 - END missing: PARAMETERS opened at LINE 13 closed by <PROPERTIES>",
                            "LINE 19 - END missing: TABLE opened at LINE 17 closed by <BINARY-PARAMETER>",
                            "LINE 21 - END missing: NRTL opened at LINE 20 closed by <uniquac>",
                        }));
}

TEST_F(DispatcherMessages, MethodLineInsideABinaryBlockClosesIt) {
  std::vector<HandlerCall> calls;
  test::record_handlers(lib, calls);
  read("VERSION PPDX 1.6\nMIXTURE-DATA\nBINARY-PARAMETER\nMETHOD NRTL X 1\nA a b 1 2\n"
       "METHOD UNIQUAC X 1\nA a b 3 4\nEND\n");
  EXPECT_EQ(summary(calls), (std::vector<std::string>{"binary:o:METHOD NRTL X 1", "binary:d:A a b 1 2", "binary:c",
                                                      "binary:o:METHOD UNIQUAC X 1", "binary:d:A a b 3 4",
                                                      "binary:c"}));
  EXPECT_EQ(messages(), test::Messages{"LINE 6 - END missing: NRTL opened at LINE 4 closed by <METHOD>"});
}

// A parameter line of the model UNIQUAC stays a line of its PARAMETERS block,
// even where UNIQUAC would open a binary-parameter block.
TEST_F(DispatcherMessages, ModelLineStaysInItsParametersBlock) {
  // No recording handlers here: the real ones run, so the result is seen in the store. Had either
  // line opened a binary block, there would be an END missing message and fewer than two
  // parameters.
  read("COMP-DEF\nCID water\nEND\nEND\nMIXTURE-DATA\nBINARY-PARAMETER\nPARAMETERS\n"
       "UNIQUAC R 1 water 0.92\nuniquac Q 1 water 1.4\nEND\n");
  EXPECT_EQ(messages(), test::Messages{});
  // Must stop the test on failure, since the next line indexes the second parameter.
  ASSERT_EQ(lib.store.parameters.count(), 2u);
  EXPECT_EQ(lib.store.parameters[1].value, 1.4);
}

// PROPERTIES opens nothing inside the ignored block, so CID a and its neighbours make no call. The
// SYSTEM line starts no skipping of its own; otherwise CID b would be lost as well.
TEST(Dispatcher, ThermodynamicSystemIsIgnored) {
  const std::string ppdx =
      "THERMODYNAMIC-SYSTEM\nCID a\nPROPERTIES\nEND\nSYSTEM x\nCID b\nEND\n";
  EXPECT_EQ(summary(dispatch(ppdx)), (std::vector<std::string>{"cid:o:CID b", "cid:c"}));
}

// UNIFAC opens nothing before a heading, nor directly under MIXTURE-DATA; both times its lines are
// skipped to END. A new heading replaces the one before it without an END between them:
// BINARY-PARAMETER takes over from G-INTERACTION, and the next UNIFAC goes to binary.
TEST(Dispatcher, GroupMethodsFollowTheLastHeading) {
  const std::string ppdx =
      "UNIFAC\nEND\nMIXTURE-DATA\nUNIFAC\nEND\nG-INTERACTION\nD-UNIFAC\nEND\n"
      "BINARY-PARAMETER\nMETHOD UNIFAC\nEND\n";
  EXPECT_EQ(summary(dispatch(ppdx)),
            (std::vector<std::string>{"g-interaction:o:D-UNIFAC", "g-interaction:c",
                                      "binary:o:METHOD UNIFAC", "binary:c"}));
}

// The codes are the version without its point: 1.6 gives 16, and the default 1.4 gives 14.
TEST(Dispatcher, VersionLineSelectsTheLayoutForOneRun) {
  test::ScratchDir dir;
  Library lib;
  std::vector<HandlerCall> calls;
  test::record_handlers(lib, calls);
  ReadContext context{lib.store, lib.log, lib.host, lib.standingAnswer};
  // One context serves all the runs, and read_ppdx is called directly so that its versionCode can
  // be looked at afterwards. A 14 after a 16 therefore shows that each run sets the code back.
  auto read = [&](const std::string& ppdx) {
    test::write_file("version.ppdx", ppdx);
    read_ppdx(context, lib.reader, "version.ppdx", lib.threads);
    return context.versionCode;
  };
  EXPECT_EQ(read("VERSION PPDX 1.6\n"), 16);
  // Behind a byte-order mark the VERSION line is still line 1's keyword.
  EXPECT_EQ(read("\xEF\xBB\xBFVERSION PPDX 1.6\n"), 16);
  // The version is the third field; the next file starts with 1.4 again.
  EXPECT_EQ(read("VERSION 1.6\n"), 14);
  // Versions are compared as text, not as numbers: 1.60 is not 1.6 and leaves the default.
  EXPECT_EQ(read("VERSION PPDX 1.60\n"), 14);

  // Calling handle_version directly shows text and code apart. A line of two fields changes
  // neither; 1.60 is kept as text while the code stays 14; a fourth field does not disturb the
  // third.
  ReaderState reader(context, lib.reader.handlers);
  handle_version(reader, "VERSION 1.6", 1);
  EXPECT_EQ(reader.versionText, "1.4");
  handle_version(reader, "VERSION PPDX 1.60", 2);
  EXPECT_EQ(reader.versionText, "1.60");
  EXPECT_EQ(context.versionCode, 14);
  handle_version(reader, "VERSION PPDX 1.6 final", 3);
  EXPECT_EQ(reader.versionText, "1.6");
  EXPECT_EQ(context.versionCode, 16);
}

// The first text ends inside an open FUNCTION block under PURE-COMP-DATA. If the block carried
// over, NAME y would come to it as a data line; if the heading did, TABLE would open a pure-table.
TEST(Dispatcher, RunsStartClean) {
  test::ScratchDir dir;
  Library lib;
  std::vector<HandlerCall> calls;
  test::record_handlers(lib, calls);
  test::read_text(lib, "PURE-COMP-DATA\nFUNCTION\nNAME x\n");
  // The list is emptied, not replaced, because the handlers go on writing to this same object.
  calls.clear();
  // Neither the open block nor the paragraph heading carries over.
  test::read_text(lib, "NAME y\nEND\nTABLE\nEND\n");
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace velgrin
