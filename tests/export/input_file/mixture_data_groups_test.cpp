#include <gtest/gtest.h>

#include "support/write_context.h"
#include "text/format.h"
#include "support/test_support.h"
#include "support/mixture_tables.h"
#include "export/common/output.h"
#include "export/input_file/section_writers.h"
#include "units/unit_categories.h"

namespace velgrin {
namespace {

TEST(MixtureDataGroups, LongCompositionListsAndLinesAreWrittenWhole) {
  test::ScratchDir dir;
  Library lib;
  test::add_mixture_table(
      lib, test::wide_table(12, {{}, "VLE", {"T", "P"}, {"$", "$"}, {"K", "kPa"}, {}, {{300, 100}}, {}, ""}));
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_groups(context, out, mixture_data_table());

  std::string components;
  for (int i = 1; i <= 12; ++i) components += " &\n        C" + std::to_string(i);
  std::string data = "  DATA     1 300         100        ";
  for (int list = 0; list < 2; ++list) {
    for (const char* x : {"0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09", "0.1", "0.11"}) {
      data += format(" %-11s", x);
    }
  }
  EXPECT_GT(data.size(), 255u);
  EXPECT_EQ(out.text(), "DATA-GROUP DG-1\n"
                        "  IN-UNITS SI TEMPERATURE=K &\n"
                        "              PRESSURE=KPA\n"
                        "  SYSTEM-DEF TPXY" + components + " &\n        COMPOSITION=MOLE-FRAC\n" +
                        data + "\n\n");
  EXPECT_EQ(context.section, 1);
  EXPECT_FALSE(test::file_exists(dir.file("IKERROR.LOG")));
}

TEST(MixtureDataGroups, TablesWithoutComponentsOrPhasesGiveNoGroup) {
  test::ScratchDir dir;
  Library lib;
  test::add_mixture_table(lib, {{}, "VLE", {"T", "X", "Y"}, {"$", "L", "V"}, {"K", "mol/mol", "mol/mol"}, {},
                                {{300, 0.5, 0.5}}, {}, ""});
  test::add_mixture_table(lib, {{"A", "B"}, "VLE", {"T", "X", "HE"}, {}, {"K", "mol/mol", "J/mol"}, {},
                                {{300, 0.5, -400}}, {}, ""});
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_groups(context, out, mixture_data_table());
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(context.section, 0);
  // Without phases the HE column has no row to look up.
  EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")),
            "ERROR  : No components given in TABLE - no DATA GROUP written\n--->\n\n"
            "ERROR  : No supported mixture property in TABLE - no DATA GROUP written\n--->\n\n");
}

// A property without unit, as a mixture data table row of category 0 with a
// simulator name would give: no unit setting, values as stored.
TEST(MixtureDataGroups, PropertyWithoutUnitHasNoSetting) {
  test::ScratchDir dir;
  Library lib;
  test::add_mixture_table(lib, test::unitless_property_table());
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_groups(context, out, test::kUnitlessProperties);
  EXPECT_EQ(out.text(), "DATA-GROUP DG-1\n"
                        "  IN-UNITS SI TEMPERATURE=K\n"
                        "  SYSTEM-DEF TX &\n        A &\n        B &\n        PROP-LIST=VEMX &\n"
                        "        COMPOSITION=MOLE-FRAC\n"
                        "  DATA     1 300         0.5         -1.25      \n\n");
}

// Each group's SYSTEM-DEF names the blocks its lines carry, each of a
// position for every component but the last: the leading group both liquid
// blocks of an LLE table, though only the second phase has a column, and
// the vapour group its Y block alone, on both lines.
TEST(MixtureDataGroups, EachGroupCarriesTheBlocksItsSystemDefNames) {
  test::ScratchDir dir;
  Library lib;
  test::add_mixture_table(lib, {{"A", "B", "C"}, "LLE", {"T", "P", "X", "Y", "DENMX"}, {"$", "$", "L2", "V", "V"},
                                {"K", "kPa", "mol/mol", "mol/mol", "kg/m^3"}, {"K", "kPa", "$", "$", "kg/m^3"},
                                {{300, 100, 0.1, 0.2, 1.5}}, {{0.1, 1, 0, 0, 0.01}}, ""});
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_groups(context, out, mixture_data_table());
  const std::string components = " &\n        A &\n        B &\n        C";
  EXPECT_EQ(out.text(),
            "DATA-GROUP DG-1\n"
            "  IN-UNITS SI TEMPERATURE=K &\n"
            "              PRESSURE=KPA\n"
            "  SYSTEM-DEF TPXXY" + components + " &\n        COMPOSITION=MOLE-FRAC\n"
            "  STD-DEV  1 0.1         1           *           *           *           *           *           *          \n"
            "  DATA     1 300         100         *           *           0.1         *           0.2         *          \n"
            "\n"
            "DATA-GROUP DG-2\n"
            "  IN-UNITS SI TEMPERATURE=K &\n"
            "              PRESSURE=KPA &\n"
            "              MASS-DENSITY='KG/CUM'\n"
            "  SYSTEM-DEF TPY" + components + " &\n        PROP-LIST=RHOVMX &\n        COMPOSITION=MOLE-FRAC\n"
            "  STD-DEV  1 0.1         1           *           *           0.01       \n"
            "  DATA     1 300         100         0.2         *           1.5        \n"
            "\n");
}

// A group's IN-UNITS line names one setting per unit category, so a property
// of the P column's category must share its unit.
TEST(MixtureDataGroups, PropertyInAnotherUnitThanThePColumnGetsNoGroup) {
  static constexpr VocabularyRow kRows[] = {{"PBUB", "PBUBMX", kPressure, 'L'}};
  const VocabularyTable properties(kRows, 1);
  test::ScratchDir dir;
  Library lib;
  test::add_mixture_table(lib, {{"A", "B"}, "VLE", {"T", "P", "X", "PBUB", "PBUB"}, {"$", "$", "L", "L", "L"},
                                {"K", "bar", "mol/mol", "Pa", "bar"}, {}, {{300, 1, 0.5, 90000, 0.9}}, {}, ""});
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_groups(context, out, properties);
  EXPECT_EQ(out.text(), "DATA-GROUP DG-1\n"
                        "  IN-UNITS SI TEMPERATURE=K &\n"
                        "              PRESSURE=BAR &\n"
                        "              PRESSURE=BAR\n"
                        "  SYSTEM-DEF TPX &\n        A &\n        B &\n        PROP-LIST=PBUBMX &\n"
                        "        COMPOSITION=MOLE-FRAC\n"
                        "  DATA     1 300         1           0.5         0.9        \n\n");
  EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")),
            "WARNING: Unit <Pa> for property <PBUB> differs from PRESSURE=BAR in this DATA GROUP - no DATA GROUP "
            "written\n");
}

