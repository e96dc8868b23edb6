/*
 * Feeds single mixture tables to classify_mixture_columns and compares both the returned plan and
 * the complete text of IKERROR.LOG with what is expected. A table that cannot be written gives an
 * empty optional, and the log then holds the reason. Two case tables drive the parameterized
 * tests, one for the choice of columns and the system definition, the other for bringing
 * compositions to a common setting; a separate test follows repeated temperature columns. Column
 * numbers in a plan count from 0, while those in the log messages count from 1.
 */
#include "export/common/mixture_columns.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "support/mixture_tables.h"

namespace velgrin {
namespace {

// Entry i of properties, phases and units describes column i of the table, so these lists must
// have the same length. Only phases may be left empty as a whole, and an X then counts as
// belonging to the first liquid phase.
struct ClassificationCase {
  const char* name;
  std::string state;
  std::vector<std::string> properties;
  std::vector<std::string> phases;
  std::vector<std::string> units;
  const char* systemDef;  // empty: the table is skipped
  // Zero-based column numbers in the order the plan lists them. In the case Vle the X is the third
  // column and the Y the fourth, so phase1 holds 2 and vapour holds 3.
  std::vector<int> phase1, phase2, vapour;
  const char* log;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the case type. Without it a failing case would be shown as a dump of its bytes.
void PrintTo(const ClassificationCase& c, std::ostream* os) { *os << c.name; }

// A refused composition unit is treated differently before and after a setting is known. In
// RefusedCompositionUnitLetsTheNextColumnTry the X in <m> comes first and is dropped, the Y in
// mol/mol then fixes the setting, and the X in <kg> is reported but still listed, so phase1 is
// {3}. The letters of the system definition follow the lists and not the number of columns: two X
// columns in one list give a single X, except that the state LLE, spelled exactly so, gives two.
const ClassificationCase kCases[] = {
    {"Vle", "VLE", {"T", "P", "X", "Y"}, {"$", "$", "L", "V"}, {"K", "kPa", "mol/mol", "mol/mol"}, "TPXY",
     {2}, {}, {3}, ""},
    {"TwoLiquids", "LLE", {"T", "P", "X", "X"}, {"$", "$", "L1", "L2"}, {"K", "bar", "mol/mol", "mol/mol"},
     "TPXX", {2}, {3}, {}, ""},
    {"LleWithOneLiquidListGetsTwoLetters", "LLE", {"T", "X", "X"}, {"$", "L1", "L1"}, {"K", "mol/mol", "mol/mol"},
     "TXX", {1, 2}, {}, {}, ""},
    {"StateIsComparedExactly", "lle", {"T", "P", "X"}, {"$", "$", "L1"}, {"K", "kPa", "mol/mol"}, "TPX", {2}, {}, {},
     ""},
    {"WithoutPhasesEveryXIsPhaseOne", "", {"p", "x", "x"}, {}, {"bar", "mol/mol", "mol/mol"}, "PX", {1, 2}, {}, {}, ""},
    {"OtherPhasesAreNotListed", "SLE", {"T", "X", "X"}, {"$", "S", "$"}, {"K", "mol/mol", "mol/mol"}, "T", {}, {},
     {},
     "WARNING: Property <X> of column 2 of phase <S> is not a liquid composition (L, L1 or L2) - not written\n"
     "WARNING: Property <X> of column 3 of phase <$> is not a liquid composition (L, L1 or L2) - not written\n"},
    {"RefusedCompositionUnitLetsTheNextColumnTry", "VLE", {"T", "X", "Y", "X"}, {"$", "L", "V", "L"},
     {"K", "m", "mol/mol", "kg"}, "TXY", {3}, {}, {2},
     "WARNING: Unit <m> for property <X> not supported by Corvane\n"
     "WARNING: Unit <kg> for property <X> not supported by Corvane\n"},
    {"AnXOfAnotherPhaseIsNotLookedAt", "VLE", {"T", "X", "X"}, {"$", "V", "L"}, {"K", "m", "mol/mol"}, "TX", {2},
     {}, {}, "WARNING: Property <X> of column 2 of phase <V> is not a liquid composition (L, L1 or L2) - not written\n"},
    {"EachReplacedStateColumnIsReported", "VLE", {"P", "t", "p", "T", "P"}, {"$", "$", "$", "$", "$"},
     {"bar", "K", "kPa", "C", "Pa"}, "TP", {}, {}, {},
     "WARNING: Property <P> of column 1 is replaced by column 3 of the same kind - not written\n"
     "WARNING: Property <t> of column 2 is replaced by column 4 of the same kind - not written\n"
     "WARNING: Property <p> of column 3 is replaced by column 5 of the same kind - not written\n"},
    {"RefusedTemperatureLeavesNoState", "VLE", {"T", "X"}, {"$", "L"}, {"bar", "mol/mol"}, "", {}, {}, {},
     "WARNING: Unit <bar> for property <T> not supported by Corvane\n"
     "ERROR  : Neither T nor P given in TABLE - no DATA GROUP written\n--->\n\n"},
    {"LiquidListsOfDifferentLength", "LLE", {"T", "X", "X", "X"}, {"$", "L1", "L2", "L2"},
     {"K", "mol/mol", "mol/mol", "mol/mol"}, "", {}, {}, {},
     "ERROR  : NO of X-Values for phases differ - no DATA GROUP written\n--->\n\n"},
};

class Classification : public ::testing::TestWithParam<ClassificationCase> {};

TEST_P(Classification, GivesTheSystemDefAndTheLists) {
  const ClassificationCase& c = GetParam();
  // Declared before the library and so destroyed after it, which keeps the directory there for as
  // long as the library lives.
  test::ScratchDir dir;
  Library lib;
  // One row with a 1.0 for each property, so the row is as wide as the column lists whatever their
  // length in the case.
  std::vector<std::vector<double>> row(1, std::vector<double>(c.properties.size(), 1.0));
  MixtureTableRecord& table =
      test::add_mixture_table(lib, {{"A", "B", "C"}, c.state, c.properties, c.phases, c.units, {}, row, {}, ""});
  std::optional<MixtureColumnPlan> plan = classify_mixture_columns(lib.log, table);
  if (*c.systemDef) {
    // Ends the test here if there is no plan, because the lines below dereference the optional.
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->systemDef, c.systemDef);
    EXPECT_EQ(listed_numbers(plan->phase1), c.phase1);
    EXPECT_EQ(listed_numbers(plan->phase2), c.phase2);
    EXPECT_EQ(listed_numbers(plan->vapour), c.vapour);
  } else {
    EXPECT_FALSE(plan);
  }
  // The whole file is compared, so an additional message, a missing one or a different order fails
  // the case too, even when the plan is right.
  EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")), c.log);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, Classification, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameterized suite is registered with the prefix Cases/, so this plain test of the same
// name forms a suite of its own. Of its three T columns, K is accepted, C replaces it and bar is
// refused, which must leave the second column in place.
TEST(Classification, TheLastAcceptedStateColumnCountsWithItsOwnDeviationMode) {
  test::ScratchDir dir;
  Library lib;
  MixtureTableRecord& table = test::add_mixture_table(
      lib, {{"A", "B"}, "VLE", {"T", "T", "T", "X"}, {"$", "$", "$", "L"}, {"K", "C", "bar", "mol/mol"},
            {"K", "C", "K", "%"}, {{1, 2, 3, 4}}, {}, ""});
  std::optional<MixtureColumnPlan> plan = classify_mixture_columns(lib.log, table);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->temperature.column, 1);
  EXPECT_EQ(plan->temperature.setting, "TEMPERATURE=C");
  EXPECT_EQ(plan->acceptedTemperatures, 2);
  // Three agrees with the two accepted temperatures plus the one X; the refused bar column is not
  // among them, though the replaced first column is.
  EXPECT_EQ(plan->used_count(), 3);
  // The refused third column's error unit is checked, but is not the kept one's.
  EXPECT_EQ(plan->temperature.mode, DeviationMode::Absolute);
  ASSERT_EQ(plan->phase1.size(), 1u);
  EXPECT_EQ(plan->phase1[0].mode, DeviationMode::Relative);
  // Being accepted at first is not enough: column 0 was replaced by column 1, so only the latter
  // still counts as a state column.
  EXPECT_TRUE(plan->is_state_or_composition(1));
  EXPECT_FALSE(plan->is_state_or_composition(0));
  // The first column, replaced by the second, is reported at the second.
  EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")),
            "WARNING: Property <T> of column 1 is replaced by column 2 of the same kind - not written\n"
            "WARNING: Unit <bar> for property <T> not supported by Corvane\n"
            "ERROR  : ERR-UNIT <K> for property <T> differs from UNIT\n--->\n\n");
}

// Composition columns are written in the setting of the first listed one,
// each converted by its own unit's factor (the first one's too), also
// between per cent and fraction; as stars when their unit is refused; one
// of the other basis leaves the table out.
struct CompositionCase {
  const char* name;
  std::vector<std::string> units;  // of the columns X (phase L), Y and Y
  // Either empty, and the table then has no error units at all, or one entry for each of the three
  // composition columns.
  std::vector<std::string> errorUnits;
  const char* setting;  // empty: the table is left out
  // What a stored value is multiplied by to reach the table's setting. A mmol/mol column in a
  // MOLE-PCT table has 0.001 * 100 = 0.1; a column with a refused unit keeps 1.
  std::vector<double> factors;
  std::vector<bool> refused;
  std::vector<DeviationMode> modes;
  const char* log;
};

void PrintTo(const CompositionCase& c, std::ostream* os) { *os << c.name; }

using DM = DeviationMode;
// The first listed unit decides between fraction and per cent: g/kg and mmol/mol lead to the FRAC
// settings, Mol-% to MOLE-PCT. An error unit of plain % makes the deviation relative, while Mol-%
// on a Mol-% column is the column's own unit and makes it absolute. An error unit that does not
// match, as kg/kg on mol/mol, is reported and leaves the mode None without refusing the column
// itself.
const CompositionCase kCompositionCases[] = {
    {"SameSettingAsStored", {"mol/mol", "mol/mol", "mol/mol"}, {}, "COMPOSITION=MOLE-FRAC", {1, 1, 1},
     {false, false, false}, {DM::None, DM::None, DM::None}, ""},
    {"PerCentInAFractionTable", {"mol/mol", "Mol-%", "mol/mol"}, {}, "COMPOSITION=MOLE-FRAC", {1, 0.01, 1},
     {false, false, false}, {DM::None, DM::None, DM::None}, ""},
    {"FractionInAPerCentTable", {"Mol-%", "mol/mol", "Mol-%"}, {}, "COMPOSITION=MOLE-PCT", {1, 100, 1},
     {false, false, false}, {DM::None, DM::None, DM::None}, ""},
    {"EachColumnOfOneSettingItsOwnFactor", {"mmol/mol", "mol/mol", "mmol/mol"}, {}, "COMPOSITION=MOLE-FRAC",
     {0.001, 1, 0.001}, {false, false, false}, {DM::None, DM::None, DM::None}, ""},
    {"PerMilleInAPerCentTable", {"Mol-%", "mmol/mol", "Mol-%"}, {}, "COMPOSITION=MOLE-PCT", {1, 0.1, 1},
     {false, false, false}, {DM::None, DM::None, DM::None}, ""},
    {"MassFractionsInGramsPerKilogram", {"g/kg", "kg/kg", "Mass-%"}, {}, "COMPOSITION=MASS-FRAC", {0.001, 1, 0.01},
     {false, false, false}, {DM::None, DM::None, DM::None}, ""},
    {"UnitsWrittenAsTheSimulatorNamesThem", {"MOLE-PCT", "Mol-%", "MOLE-FRAC"}, {}, "COMPOSITION=MOLE-PCT",
     {1, 1, 100}, {false, false, false}, {DM::None, DM::None, DM::None}, ""},
    {"PerCentWrittenAsTheSimulatorNamesItInAFractionTable", {"mol/mol", "MOLE-PCT", "Mol-%"}, {},
     "COMPOSITION=MOLE-FRAC", {1, 0.01, 0.01}, {false, false, false}, {DM::None, DM::None, DM::None}, ""},
    {"RefusedLaterUnitKeepsItsPlace", {"mol/mol", "m", "mol/mol"}, {}, "COMPOSITION=MOLE-FRAC", {1, 1, 1},
     {false, true, false}, {DM::None, DM::None, DM::None},
     "WARNING: Unit <m> for property <Y> not supported by Corvane\n"},
    {"EveryColumnHasItsOwnDeviationMode", {"mol/mol", "Mol-%", "mol/mol"}, {"%", "Mol-%", "kg/kg"},
     "COMPOSITION=MOLE-FRAC", {1, 0.01, 1}, {false, false, false}, {DM::Relative, DM::Absolute, DM::None},
     "ERROR  : ERR-UNIT <kg/kg> for property <Y> differs from UNIT\n--->\n\n"},
    {"OtherBasisLeavesTheTableOut", {"mol/mol", "kg/kg", "Mol-%"}, {}, "", {}, {}, {},
     "ERROR  : Unit <kg/kg> for property <Y> cannot be converted to COMPOSITION=MOLE-FRAC without molar masses - "
     "no DATA GROUP written\n--->\n\n"},
};

class Compositions : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(Compositions, FollowTheFirstListedColumn) {
  const CompositionCase& c = GetParam();
  test::ScratchDir dir;
  Library lib;
  // The table starts with a temperature column, so its unit goes in front and the case's three
  // units fall on columns 1 to 3.
  std::vector<std::string> units = {"K"};
  units.insert(units.end(), c.units.begin(), c.units.end());
  std::vector<std::string> errorUnits;
  // With no error units in the case the list must stay empty; a lone K for the temperature would
  // no longer match the four columns.
  if (!c.errorUnits.empty()) {
    errorUnits = {"K"};
    errorUnits.insert(errorUnits.end(), c.errorUnits.begin(), c.errorUnits.end());
  }
  MixtureTableRecord& table = test::add_mixture_table(
      lib, {{"A", "B", "C"}, "VLE", {"T", "X", "Y", "Y"}, {"$", "L", "V", "V"}, units, errorUnits,
            {{300, 0.5, 60, 0.4}}, {}, ""});
  std::optional<MixtureColumnPlan> plan = classify_mixture_columns(lib.log, table);
  if (*c.setting) {
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->compositionSetting, c.setting);
    // The X is column 1 and the two Y are columns 2 and 3, so phase1 followed by vapour gives the
    // columns in table order and entry i can be compared with column i + 1.
    std::vector<ListedColumn> listed = plan->phase1;
    listed.insert(listed.end(), plan->vapour.begin(), plan->vapour.end());
    // Guards the loop, which uses the same index for the case's lists of three.
    ASSERT_EQ(listed.size(), 3u);
    for (size_t i = 0; i < listed.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(listed[i].column, static_cast<int>(i) + 1);
      // Factors such as 0.1 may come from a multiplication and be off in the last bits, so a few
      // units in the last place are tolerated here.
      EXPECT_DOUBLE_EQ(listed[i].factor, c.factors[i]);
      // Exactly, so that such a column's values are written as stored.
      if (c.factors[i] == 1) {
        EXPECT_EQ(listed[i].factor, 1.0);
      }
      EXPECT_EQ(listed[i].refused, c.refused[i]);
      EXPECT_EQ(listed[i].mode, c.modes[i]);
    }
  } else {
    EXPECT_FALSE(plan);
  }
  EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")), c.log);
}

INSTANTIATE_TEST_SUITE_P(Cases, Compositions, ::testing::ValuesIn(kCompositionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velgrin
