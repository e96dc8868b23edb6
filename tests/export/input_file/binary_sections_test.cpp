// The binary parameter sections of the input-language file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "support/write_context.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "export/input_file/section_writers.h"
#include "support/store_records.h"

namespace velgrin {
namespace {

using test::add_binary_block;
using test::add_component;
using test::add_entry;

// The section number goes in as that of the last section written and comes back raised by one for
// each section opened, so the first heading here carries the number passed in plus 1.
std::string binary_sections(Library& lib, int& section) {
  return test::written_text(lib, section, write_binary_parameter_sections);
}

// The method and the parameter b are given in lower case and still recognized. Each entry fills
// one column of two lines: its first value goes to the line in the entry's own order, its second
// to the reversed line, so A gives 3.4578 for WATER ETHANOL and -0.8009 for ETHANOL WATER. Values
// are written with six significant digits, which turns -586.0809 into -586.081.
TEST(BinarySections, NrtlPairInBothDirections) {
  Library lib;
  ComponentRecord& water = add_component(lib, "WATER");
  ComponentRecord& ethanol = add_component(lib, "ETHANOL");
  BinaryBlockRecord& block = add_binary_block(lib, "nrtl");
  add_entry(block, "A", water, ethanol, 3.4578, -0.8009);
  add_entry(block, "b", water, ethanol, -586.0809, 246.18);
  add_entry(block, "ALPHA", water, ethanol, 0.3, 0.3);
  const std::string expected =
      "\n"
      "PROP-DATA BP-3\n"
      "\n"
      "   PROP-LIST NRTL\n"
      "\n"
      "   BPVAL WATER ETHANOL 3.4578   -586.081 0.3      0        0 0\n"
      "   BPVAL ETHANOL WATER -0.8009  246.18   0.3      0        0 0\n"
      "\n";
  // Starting at 2 shows that numbering continues from the caller's count: the heading is BP-3, not
  // BP-1.
  int section = 2;
  EXPECT_EQ(binary_sections(lib, section), expected);
  EXPECT_EQ(section, 3);
  // The entries taken into the pair are marked by the writer, not in the
  // store: a second pass over the same store writes them again.
  section = 2;
  EXPECT_EQ(binary_sections(lib, section), expected);
}

struct BlockCase {
  const char* name;
  // Fills the library after the components A and B have been added; both are handed over so that
  // entries can refer to them.
  std::function<void(Library&, ComponentRecord&, ComponentRecord&)> build;
  const char* expected;
  // The section number after writing. Because the loop starts at 0, it is also the number of
  // sections opened.
  int sections;
  // Cases that expect no message leave this out; the empty default still makes the test check that
  // nothing was logged.
  const char* log = "";
};

TEST(BinarySections, PairsAndSections) {
  const BlockCase cases[] = {
      {"no blocks", [](Library&, ComponentRecord&, ComponentRecord&) {}, "\n", 0},
      {"unsupported method",
       [](Library& lib, ComponentRecord& a, ComponentRecord& b) {
         // An unsupported method gives neither a heading nor a new section number, only the
         // message. The line number is set because that message quotes it.
         BinaryBlockRecord& block = add_binary_block(lib, "WILSON");
         block.line = 7;
         add_entry(block, "A", a, b, 1, 2);
       },
       "\n", 0,
       "WARNING: Method <WILSON> of the binary-parameter block at LINE 7 not supported by Corvane - block not "
       "written\n"},
      {"zero pair opens no section",
       [](Library& lib, ComponentRecord& a, ComponentRecord& b) {
         // When all values of the pair are 0 nothing is written, and the heading is left out with
         // it, so the section number stays at 0 and no message appears.
         BinaryBlockRecord& block = add_binary_block(lib, "UNIQUAC");
         add_entry(block, "A", a, b, 0, 0);
         add_entry(block, "B", a, b, 0, 0);
       },
       "\n", 0},
      // A line's two values are those of both directions, so the pair in the
      // other order gives no parameter again.
      {"a pair given in both orders keeps its first values",
       [](Library& lib, ComponentRecord& a, ComponentRecord& b) {
         // The messages name the parameter and the components as the repeated line spells and
         // orders them, hence <a> of <B> and <A>, although the values kept come from the line for
         // A and B.
         BinaryBlockRecord& block = add_binary_block(lib, "UNIQUAC");
         add_entry(block, "A", a, b, 1, 2);
         add_entry(block, "a", b, a, 3, 4);
         add_entry(block, "B", a, b, 5, 6);
         add_entry(block, "B", b, a, 7, 8);
       },
       "\nPROP-DATA BP-1\n\n   PROP-LIST UNIQ\n\n"
       "   BPVAL A B 1        5        0        0       \n"
       "   BPVAL B A 2        6        0        0       \n\n",
       1,
       "WARNING: Parameter <a> of components <B> and <A> given twice for method <UNIQUAC> - second value not written\n"
       "WARNING: Parameter <B> of components <B> and <A> given twice for method <UNIQUAC> - second value not "
       "written\n"},
      {"parameters of a pair in either order make one pair",
       [](Library& lib, ComponentRecord& a, ComponentRecord& b) {
         // The second line runs from B to A, so its values change places when they join the pair
         // started as A B: the line A B gets 4 and the line B A gets 3.
         BinaryBlockRecord& block = add_binary_block(lib, "UNIQUAC");
         add_entry(block, "A", a, b, 1, 2);
         add_entry(block, "B", b, a, 3, 4);
       },
       "\nPROP-DATA BP-1\n\n   PROP-LIST UNIQ\n\n"
       "   BPVAL A B 1        4        0        0       \n"
       "   BPVAL B A 2        3        0        0       \n\n",
       1},
      // ALPHA is no UNIQUAC parameter: it starts a pair, which gathers the
      // block's A and B; its values are reported once per block.
      {"other names and repeats",
       [](Library& lib, ComponentRecord& a, ComponentRecord& b) {
         // The lower-case alpha of the reversed pair brings no second message within the block,
         // whereas the next block reports its own. That next block has nothing else to write, so
         // the section number remains 1.
         BinaryBlockRecord& block = add_binary_block(lib, "UNIQUAC");
         block.line = 12;
         add_entry(block, "ALPHA", a, b, 9, 9);
         add_entry(block, "A", a, b, 1, 2);
         add_entry(block, "B", a, b, 3, 4);
         add_entry(block, "A", a, b, 5, 6);
         add_entry(block, "alpha", b, a, 8, 8);
         BinaryBlockRecord& next = add_binary_block(lib, "UNIQUAC");
         next.line = 20;
         add_entry(next, "alpha", a, b, 7, 7);
       },
       "\nPROP-DATA BP-1\n\n   PROP-LIST UNIQ\n\n"
       "   BPVAL A B 1        3        0        0       \n"
       "   BPVAL B A 2        4        0        0       \n\n",
       1,
       "WARNING: Matrix parameter <ALPHA> is not a parameter of method <UNIQUAC> (block at LINE 12) - not written\n"
       "WARNING: Parameter <A> of components <A> and <B> given twice for method <UNIQUAC> - second value not "
       "written\n"
       "WARNING: Matrix parameter <alpha> is not a parameter of method <UNIQUAC> (block at LINE 20) - not written\n"},
      // The pair's first block gathers it from every block of its method.
      {"a pair repeated across blocks of one method",
       [](Library& lib, ComponentRecord& a, ComponentRecord& b) {
         // The B line in the second block is reversed, so 6 goes to the line A B and 5 to B A.
         // Blocks count as the same method without regard to case, and the message about the
         // repeated A says NRTL although that line stands in the block spelled nrtl.
         add_entry(add_binary_block(lib, "NRTL"), "A", a, b, 1, 2);
         BinaryBlockRecord& second = add_binary_block(lib, "nrtl");
         add_entry(second, "A", b, a, 3, 4);
         add_entry(second, "B", b, a, 5, 6);
       },
       "\nPROP-DATA BP-1\n\n   PROP-LIST NRTL\n\n"
       "   BPVAL A B 1        6        0        0        0 0\n"
       "   BPVAL B A 2        5        0        0        0 0\n\n",
       1,
       "WARNING: Parameter <A> of components <B> and <A> given twice for method <NRTL> - second value not written\n"
       "WARNING: Parameter <ALPHA> of components <A> and <B> not given for method <NRTL> - written as 0\n"},
      {"a line that names a component twice",
       [](Library& lib, ComponentRecord& a, ComponentRecord& b) {
         // A pair needs two different components, so the first line is reported and skipped. It
         // must not count as the first A of the block, or the 3 and 4 that follow would be taken
         // for a repeat.
         BinaryBlockRecord& block = add_binary_block(lib, "UNIQUAC");
         add_entry(block, "A", a, a, 1, 2);
         add_entry(block, "A", a, b, 3, 4);
       },
       "\nPROP-DATA BP-1\n\n   PROP-LIST UNIQ\n\n"
       "   BPVAL A B 3        0        0        0       \n"
       "   BPVAL B A 4        0        0        0       \n\n",
       1, "WARNING: Parameter <A> of component <A> with itself for method <UNIQUAC> - not written\n"},
      {"same method shares a section, a change opens one",
       [](Library& lib, ComponentRecord& a, ComponentRecord& b) {
         // The references to A and B are used after C is added, so adding a component must not
         // invalidate earlier ones. The pair C A is written in the order of its own line, with 3
         // on C A and 4 on A C, and not in the order in which the components were defined.
         ComponentRecord& c = add_component(lib, "C");
         add_entry(add_binary_block(lib, "NRTL"), "A", a, b, 1, 2);
         add_entry(add_binary_block(lib, "NRTL"), "B", c, a, 3, 4);
         add_entry(add_binary_block(lib, "UNIQUAC"), "A", a, b, 5, 6);
       },
       "\nPROP-DATA BP-1\n\n   PROP-LIST NRTL\n\n"
       "   BPVAL A B 1        0        0        0        0 0\n"
       "   BPVAL B A 2        0        0        0        0 0\n"
       "   BPVAL C A 0        3        0        0        0 0\n"
       "   BPVAL A C 0        4        0        0        0 0\n"
       "\nPROP-DATA BP-2\n\n   PROP-LIST UNIQ\n\n"
       "   BPVAL A B 5        0        0        0       \n"
       "   BPVAL B A 6        0        0        0       \n\n",
       2,
       "WARNING: Parameter <ALPHA> of components <A> and <B> not given for method <NRTL> - written as 0\n"
       "WARNING: Parameter <ALPHA> of components <C> and <A> not given for method <NRTL> - written as 0\n"},
  };
  // Each case gets its own directory and library, so neither records nor messages of one case can
  // show up in the next.
  for (const BlockCase& c : cases) {
    test::ScratchDir dir;
    Library lib;
    ComponentRecord& a = add_component(lib, "A");
    ComponentRecord& b = add_component(lib, "B");
    c.build(lib, a, b);
    int section = 0;
    EXPECT_EQ(binary_sections(lib, section), c.expected) << c.name;
    EXPECT_EQ(section, c.sections) << c.name;
    EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")), c.log) << c.name;
  }
}

// A written 0 is no alpha of NRTL but another model, so a pair without an
// ALPHA line is reported, by both forms alike; its output stays as it was.
// A and B, terms of tau, add nothing when 0 and are not reported.
TEST(BinarySections, PairWithoutAlphaIsReportedInBothForms) {
  struct Line {
    const char* method;  // a line of another method text than the last opens a block
    const char* parameter;
    // Indexes into the array of components built in the loop below, so 0 and 1 mean the pair A and
    // B.
    int first, second;  // components A, B, C
    double firstValue, secondValue;
  };
  struct AlphaCase {
    const char* name;
    std::vector<Line> lines;
    const char* log;
  };
  // Some of the cases keep only the c_str() pointer of this text, so it must outlive them and must
  // not be changed.
  const std::string missing = "WARNING: Parameter <ALPHA> of components <A> and <B> not given for method <NRTL> - "
                              "written as 0\n";
  // What counts is whether an ALPHA line was given for the pair, in either order and in any block
  // of the method, not its value: an ALPHA of 0 is accepted silently. A line for A and C does not
  // help the pair A and B, and neither does a line that names A twice.
  const AlphaCase cases[] = {
      {"ALPHA in the same order", {{"NRTL", "A", 0, 1, 1, 2}, {"NRTL", "alpha", 0, 1, 0.3, 0.3}}, ""},
      {"ALPHA in the reverse order, in a later block",
       {{"NRTL", "A", 0, 1, 1, 2}, {"nrtl", "ALPHA", 1, 0, 0.3, 0.3}},
       ""},
      {"ALPHA given as 0", {{"NRTL", "A", 0, 1, 1, 2}, {"NRTL", "ALPHA", 0, 1, 0, 0}}, ""},
      {"ALPHA missing", {{"NRTL", "A", 0, 1, 1, 2}, {"NRTL", "B", 1, 0, 3, 4}}, missing.c_str()},
      // The pair is named in the order it is written, that of its first line.
      {"ALPHA missing, pair started in the reverse order",
       {{"NRTL", "B", 1, 0, 3, 4}, {"NRTL", "A", 0, 1, 1, 2}},
       "WARNING: Parameter <ALPHA> of components <B> and <A> not given for method <NRTL> - written as 0\n"},
      {"ALPHA only of another pair", {{"NRTL", "A", 0, 1, 1, 2}, {"NRTL", "ALPHA", 0, 2, 0.3, 0.3}}, missing.c_str()},
      {"ALPHA only on a line that names a component twice",
       {{"NRTL", "A", 0, 1, 1, 2}, {"NRTL", "ALPHA", 0, 0, 0.3, 0.3}},
       "WARNING: Parameter <ALPHA> of component <A> with itself for method <NRTL> - not written\n"
       "WARNING: Parameter <ALPHA> of components <A> and <B> not given for method <NRTL> - written as 0\n"},
      {"a pair of zeros is not written, so not reported", {{"NRTL", "A", 0, 1, 0, 0}}, ""},
      {"UNIQUAC without anything extra", {{"UNIQUAC", "A", 0, 1, 1, 2}, {"UNIQUAC", "B", 1, 0, 3, 4}}, ""},
  };
  using Writer = void (*)(WriteContext&, Output&);
  for (const AlphaCase& c : cases) {
    // Both writers are run on a freshly built library and held to the same log text, so a message
    // worded differently in one form fails here.
    for (Writer write : {Writer(write_binary_parameter_sections), Writer(write_binary_tdep_records)}) {
      SCOPED_TRACE(std::string(c.name) + (write == write_binary_tdep_records ? ", mode 1" : ", mode 0"));
      test::ScratchDir dir;
      Library lib;
      // A braced list is evaluated from left to right, so the components enter the store in the
      // order A, B, C. The pointers are kept while later ones are added, which relies on the
      // records not moving.
      ComponentRecord* components[] = {&add_component(lib, "A"), &add_component(lib, "B"), &add_component(lib, "C")};
      BinaryBlockRecord* block = nullptr;
      for (const Line& line : c.lines) {
        // The method texts are compared exactly, so a line with nrtl after one with NRTL opens a
        // second block. The case with ALPHA in a later block depends on this.
        if (!block || block->method != line.method) block = &add_binary_block(lib, line.method);
        add_entry(*block, line.parameter, *components[line.first], *components[line.second], line.firstValue,
                  line.secondValue);
      }
      int section = 0;
      // The returned text is dropped on purpose, since the two forms differ in their output and
      // only the messages are compared.
      test::written_text(lib, section, write);
      EXPECT_EQ(test::read_file(dir.file("IKERROR.LOG")), c.log);
    }
  }
}

// Each entry is found through an index of its ordered pair and name; a
// search from the start of the block for every pair would take hours here.
TEST(BinarySections, BigBlockIsGatheredInLinearTime) {
  Library lib;
  // 300 components make 300 * 299 / 2 = 44850 pairs and, with three parameters each, 134550
  // entries in one block.
  constexpr int kComponents = 300;
  std::vector<ComponentRecord*> components;
  for (int i = 0; i < kComponents; ++i) components.push_back(&add_component(lib, "C" + std::to_string(i)));
  BinaryBlockRecord& block = add_binary_block(lib, "NRTL");
  // The parameter is the outermost loop, so the three entries of a pair lie 44850 apart and cannot
  // be gathered by looking at neighbours.
  for (const char* parameter : {"A", "B", "ALPHA"}) {
    for (int i = 0; i < kComponents; ++i) {
      for (int j = i + 1; j < kComponents; ++j) add_entry(block, parameter, *components[i], *components[j], 1, 2);
    }
  }
  int section = 0;
  std::string text = binary_sections(lib, section);
  // Two lines for each of the 44850 pairs make 300 * 299 = 89700. The other 6 line ends are the
  // five of the section heading and the closing empty line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kComponents * (kComponents - 1) + 6);
  // The heading takes 36 characters, so the first pair's line must follow it directly. All three
  // of its values are 1, the first value of each entry; the 2s belong to the reversed line.
  EXPECT_EQ(text.find("   BPVAL C0 C1 1        1        1        0        0 0\n"), 36u);
}

}  // namespace
}  // namespace velgrin
