// CID blocks: component records, their output IDs and their data lines.
#include "reader/read_fixture.h"

namespace velgrin {
namespace {

using test::Messages;
using ComponentBlock = test::ReadTest;

std::string comp_def(const std::vector<std::string>& cids) {
  std::string text = "COMP-DEF\n";
  for (const std::string& cid : cids) text += "CID " + cid + "\nEND\n";
  return text + "END\n";
}

std::vector<std::string> output_ids(const Library& lib) {
  std::vector<std::string> ids;
  for (const ComponentRecord& c : lib.store.components) ids.push_back(c.outputId);
  return ids;
}

TEST_F(ComponentBlock, OutputIdsAreUniqueUpperCaseAndShort) {
  read(comp_def({"abc", "ABC", "ethylene", "ethylene-glycol", "ETHYLENE-GLYCOL", "c1", "c1", "C1", "methanol",
                 "\"n butane\"", "tetrachloroethylene", "tetrachl"}));
  EXPECT_EQ(log(), "");
  EXPECT_EQ(output_ids(lib),
            (std::vector<std::string>{"ABC", "ABC-1", "ETHYLENE", "ETHYLE-1", "ETHYLE-2", "C1", "C1-1",
                                      "C1-2", "METHANOL", "N-BUTANE", "TETRACHL", "TETRAC-1"}));
  EXPECT_EQ(lib.store.components[9].cid, "n-butane");
  EXPECT_EQ(lib.store.components[0].cid, "abc");
}

TEST_F(ComponentBlock, SuffixesShortenTheCut) {
  std::vector<std::string> cids(102, "abcdefghij");
  read(comp_def(cids));
  std::vector<std::string> ids = output_ids(lib);
  EXPECT_EQ(ids[0], "ABCDEFGH");
  EXPECT_EQ(ids[9], "ABCDEF-9");
  EXPECT_EQ(ids[10], "ABCDE-10");
  EXPECT_EQ(ids[100], "ABCD-100");
  // The cut of a later suffix may meet an ID taken by another identifier.
  read(comp_def({"xyzabcd1", "xyzabc-1", "xyzabcd1"}));
  ids = output_ids(lib);
  EXPECT_EQ(std::vector<std::string>(ids.end() - 3, ids.end()),
            (std::vector<std::string>{"XYZABCD1", "XYZABC-1", "XYZABC-2"}));
}

TEST_F(ComponentBlock, AllSuffixesTaken) {
  // 10000 candidates; the identifiers after them keep their whole upper-cased text.
  read(comp_def(std::vector<std::string>(10002, "abcdefghij")));
  std::vector<std::string> ids = output_ids(lib);
  EXPECT_EQ(ids[9999], "ABC-9999");
  EXPECT_EQ(ids[10000], "ABCDEFGHIJ");
  EXPECT_EQ(ids[10001], "ABCDEFGHIJ");
  // Each of them may share its ID with another component.
  EXPECT_EQ(messages(), (Messages{"LINE 20002 - no free output ID for component <abcdefghij> - written as "
                                  "<ABCDEFGHIJ>, which may not be unique",
                                  "LINE 20004 - no free output ID for component <abcdefghij> - written as "
                                  "<ABCDEFGHIJ>, which may not be unique"}));
}

TEST_F(ComponentBlock, UniqueIdsCostFewLookupsEach) {
  // 1296 identifiers take the IDs ABCDEF00 to ABCDEFZZ; then each of 1296
  // more with one of those beginnings needs a suffix, and all of them share
  // the cuts ABCDEF, ABCDE, ABCD and ABC.
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<std::string> cids;
  for (char a : alphabet) {
    for (char b : alphabet) cids.push_back(std::string("abcdef") + a + b);
  }
  for (size_t i = 0, n = cids.size(); i < n; ++i) cids.push_back(cids[i] + "x");
  read(comp_def(cids));
  std::vector<std::string> ids = output_ids(lib);
  EXPECT_EQ(ids[1295], "ABCDEFZZ");
  EXPECT_EQ(ids[1296], "ABCDEF-1");
  EXPECT_EQ(ids[1296 + 9], "ABCDE-10");
  EXPECT_EQ(ids[1296 + 99], "ABCD-100");
  EXPECT_EQ(ids[1296 + 999], "ABC-1000");
  EXPECT_EQ(ids.back(), "ABC-1296");
  // Trying every taken candidate again for each new beginning would take
  // about 800000 lookups.
  EXPECT_LE(lib.store.output_id_lookups(), 3 * cids.size());
}

TEST_F(ComponentBlock, SameIdentifierTwice) {
  read(
      "COMP-DEF\nCID water\nNAME \"first\"\nEND\nCID water\nNAME \"second\"\nEND\nEND\n"
      "PURE-COMP-DATA\nPROPERTIES\nMW water 18 g/mol 0 g/mol x 1\nEND\nEND\n");
  EXPECT_EQ(log(), "");
  ASSERT_EQ(lib.store.components.count(), 2u);
  EXPECT_EQ(output_ids(lib), (std::vector<std::string>{"WATER", "WATER-1"}));
  EXPECT_EQ(lib.store.components[1].cid, "water");
  EXPECT_EQ(lib.store.components[1].name, "second");
  // Lines refer to the first definition.
  EXPECT_EQ(lib.store.find_component("water"), &lib.store.components[0]);
  ASSERT_EQ(lib.store.properties.count(), 1u);
  EXPECT_EQ(lib.store.properties[0].component, &lib.store.components[0]);
}

TEST_F(ComponentBlock, TooLongIdentifierGivesEmptyIds) {
  read(comp_def({"hexamethyldisiloxane", "abcdefghijklmnopqrs"}));
  EXPECT_EQ(messages(), (Messages{"LINE 2 - String <hexamethyldisiloxane> too long, max 20 allowed",
                                  "LINE 2 - String <hexamethyldisiloxane> too long, max 20 allowed"}));
  ASSERT_EQ(lib.store.components.count(), 2u);
  EXPECT_EQ(lib.store.components[0].cid, "");
  EXPECT_EQ(lib.store.components[0].outputId, "");
  EXPECT_EQ(lib.store.components[1].outputId, "ABCDEFGH");
  // An empty identifier refers to no component.
  EXPECT_EQ(lib.store.find_component(""), nullptr);
}

TEST_F(ComponentBlock, DataLines) {
  read(
      "COMP-DEF\n"
      "CID water\n"
      "NAME \"Water\" \"Aqua\"\n"
      "NAME Wasser\n"
      "SYNONYM \"dihydrogen oxide\"\n"
      "SYNONYME \"aqua\"\n"
      "SYNONYM no quotes\n"
      "FORMULA H2O\n"
      "FORMULA HOH\n"
      "CAS-NR 7732-18-5 extra\n"
      "STRUCTURE UNIFAC main 1\n"
      "STRUCTURE joback x 2 OH 1 CH3 2 odd\n"
      "STRUCTURE L-UNIFAC x 2 OH 1\n"
      "STRUCTURE L_UNIFAC x\n"
      "STRUCTURE\n"
      "DENSITY 1\n"
      "END\n"
      "END\n");
  EXPECT_EQ(messages(), (Messages{"LINE 13 - unknown STRUCTURE", "LINE 15 - unknown STRUCTURE",
                                  "LINE 16 - unrecognized keyword in COMP-DEF "}));
  const ComponentRecord& c = lib.store.components[0];
  EXPECT_EQ(c.name, "Water");
  EXPECT_EQ(c.synonyms, (std::vector<std::string>{"dihydrogen oxide", "aqua"}));
  EXPECT_EQ(c.synonymCount, 2);
  EXPECT_EQ(c.alias, "H2O");
  EXPECT_EQ(c.casNumber, "7732-18-5");
  ASSERT_EQ(c.structureCount, 2);
  ASSERT_EQ(c.structures.size(), 2u);
  EXPECT_EQ(c.structures[0].method, "UNIFAC");
  EXPECT_EQ(c.structures[0].label, "main");
  EXPECT_EQ(c.structures[0].number, 1);
  EXPECT_TRUE(c.structures[0].groups.empty());
  const StructureEntry& s = c.structures[1];
  EXPECT_EQ(s.method, "joback");
  ASSERT_EQ(s.groups.size(), 2u);
  EXPECT_EQ(s.groups[1].group, "CH3");
  EXPECT_EQ(s.groups[1].count, 2);
}

// The formula becomes the alias that both forms write: a part of it after
// a blank is named. A FORMULA line after the alias is set is passed over.
TEST_F(ComponentBlock, FormulaWithABlank) {
  read("COMP-DEF\nCID ethanol\nFORMULA C2H5 OH\nFORMULA C2H6O x\nEND\nCID water\nFORMULA\nEND\nEND\n");
  EXPECT_EQ(messages(), (Messages{"LINE 3 - field <OH> beyond the 2 of a FORMULA line - not read"}));
  EXPECT_EQ(lib.store.components[0].alias, "C2H5");
  EXPECT_EQ(lib.store.components[1].alias, "");
}

TEST_F(ComponentBlock, StructureKeepsNineteenGroups) {
  // Continuation lines of one group each.
  std::string line = "STRUCTURE UNIFAC x 1";
  for (int i = 1; i <= 21; ++i) line += "\n& G" + std::to_string(i) + " " + std::to_string(i);
  read("COMP-DEF\nCID a\n" + line + "\nEND\nEND\n");
  EXPECT_EQ(messages(), (Messages{"LINE 24 - too many STRUCTURE groups, only the first 19 taken"}));
  const StructureEntry& s = lib.store.components[0].structures.at(0);
  ASSERT_EQ(s.groups.size(), 19u);
  EXPECT_EQ(s.groups[18].group, "G19");
  EXPECT_EQ(s.groups[18].count, 19);
}

TEST_F(ComponentBlock, RefusedCidLineLeavesThePreviousComponentAlone) {
  read(
      "COMP-DEF\nCID water\nNAME \"Water\"\nEND\nCID two ids\nNAME \"Other\"\nFORMULA X\nEND\nCID\nNAME "
      "\"x\"\nEND\nEND\n");
  // One word for each refused line, none for the lines of its block.
  EXPECT_EQ(messages(),
            (Messages{"LINE 5 - CID line needs exactly one identifier, quoted if it holds blanks - component not read",
                      "LINE 9 - CID line needs exactly one identifier, quoted if it holds blanks - component not read"}));
  ASSERT_EQ(lib.store.components.count(), 1u);
  EXPECT_EQ(lib.store.components[0].name, "Water");
  EXPECT_EQ(lib.store.components[0].alias, "");
}

}  // namespace
}  // namespace velgrin
