/*
 * The tests fill a Library with mixture tables, run write_mixture_data_records over it and compare
 * the text collected in Output. What the writer reports goes to IKERROR.LOG, so a ScratchDir is
 * set up before a run whose log is read back. Together they pin down where the values of a row
 * land: state first, then the composition blocks, then the property.
 */
#include <gtest/gtest.h>

#include "support/write_context.h"
#include "support/test_support.h"
#include "export/backup_file/record_writers.h"
#include "support/mixture_tables.h"
#include "export/common/output.h"

namespace velgrin {
namespace {

TEST(MixtureDataRecords, EveryComponentOfALargeMixtureIsLabelled) {
  test::ScratchDir dir;
  Library lib;
  test::add_mixture_table(lib, test::wide_table(12, {{}, "VLE", {"T"}, {"$"}, {"K"}, {}, {{300}}, {}, ""}));
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_records(context, out, mixture_data_table());
  const std::string& text = out.text();
  EXPECT_NE(text.find("CIDS = ( C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 C11 C12 ) \n"), std::string::npos);
  // A block holds one fraction fewer than there are components, so twelve components give eleven
  // entries and Y_C1 follows X_C11 directly, with no entry for C12. Numbers above nine check that
  // two-digit labels come out whole.
  EXPECT_NE(text.find("2 PROPLIST = \"X_C11\" PROPLABEL = \"C11\" VALUE = 0.11 <0> <0> / \n"
                      "2 PROPLIST = \"Y_C1\" PROPLABEL = \"C1\" VALUE = 0.01 <0> <0> / \n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("2 PROPLIST = \"Y_C11\" PROPLABEL = \"C11\" VALUE = 0.11 <0> <0>\\ \n"), std::string::npos)
      << text;
}

TEST(MixtureDataRecords, TablesWithoutComponentsOrPhasesGiveNoRecord) {
  test::ScratchDir dir;
  Library lib;
  // There is no component list here, so the table is turned down whatever its columns hold. The
  // next table has components but no phases, so HE is looked up with an empty phase and finds no
  // match.
  test::add_mixture_table(lib, {{}, "GLE", {"T", "HENRY"}, {"$", "L"}, {"K", "bar"}, {}, {{300, 5}}, {}, ""});
  test::add_mixture_table(lib, {{"A", "B"}, "VLE", {"T", "X", "HE"}, {}, {"K", "mol/mol", "J/mol"}, {},
                                {{300, 0.5, -400}}, {}, ""});
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_records(context, out, mixture_data_table());
  EXPECT_EQ(out.text(), "");
  // A rejected table takes no section number, so the numbering of later records has no gap.
  EXPECT_EQ(context.section, 0);
  // The first message belongs to the first table. The second table gives the other two: one for
  // its HE column, then one for the table as a whole.
  EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")),
            "ERROR  : No components given in TABLE - no DATA GROUP written\n--->\n\n"
            "ERROR  : Property <HE> for phase <> not supported by Corvane - no DATA GROUP written.\n--->\n\n"
            "ERROR  : Incorrect property name or incorrect unit in TABLE - no DATA GROUP written.\n--->\n\n");
}

// A property without unit, as a mixture data table row of category 0 with a
// simulator name would give: no unit token in the header, so no label.
TEST(MixtureDataRecords, PropertyWithoutUnitHasNoLabel) {
  test::ScratchDir dir;
  Library lib;
  test::add_mixture_table(lib, test::unitless_property_table());
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_records(context, out, test::kUnitlessProperties);
  EXPECT_NE(out.text().find("2 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0.5 <0> <0> / \n"
                            "2 PROPLIST = \"VEMX_\" PROPLABEL = \"\" VALUE = -1.25 <0> <0> \\ \n \n"),
            std::string::npos)
      << out.text();
}


// A ternary density table that lists only the first mole fraction: the
// density must not be written as the second component's composition.
TEST(MixtureDataRecords, ShortCompositionBlocksKeepTheirLabels) {
  test::ScratchDir dir;
  Library lib;
  test::add_mixture_table(lib, {{"A", "B", "C"}, "VLE", {"T", "P", "X", "DENMX"}, {"$", "$", "L1", "L"},
                                {"K", "bar", "mol/mol", "kg/m^3"}, {}, {{300, 1, 0.25, 870}}, {}, ""});
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_records(context, out, mixture_data_table());
  // Three components give two places per block. 0.25 takes the first, the second stays empty but
  // keeps its slash, and 870 then falls on the property's place.
  EXPECT_NE(out.text().find("2 PROPLIST = \"X_A\" PROPLABEL = \"A\" VALUE = 0.25 <0> <0> / \n"
                            " / \n"
                            "2 PROPLIST = \"RHOLMX_KG/CUM\" PROPLABEL = \"KG/CUM\" VALUE = 870 <0> <0> \\ \n"),
            std::string::npos)
      << out.text();
}

// In a table of one component the property follows the state directly.
TEST(MixtureDataRecords, OneComponentTablesKeepTheirProperty) {
  test::ScratchDir dir;
  Library lib;
  // By the one-fewer rule a single component has 1 - 1 = 0 fraction places, so the X value of 1
  // has no place to go.
  test::add_mixture_table(lib, {{"A"}, "VLE", {"T", "X", "DENMX"}, {"$", "L1", "L"},
                                {"K", "mol/mol", "kg/m^3"}, {}, {{300, 1, 870}}, {}, ""});
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_records(context, out, mixture_data_table());
  EXPECT_NE(out.text().find("2 PROPLIST = \"RHOLMX_KG/CUM\" PROPLABEL = \"KG/CUM\" VALUE = 870 <0> <0> \\ \n"),
            std::string::npos)
      << out.text();
}

// A HENRY record holds T, P, the compositions and the Henry constants, a
// GAMMA record the activity coefficients instead: every other column is
// reported, and the records are those of the tables without it.
TEST(MixtureDataRecords, ColumnsThatHenryAndGammaRecordsHaveNoPlaceForAreReported) {
  auto records = [](bool withOthers) {
    Library lib;
    std::vector<std::string> gle = {"T", "X", "HENRY"}, infin = {"T", "X", "ACTI"};
    std::vector<std::vector<double>> gleRow = {{300, 0.01, 5}}, infinRow = {{300, 0.01, 2}};
    std::vector<std::string> glePhases = {"$", "L", "L"}, infinPhases = glePhases;
    std::vector<std::string> gleUnits = {"K", "mol/mol", "bar"}, infinUnits = {"K", "mol/mol", "-"};
    // The extra columns stand between the needed ones as well as after them: ACTI comes before X,
    // so dropping it must not shift 0.01 or 5 to another label.
    if (withOthers) {
      gle = {"T", "ACTI", "X", "HENRY", "Y"};
      glePhases = {"$", "L", "L", "L", "V"};
      gleUnits = {"K", "-", "mol/mol", "bar", "mol/mol"};
      gleRow = {{300, 1.5, 0.01, 5, 0.9}};
      infin = {"T", "X", "ACTI", "HENRY"};
      infinPhases = {"$", "L", "L", "L"};
      infinUnits = {"K", "mol/mol", "-", "bar"};
      infinRow = {{300, 0.01, 2, 5}};
    }
    test::add_mixture_table(lib, {{"A", "B"}, "GLE", gle, glePhases, gleUnits, {}, gleRow, {}, ""});
    test::add_mixture_table(lib, {{"A", "B"}, "infin", infin, infinPhases, infinUnits, {}, infinRow, {}, ""});
    Output out;
    WriteContext context = test::write_context(lib);
    write_mixture_data_records(context, out, mixture_data_table());
    return out.text();
  };
  std::string plain;
  {
    // This directory lives only for the plain run, so the missing log is checked apart from the
    // run that does write one.
    test::ScratchDir dir;
    plain = records(false);
    EXPECT_FALSE(test::file_exists(dir.file("IKERROR.LOG")));
  }
  // Without these two checks the comparison below would also hold for two empty texts.
  EXPECT_NE(plain.find("STATESPEC = HENRY"), std::string::npos) << plain;
  EXPECT_NE(plain.find("STATESPEC = GAMMA"), std::string::npos) << plain;
  test::ScratchDir dir;
  EXPECT_EQ(records(true), plain);
  // Columns are counted from 1: ACTI is second in T, ACTI, X, HENRY, Y. These are warnings, and
  // both records are still written.
  EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")),
            "WARNING: Property <ACTI> of column 2 has no place in a record of STATE <GLE> - not written\n"
            "WARNING: Property <Y> of column 5 has no place in a record of STATE <GLE> - not written\n"
            "WARNING: Property <HENRY> of column 4 has no place in a record of STATE <infin> - not written\n");
}

}  // namespace
}  // namespace velgrin
