/*
 * The tests add a WATER table to a PureTables, run write_pure_data_records through its write
 * method and compare the returned text, in places also the messages and the section number. The
 * section number is passed in and raised by the writer, so it decides the DG number of the record.
 */
#include <gtest/gtest.h>

#include "support/pure_tables.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"

namespace velgrin {
namespace {

// The labels of a record's entries come from the units of its columns: a
// vapour pressure's from its own unit, a quoted unit without its quotes.
TEST(PureDataRecords, EntriesAreLabelledWithTheUnitsOfTheirColumns) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> units;
    std::vector<double> row;
    const char* entries;
  };
  const Case cases[] = {
      {{"T", "PVL"}, {"K", "kPa"}, {300, 3.5368},
       "2 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
       "2 PROPLIST = \"PL_KPA\" PROPLABEL = \"KPA\" VALUE = 3.5368 <0> <0> / \n"},
      {{"T", "P", "HL"}, {"K", "kPa", "J/kmol"}, {373.15, 101.325, -1.2e7},
       "2 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 373.15 <0> <0> / \n"
       "2 PROPLIST = \"PRESSURE_KPA\" PROPLABEL = \"KPA\" VALUE = 101.325 <0> <0> / \n"
       "2 PROPLIST = \"HL_J/KMOL\" PROPLABEL = \"J/KMOL\" VALUE = -1.2E+07 <0> <0> / \n"},
      {{"T", "P"}, {"C", "kPa"}, {25, 198.67},
       "2 PROPLIST = \"TEMPERATURE_C\" PROPLABEL = \"C\" VALUE = 25 <0> <0> / \n"
       "2 PROPLIST = \"PRESSURE_KPA\" PROPLABEL = \"KPA\" VALUE = 198.67 <0> <0> / \n"},
  };
  // A new PureTables per case keeps the tables of earlier cases out of the text.
  for (const Case& c : cases) {
    test::PureTables run;
    run.table(&run.component("WATER"), c.names, c.units, {c.row});
    int section = 0;
    std::string text = run.write(write_pure_data_records, section);
    size_t start = text.find("\\ DATA \n");
    // This has to be ASSERT, not EXPECT: with npos the start + 8 below would wrap round and
    // compare the wrong text.
    ASSERT_NE(start, std::string::npos) << text;
    // The marker is 8 characters long: backslash, space, DATA, space, line end. The entries are
    // numbered 2 although there is one row, since the STD-DEV line before it takes number 1
    // without writing entries.
    EXPECT_EQ(text.substr(start + 8), std::string(c.entries) + " \\ \n") << c.names.back();
  }
}

// A temperature column of unknown unit is not used, and the record keeps the
// earlier one; columns named T are never taken for the property.
TEST(PureDataRecords, UnknownTemperatureUnitKeepsEarlierColumn) {
  test::PureTables run;
  ComponentRecord& water = run.component("WATER");
  // The unit is matched by its spelling: K is known, Kelvin is not.
  run.table(&water, {"T", "T", "PVL"}, {"K", "Kelvin", "kPa"}, {{300, 310, 3.5}});
  int section = 0;
  EXPECT_EQ(run.write(write_pure_data_records, section),
            "? PROPERTIES DATA \"PURE-COMP\" \"DG-1\" ?  ; \"SI_MOLE\" ; \n"
            "\\ \"SYSTEM-DEF\" STATESPEC = PL CID = WATER \\ \n"
            " \\ USING  USE = \"STD-DEV\" / \n"
            " USE = DATA \\ \n"
            "\\ DATA \n"
            "2 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
            "2 PROPLIST = \"PL_KPA\" PROPLABEL = \"KPA\" VALUE = 3.5 <0> <0> / \n"
            " \\ \n");
  EXPECT_EQ(run.messages, std::vector<std::string>{"W Unit <Kelvin> for property <T> not supported by Corvane"});
  EXPECT_EQ(section, 1);
}

TEST(PureDataRecords, TableWithoutRowsHasNoUses) {
  test::PureTables run;
  run.table(&run.component("WATER"), {"T", "PVL"}, {"K", "kPa"}, {});
  int section = 2;
  // Starting from 2, the record is DG-3. It is still written without rows, with neither USE nor
  // entries between its marks.
  EXPECT_EQ(run.write(write_pure_data_records, section),
            "? PROPERTIES DATA \"PURE-COMP\" \"DG-3\" ?  ; \"SI_MOLE\" ; \n"
            "\\ \"SYSTEM-DEF\" STATESPEC = PL CID = WATER \\ \n"
            " \\ USING \\ DATA \n"
            " \\ \n");
}

}  // namespace
}  // namespace velgrin
