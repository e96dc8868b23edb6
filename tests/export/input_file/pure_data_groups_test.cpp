/*
 * Runs the input-language writer of pure-component data groups over small tables built in memory
 * and compares its text, its messages and the section counter. The counter goes in by reference
 * and numbers the groups: starting at 4, the first group written is DG-5. Each run has its own
 * test::PureTables, so messages do not carry over from one case to the next.
 */
#include <gtest/gtest.h>

#include "support/pure_tables.h"
#include "export/input_file/section_writers.h"

namespace velgrin {
namespace {

struct StateColumnCase {
  const char* name;
  std::vector<std::string> units;  // of the columns T, T, PVL
  std::string output;
  std::vector<std::string> messages;
  // The counter after the run: 5 when the group is written, still 4 when the table gives none.
  int section;
};

// Of several temperature columns the last one counts; one of unknown unit
// leaves the table without a temperature. The earlier columns are property
// columns then.
TEST(PureDataGroups, LastTemperatureColumnCounts) {
  // In the first case 310 of the second column is the state, and 300 with its unit C reaches no
  // line. In the second, the usable K of the first column does not stand in for the unknown unit.
  const StateColumnCase cases[] = {
      {"last usable",
       {"C", "K", "kPa"},
       "DATA-GROUP DG-5\n"
       "  IN-UNITS SI TEMPERATURE=K &\n"
       "              PRESSURE=KPA\n"
       "  SYSTEM-DEF T WATER PROP-LIST=PL\n"
       "  DATA     1 310         3.5        \n"
       "\n",
       {"W Property <T> not supported by Corvane"},
       5},
      {"last of unknown unit",
       {"K", "Kelvin", "kPa"},
       "",
       {"W Unit <Kelvin> for property <T> not supported by Corvane",
        "E Neither T nor P given in TABLE - no DATA GROUP written"},
       4},
  };
  for (const StateColumnCase& c : cases) {
    test::PureTables run;
    run.table(&run.component("WATER"), {"T", "T", "PVL"}, c.units, {{300, 310, 3.5}});
    int section = 4;
    EXPECT_EQ(run.write(write_pure_data_groups, section), c.output) << c.name;
    EXPECT_EQ(run.messages, c.messages) << c.name;
    EXPECT_EQ(section, c.section) << c.name;
  }
}

TEST(PureDataGroups, TableWithoutRowsWritesItsHeader) {
  test::PureTables run;
  run.table(&run.component("WATER"), {"T", "PVL"}, {"K", "kPa"}, {});
  int section = 0;
  EXPECT_EQ(run.write(write_pure_data_groups, section),
            "DATA-GROUP DG-1\n"
            "  IN-UNITS SI TEMPERATURE=K &\n"
            "              PRESSURE=KPA\n"
            "  SYSTEM-DEF T WATER PROP-LIST=PL\n"
            "\n");
}

}  // namespace
}  // namespace velgrin