// A property column that gives no group is reported when its table gives
// others; a table that gives none has its own error instead. The walk of a
// table with a leading group passes over its first column.
TEST(MixtureDataGroups, PropertiesWithoutGroupBesideWrittenGroupsAreReported) {
  test::ScratchDir dir;
  Library lib;
  test::add_mixture_table(lib, {{"A", "B"}, "VLE", {"T", "X", "TBUB", "DENMX", "HE"}, {"$", "L", "L", "L", "V"},
                                {"K", "mol/mol", "K", "kg/m^3", "J/mol"}, {}, {{300, 0.5, 301, 870, -40}}, {}, ""});
  test::add_mixture_table(lib, {{"A", "B"}, "VLE", {"DENMX", "T", "P", "X", "Y"}, {"L", "$", "$", "L", "V"},
                                {"kg/m^3", "K", "bar", "mol/mol", "mol/mol"}, {}, {{870, 300, 1, 0.5, 0.7}}, {}, ""});
  test::add_mixture_table(lib, {{"A", "B"}, "VLE", {"T", "X", "TBUB"}, {"$", "L", "L"}, {"K", "mol/mol", "K"}, {},
                                {{300, 0.5, 301}}, {}, ""});
  Output out;
  WriteContext context = test::write_context(lib);
  write_mixture_data_groups(context, out, mixture_data_table());
  EXPECT_EQ(context.section, 2);
  EXPECT_NE(out.text().find("PROP-LIST=RHOLMX"), std::string::npos) << out.text();
  EXPECT_EQ(out.text().find("PROP-LIST=RHOLMX"), out.text().rfind("PROP-LIST=RHOLMX")) << out.text();
  EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")),
            "WARNING: Property <TBUB> of column 3 for phase <L> not supported by Corvane - not written\n"
            "WARNING: Property <HE> of column 5 for phase <V> not supported by Corvane - not written\n"
            "WARNING: Property <DENMX> of column 1 stands before the state and composition columns - not written\n"
            "ERROR  : No supported mixture property in TABLE - no DATA GROUP written\n--->\n\n");
}

}  // namespace
}  // namespace velgrin
