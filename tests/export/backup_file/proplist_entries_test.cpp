#include "export/backup_file/proplist_entries.h"

#include <gtest/gtest.h>

#include "export/common/output.h"

namespace velgrin {
namespace {

struct Call {
  const char* line;
  EntryKind kind;
  bool closing;
};

struct EntryCase {
  const char* name;
  const char* header;
  std::vector<Call> calls;  // one record, in order
  const char* expected;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

constexpr EntryKind kDev = EntryKind::Deviation;
constexpr EntryKind kData = EntryKind::Data;

const EntryCase kCases[] = {
    {"FirstCallWritesNoLeadingSeparatorAndKeepsQuotes",
     "TEMPERATURE=K PRESSURE='N/SQM' SYSTEM-DEF=TP ",
     {{"  DATA     1 350         1E+05      \n", kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 350 <0> <0> / \n"
     "1 PROPLIST = \"PRESSURE_'N/SQM'\" PROPLABEL = \"'N/SQM'\" VALUE = 1E+05 <0> <0>"},
    {"ClosingCallEndsWithTheClosingSeparator",
     "TEMPERATURE=K PRESSURE='N/SQM' SYSTEM-DEF=TP ",
     {{"  DATA     1 350         1E+05      \n", kData, true}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 350 <0> <0> / \n"
     "1 PROPLIST = \"PRESSURE_'N/SQM'\" PROPLABEL = \"'N/SQM'\" VALUE = 1E+05 <0> <0> \\ \n"},
    {"OnlyALeadingMinusMarksAPercentDeviation",
     "TEMPERATURE=K PRESSURE=BAR SYSTEM-DEF=TP ",
     {{"  STD-DEV  1 1E-05       -2.5      \n", kDev, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 1E-05 <0> <0> / \n"
     "1 PROPLIST = \"PRESSURE_BAR\" PROPLABEL = \"BAR\" VALUE = \"2.5%\" <0> <0>"},
    {"AStarWritesNoEntryButKeepsItsSeparator",
     "TEMPERATURE=K PRESSURE=BAR SYSTEM-DEF=TP ",
     {{"  DATA     1 300         1          \n", kData, false}, {"  DATA     2 *           2          \n", kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"PRESSURE_BAR\" PROPLABEL = \"BAR\" VALUE = 1 <0> <0> / \n"
     " / \n"
     "2 PROPLIST = \"PRESSURE_BAR\" PROPLABEL = \"BAR\" VALUE = 2 <0> <0>"},
    {"AnEmptyFirstLineTakesANumberAndLeavesTheFirstEntryUnseparated",
     "TEMPERATURE=K SYSTEM-DEF=T ",
     {{"  STD-DEV  1\n", kDev, false}, {"  DATA     1 300        \n", kData, false}},
     "2 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0>"},
    {"TwoLiquidBlocksAreNumberedOneAndTwo",
     "TEMPERATURE=K PRESSURE=BAR SYSTEM-DEF=TPXX COMP=A COMP=B COMP=C COMPOSITION=MOLE-FRAC ",
     {{"  DATA     1 300 1 0.1 0.2 0.3 *\n", kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"PRESSURE_BAR\" PROPLABEL = \"BAR\" VALUE = 1 <0> <0> / \n"
     "1 PROPLIST = \"X1_A\" PROPLABEL = \"A\" VALUE = 0.1 <0> <0> / \n"
     "1 PROPLIST = \"X1_B\" PROPLABEL = \"B\" VALUE = 0.2 <0> <0> / \n"
     "1 PROPLIST = \"X2_A\" PROPLABEL = \"A\" VALUE = 0.3 <0> <0> / \n"},
    {"OneLiquidBlockAndTheProperty",
     "TEMPERATURE=K MASS-DENSITY='KG/CUM' SYSTEM-DEF=TX COMP=A COMP=B PROP-LIST=RHOLMX COMPOSITION=MOLE-FRAC ",
     {{"  DATA     1 300 0.5 4.06567E+07\n", kData, true}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0.5 <0> <0> / \n"
     "1 PROPLIST = \"RHOLMX_KG/CUM\" PROPLABEL = \"KG/CUM\" VALUE = 4.06567E+07 <0> <0> \\ \n"},
    {"HenryConstantsAreLabelledWithTheComponents",
     "TEMPERATURE=K SYSTEM-DEF=TX COMP=A COMP=B COMP=C PROP-LIST=HNRYMX ",
     {{"  DATA     1 300 0 * 5 * 7\n", kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0 <0> <0> / \n"
     " / \n"
     "1 PROPLIST = \"HNRYMX_A\" PROPLABEL = \"A\" VALUE = 5 <0> <0> / \n"
     "1 PROPLIST = \"HNRYMX_C\" PROPLABEL = \"C\" VALUE = 7 <0> <0>"},
    {"EquilibriumTokensClearTheProperty",
     "TEMPERATURE=K EQB='EQB' SYSTEM-DEF=TY COMP=A COMP=B PROP-LIST=EQB ",
     {{"  DATA     1 300 0.5 9\n", kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"Y_A\" PROPLABEL = \"A\" VALUE = 0.5 <0> <0> / \n"},
    // A line that does not fill its blocks ends the walk at its last value.
    {"AShortLineStopsAtItsLastValue",
     "TEMPERATURE=K SYSTEM-DEF=TXY COMP=A COMP=B COMP=C ",
     {{"  DATA     1 300 0.1 0.2 0.3\n", kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0.1 <0> <0> / \n"
     "1 PROPLIST = \"X_B\" PROPLABEL = \"B\" VALUE = 0.2 <0> <0> / \n"
     "1 PROPLIST = \"Y_A\" PROPLABEL = \"A\" VALUE = 0.3 <0> <0> / \n"},
    {"AShortClosingLineClosesOnceAfterItsLastValue",
     "TEMPERATURE=K SYSTEM-DEF=TXY COMP=A COMP=B COMP=C ",
     {{"  DATA     1 300 0.1 0.2 0.3\n", kData, true}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0.1 <0> <0> / \n"
     "1 PROPLIST = \"X_B\" PROPLABEL = \"B\" VALUE = 0.2 <0> <0> / \n"
     "1 PROPLIST = \"Y_A\" PROPLABEL = \"A\" VALUE = 0.3 <0> <0> \\ \n"},
    {"AShortClosingLineEndingInAStarStillCloses",
     "TEMPERATURE=K SYSTEM-DEF=TXY COMP=A COMP=B COMP=C ",
     {{"  DATA     1 300 0.1 0.2 *\n", kData, true}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0.1 <0> <0> / \n"
     "1 PROPLIST = \"X_B\" PROPLABEL = \"B\" VALUE = 0.2 <0> <0> / \n"
     " \\ \n"},
};

class Entries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(Entries, MatchTheirLines) {
  const EntryCase& c = GetParam();
  GroupHeader header = parse_group_header(c.header);
  EntryCounter counter;
  Output out;
  for (const Call& call : c.calls) write_proplist_entries(call.line, header, call.kind, counter, out, call.closing);
  EXPECT_EQ(out.text(), c.expected);
  EXPECT_EQ(counter.number, c.calls.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, Entries, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Entries, EveryComponentKeepsItsLabel) {
  std::string header = "TEMPERATURE=K SYSTEM-DEF=TX ";
  std::string line = "  DATA     1 300";
  for (int i = 1; i <= 12; ++i) {
    header += "COMP=C" + std::to_string(i) + " ";
    if (i < 12) line += " 0.0" + std::to_string(i);
  }
  Output out;
  EntryCounter counter;
  write_proplist_entries(line + "\n", parse_group_header(header), EntryKind::Data, counter, out, true);
  EXPECT_NE(out.text().find("1 PROPLIST = \"X_C11\" PROPLABEL = \"C11\" VALUE = 0.011 <0> <0> \\ \n"),
            std::string::npos)
      << out.text();
}

TEST(Entries, HeaderTokens) {
  GroupHeader h = parse_group_header(
      "TEMPERATURE=C PRESSURE=BAR VISCOSITY='N-SEC/SQM' SYSTEM-DEF=TPY COMP=A COMP=B PROP-LIST=MUVMX "
      "COMPOSITION=MOLE-FRAC ");
  EXPECT_TRUE(h.hasTemperature);
  EXPECT_EQ(h.temperatureLabel, "C");
  EXPECT_EQ(h.pressureLabel, "BAR");
  EXPECT_EQ(h.systemDef, "TPY");
  EXPECT_EQ(h.components, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(h.hasProperty);
  EXPECT_EQ(h.propertyName, "MUVMX");
  EXPECT_EQ(h.propertyLabel, "N-SEC/SQM");

  GroupHeader eqb = parse_group_header("PRESSURE=KPA EQB='EQB' SYSTEM-DEF=PX PROP-LIST=EQB ");
  EXPECT_FALSE(eqb.hasTemperature);
  EXPECT_FALSE(eqb.hasProperty);
  EXPECT_EQ(eqb.propertyLabel, "");
}

}  // namespace
}  // namespace velgrin
