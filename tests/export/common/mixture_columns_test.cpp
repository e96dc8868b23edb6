#include "export/common/mixture_columns.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "support/mixture_tables.h"

namespace velgrin {
namespace {

struct ClassificationCase {
  const char* name;
  std::string state;
  std::vector<std::string> properties;
  std::vector<std::string> phases;
  std::vector<std::string> units;
  const char* systemDef;  // empty: the table is skipped
  std::vector<int> phase1, phase2, vapour;
  const char* log;
};

void PrintTo(const ClassificationCase& c, std::ostream* os) { *os << c.name; }

const ClassificationCase kCases[] = {
    {"Vle", "VLE", {"T", "P", "X", "Y"}, {"$", "$", "L", "V"}, {"K", "kPa", "mol/mol", "mol/mol"}, "TPXY",
     {2}, {}, {3}, ""},
    {"TwoLiquids", "LLE", {"T", "P", "X", "X"}, {"$", "$", "L1", "L2"}, {"K", "bar", "mol/mol", "mol/mol"},
     "TPXX", {2}, {3}, {}, ""},
    {"LleWithOneLiquidListGetsTwoLetters", "LLE", {"T", "X", "X"}, {"$", "L1", "L1"}, {"K", "mol/mol", "mol/mol"},
     "TXX", {1, 2}, {}, {}, ""},
    {"StateIsComparedExactly", "lle", {"T", "P", "X"}, {"$", "$", "L1"}, {"K", "kPa", "mol/mol"}, "TPX", {2}, {}, {},
     ""},
    {"WithoutPhasesEveryXIsPhaseOne", "", {"p", "x", "x"}, {}, {"bar", "mol/mol", "-"}, "PX", {1, 2}, {}, {}, ""},
    {"OtherPhasesAreNotListed", "SLE", {"T", "X", "X"}, {"$", "S", "$"}, {"K", "mol/mol", "mol/mol"}, "T", {}, {},
     {}, ""},
    {"RefusedCompositionUnitLetsTheNextColumnTry", "VLE", {"T", "X", "Y", "X"}, {"$", "L", "V", "L"},
     {"K", "m", "mol/mol", "kg"}, "TXY", {3}, {}, {2},
     "WARNING: Unit <m> for property <X> not supported by Corvane\n"},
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
  test::ScratchDir dir;
  Library lib;
  std::vector<std::vector<double>> row(1, std::vector<double>(c.properties.size(), 1.0));
  MixtureTableRecord& table =
      test::add_mixture_table(lib, {{"A", "B", "C"}, c.state, c.properties, c.phases, c.units, {}, row, {}, ""});
  std::optional<MixtureColumnPlan> plan = classify_mixture_columns(lib.log, table);
  if (*c.systemDef) {
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->systemDef, c.systemDef);
    EXPECT_EQ(plan->phase1, c.phase1);
    EXPECT_EQ(plan->phase2, c.phase2);
    EXPECT_EQ(plan->vapour, c.vapour);
  } else {
    EXPECT_FALSE(plan);
  }
  EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")), c.log);
}

INSTANTIATE_TEST_SUITE_P(Cases, Classification, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Classification, TheLastAcceptedStateColumnCountsAndEveryOneSetsTheDeviationMode) {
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
  EXPECT_EQ(plan->used_count(), 3);
  EXPECT_EQ(plan->temperatureMode, DeviationMode::None);  // taken from the refused third column
  EXPECT_EQ(plan->compositionMode, DeviationMode::Relative);
  EXPECT_TRUE(plan->is_state_or_composition(1));
  EXPECT_FALSE(plan->is_state_or_composition(0));
  EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")),
            "WARNING: Unit <bar> for property <T> not supported by Corvane\n"
            "ERROR  : ERR-UNIT <K> for property <T> differs from UNIT\n--->\n\n");
}

}  // namespace
}  // namespace velgrin
