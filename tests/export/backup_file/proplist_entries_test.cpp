/*
 * Value texts go in and PROPLIST entries come out: a case builds a GroupHeader, derives an
 * EntryLabels from it, and hands its lines one by one to write_proplist_values, which pairs values
 * with labels by position. One EntryCounter and one Output serve all lines of a case, so numbering
 * and separators carry on from line to line. Further tests cover a long component list and the
 * building of a header from a mixture table.
 */
#include "export/backup_file/proplist_entries.h"

#include <gtest/gtest.h>

#include <optional>

#include "export/backup_file/mixture_data_records.h"
#include "export/common/output.h"
#include "text/fields.h"

namespace velgrin {
namespace {

// A record's header: labels of none are quantities the record lacks.
GroupHeader header(std::optional<std::string> temperature, std::optional<std::string> pressure,
                   std::string systemDef, std::vector<std::string> components = {},
                   std::optional<std::string> property = std::nullopt, std::string propertyLabel = "") {
  GroupHeader h;
  h.hasTemperature = temperature.has_value();
  h.temperatureLabel = temperature.value_or("");
  h.hasPressure = pressure.has_value();
  h.pressureLabel = pressure.value_or("");
  h.systemDef = std::move(systemDef);
  h.components = std::move(components);
  // Presence is kept apart from the label, because a quantity can be there with an empty label:
  // the Henry case passes HNRYMX with the label "".
  h.hasProperty = property.has_value();
  h.propertyName = property.value_or("");
  h.propertyLabel = std::move(propertyLabel);
  return h;
}

struct Call {
  // Positions count, so a value that is missing is given as * and not left out: without it the
  // next value would take the wrong label.
  std::vector<const char*> values;  // the texts of a line's values
  // With Deviation a leading minus marks a percentage: -2.5 is written as "2.5%" in quotes. 1E-05
  // stays as it is, since its minus belongs to the exponent.
  EntryKind kind;
  // True puts the closing backslash after the line's last value; it comes even where that value is
  // a star and writes no entry.
  bool closing;
};

struct EntryCase {
  const char* name;
  GroupHeader header;
  // The calls share one counter, and a call without values takes a number too: an empty line
  // before 300 makes that entry number 2, with no separator in front.
  std::vector<Call> calls;  // one record, in order
  const char* expected;
};

// GoogleTest finds this overload through the namespace of EntryCase and uses it in failure
// messages; without it the case would be printed as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

constexpr EntryKind kDev = EntryKind::Deviation;
constexpr EntryKind kData = EntryKind::Data;

Fields values_of(const std::vector<const char*>& texts) {
  Fields values;
  for (const char* text : texts) values.push_back(text);
  return values;
}

// The system string gives the order of the blocks, and a composition block has one place fewer
// than there are components: TPXX with A, B, C means T, P, X1_A, X1_B, X2_A, X2_B. Either side can
// run out first. TXY with four values stops at Y_A, while in TY with A and B the third value, 9,
// finds no property and is not written. Henry constants differ in having one place per component,
// so C gets its 7.
const EntryCase kCases[] = {
    {"FirstCallWritesNoLeadingSeparator",
     header("K", "'N/SQM'", "TP"),
     {{{"350", "1E+05"}, kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 350 <0> <0> / \n"
     "1 PROPLIST = \"PRESSURE_'N/SQM'\" PROPLABEL = \"'N/SQM'\" VALUE = 1E+05 <0> <0>"},
    {"ClosingCallEndsWithTheClosingSeparator",
     header("K", "'N/SQM'", "TP"),
     {{{"350", "1E+05"}, kData, true}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 350 <0> <0> / \n"
     "1 PROPLIST = \"PRESSURE_'N/SQM'\" PROPLABEL = \"'N/SQM'\" VALUE = 1E+05 <0> <0> \\ \n"},
    {"OnlyALeadingMinusMarksAPercentDeviation",
     header("K", "BAR", "TP"),
     {{{"1E-05", "-2.5"}, kDev, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 1E-05 <0> <0> / \n"
     "1 PROPLIST = \"PRESSURE_BAR\" PROPLABEL = \"BAR\" VALUE = \"2.5%\" <0> <0>"},
    {"AStarWritesNoEntryButKeepsItsSeparator",
     header("K", "BAR", "TP"),
     {{{"300", "1"}, kData, false}, {{"*", "2"}, kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"PRESSURE_BAR\" PROPLABEL = \"BAR\" VALUE = 1 <0> <0> / \n"
     " / \n"
     "2 PROPLIST = \"PRESSURE_BAR\" PROPLABEL = \"BAR\" VALUE = 2 <0> <0>"},
    {"AnEmptyFirstLineTakesANumberAndLeavesTheFirstEntryUnseparated",
     header("K", std::nullopt, "T"),
     {{{}, kDev, false}, {{"300"}, kData, false}},
     "2 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0>"},
    {"TwoLiquidBlocksAreNumberedOneAndTwo",
     header("K", "BAR", "TPXX", {"A", "B", "C"}),
     {{{"300", "1", "0.1", "0.2", "0.3", "*"}, kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"PRESSURE_BAR\" PROPLABEL = \"BAR\" VALUE = 1 <0> <0> / \n"
     "1 PROPLIST = \"X1_A\" PROPLABEL = \"A\" VALUE = 0.1 <0> <0> / \n"
     "1 PROPLIST = \"X1_B\" PROPLABEL = \"B\" VALUE = 0.2 <0> <0> / \n"
     "1 PROPLIST = \"X2_A\" PROPLABEL = \"A\" VALUE = 0.3 <0> <0> / \n"},
    {"OneLiquidBlockAndTheProperty",
     header("K", std::nullopt, "TX", {"A", "B"}, "RHOLMX", "KG/CUM"),
     {{{"300", "0.5", "4.06567E+07"}, kData, true}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0.5 <0> <0> / \n"
     "1 PROPLIST = \"RHOLMX_KG/CUM\" PROPLABEL = \"KG/CUM\" VALUE = 4.06567E+07 <0> <0> \\ \n"},
    {"HenryConstantsAreLabelledWithTheComponents",
     header("K", std::nullopt, "TX", {"A", "B", "C"}, "HNRYMX", ""),
     {{{"300", "0", "*", "5", "*", "7"}, kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0 <0> <0> / \n"
     " / \n"
     "1 PROPLIST = \"HNRYMX_A\" PROPLABEL = \"A\" VALUE = 5 <0> <0> / \n"
     "1 PROPLIST = \"HNRYMX_C\" PROPLABEL = \"C\" VALUE = 7 <0> <0>"},
    {"AnEquilibriumRecordHasNoPropertyEntries",
     header("K", std::nullopt, "TY", {"A", "B"}),
     {{{"300", "0.5", "9"}, kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"Y_A\" PROPLABEL = \"A\" VALUE = 0.5 <0> <0> / \n"},
    // A line that does not fill its blocks ends the walk at its last value.
    {"AShortLineStopsAtItsLastValue",
     header("K", std::nullopt, "TXY", {"A", "B", "C"}),
     {{{"300", "0.1", "0.2", "0.3"}, kData, false}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0.1 <0> <0> / \n"
     "1 PROPLIST = \"X_B\" PROPLABEL = \"B\" VALUE = 0.2 <0> <0> / \n"
     "1 PROPLIST = \"Y_A\" PROPLABEL = \"A\" VALUE = 0.3 <0> <0> / \n"},
    {"AShortClosingLineClosesOnceAfterItsLastValue",
     header("K", std::nullopt, "TXY", {"A", "B", "C"}),
     {{{"300", "0.1", "0.2", "0.3"}, kData, true}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0.1 <0> <0> / \n"
     "1 PROPLIST = \"X_B\" PROPLABEL = \"B\" VALUE = 0.2 <0> <0> / \n"
     "1 PROPLIST = \"Y_A\" PROPLABEL = \"A\" VALUE = 0.3 <0> <0> \\ \n"},
    {"AShortClosingLineEndingInAStarStillCloses",
     header("K", std::nullopt, "TXY", {"A", "B", "C"}),
     {{{"300", "0.1", "0.2", "*"}, kData, true}},
     "1 PROPLIST = \"TEMPERATURE_K\" PROPLABEL = \"K\" VALUE = 300 <0> <0> / \n"
     "1 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0.1 <0> <0> / \n"
     "1 PROPLIST = \"X_B\" PROPLABEL = \"B\" VALUE = 0.2 <0> <0> / \n"
     " \\ \n"},
};

// Its tests register as Cases/Entries, so the plain TEST(Entries, ...) tests below form a suite of
// their own and do not clash with this fixture.
class Entries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(Entries, MatchTheirValues) {
  const EntryCase& c = GetParam();
  EntryLabels labels(c.header);
  EntryCounter counter;
  Output out;
  for (const Call& call : c.calls) {
    write_proplist_values(values_of(call.values), labels, call.kind, counter, out, call.closing);
  }
  EXPECT_EQ(out.text(), c.expected);
  EXPECT_EQ(counter.number, c.calls.size());
}

// The case names become part of the test names, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Entries, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Entries, EveryComponentKeepsItsLabel) {
  std::vector<std::string> components;
  std::vector<std::string> texts = {"300"};
  for (int i = 1; i <= 12; ++i) {
    components.push_back("C" + std::to_string(i));
    // Twelve components need eleven fractions. The last text is "0.0" + "11" = 0.011, not 0.11.
    if (i < 12) texts.push_back("0.0" + std::to_string(i));
  }
  Fields values;
  for (const std::string& text : texts) values.push_back(text);
  Output out;
  EntryCounter counter;
  write_proplist_values(values, EntryLabels(header("K", std::nullopt, "TX", components)), EntryKind::Data, counter,
                        out, true);
  EXPECT_NE(out.text().find("1 PROPLIST = \"X_C11\" PROPLABEL = \"C11\" VALUE = 0.011 <0> <0> \\ \n"),
            std::string::npos)
      << out.text();
}

// Temperature and pressure labels keep the quotes of their settings; a
// property's unit loses them.
TEST(Entries, HeaderOfAMixtureRecord) {
  MixtureTableRecord table;
  ComponentRecord a, b;
  a.outputId = "A";
  b.outputId = "B";
  table.components.emplace({&a, &b});
  StateColumns state;
  state.temperature.column = 0;
  // The label is what follows the equals sign, here C.
  state.temperature.setting = "TEMPERATURE=C";
  state.pressure.column = 1;
  state.pressure.setting = "PRESSURE='N/SQM'";
  GroupHeader h = mixture_group_header(table, state, "TPY");
  EXPECT_TRUE(h.hasTemperature);
  EXPECT_EQ(h.temperatureLabel, "C");
  EXPECT_TRUE(h.hasPressure);
  EXPECT_EQ(h.pressureLabel, "'N/SQM'");
  EXPECT_EQ(h.systemDef, "TPY");
  EXPECT_EQ(h.components, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(h.hasProperty);
  EXPECT_EQ(unquoted_unit("VISCOSITY='N-SEC/SQM'"), "N-SEC/SQM");

  // A default StateColumn stands for a column the table lacks, so the flag must drop although the
  // pressure is unchanged.
  state.temperature = StateColumn();
  EXPECT_FALSE(mixture_group_header(table, state, "PX").hasTemperature);
}

}  // namespace
}  // namespace velgrin
