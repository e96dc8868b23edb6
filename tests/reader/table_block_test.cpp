// TABLE blocks: column lists, rows, errors and their refusals, for pure and
// mixture tables.
#include "reader/read_fixture.h"

namespace velgrin {
namespace {

using test::Messages;
using TableBlock = test::ReadTest;

const std::string kHead =
    "SOURCE\nKEY VP-1\nEND\nEND\n"
    "COMP-DEF\nCID water\nEND\nCID ethanol\nEND\nCID \"n butane\"\nEND\nEND\n";

// A pure-component table of the given lines; its first line is line 15.
std::string pure_table(const std::string& lines) {
  return kHead + "PURE-COMP-DATA\nTABLE\n" + lines + "END\nEND\n";
}
std::string mixture_table(const std::string& lines) {
  return kHead + "MIXTURE-DATA\nTABLE\n" + lines + "END\nEND\n";
}

std::string data_lines(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i)
    text += "DATA " + std::to_string(i) + " " + std::to_string(i * 10) + "\n";
  return text;
}

TEST_F(TableBlock, PureTable) {
  read(
      pure_table("SOURCE-KEY VP-1\nCOMPONENT water\nPROPERTY T PVL\nPHASE $ L\nUNIT K \"kPa\"\n"
                 "DATA 300 3.5\nDATA $ 7.4\nDATA 320 10.5 ignored? no\nDATA 320 10.5\n"
                 "data 330 11\nDATAS\t340 12\n"));
  EXPECT_EQ(messages(), (Messages{"LINE 22 - no. of DATA is not equal to no. of PROPERTIES"}));
  ASSERT_EQ(lib.store.pureTables.count(), 1u);
  const PureTableRecord& t = lib.store.pureTables[0];
  EXPECT_EQ(t.sourceKey, &lib.store.sourceKeys[0]);
  EXPECT_EQ(t.component, &lib.store.components[0]);
  EXPECT_EQ(t.propertyCount, 2);
  EXPECT_EQ(t.properties, (std::vector<std::string>{"T", "PVL"}));
  EXPECT_EQ(t.phases, (std::vector<std::string>{"$", "L"}));
  EXPECT_EQ(t.units, (std::vector<std::string>{"K", "kPa"}));
  EXPECT_FALSE(t.errorUnits.has_value());
  EXPECT_EQ(t.rowCount, 5);
  EXPECT_EQ(t.rowCapacity, 10);
  EXPECT_EQ(t.value(0, 1), 3.5);
  EXPECT_EQ(t.value(1, 0), kMissingValue);
  EXPECT_EQ(t.value(2, 0), 320);
  // The keyword is the whole first field, in any case.
  EXPECT_EQ(t.value(3, 0), 330);
  EXPECT_EQ(t.value(4, 0), 340);
  EXPECT_EQ(t.value(4, 1), 12);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(t.error_at(r, 0) + t.error_at(r, 1), 0.0);
}

TEST_F(TableBlock, ErrorLineAfterTheTenthRow) {
  read(pure_table("PROPERTY T PVL\nUNIT \"K\" \"kPa\"\n" + data_lines(1, 10) + "ERROR 0.1 $\n" +
                  data_lines(11, 15)));
  EXPECT_EQ(log(), "");
  const PureTableRecord& t = lib.store.pureTables[0];
  EXPECT_EQ(t.rowCount, 25);
  EXPECT_EQ(t.rowCapacity, 30);
  EXPECT_EQ(t.rows.size(), 60u);
  // The quoted units of the UNIT line stand for the missing ERR-UNIT line.
  EXPECT_EQ(t.errorUnits, (std::vector<std::string>{"K", "kPa"}));
  for (int r = 0; r < 25; ++r) {
    EXPECT_EQ(t.value(r, 0), r + 1);
    EXPECT_EQ(t.value(r, 1), (r + 1) * 10);
    EXPECT_EQ(t.error_at(r, 0), r < 10 ? 0.0 : 0.1) << r;
    EXPECT_EQ(t.error_at(r, 1), r < 10 ? 0.0 : kMissingValue) << r;
  }
}

TEST_F(TableBlock, ErrorsLastUntilTheNextErrorLineAndTable) {
  read(kHead +
       "PURE-COMP-DATA\n"
       "TABLE\nPROPERTY T\nERR-UNIT K\nERROR 0.5\nDATA 1\nDATA 2\nERROR 0.7\nERROR 0.8\nDATA 3\nDATA 4\nEND\n"
       "TABLE\nPROPERTY T\nDATA 5\nEND\nEND\n");
  EXPECT_EQ(log(), "");
  const PureTableRecord& t = lib.store.pureTables[0];
  ASSERT_EQ(t.rowCount, 4);
  EXPECT_EQ(t.errorUnits, (std::vector<std::string>{"K"}));
  EXPECT_EQ(t.error_at(0, 0), 0.5);
  EXPECT_EQ(t.error_at(1, 0), 0.5);
  EXPECT_EQ(t.error_at(2, 0), 0.8);
  EXPECT_EQ(t.error_at(3, 0), 0.8);
  EXPECT_EQ(lib.store.pureTables[1].error_at(0, 0), 0.0);
}

TEST_F(TableBlock, RefusedLinesChangeNothing) {
  struct Case {
    const char* lines;  // after PROPERTY T PVL, UNIT K kPa and one DATA row
    const char* message;
  };
  const Case cases[] = {
      {"SOURCE-KEY VP-2\n", "unknown SOURCE-KEY"},
      {"SOURCE-KEY\n", "unknown SOURCE-KEY"},
      {"COMPONENT Water\n", "unknown CID"},
      {"COMPONENT\n", "unknown CID"},
      {"PROPERTY T\n", "duplicate PROPERTY entry"},
      {"PHASE L\n", "no. of PHASES is not equal to no. of PROPERTIES"},
      {"PHASE L VL\n", "unknown PHASE: VL"},
      {"UNIT K Pa\n", "duplicate UNIT entry"},
      {"ERR-UNIT K\n", "no. of ERR-UNITS is not equal to no. of PROPERTIES"},
      {"ERROR 1\n", "no. of ERR-UNITS is not equal to no. of PROPERTIES"},  // units without quotes
      {"DATA 1\n", "no. of DATA is not equal to no. of PROPERTIES"},
      {"DATA 1 2 3\n", "no. of DATA is not equal to no. of PROPERTIES"},
      {"STATE VLE\n", "unrecognized keyword in TABLE "},
      {"COMMENT x\n", "unrecognized keyword in TABLE "},
  };
  for (const Case& c : cases) {
    lib.store.clear();
    test::ScratchDir scratch;
    read(pure_table(std::string("SOURCE-KEY VP-1\nCOMPONENT water\nPROPERTY T PVL\nUNIT K kPa\nDATA 1 2\n") +
                    c.lines));
    EXPECT_EQ(messages(), (Messages{std::string("LINE 20 - ") + c.message})) << c.lines;
    const PureTableRecord& t = lib.store.pureTables[0];
    EXPECT_EQ(t.sourceKey, &lib.store.sourceKeys[0]) << c.lines;
    EXPECT_EQ(t.component, &lib.store.components[0]) << c.lines;
    EXPECT_EQ(t.properties, (std::vector<std::string>{"T", "PVL"})) << c.lines;
    EXPECT_EQ(t.units, (std::vector<std::string>{"K", "kPa"})) << c.lines;
    EXPECT_FALSE(t.phases || t.errorUnits) << c.lines;
    EXPECT_EQ(t.rowCount, 1) << c.lines;
    EXPECT_EQ(t.value(0, 1), 2) << c.lines;
    EXPECT_EQ(t.error_at(0, 1), 0) << c.lines;
  }
}

// A table has one source: a field after its key is named, the key stands.
TEST_F(TableBlock, FieldAfterTheSourceKey) {
  struct Case {
    std::string text;
    const char* message;
    bool keyTaken;
  };
  const Case cases[] = {
      {pure_table("SOURCE-KEY VP-1 VP-2 VP-3\n"), "LINE 15 - field <VP-2> beyond the 2 of a SOURCE-KEY line - not read",
       true},
      {mixture_table("SOURCE-KEY VP-1 !\n"), "LINE 15 - field <!> beyond the 2 of a SOURCE-KEY line - not read",
       true},
      {pure_table("SOURCE-KEY VP-2 VP-1\n"), "LINE 15 - unknown SOURCE-KEY", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    lib.store.clear();
    test::ScratchDir scratch;
    read(c.text);
    EXPECT_EQ(messages(), (Messages{c.message}));
    const SourceKeyRecord* key =
        lib.store.pureTables.count() ? lib.store.pureTables[0].sourceKey : lib.store.mixtureTables[0].sourceKey;
    EXPECT_EQ(key, c.keyTaken ? &lib.store.sourceKeys[0] : nullptr);
  }
}

// A pure table holds one component's data: identifiers after the first on
// its COMPONENT line are named, and the data goes to the first.
TEST_F(TableBlock, ComponentLineOfSeveralIdentifiers) {
  struct Case {
    const char* line;
    const char* message;  // or "" for none
    int component;        // the component the table is filed under, or -1
  };
  const Case cases[] = {
      {"COMPONENT ethanol", "", 1},
      {"COMPONENT ethanol water", "<water> not read, the data is filed under <ethanol>", 1},
      {"COMPONENTS water ethanol \"n butane\"  ",
       "<ethanol \"n butane\"> not read, the data is filed under <water>", 0},
      {"COMPONENT nobody water", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    lib.store.clear();
    test::ScratchDir scratch;
    read(pure_table(std::string(c.line) + "\nPROPERTY T PVL\nDATA 1 2\n"));
    Messages expected;
    if (c.component < 0) expected.push_back("LINE 15 - unknown CID");
    else if (*c.message)
      expected.push_back(std::string("LINE 15 - COMPONENT line of a TABLE names more than one component - ") +
                         c.message);
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(lib.store.pureTables[0].component, c.component < 0 ? nullptr : &lib.store.components[c.component]);
  }
}

TEST_F(TableBlock, LinesBeforeThePropertyLine) {
  // A UNIT line before PROPERTY is not taken, nor kept for the ERROR line.
  read(pure_table("UNIT \"K\"\nPHASE L\nDATA 1\nPROPERTY T PX\nPROPERTY T\nERROR 1\nUNIT K\nUNIT K\n"));
  EXPECT_EQ(messages(),
            (Messages{"LINE 15 - unrecognized keyword in TABLE ", "LINE 16 - unrecognized keyword in TABLE ",
                      "LINE 17 - unrecognized keyword in TABLE ", "LINE 18 - unknown PROPERTY",
                      "LINE 20 - no. of ERR-UNITS is not equal to no. of PROPERTIES",
                      "LINE 22 - duplicate UNIT entry"}));
  EXPECT_EQ(lib.store.pureTables[0].properties, (std::vector<std::string>{"T"}));
}

TEST_F(TableBlock, EmptyPropertyLineTakesNoColumns) {
  read(pure_table("PROPERTY\nPROPERTY T\nDATA\n"));
  EXPECT_EQ(messages(),
            (Messages{"LINE 16 - duplicate PROPERTY entry", "LINE 17 - unrecognized keyword in TABLE "}));
  const PureTableRecord& t = lib.store.pureTables[0];
  EXPECT_TRUE(t.properties.has_value());
  EXPECT_EQ(t.propertyCount, 0);
  EXPECT_EQ(t.rowCount, 0);
}

TEST_F(TableBlock, MixtureTable) {
  read(
      mixture_table("STATE VLE\nCOMPONENTS water \"n butane\"\nPROPERTY T P X Y\nPHASE $ $ L V\n"
                    "UNIT K bar - -\nDATA 300 1 0.5 0.7\n"));
  EXPECT_EQ(log(), "");
  ASSERT_EQ(lib.store.mixtureTables.count(), 1u);
  const MixtureTableRecord& t = lib.store.mixtureTables[0];
  EXPECT_EQ(t.state, "VLE");
  EXPECT_EQ(t.componentCount, 2);
  EXPECT_EQ(t.components,
            (std::vector<ComponentRecord*>{&lib.store.components[0], &lib.store.components[2]}));
  EXPECT_EQ(t.propertyCount, 4);
  EXPECT_EQ(t.rowCount, 1);
  EXPECT_EQ(t.value(0, 3), 0.7);
}

// Every row its own errors; the ERROR line before END still makes room for
// the row it would have set.
TEST_F(TableBlock, MixtureTableWithAnErrorLineForEveryRow) {
  std::string lines = "COMPONENTS water ethanol\nPROPERTY T X\nERR-UNIT K -\n";
  for (int r = 0; r < 30; ++r) {
    lines += "ERROR " + std::to_string(r * 0.25) + " -" + std::to_string(r) + "\nDATA " + std::to_string(r) + " 0.5\n";
  }
  read(mixture_table(lines + "ERROR 9 9\n"));
  EXPECT_EQ(log(), "");
  const MixtureTableRecord& t = lib.store.mixtureTables[0];
  EXPECT_EQ(t.rowCount, 30);
  EXPECT_EQ(t.rowCapacity, 40);
  for (int r = 0; r < 30; ++r) {
    EXPECT_EQ(t.value(r, 0), r) << r;
    EXPECT_EQ(t.error_at(r, 0), r * 0.25) << r;
    EXPECT_EQ(t.error_at(r, 1), -r) << r;
  }
}

TEST_F(TableBlock, RefusedMixtureLines) {
  read(
      mixture_table("COMPONENTS water ethanol\nCOMPONENTS water nobody\nCOMPONENT water\nSTATE XYZ\nSTATE\n"
                    "PROPERTY T PVL\nPROPERTY T X\nSTATE LLE\n"));
  EXPECT_EQ(messages(), (Messages{"LINE 16 - unknown CID", "LINE 17 - unrecognized keyword in TABLE ",
                                  "LINE 18 - unknown STATE", "LINE 20 - unknown PROPERTY"}));
  const MixtureTableRecord& t = lib.store.mixtureTables[0];
  // The refused COMPONENTS line keeps the components of the line before.
  EXPECT_EQ(t.components,
            (std::vector<ComponentRecord*>{&lib.store.components[0], &lib.store.components[1]}));
  EXPECT_EQ(t.properties, (std::vector<std::string>{"T", "X"}));
  EXPECT_EQ(t.state, "LLE");
}

// A line of spaced fields as continuation lines, so that no physical line is too long.
std::string long_line(const std::string& keyword, int count, const std::string& field) {
  std::string text = keyword;
  for (int i = 0; i < count; ++i) text += (i % 8 == 0 ? "\n& " : " ") + field;
  return text + "\n";
}

TEST_F(TableBlock, ColumnLimits) {
  // 41 properties are the most; a DATA line of 42 values is refused, not cut.
  read(pure_table(long_line("PROPERTY", 41, "T") + long_line("DATA", 41, "1") + long_line("DATA", 42, "2")));
  EXPECT_EQ(messages(), (Messages{"LINE 35 - no. of DATA is not equal to no. of PROPERTIES"}));
  EXPECT_EQ(lib.store.pureTables[0].rowCount, 1);
  read(pure_table(long_line("PROPERTY", 42, "T") + "DATA 1\n"));
  EXPECT_EQ(messages().at(1), "LINE 21 - too many PROPERTIES, max 41 allowed");
  EXPECT_FALSE(lib.store.pureTables[1].properties.has_value());
}

TEST_F(TableBlock, FortyTwoComponentsAreTheMost) {
  std::string definitions = "COMP-DEF\n";
  std::string identifiers;
  for (int i = 1; i <= 43; ++i) {
    definitions += "CID c" + std::to_string(i) + "\nEND\n";
    identifiers += (i % 8 == 1 ? "\n& c" : " c") + std::to_string(i);
  }
  std::string lines = "COMPONENTS" + identifiers + "\n";
  const std::string fortyTwo = lines.substr(0, lines.rfind(' ')) + "\n";
  read(definitions + "END\nMIXTURE-DATA\nTABLE\n" + fortyTwo + lines + "END\nEND\n");
  EXPECT_EQ(messages(), (Messages{"LINE 104 - too many COMPONENTS, max 42 allowed"}));
  const MixtureTableRecord& t = lib.store.mixtureTables[0];
  EXPECT_EQ(t.componentCount, 42);
  EXPECT_EQ(t.components->at(41), &lib.store.components[41]);
}

// A mixture table has one state: a field after it is named, the state stands.
TEST_F(TableBlock, FieldAfterTheState) {
  read(mixture_table("STATE VLE LLE\nSTATE XYZ VLE\nSTATE\n"));
  EXPECT_EQ(messages(), (Messages{"LINE 15 - field <LLE> beyond the 2 of a STATE line - not read",
                                  "LINE 16 - unknown STATE"}));
  EXPECT_EQ(lib.store.mixtureTables[0].state, "VLE");
}

// A component named twice would be written as two columns of one
// component: the line is refused, and a table without components is
// reported by the writers.
TEST_F(TableBlock, ComponentNamedTwice) {
  struct Case {
    const char* lines;
    const char* message;
    int componentCount;  // the components the table keeps
  };
  const Case cases[] = {
      {"COMPONENTS water water\n", "LINE 15 - component <water> named twice on the COMPONENTS line - line not read",
       0},
      // Two identifiers of one component, as a blank becomes a hyphen.
      {"COMPONENTS ethanol \"n butane\" water n-butane\n",
       "LINE 15 - component <n-butane> named twice on the COMPONENTS line - line not read", 0},
      // A refused line keeps the components of the line before.
      {"COMPONENTS water ethanol\nCOMPONENTS ethanol ethanol\n",
       "LINE 16 - component <ethanol> named twice on the COMPONENTS line - line not read", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    lib.store.clear();
    test::ScratchDir scratch;
    read(mixture_table(std::string(c.lines) + "PROPERTY T X\nDATA 1 0.5\n"));
    EXPECT_EQ(messages(), (Messages{c.message}));
    EXPECT_EQ(lib.store.mixtureTables[0].componentCount, c.componentCount);
  }
}

TEST_F(TableBlock, LongTableGrowsInStepsOfTen) {
  std::string text = "PROPERTY T P\n";
  const int rows = 200000;
  for (int i = 0; i < rows; ++i) text += "DATA 1 2\n";
  read(pure_table(text));
  EXPECT_EQ(log(), "");
  const PureTableRecord& t = lib.store.pureTables[0];
  EXPECT_EQ(t.rowCount, rows);
  EXPECT_EQ(t.rowCapacity, rows);
  read(pure_table("PROPERTY T P\n" + data_lines(1, 11)));
  EXPECT_EQ(lib.store.pureTables[1].rowCapacity, 20);
  EXPECT_EQ(lib.store.pureTables[1].value(9, 1), 100);
}

}  // namespace
}  // namespace velgrin
