// PROPERTIES and PARAMETERS lines in the layouts of PPDX 1.4 and 1.6.
#include <cstdio>

#include "reader/read_fixture.h"

namespace velgrin {
namespace {

using test::Messages;
using ScalarBlocks = test::ReadTest;

const std::string kComponents = "COMP-DEF\nCID water\nEND\nCID ethanol\nEND\nEND\nPURE-COMP-DATA\n";

TEST_F(ScalarBlocks, PropertiesInBothLayouts) {
  struct Case {
    const char* version;
    const char* line;
  };
  const Case cases[] = {
      {"", "TC water 647.1 \"K\" 0.1 \"K\" DIPPR 1"},
      {"VERSION PPDX 1.6\n", "TC 1 water 647.1 K 0.1 \"K\" DIPPR 1"},
      // A field beyond the layout's is reported, and the line stored all the same.
      {"", "TC water 647.1 K 0.1 K DIPPR 1 ninth"},
  };
  for (const Case& c : cases) {
    lib.store.clear();
    std::remove("IKERROR.LOG");
    read(c.version + kComponents + "PROPERTIES\n" + c.line + "\nEND\n");
    if (std::string(c.line).find("ninth") == std::string::npos) {
      EXPECT_EQ(log(), "");
    } else {
      EXPECT_EQ(messages(), (Messages{"LINE 9 - field <ninth> beyond the 8 of a PROPERTIES line - not read"}));
    }
    ASSERT_EQ(lib.store.properties.count(), 1u) << c.line;
    const PropertyRecord& p = lib.store.properties[0];
    EXPECT_EQ(p.property, "TC");
    EXPECT_EQ(p.component, &lib.store.components[0]);
    EXPECT_EQ(p.value, 647.1);
    EXPECT_EQ(p.unit, "K");
    EXPECT_EQ(p.error, 0.1);
    EXPECT_EQ(p.errorUnit, "K");
    EXPECT_EQ(p.trailingText, "DIPPR");
  }
}

TEST_F(ScalarBlocks, LayoutFollowsTheVersion) {
  // A 1.4 line is one field short in a 1.6 file; a missing error reads as 0.
  read("VERSION PPDX 1.6\n" + kComponents +
       "PROPERTIES\n"
       "TC water 647.1 K 0.1 K DIPPR 1\n"
       "PC x ethanol 61.4 bar $ bar DIPPR 1\n"
       "END\n");
  EXPECT_EQ(messages(), (Messages{"LINE 10 - No. of entries wrong"}));
  ASSERT_EQ(lib.store.properties.count(), 1u);
  EXPECT_EQ(lib.store.properties[0].component, &lib.store.components[1]);
  EXPECT_EQ(lib.store.properties[0].error, 0.0);
}

TEST_F(ScalarBlocks, RefusedPropertyLines) {
  read(kComponents +
       "PROPERTIES\n"
       "PC water 220.64 bar 0.1 bar DIPPR\n"  // 9: seven fields
       "TB Water 373.15 K 0.01 K DIPPR 1\n"   // identifiers are exact
       "TB water $ K 0.01 K DIPPR 1\n"
       "TB nobody $ K 0.01 K DIPPR 1\n"  // the component is checked first
       "HLVBXXXXXXXXX water 40.66 kJ/mol 0.1 kJ/mol DIPPR 1\n"
       "TB water 373.15 K 0.01 K ABCDEFGHIJKLMNOPQRST 1\n"
       "END\n");
  EXPECT_EQ(messages(),
            (Messages{"LINE 9 - No. of entries wrong", "LINE 10 - unknown CID", "LINE 11 - missing VALUE",
                      "LINE 12 - unknown CID", "LINE 13 - String <HLVBXXXXXXXXX> too long, max 13 allowed",
                      "LINE 14 - String <ABCDEFGHIJKLMNOPQRST> too long, max 20 allowed"}));
  // Too long a text leaves its field empty and keeps the record.
  ASSERT_EQ(lib.store.properties.count(), 2u);
  EXPECT_EQ(lib.store.properties[0].property, "");
  EXPECT_EQ(lib.store.properties[0].value, 40.66);
  EXPECT_EQ(lib.store.properties[1].trailingText, "");
}

TEST_F(ScalarBlocks, ParametersBothLayouts) {
  read(kComponents +
       "PARAMETERS\n"
       "UNIQUAC R 1 water 0.92\n"
       "uniq Q 2 ethanol 1.97 extra\n"
       "END\n");
  read(
      "VERSION PPDX 1.6\nPURE-COMP-DATA\n"
      "PARAMETERS\n"
      "RKS KIJ 1 water 0.5\n"
      "RKS KIJ 3 water 0.5 a b c\n"
      "END\n");
  EXPECT_EQ(messages(), (Messages{"LINE 10 - field <extra> beyond the 5 of a PARAMETERS line - not read",
                                  "LINE 4 - No. of entries wrong"}));
  ASSERT_EQ(lib.store.parameters.count(), 3u);
  const ParameterRecord& p = lib.store.parameters[1];
  EXPECT_EQ(p.model, "uniq");
  EXPECT_EQ(p.parameter, "Q");
  EXPECT_EQ(p.index, 2);
  EXPECT_EQ(p.component, &lib.store.components[1]);
  EXPECT_EQ(p.value, 1.97);
  EXPECT_EQ(lib.store.parameters[2].index, 3);
  EXPECT_EQ(lib.store.parameters[2].model, "RKS");
}

// Fields beyond those a layout reads: the first of them is named, once per
// line; a refused line gives its own message alone.
TEST_F(ScalarBlocks, FieldsBeyondTheLayout) {
  struct Case {
    const char* version;
    const char* block;
    const char* line;
    Messages messages;
    bool stored;  // the line gives a record
  };
  const std::string v16 = "VERSION PPDX 1.6\n";
  const Case cases[] = {
      {"", "PROPERTIES", "TC water 647.1 K 0.1 K DIPPR 1", {}, true},
      {"", "PROPERTIES", "TC water 647.1 K 0.1 K DIPPR 1 0.2 K",
       {"LINE 9 - field <0.2> beyond the 8 of a PROPERTIES line - not read"}, true},
      // A unit with a blank shifts the fields after it.
      {"", "PROPERTIES", "TC water 647.1 deg C 0.1 K DIPPR 1",
       {"LINE 9 - number <C> read as 0", "LINE 9 - field <1> beyond the 8 of a PROPERTIES line - not read"}, true},
      {"", "PROPERTIES", "TC nobody 647.1 K 0.1 K DIPPR 1 x", {"LINE 9 - unknown CID"}, false},
      {v16.c_str(), "PROPERTIES", "TC 1 water 647.1 K 0.1 K DIPPR 1", {}, true},
      {v16.c_str(), "PROPERTIES", "TC 1 water 647.1 K 0.1 K DIPPR 1 x",
       {"LINE 10 - field <x> beyond the 9 of a PROPERTIES line - not read"}, true},
      {"", "PARAMETERS", "UNIQUAC R 1 water 0.92", {}, true},
      // The 1.6 layout in a file without the VERSION line.
      {"", "PARAMETERS", "UNIQUAC R 1 water 0.92 0 0 0",
       {"LINE 9 - field <0> beyond the 5 of a PARAMETERS line - not read"}, true},
      {"", "PARAMETERS", "UNIQUAC R 1 water $ 2", {"LINE 9 - missing VALUE"}, false},
      {v16.c_str(), "PARAMETERS", "UNIQUAC R 1 water 0.92 0 0 0", {}, true},
      {v16.c_str(), "PARAMETERS", "UNIQUAC R 1 water 0.92 0 0 0 1.5",
       {"LINE 10 - field <1.5> beyond the 8 of a PARAMETERS line - not read"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    lib.store.clear();
    std::remove("IKERROR.LOG");
    read(std::string(c.version) + kComponents + c.block + "\n" + c.line + "\nEND\n");
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(lib.store.properties.count() + lib.store.parameters.count(), c.stored ? 1u : 0u);
  }
}

TEST_F(ScalarBlocks, RefusedParameterLines) {
  read(kComponents +
       "PARAMETERS\n"
       "UNIQUAC R 1 water\n"
       "NRTL R 1 nobody 1\n"       // the model is checked before the component
       "UNIQUAC R 1 methanol 1\n"  // defined only later
       "UNIQUAC R 1 water $\n"
       "UNIQUAC ABCDEFGHIJKLMNO 1 water 1\n"
       "END\nEND\nCOMP-DEF\nCID methanol\nEND\nEND\n");
  EXPECT_EQ(messages(), (Messages{"LINE 9 - No. of entries wrong", "LINE 10 - unknown PARAMETER",
                                  "LINE 11 - unknown CID", "LINE 12 - missing VALUE",
                                  "LINE 13 - String <ABCDEFGHIJKLMNO> too long, max 15 allowed"}));
  ASSERT_EQ(lib.store.parameters.count(), 1u);
  EXPECT_EQ(lib.store.parameters[0].parameter, "");
}

}  // namespace
}  // namespace velgrin
