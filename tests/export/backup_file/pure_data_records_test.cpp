#include "export/backup_file/pure_data_records.h"

#include <gtest/gtest.h>

#include "support/pure_tables.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"

namespace velgrin {
namespace {

constexpr const char* kVapourPressure = "TEMPERATURE=K PRESSURE=KPA SYSTEM-DEF=T PROP-LIST=PL ";
constexpr const char* kEnthalpy = "TEMPERATURE=K MOLE-ENTHALPY='J/KMOL' SYSTEM-DEF=TP PROP-LIST=HL ";
constexpr const char* kEquilibrium = "TEMPERATURE=C PRESSURE=KPA EQB='EQB' SYSTEM-DEF=TP PROP-LIST=EQB  ";

struct EntryCase {
  const char* name;
  const char* header;
  EntryCall call;
  const char* line;
  const char* entries;
};

TEST(PureProplistEntries, OneCallNumbersItsEntriesAlike) {
  const EntryCase cases[] = {
      {"vapour pressure", kVapourPressure, EntryCall::Data, "  DATA     1 300         3.5368     \n",
       "7 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
       "7 PROPLIST = \"PL_KPA\" PROPLABEL = \"KPA\" VALUE = 3.5368 <0> <0> / \n"},
      {"value filling its field", kEnthalpy, EntryCall::Data, "  DATA     1 373.15      *           4.06567E+07\n",
       "7 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 373.15 <0> <0> / \n"
       "7 PROPLIST = \"HL_J/KMOL\" PROPLABEL = \"J/KMOL\" VALUE = 4.06567E+07 <0> <0> / \n"},
      {"negative data value", kEnthalpy, EntryCall::Data, "  DATA     2 300         *           -1.2E+07   \n",
       "7 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
       "7 PROPLIST = \"HL_J/KMOL\" PROPLABEL = \"J/KMOL\" VALUE = -1.2E+07 <0> <0> / \n"},
      {"relative and absolute deviations", kVapourPressure, EntryCall::Deviation,
       "  STD-DEV  1 -0.5       1E-05      \n",
       "7 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = \"0.5%\" <0> <0> / \n"
       "7 PROPLIST = \"PL_KPA\" PROPLABEL = \"KPA\" VALUE = 1E-05 <0> <0> / \n"},
      {"no deviations", kVapourPressure, EntryCall::Deviation, "  STD-DEV  1\n", ""},
      {"equilibrium, a value past the state", kEquilibrium, EntryCall::Data,
       "  DATA     3 *           198.67      5          \n",
       "7 PROPLIST = \"PRESSURE_KPA\" PROPLABEL = \"KPA\" VALUE = 198.67 <0> <0> / \n"},
  };
  for (const EntryCase& c : cases) {
    Output out;
    int counter = 6;
    write_pure_proplist_entries(c.line, c.header, c.call, counter, out);
    EXPECT_EQ(out.text(), c.entries) << c.name;
    EXPECT_EQ(counter, 7) << c.name;
  }
}

// A temperature column of unknown unit is not used, and the record keeps the
// earlier one; columns named T are never taken for the property.
TEST(PureDataRecords, UnknownTemperatureUnitKeepsEarlierColumn) {
  test::PureTables run;
  ComponentRecord& water = run.component("water");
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
  EXPECT_EQ(water.outputId, "WATER");
  EXPECT_EQ(section, 1);
}

TEST(PureDataRecords, TableWithoutRowsHasNoUses) {
  test::PureTables run;
  run.table(&run.component("WATER"), {"T", "PVL"}, {"K", "kPa"}, {});
  int section = 2;
  EXPECT_EQ(run.write(write_pure_data_records, section),
            "? PROPERTIES DATA \"PURE-COMP\" \"DG-3\" ?  ; \"SI_MOLE\" ; \n"
            "\\ \"SYSTEM-DEF\" STATESPEC = PL CID = WATER \\ \n"
            " \\ USING \\ DATA \n"
            " \\ \n");
}

}  // namespace
}  // namespace velgrin
