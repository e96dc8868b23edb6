// FUNCTION blocks: the correlation of one component and its refusals.
#include "reader/read_fixture.h"

namespace velgrin {
namespace {

using test::Messages;
using FunctionBlock = test::ReadTest;

// Supplies the source key VP-1 and the component water that the blocks refer to. Its eight lines
// and the two that function_block adds put the block's first line at 11; a line more or less here
// shifts the LINE numbers expected below.
const std::string kHead = "SOURCE\nKEY VP-1\nEND\nEND\nCOMP-DEF\nCID water\nEND\nEND\n";

// A FUNCTION block of the given lines; its first line is line 11.
std::string function_block(const std::string& lines) {
  // END follows the given lines directly, so the last of them needs its own line end. The first
  // END closes the FUNCTION, the second the paragraph.
  return kHead + "PURE-COMP-DATA\nFUNCTION\n" + lines + "END\nEND\n";
}

TEST_F(FunctionBlock, Antoine) {
  read(
      function_block("SOURCE-KEY VP-1\nCOMPONENTS water other\nNAME ANTOINE\nPROPERTY PVL T\nPHASE L $\n"
                     "UNIT Pa \"K\"\nERR-UNIT K\nERROR 0.5\nLOWER-BOUND 273\nUPPER-BOUND $\n"
                     "COEFFICIENTS 23.2 -3835 -45.3\n"));
  // A COMPONENTS line is taken as COMPONENT: its first identifier counts,
  // and the others are named.
  EXPECT_EQ(messages(), (Messages{"LINE 12 - COMPONENT line of a FUNCTION names more than one component - <other> "
                                  "not read, the data is filed under <water>"}));
  ASSERT_EQ(lib.store.functions.count(), 1u);
  const FunctionRecord& f = lib.store.functions[0];
  // The record points at the store's own entries, so the addresses are compared, not the contents.
  EXPECT_EQ(f.sourceKey, &lib.store.sourceKeys[0]);
  EXPECT_EQ(f.component, &lib.store.components[0]);
  EXPECT_EQ(f.function, "ANTOINE");
  // The count covers the named columns only. It is 2 while the lists below have three entries, so
  // their size does not tell the number of properties.
  EXPECT_EQ(f.propertyCount, 2);
  // Both lists carry one empty entry after the columns.
  EXPECT_EQ(f.properties, (std::vector<std::string>{"PVL", "T", ""}));
  EXPECT_EQ(f.units, (std::vector<std::string>{"Pa", "K", ""}));
  EXPECT_EQ(f.phases, (std::vector<std::string>{"L", "$"}));
  EXPECT_EQ(f.errorUnit, "K");
  EXPECT_EQ(f.error, 0.5);
  EXPECT_EQ(f.lowerBounds, (std::vector<double>{273}));
  // A $ still fills its place in the list, with the value 0. There is one bound because only T,
  // the property after PVL, needs one.
  EXPECT_EQ(f.upperBounds, (std::vector<double>{0}));
  EXPECT_EQ(f.coefficientCount, 3);
  EXPECT_EQ(f.coefficients, (std::vector<double>{23.2, -3835, -45.3}));
}

TEST_F(FunctionBlock, RepeatedLinesAndErrorMark) {
  read(function_block(
      "NAME antoine\nNAME ANT\nNAME\nERR-UNIT K\nERR-UNIT K Pa\nERROR $\nERROR\nCOEFFICIENTS\nERR-UNIT\n"));
  // An ERR-UNIT line of other than one unit, or an ERROR line without a
  // value, leaves the earlier one standing, and says so.
  EXPECT_EQ(messages(), (Messages{"LINE 15 - ERR-UNIT line of a FUNCTION needs exactly one unit - line not read",
                                  "LINE 17 - ERROR line of a FUNCTION gives no value - line not read",
                                  "LINE 19 - ERR-UNIT line of a FUNCTION needs exactly one unit - line not read"}));
  const FunctionRecord& f = lib.store.functions[0];
  EXPECT_EQ(f.function, "ANT");
  EXPECT_EQ(f.errorUnit, "$");
  EXPECT_EQ(f.error, 0.0);
  // Holds only if the optional has a value: a COEFFICIENTS line without numbers stores an empty
  // list, not none.
  EXPECT_EQ(f.coefficients, std::vector<double>{});
}

// The block has one error: a field after it is named, and the first value
// stands.
TEST_F(FunctionBlock, FieldsBeyondAnErrorLine) {
  // The 2 in the messages counts the keyword and its value. Only the first surplus field is named,
  // 0.7 but not 0.9. The surplus % does not become the unit, and the value of the last line, 0.25,
  // replaces those before it.
  read(function_block("ERROR 0.5 0.7 0.9\nERROR $ 2\nERROR 0.25 %\n"));
  EXPECT_EQ(messages(), (Messages{"LINE 11 - field <0.7> beyond the 2 of a FUNCTION ERROR line - not read",
                                  "LINE 12 - field <2> beyond the 2 of a FUNCTION ERROR line - not read",
                                  "LINE 13 - field <%> beyond the 2 of a FUNCTION ERROR line - not read"}));
  const FunctionRecord& f = lib.store.functions[0];
  EXPECT_EQ(f.errorUnit, "$");
  EXPECT_EQ(f.error, 0.25);
}

// A block has one source and one equation: a field after either is named,
// the first stands; a refused line gives its own message alone.
TEST_F(FunctionBlock, FieldsAfterTheSourceKeyAndTheName) {
  read(function_block("SOURCE-KEY VP-1 VP-2\nNAME ANTOINE WAGNER\nNAME XYZ ANTOINE\nSOURCE-KEY VP-2 VP-1\n"));
  EXPECT_EQ(messages(), (Messages{"LINE 11 - field <VP-2> beyond the 2 of a SOURCE-KEY line - not read",
                                  "LINE 12 - field <WAGNER> beyond the 2 of a FUNCTION NAME line - not read",
                                  "LINE 13 - unknown FUNCTION", "LINE 14 - unknown SOURCE-KEY"}));
  const FunctionRecord& f = lib.store.functions[0];
  EXPECT_EQ(f.sourceKey, &lib.store.sourceKeys[0]);
  EXPECT_EQ(f.function, "ANTOINE");
}

TEST_F(FunctionBlock, RefusedLines) {
  read(function_block(
      "LOWER-BOUND 1\nPHASE L\nUNIT K\nSOURCE-KEY VP-2\nCOMPONENT\nNAME XYZ\nPROPERTY PVL TX\n"
      "PROPERTY PVL T\nPROPERTY T\nPHASE L\nPHASE L VL\nPHASE L V\nPHASE L V\nUNIT K\nUNIT Pa K\n"
      "UNIT Pa K\nLOWER-BOUND 1 2\nLOWER-BOUND 1\nLOWER-BOUND 2\nUPPER-BOUND\nUPPER-BOUND 9\n"
      "UPPER-BOUND 9\nCOEFFICIENTS 1\nCOEFFICIENTS 2\nDATA 1\n"));
  EXPECT_EQ(messages(), (Messages{
                            "LINE 11 - no. of LOWER-BOUNDS is not equal to no. of X-PROPERTIES",
                            "LINE 12 - unrecognized keyword in FUNCTION ",
                            "LINE 13 - unrecognized keyword in FUNCTION ",
                            "LINE 14 - unknown SOURCE-KEY",
                            "LINE 15 - unknown CID",
                            "LINE 16 - unknown FUNCTION",
                            "LINE 17 - unknown PROPERTY",
                            "LINE 19 - duplicate PROPERTY entry",
                            "LINE 20 - no. of PHASES is not equal to no. of PROPERTIES",
                            "LINE 21 - unknown PHASE: VL",
                            "LINE 23 - duplicate PHASE entry",
                            "LINE 24 - no. of UNITS is not equal to no. of PROPERTIES",
                            "LINE 26 - duplicate UNIT entry",
                            "LINE 27 - no. of LOWER-BOUNDS is not equal to no. of X-PROPERTIES",
                            "LINE 29 - duplicate LOWER-BOUND entry",
                            "LINE 30 - no. of UPPER-BOUNDS is not equal to no. of X-PROPERTIES",
                            "LINE 32 - duplicate UPPER-BOUND entry",
                            "LINE 34 - duplicate COEFFICIENTS entry",
                            "LINE 35 - unrecognized keyword in FUNCTION ",
                        }));
  // What stands is the first accepted line of each kind; the refused source key and name leave
  // their fields unset.
  const FunctionRecord& f = lib.store.functions[0];
  EXPECT_EQ(f.sourceKey, nullptr);
  EXPECT_EQ(f.function, "");
  EXPECT_EQ(f.properties, (std::vector<std::string>{"PVL", "T", ""}));
  EXPECT_EQ(f.phases, (std::vector<std::string>{"L", "V"}));
  EXPECT_EQ(f.units, (std::vector<std::string>{"Pa", "K", ""}));
  EXPECT_EQ(f.lowerBounds, (std::vector<double>{1}));
  EXPECT_EQ(f.upperBounds, (std::vector<double>{9}));
  EXPECT_EQ(f.coefficients, (std::vector<double>{1}));
}

TEST_F(FunctionBlock, CoefficientLimit) {
  // Continuation lines of eight values each: 41 coefficients are taken, 42 refused.
  auto coefficients = [](int count) {
    std::string text = "COEFFICIENTS";
    // Each value equals its position, so the last one tells how many were stored. For 41 or 42
    // values the breaks at 0, 8, 16, 24, 32 and 40 give six continuation lines.
    for (int i = 0; i < count; ++i) text += (i % 8 == 0 ? "\n& " : " ") + std::to_string(i + 1);
    return text + "\n";
  };
  read(function_block(coefficients(41)) + "PURE-COMP-DATA\nFUNCTION\n" + coefficients(42) + "END\nEND\n");
  EXPECT_EQ(messages(), (Messages{"LINE 28 - too many COEFFICIENTS, max 41 allowed"}));
  EXPECT_EQ(lib.store.functions[0].coefficientCount, 41);
  EXPECT_EQ(lib.store.functions[0].coefficients->back(), 41);
  // A list over the limit is refused whole, not cut to 41 values, and leaves no list at all.
  EXPECT_FALSE(lib.store.functions[1].coefficients.has_value());
}

}  // namespace
}  // namespace velgrin
