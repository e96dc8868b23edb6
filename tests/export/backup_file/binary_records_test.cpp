// The binary temperature-dependent parameter records of the backup-format
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/write_context.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "support/store_records.h"

namespace velgrin {
namespace {

using test::add_binary_block;
using test::add_component;
using test::add_entry;

// Checks how binary blocks become numbered records of component pairs, each pair with a fixed
// number of UVAL entries. The tests fill a Library with components, blocks and entries, then pass
// it through this helper, which returns the written text and advances the caller's section counter
// by one per record. Much of the checking is about line ends: a pair followed by another in its
// record ends in a slash, the last one in a backslash.
std::string binary_records(Library& lib, int& section) {
  return test::written_text(lib, section, write_binary_tdep_records);
}

// Only the line end that also follows the last record is written, and the counter stays at 2
// because no record was opened.
TEST(BinaryRecords, NoBlocksWriteALineEnd) {
  Library lib;
  int section = 2;
  EXPECT_EQ(binary_records(lib, section), "\n");
  EXPECT_EQ(section, 2);
}

// Each parameter takes two UVAL entries, one per direction: A fills 1 and 2, B 3 and 4, ALPHA 5
// and 6, and the unset rest up to 12 are zeros. The block's lower-case nrtl still selects the NRTL
// set, and -586.0809 is cut to six digits as -586.081.
TEST(BinaryRecords, NrtlPairClosesTheRecord) {
  Library lib;
  ComponentRecord& water = add_component(lib, "WATER");
  ComponentRecord& ethanol = add_component(lib, "ETHANOL");
  BinaryBlockRecord& block = add_binary_block(lib, "nrtl");
  add_entry(block, "A", water, ethanol, 3.4578, -0.8009);
  add_entry(block, "B", water, ethanol, -586.0809, 246.18);
  add_entry(block, "ALPHA", water, ethanol, 0.3, 0.3);
  int section = 2;
  EXPECT_EQ(binary_records(lib, section),
            "? PROPERTIES PARAMETERS BINARY \"T-DEPENDENT\" \"NRTL-1\" ? ; \"SI_MOLE\" ; \n"
            "\\ PROP-LIST PARAMNAME = NRTL SETNO = 1 \\ \n"
            "\\ BPVAL \n"
            "PARAMNAME2 = NRTL CID1 = WATER CID2 = ETHANOL \n"
            " UVAL1 = 3.4578   <0> <0> UVAL2 = -0.8009  <0> <0>\n"
            " UVAL3 = -586.081 <0> <0> UVAL4 = 246.18   <0> <0>\n"
            " UVAL5 = 0.3      <0> <0> UVAL6 = 0.3      <0> <0>\n"
            " UVAL7 = 0        <0> <0> UVAL8 = 0        <0> <0>\n"
            " UVAL9 = 0        <0> <0> UVAL10 = 0        <0> <0>\n"
            " UVAL11 = 0        <0> <0> UVAL12 = 0        <0> <0> \\ \n"
            "\n");
  EXPECT_EQ(section, 3);
}

// Both pairs share one header. The pair A-C has no B line, so its UVAL3 and UVAL4 are zeros
// instead of the 3 and 4 of the pair before it.
TEST(BinaryRecords, PairsBeforeTheLastOneEndWithASlash) {
  Library lib;
  ComponentRecord& a = add_component(lib, "A");
  ComponentRecord& b = add_component(lib, "B");
  ComponentRecord& c = add_component(lib, "C");
  BinaryBlockRecord& block = add_binary_block(lib, "UNIQUAC");
  add_entry(block, "A", a, b, 1, 2);
  add_entry(block, "B", a, b, 3, 4);
  add_entry(block, "A", a, c, 5, 6);
  int section = 0;
  EXPECT_EQ(binary_records(lib, section),
            "? PROPERTIES PARAMETERS BINARY \"T-DEPENDENT\" \"UNIQ-1\" ? ; \"SI_MOLE\" ; \n"
            "\\ PROP-LIST PARAMNAME = UNIQ SETNO = 1 \\ \n"
            "\\ BPVAL \n"
            "PARAMNAME2 = UNIQ CID1 = A CID2 = B \n"
            " UVAL1 = 1        <0> <0> UVAL2 = 2        <0> <0>\n"
            " UVAL3 = 3        <0> <0> UVAL4 = 4        <0> <0>\n"
            " UVAL5 = 0        <0> <0> UVAL6 = 0        <0> <0>\n"
            " UVAL7 = 0        <0> <0> UVAL8 = 0        <0> <0> / \n"
            "PARAMNAME2 = UNIQ CID1 = A CID2 = C \n"
            " UVAL1 = 5        <0> <0> UVAL2 = 6        <0> <0>\n"
            " UVAL3 = 0        <0> <0> UVAL4 = 0        <0> <0>\n"
            " UVAL5 = 0        <0> <0> UVAL6 = 0        <0> <0>\n"
            " UVAL7 = 0        <0> <0> UVAL8 = 0        <0> <0> \\ \n"
            "\n");
}

// The record numbers run per parameter set, the section counter through all.
TEST(BinaryRecords, AlternatingMethodsNumberEachParameterSet) {
  Library lib;
  ComponentRecord& a = add_component(lib, "A");
  ComponentRecord& b = add_component(lib, "B");
  add_entry(add_binary_block(lib, "NRTL"), "A", a, b, 1, 2);
  add_entry(add_binary_block(lib, "UNIQUAC"), "A", a, b, 1, 2);
  // WILSON writes no record here: it is missing from the headers and does not move the counter,
  // which goes from 2 to 5 for the three others.
  add_entry(add_binary_block(lib, "WILSON"), "A", a, b, 1, 2);
  add_entry(add_binary_block(lib, "NRTL"), "A", a, add_component(lib, "C"), 1, 2);
  int section = 2;
  std::string text = binary_records(lib, section);
  std::string headers;
  for (size_t at = text.find("\"T-DEPENDENT\" \""); at != std::string::npos; at = text.find("\"T-DEPENDENT\" \"", at + 1)) {
    // The search text is 15 characters long, so at + 15 is the first character of the name, which
    // runs up to the next quote.
    headers += text.substr(at + 15, text.find('"', at + 15) - at - 15) + " ";
  }
  EXPECT_EQ(headers, "NRTL-1 UNIQ-1 NRTL-2 ");
  EXPECT_EQ(section, 5);
}

// A pair left out for its zero values writes nothing, so the pair written
// before it closes the record.
TEST(BinaryRecords, ThePairBeforeAZeroLastPairClosesTheRecord) {
  Library lib;
  ComponentRecord& a = add_component(lib, "A");
  ComponentRecord& b = add_component(lib, "B");
  BinaryBlockRecord& block = add_binary_block(lib, "UNIQUAC");
  add_entry(block, "A", a, b, 1, 2);
  // Both values are zero, so B-C is dropped. A writer that took it for the last pair would leave
  // A-B with a slash and the record open.
  add_entry(block, "A", b, add_component(lib, "C"), 0, 0);
  int section = 0;
  EXPECT_EQ(binary_records(lib, section),
            "? PROPERTIES PARAMETERS BINARY \"T-DEPENDENT\" \"UNIQ-1\" ? ; \"SI_MOLE\" ; \n"
            "\\ PROP-LIST PARAMNAME = UNIQ SETNO = 1 \\ \n"
            "\\ BPVAL \n"
            "PARAMNAME2 = UNIQ CID1 = A CID2 = B \n"
            " UVAL1 = 1        <0> <0> UVAL2 = 2        <0> <0>\n"
            " UVAL3 = 0        <0> <0> UVAL4 = 0        <0> <0>\n"
            " UVAL5 = 0        <0> <0> UVAL6 = 0        <0> <0>\n"
            " UVAL7 = 0        <0> <0> UVAL8 = 0        <0> <0> \\ \n"
            "\n");
}

// The block's pairs are counted in the order they are written, so a pair
// whose B comes from a line of the reverse order is one pair, and closes.
TEST(BinaryRecords, AReverseLineGatheredIntoAPairStillClosesTheRecord) {
  Library lib;
  ComponentRecord& a = add_component(lib, "A");
  ComponentRecord& b = add_component(lib, "B");
  BinaryBlockRecord& block = add_binary_block(lib, "UNIQUAC");
  add_entry(block, "A", a, b, 1, 2);
  // The line runs from b to a, so its values swap when they join the pair A-B: 3, 4 becomes UVAL3
  // = 4 and UVAL4 = 3.
  add_entry(block, "B", b, a, 3, 4);
  int section = 0;
  EXPECT_EQ(binary_records(lib, section),
            "? PROPERTIES PARAMETERS BINARY \"T-DEPENDENT\" \"UNIQ-1\" ? ; \"SI_MOLE\" ; \n"
            "\\ PROP-LIST PARAMNAME = UNIQ SETNO = 1 \\ \n"
            "\\ BPVAL \n"
            "PARAMNAME2 = UNIQ CID1 = A CID2 = B \n"
            " UVAL1 = 1        <0> <0> UVAL2 = 2        <0> <0>\n"
            " UVAL3 = 4        <0> <0> UVAL4 = 3        <0> <0>\n"
            " UVAL5 = 0        <0> <0> UVAL6 = 0        <0> <0>\n"
            " UVAL7 = 0        <0> <0> UVAL8 = 0        <0> <0> \\ \n"
            "\n");
}

// The line ends of each pair's last line, in order.
std::string pair_ends(const std::string& text) {
  std::string ends;
  // Starts at the first UVAL of a line and then jumps to the line's end, so a line with two
  // entries is looked at once. Lines inside a pair end in neither mark and add nothing to the
  // result.
  for (size_t at = text.find(" UVAL"); at != std::string::npos; at = text.find(" UVAL", at + 1)) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    if (line.size() >= 3 && line.compare(line.size() - 3, 3, " / ") == 0) ends += "/";
    if (line.size() >= 3 && line.compare(line.size() - 3, 3, " \\ ") == 0) ends += "\\";
    at = end;
  }
  return ends;
}

// A record is closed once, after its last pair: over blocks of one method,
// and whatever the order of a block's lines.
TEST(BinaryRecords, EveryRecordClosesOnceAfterItsLastPair) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> blocks;  // per block, the pairs of its lines: 0 a-b, 1 a-c, 2 b-c
    const char* ends;
  };
  // In the second case the lines give a-b, a-c, a-b, a-c, which is two pairs and so one slash and
  // one backslash. The third case adds b-c from another block, which turns the closing mark of a-c
  // into a slash.
  const Case cases[] = {
      {"TwoBlocksOfOneMethod", {{0}, {1}}, "/\\"},
      {"InterleavedPairsInOneBlock", {{0, 1, 0, 1}}, "/\\"},
      {"InterleavedThenAnotherBlock", {{0, 1, 0, 1}, {2}}, "//\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Library lib;
    // A braced list is evaluated from left to right, so the store holds A, B, C in that order. The
    // pointers are kept while more components are added, so records must stay where they are.
    ComponentRecord* components[] = {&add_component(lib, "A"), &add_component(lib, "B"), &add_component(lib, "C")};
    const int pairs[][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const std::vector<int>& lines : c.blocks) {
      BinaryBlockRecord& block = add_binary_block(lib, "UNIQUAC");
      // Each pair's first line gives A, its second B.
      std::vector<int> seen;
      for (int pair : lines) {
        // A pair seen before in this block gets B. A third line of the same pair would be B again,
        // so the cases give each pair at most two lines per block.
        const char* parameter = std::count(seen.begin(), seen.end(), pair) ? "B" : "A";
        seen.push_back(pair);
        add_entry(block, parameter, *components[pairs[pair][0]], *components[pairs[pair][1]], 1, 2);
      }
    }
    int section = 0;
    std::string text = binary_records(lib, section);
    EXPECT_EQ(pair_ends(text), c.ends) << text;
    // Blocks of one method that follow each other share a single record, so even the cases with
    // two blocks move the counter by one.
    EXPECT_EQ(section, 1);
  }
}

}  // namespace
}  // namespace velgrin
