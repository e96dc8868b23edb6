// G-PARAMETER and G-INTERACTION blocks of the GROUP-METHOD paragraph.
#include "reader/read_fixture.h"

namespace velgrin {
namespace {

using test::Messages;
using GroupBlocks = test::ReadTest;

TEST_F(GroupBlocks, GroupParameters) {
  read(
      "GROUP-METHOD\nG-PARAMETER\n"
      "UNIFAC R Q\nCH3 1 0.9011 0.848\nCH2 2 0.6744 0.54 1\nOH 3 1\nEND\n"
      "METHOD UNIFAC R\nCH3 1 1 0.9\nEND\n"
      "UNIFAC\nCH3 1 0.9\nEND\nEND\n");
  // The block opened by the method alone is not made, and its line is passed over.
  EXPECT_EQ(messages(), (Messages{"LINE 5 - no. of G-PARAMETERS does not fit to given no of 2",
                                  "LINE 6 - no. of G-PARAMETERS does not fit to given no of 2",
                                  "LINE 11 - G-PARAMETER opening line names no parameters - block not read"}));
  ASSERT_EQ(lib.store.groupParameters.count(), 2u);
  const GroupParameterRecord& g = lib.store.groupParameters[0];
  EXPECT_EQ(g.method, "UNIFAC");
  EXPECT_EQ(g.parameterNames, (std::vector<std::string>{"R", "Q"}));
  EXPECT_EQ(g.parameterCount, 2);
  ASSERT_EQ(g.entryCount, 1);
  EXPECT_EQ(g.entries[0].group, "CH3");
  EXPECT_EQ(g.entries[0].number, 1);
  EXPECT_EQ(g.entries[0].values, (std::vector<double>{0.9011, 0.848}));
  // The METHOD form: the method word is METHOD and the names begin with the method.
  EXPECT_EQ(lib.store.groupParameters[1].method, "METHOD");
  EXPECT_EQ(lib.store.groupParameters[1].parameterNames, (std::vector<std::string>{"UNIFAC", "R"}));
  EXPECT_EQ(lib.store.groupParameters[1].entries.at(0).values, (std::vector<double>{1, 0.9}));
}

TEST_F(GroupBlocks, MoreThanTwentyParameterNames) {
  std::string names = "UNIFAC";
  std::string values = "CH3 1";
  for (int i = 1; i <= 25; ++i) {
    // Continuation lines, so that no physical line is too long.
    names += (i % 10 == 1 ? "\n& P" : " P") + std::to_string(i);
    values += (i % 10 == 1 ? "\n& " : " ") + std::to_string(i);
  }
  read("GROUP-METHOD\nG-PARAMETER\n" + names + "\n" + values + "\nEND\nEND\n");
  EXPECT_EQ(log(), "");
  const GroupParameterRecord& g = lib.store.groupParameters[0];
  EXPECT_EQ(g.parameterCount, 25);
  ASSERT_EQ(g.entries.size(), 1u);
  EXPECT_EQ(g.entries[0].values.size(), 25u);
  EXPECT_EQ(g.entries[0].values[24], 25);
}

TEST_F(GroupBlocks, GroupInteractions) {
  read(
      "GROUP-METHOD\nG-INTERACTION\n"
      "D-UNIFAC whatever\n1 2 86.02 -35.36 x\n1 3 61.13\nEND\n"
      "L-UNIFAC\n2 1 1 2\nEND\nEND\n");
  EXPECT_EQ(messages(), (Messages{"LINE 5 - no. of PARAMETERS is not correct"}));
  ASSERT_EQ(lib.store.groupInteractions.count(), 2u);
  const GroupInteractionRecord& g = lib.store.groupInteractions[0];
  EXPECT_EQ(g.method, "D-UNIFAC");
  ASSERT_EQ(g.entryCount, 1);
  EXPECT_EQ(g.entries[0].firstGroup, 1);
  EXPECT_EQ(g.entries[0].secondGroup, 2);
  EXPECT_EQ(g.entries[0].firstValue, 86.02);
  EXPECT_EQ(g.entries[0].secondValue, -35.36);
  EXPECT_EQ(lib.store.groupInteractions[1].entryCount, 1);
}

}  // namespace
}  // namespace velgrin
