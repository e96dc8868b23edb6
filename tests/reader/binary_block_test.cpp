// Binary-parameter blocks in the layouts of PPDX 1.4 and 1.6.
#include "reader/read_fixture.h"

namespace velgrin {
namespace {

using test::Messages;
using BinaryBlock = test::ReadTest;

const std::string kComponents =
    "COMP-DEF\nCID water\nEND\nCID ethanol\nEND\nEND\nMIXTURE-DATA\nBINARY-PARAMETER\n";

TEST_F(BinaryBlock, Layout14) {
  read(kComponents +
       "NRTL T-DEP 1\n"
       "A water ethanol 3.4578 -0.8009\n"
       "alpha ethanol water $ 0.3 extra\n"
       "ERROR 1 2 3\n"
       "END\n"
       "UNIQUAC x 2 more\nB water water 1 2\nEND\nEND\n");
  // The sixth field of a data line and the fourth of an opening line are
  // named; the lines are stored all the same.
  EXPECT_EQ(messages(), (Messages{"LINE 11 - field <extra> beyond the 5 of a binary-parameter data line - not read",
                                  "LINE 12 - deviations of binary parameters have no place in the output - "
                                  "ERROR lines of this NRTL block not written",
                                  "LINE 14 - field <more> beyond the 3 of a binary-parameter opening line - not read"}));
  ASSERT_EQ(lib.store.binaryBlocks.count(), 2u);
  const BinaryBlockRecord& b = lib.store.binaryBlocks[0];
  EXPECT_EQ(b.method, "NRTL");
  EXPECT_EQ(b.qualifier, "T-DEP");
  EXPECT_EQ(b.number, 1);
  ASSERT_EQ(b.entryCount, 2);
  ASSERT_EQ(b.entries.size(), 2u);
  EXPECT_EQ(b.entries[0].parameter, "A");
  EXPECT_EQ(b.entries[0].component1, &lib.store.components[0]);
  EXPECT_EQ(b.entries[0].component2, &lib.store.components[1]);
  EXPECT_EQ(b.entries[0].firstValue, 3.4578);
  EXPECT_EQ(b.entries[0].secondValue, -0.8009);
  EXPECT_EQ(b.entries[1].parameter, "alpha");
  EXPECT_EQ(b.entries[1].firstValue, 0.0);
  EXPECT_EQ(lib.store.binaryBlocks[1].method, "UNIQUAC");
  EXPECT_EQ(lib.store.binaryBlocks[1].number, 2);
}

TEST_F(BinaryBlock, Layout16WithMethodLines) {
  read("VERSION PPDX 1.6\n" + kComponents +
       "METHOD UNIQUAC T-DEP 2\nA water ethanol 1 2\nEND\n"
       "method nrtl x 3 4\nB ethanol water 3 4\nEND\n"
       "NRTL T-DEP 1 x\nA water ethanol 5 6\nEND\n"
       "NRTL T-DEP 1\nA water ethanol 7 8\nEND\nEND\n");
  // A refused opening line gives its own message alone.
  EXPECT_EQ(messages(), (Messages{"LINE 13 - field <4> beyond the 4 of a binary-parameter opening line - not read",
                                  "LINE 16 - unknown METHOD",
                                  "LINE 19 - binary-parameter opening line needs 4 fields, has 3 - block not read"}));
  ASSERT_EQ(lib.store.binaryBlocks.count(), 2u);
  EXPECT_EQ(lib.store.binaryBlocks[0].method, "UNIQUAC");
  EXPECT_EQ(lib.store.binaryBlocks[0].qualifier, "T-DEP");
  EXPECT_EQ(lib.store.binaryBlocks[0].number, 2);
  EXPECT_EQ(lib.store.binaryBlocks[1].method, "nrtl");
  // The lines of refused opening lines reach no block.
  EXPECT_EQ(lib.store.binaryBlocks[0].entryCount, 1);
  EXPECT_EQ(lib.store.binaryBlocks[1].entryCount, 1);
  EXPECT_EQ(lib.store.binaryBlocks[1].entries[0].firstValue, 3);
}

// An opening line too short for its layout makes no block: one word for
// it, none for its lines, which reach no other block either.
TEST_F(BinaryBlock, ShortOpeningLines) {
  read(kComponents +
       "NRTL x 1\nA water ethanol 1 2\nEND\n"  // 9-11
       "NRTL x\nA water ethanol 3 4\nERROR 1 2\nA nobody water 5 6\nEND\n"
       "METHOD UNIQUAC x 2\nEND\n"  // 1.4: three fields, METHOD is no method
       "UNIQUAC\nB water ethanol 7 8\nEND\nEND\n");
  EXPECT_EQ(messages(), (Messages{"LINE 12 - binary-parameter opening line needs 3 fields, has 2 - block not read",
                                  "LINE 17 - unknown METHOD",
                                  "LINE 19 - binary-parameter opening line needs 3 fields, has 1 - block not read"}));
  ASSERT_EQ(lib.store.binaryBlocks.count(), 1u);
  ASSERT_EQ(lib.store.binaryBlocks[0].entryCount, 1);
  EXPECT_EQ(lib.store.binaryBlocks[0].entries[0].firstValue, 1);
}

// Neither output form holds deviations of binary parameters: one word per
// block that has ERROR lines, at the first of them.
TEST_F(BinaryBlock, ErrorLinesReportedOncePerBlock) {
  read(kComponents +
       "NRTL x 1\nERROR 1 2\nA water ethanol 1 2\nERROR 3 4\nEND\n"  // 9-13
       "uniquac x 2\nA water ethanol 1 2\nEND\n"                      // 14-16
       "UNIQUAC x 3\nERROR\nEND\nEND\n");
  EXPECT_EQ(messages(), (Messages{"LINE 10 - deviations of binary parameters have no place in the output - "
                                  "ERROR lines of this NRTL block not written",
                                  "LINE 18 - deviations of binary parameters have no place in the output - "
                                  "ERROR lines of this UNIQUAC block not written"}));
  ASSERT_EQ(lib.store.binaryBlocks.count(), 3u);
  EXPECT_EQ(lib.store.binaryBlocks[0].entryCount, 1);
}

// Fields beyond the five of a data line: the first of them is named, once
// per line; a refused line gives its own message alone.
TEST_F(BinaryBlock, FieldsBeyondADataLine) {
  read(kComponents +
       "NRTL x 1\n"
       "A water ethanol 1 2\n"
       "A water ethanol 1 2 3\n"
       "B water ethanol 1 2 3 4 5\n"
       "A water nobody 1 2 3\n"
       "END\nEND\n");
  EXPECT_EQ(messages(), (Messages{"LINE 11 - field <3> beyond the 5 of a binary-parameter data line - not read",
                                  "LINE 12 - field <3> beyond the 5 of a binary-parameter data line - not read",
                                  "LINE 13 - unknown CID: nobody"}));
  ASSERT_EQ(lib.store.binaryBlocks[0].entryCount, 3);
  EXPECT_EQ(lib.store.binaryBlocks[0].entries[1].secondValue, 2);
}

TEST_F(BinaryBlock, RefusedDataLines) {
  read(kComponents +
       "WILSON x 1\n"
       "A water ethanol 1 2\n"
       "C water ethanol 1 2\n"
       "A water nobody 1 2\n"
       "A nobody other 1 2\n"
       "A water ethanol 1\n"
       "A water\n"
       "END\nEND\n");
  EXPECT_EQ(messages(), (Messages{"LINE 11 - unknown MATRIX PARAMETER", "LINE 12 - unknown CID: nobody",
                                  "LINE 13 - unknown CID: nobody", "LINE 14 - No. of entries wrong",
                                  "LINE 15 - No. of entries wrong"}));
  ASSERT_EQ(lib.store.binaryBlocks[0].entryCount, 1);
  EXPECT_EQ(lib.store.binaryBlocks[0].entries[0].secondValue, 2);
}

}  // namespace
}  // namespace velgrin
