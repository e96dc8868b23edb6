// Faults around a conversion: files that cannot be read or written, a log
// that cannot be written, files cut off anywhere, and very large files. Each
// run after a fault, in the same library object, must start clean.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#if defined(__linux__)
#include <sys/resource.h>
#endif

#include "platform/large_memory.h"
#include "support/test_support.h"

namespace velgrin {
namespace {

namespace fs = std::filesystem;

// Every reader state that could outlive a run shows in this file: a TABLE
// before any paragraph heading (skip mode), a refused CID line (no current
// component), 1.4 layouts, tables with errors, a binary block.
const char* const kCleanInput =
    "TABLE\nDATA 1\nEND\n"
    "CID x y\nNAME \"lost\"\nEND\n"
    "COMP-DEF\nCID water\nNAME \"Water\"\nEND\nCID ethanol\nEND\nEND\n"
    "PURE-COMP-DATA\nPROPERTIES\nTC water 647.1 K $ $ ref 1\nMW ethanol 46.07 g/mol $ $ ref 1\nEND\n"
    "TABLE\nCOMPONENT water\nPROPERTY T PVL\nUNIT \"K\" \"kPa\"\nERROR 0.1 1\nDATA 300 3.5\nDATA 310 6.2\nEND\nEND\n"
    "MIXTURE-DATA\nTABLE\nCOMPONENTS water ethanol\nSTATE VLE\nPROPERTY T P X Y\n"
    "UNIT K kPa mol/mol mol/mol\nDATA 350 100 0.5 0.6\nEND\n"
    "BINARY-PARAMETER\nNRTL X 1\nA water ethanol 1.5 2.5\nALPHA water ethanol 0.3 0.3\nEND\nEND\nEND\n";

// What reading kCleanInput logs: its first TABLE stands outside the
// paragraphs that hold tables, and its first CID line names two identifiers.
const std::string kCleanInputLog =
    "ERROR  : LINE 1 - keyword <TABLE> not recognized here, lines up to the next END ignored\n--->TABLE\n\n"
    "WARNING: LINE 4 - CID line needs exactly one identifier, quoted if it holds blanks - component not read\n";

// A PPDX 1.6 file that stops inside a TABLE block after its eleventh line.
const char* const kInsideBlock =
    "VERSION PPDX 1.6\nCOMP-DEF\nCID water\nEND\nEND\nPURE-COMP-DATA\nTABLE\nCOMPONENT water\nPROPERTY T PVL\n"
    "UNIT K kPa\nDATA 300 3.5\n";

std::string log_text() { return test::file_exists("IKERROR.LOG") ? test::read_file("IKERROR.LOG") : ""; }

// The next run of lib converts as a freshly loaded library does.
void expect_next_run_clean(Library& lib) {
  test::write_file("clean.ppdx", kCleanInput);
  for (int mode : {0, 1}) {
    SCOPED_TRACE("clean run in mode " + std::to_string(mode));
    std::remove("IKERROR.LOG");
    std::remove("clean.out");
    int result = lib.run("clean.ppdx", "clean.out", mode);
    test::Conversion fresh = test::convert_text(kCleanInput, mode);
    EXPECT_EQ(result, fresh.result);
    EXPECT_EQ(test::read_file("clean.out"), fresh.output);
    EXPECT_EQ(log_text(), fresh.log);
    EXPECT_EQ(lib.store.components.count(), 0u);
  }
}

// Whether this user opens the file in that mode whatever its permission bits
// say (root does).
bool opens_anyway(const std::string& path, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file) std::fclose(file);
  return file != nullptr;
}

void make_read_only(const std::string& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

struct FailedRun {
  const char* name;
  // Prepares the scratch directory; gives the input and output paths, or a
  // reason to skip the case here.
  std::function<std::string(std::string& input, std::string& output)> setup;
  std::string log;
};

const FailedRun kFailedRuns[] = {
    {"input is a directory",
     [](std::string& input, std::string&) {
       fs::create_directory("dir.ppdx");
       input = "dir.ppdx";
       return "";
     },
     "ERROR  : Could not open file to read\n--->\n\n"},
    {"input without read permission",
     [](std::string& input, std::string&) {
       fs::permissions(input, fs::perms::none);
       return opens_anyway(input, "rb") ? "permission bits do not stop this user from reading" : "";
     },
     "ERROR  : Could not open file to read\n--->\n\n"},
    {"input fails while it is read",
     [](std::string& input, std::string&) {
       // Opens, but reading it fails: address 0 of the process is not mapped.
       input = "/proc/self/mem";
       return test::file_exists(input) ? "" : "no /proc/self/mem";
     },
     "ERROR  : Could not read file to the end\n--->\n\n"},
    {"line too long inside a block",
     [](std::string&, std::string&) {
       test::write_file("in.ppdx", kInsideBlock + std::string(81, 'x') + "\nEND\nEND\n");
       return "";
     },
     "ERROR  : ABORT in Line 12 - to long line\n--->UNIT K kPa\n\n"},
    {"continuation too long inside a block",
     [](std::string&, std::string&) {
       std::string text = std::string(kInsideBlock) + "DATA 300\n";
       for (int i = 0; i < 7; ++i) text += "&" + std::string(79, '1') + "\n";
       test::write_file("in.ppdx", text + "END\nEND\n");
       return "";
     },
     "ERROR  : ABORT in Line 18 - Continuation exceeds max length\n--->DATA 300 3.5\n\n"},
    {"output is a directory",
     [](std::string&, std::string& output) {
       fs::create_directory("out");
       output = "out";
       return "";
     },
     kCleanInputLog + "ERROR  : Unable to open Export File\n--->END\n\n"},
    {"output without write permission",
     [](std::string&, std::string& output) {
       test::write_file("out", "keep");
       make_read_only("out");
       output = "out";
       return opens_anyway(output, "ab") ? "permission bits do not stop this user from writing" : "";
     },
     kCleanInputLog + "ERROR  : Unable to open Export File\n--->END\n\n"},
    {"output in a missing directory",
     [](std::string&, std::string& output) {
       output = "missing/out";
       return "";
     },
     kCleanInputLog + "ERROR  : Unable to open Export File\n--->END\n\n"},
    {"output on a full disk",
     [](std::string&, std::string& output) {
       output = "/dev/full";
       return test::file_exists(output) ? "" : "no /dev/full";
     },
     kCleanInputLog + "ERROR  : Unable to write Export File\n--->END\n\n"},
};

void PrintTo(const FailedRun& c, std::ostream* os) { *os << c.name; }

// One test per fault, so that one this system cannot bring about shows as
// skipped.
class FailedRuns : public ::testing::TestWithParam<FailedRun> {};

TEST_P(FailedRuns, LeaveTheNextRunClean) {
  const FailedRun& c = GetParam();
  for (int mode : {0, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    test::ScratchDir dir;
    test::write_file("in.ppdx", kCleanInput);
    std::string input = "in.ppdx";
    std::string output = "out.txt";
    std::string skip = c.setup(input, output);
    if (!skip.empty()) GTEST_SKIP() << skip;
    Library lib;
    EXPECT_EQ(lib.run(input.c_str(), output.c_str(), mode), -1);
    EXPECT_EQ(log_text(), c.log);
    EXPECT_FALSE(test::file_exists("out.txt"));
    if (test::file_exists("in.ppdx")) fs::permissions("in.ppdx", fs::perms::owner_all);
    expect_next_run_clean(lib);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedRuns, ::testing::ValuesIn(kFailedRuns),
                         [](const auto& info) { return test::case_name(info.param.name); });

// kCleanInput and a table long enough for the store to take several large
// blocks, and for the reader and the writers to work on several threads.
std::string input_of_many_blocks() {
  std::string text = kCleanInput;
  text += "PURE-COMP-DATA\nTABLE\nCOMPONENT ethanol\nPROPERTY T PVL\nUNIT K kPa\n";
  for (int i = 0; i < 60000; ++i) text += "DATA " + std::to_string(300 + i % 100) + " " + std::to_string(i) + "\n";
  for (int i = 0; i < 3000; ++i) text += "CID c" + std::to_string(i) + "\nEND\n";
  return text + "END\nEND\n";
}

// Every large allocation of a conversion fails in turn, the first, then the
// second, and so on: each run either converts as if nothing had failed, or
// fails with the allocation message, writes no output and keeps no memory.
TEST(Faults, EveryLargeAllocationMayFail) {
  test::ScratchDir dir;
  test::write_file("in.ppdx", input_of_many_blocks());
  for (int mode : {0, 1}) {
    Library clean;
    ASSERT_EQ(clean.run("in.ppdx", "clean.out", mode), 0);
    const std::string expected = test::read_file("clean.out");
    const std::string expectedLog = log_text();
    size_t failed = 0;
    for (size_t n = 1;; ++n) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", allocation " + std::to_string(n) + " fails");
      std::remove("IKERROR.LOG");
      std::remove("out.txt");
      Library lib;
      fail_large_allocation(n);
      int result = lib.run("in.ppdx", "out.txt", mode);
      const size_t made = large_allocations();
      fail_large_allocation(0);
      EXPECT_EQ(lib.store.tableCells.reserved_bytes(), 0u);
      EXPECT_EQ(lib.store.components.count(), 0u);
      if (made < n) {
        // Not one failed: the run is the clean one.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(test::read_file("out.txt"), expected);
        EXPECT_EQ(log_text(), expectedLog);
        break;
      }
      ++failed;
      EXPECT_EQ(result, -1);
      EXPECT_NE(log_text().find("unable to allocate memory!"), std::string::npos) << log_text();
      EXPECT_FALSE(test::file_exists("out.txt"));
      if (n == 1) expect_next_run_clean(lib);
    }
    EXPECT_GT(failed, 3u);
  }
}

#if defined(__linux__)
// A file size limit makes the writes of a long output fail part way, as a
// full disk does; the run fails and leaves no part of the file.
void convert_past_the_file_size_limit(int mode) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{64 << 10, 64 << 10};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
  Library lib;
  int result = lib.run("in.ppdx", "out.txt", mode);
  const std::string told = "ERROR  : Unable to write Export File\n--->END\n\n";
  const std::string log = log_text();
  bool toldLast = log.size() > told.size() && log.compare(log.size() - told.size(), told.size(), told) == 0;
  std::_Exit(result == -1 && toldLast && !test::file_exists("out.txt") ? 0 : 1);
}

TEST(FaultsDeathTest, AFailedWriteLeavesNoOutput) {
  test::ScratchDir dir;
  test::write_file("in.ppdx", input_of_many_blocks());
  for (int mode : {0, 1}) {
    EXPECT_EXIT(convert_past_the_file_size_limit(mode), ::testing::ExitedWithCode(0), "") << mode;
  }
}
#endif

struct CutOff {
  const char* name;
  std::string text;  // ends without a line feed
  std::string log;
  std::string mode0Log = "";  // after log, in mode 0 only
};

std::string end_missing(int line, const char* block) {
  return "WARNING: LINE " + std::to_string(line) + " - END missing: " + block + " not closed at the end of the file\n";
}

// Text after the last line feed is a line of its own, so a cut-off file reads
// as the same file with its line ended and its blocks closed, and the block
// that lost its END is named.
TEST(Faults, FileCutOffAnywhere) {
  const std::string block = kInsideBlock;
  const std::string table = end_missing(7, "TABLE");
  const CutOff cases[] = {
      {"after a whole line", block + "DATA 310 6.2", table},
      {"in the middle of a line", block + "DATA 31",
       "ERROR  : LINE 12 - no. of DATA is not equal to no. of PROPERTIES\n--->DATA 31\n\n" + table},
      {"in a continuation line", block + "DATA 310\n& 6.", table},
      {"after the ampersand", block + "DATA 310 6.2\n&", table},
      {"in a quoted text", "COMP-DEF\nCID water\nNAME \"Wat", end_missing(2, "CID")},
      {"in a continued quoted text", "SOURCE\nKEY K1\nTITLE \"A long\n& tit", end_missing(2, "KEY")},
      {"in a PROPERTIES line", "COMP-DEF\nCID water\nEND\nEND\nPURE-COMP-DATA\nPROPERTIES\nTC water 647 K $ $ r",
       "ERROR  : LINE 7 - No. of entries wrong\n--->TC water 647 K $ $ r\n\n" + end_missing(6, "PROPERTIES")},
      {"in a FUNCTION block",
       "COMP-DEF\nCID water\nEND\nEND\nPURE-COMP-DATA\nFUNCTION\nCOMPONENT water\nNAME POLYNOM\n"
       "PROPERTY CPL T\nUNIT J/(kmol*K) K\nLOWER-BOUND 200\nUPPER-BOUND 400\nCOEFFICIENTS 1 2 3",
       end_missing(6, "FUNCTION"),
       "WARNING: 1 FUNCTION block(s) not written - the input-language file has no place for correlations\n"},
      {"in a binary-parameter block",
       "COMP-DEF\nCID a\nEND\nCID b\nEND\nEND\nMIXTURE-DATA\nBINARY-PARAMETER\nNRTL X 1\nALPHA a b 0.3 0.3\nA a b 1 2",
       end_missing(9, "NRTL")},
  };
  for (const CutOff& c : cases) {
    for (int mode : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(mode));
      test::Conversion closed = test::convert_text(c.text + "\nEND\nEND\n", mode);
      test::ScratchDir dir;
      test::write_file("cut.ppdx", c.text);
      Library lib;
      EXPECT_EQ(lib.run("cut.ppdx", "out.txt", mode), 0);
      EXPECT_EQ(test::read_file("out.txt"), closed.output);
      EXPECT_EQ(log_text(), c.log + (mode == 0 ? c.mode0Log : ""));
      expect_next_run_clean(lib);
    }
  }
}

TEST(Faults, CutOffFileKeepsItsLastLine) {
  test::ScratchDir dir;
  Library lib;
  ASSERT_EQ(test::read_text(lib, std::string(kInsideBlock) + "DATA 310\n& 6."), 0);
  ASSERT_EQ(lib.store.pureTables.count(), 1u);
  const PureTableRecord& table = lib.store.pureTables[0];
  ASSERT_EQ(table.rowCount, 2);
  EXPECT_EQ(table.value(1, 0), 310);
  EXPECT_EQ(table.value(1, 1), 6);

  ASSERT_EQ(test::read_text(lib, "SOURCE\nKEY K1\nTITLE \"A long\n& tit"), 0);
  ASSERT_EQ(lib.store.sourceKeys.count(), 1u);
  EXPECT_EQ(lib.store.sourceKeys[0].title, "A long tit");
}

// What keeps the log from being written.
struct LogBlocker {
  const char* name;
  std::function<std::string()> block;  // gives a reason to skip, or nothing
};

void PrintTo(const LogBlocker& b, std::ostream* os) { *os << b.name; }

const LogBlocker kLogBlockers[] = {
    {"a directory named IKERROR.LOG",
     [] {
       fs::create_directory("IKERROR.LOG");
       return std::string();
     }},
    {"a current directory without write permission",
     [] {
       make_read_only(".");
       return opens_anyway("probe", "w") ? "permission bits do not stop this user from writing" : std::string();
     }},
};

// A log that cannot be written loses its messages and nothing else.
class UnwritableLog : public ::testing::TestWithParam<LogBlocker> {};

TEST_P(UnwritableLog, ChangesNothingElse) {
  const LogBlocker& b = GetParam();
  const std::string input = std::string(kCleanInput) +
                            "PURE-COMP-DATA\nPROPERTIES\nTC nobody 1 K $ $ ref 1\nXYZ water 1 K $ $ ref 1\nEND\n";
  for (int mode : {0, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    test::Conversion logged = test::convert_text(input, mode);
    ASSERT_NE(logged.log.find("ERROR  : "), std::string::npos);
    ASSERT_NE(logged.log.find("WARNING: "), std::string::npos);

    test::ScratchDir files;
    test::write_file(files.file("in.ppdx"), input);
    test::ScratchDir dir;
    std::string skip = b.block();
    if (!skip.empty()) GTEST_SKIP() << skip;
    Library lib;
    EXPECT_EQ(lib.run(files.file("in.ppdx").c_str(), files.file("out.txt").c_str(), mode), logged.result);
    EXPECT_EQ(test::read_file(files.file("out.txt")), logged.output);
    EXPECT_FALSE(fs::is_regular_file("IKERROR.LOG"));
    fs::permissions(".", fs::perms::owner_all, fs::perm_options::add);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableLog, ::testing::ValuesIn(kLogBlockers),
                         [](const auto& info) { return test::case_name(info.param.name); });

// Counts the lines of a file that contain text, without holding the file.
size_t count_lines(const std::string& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  size_t count = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find(text) != std::string::npos) ++count;
  }
  return count;
}

// Output IDs of components that share their first eight characters run out
// after 10000 suffixes; the rest keep their upper-cased identifiers, each
// with an error, as such an ID may not be unique.
TEST(Faults, HundredThousandComponents) {
  const int n = 100000;
  std::string text = "COMP-DEF\n";
  for (int i = 0; i < n; ++i) text += "CID component" + std::to_string(i) + "\nEND\n";
  text += "END\nPURE-COMP-DATA\nPROPERTIES\n";
  for (int i = 0; i < n; ++i) text += "TC component" + std::to_string(i) + " 500 K $ $ ref 1\n";
  text += "END\nEND\n";

  test::ScratchDir dir;
  test::write_file("in.ppdx", text);
  Library lib;
  const std::string noFreeId = "no free output ID for component";
  const size_t keptWhole = static_cast<size_t>(n - 10000);
  ASSERT_EQ(lib.run("in.ppdx", "out.inp", 0), 0);
  EXPECT_EQ(count_lines("IKERROR.LOG", noFreeId), keptWhole);
  EXPECT_EQ(count_lines("IKERROR.LOG", "ERROR  : LINE 20002 - no free output ID for component <component10000> - "
                                       "written as <COMPONENT10000>, which may not be unique"),
            1u);
  const std::string ids[] = {"COMPONEN", "COMPON-1", "COM-9999", "COMPONENT10000", "COMPONENT99999"};
  for (const std::string& id : ids) EXPECT_EQ(count_lines("out.inp", "    " + id + "  "), 1u) << id;
  EXPECT_EQ(count_lines("out.inp", "  PVAL "), static_cast<size_t>(n));

  std::remove("IKERROR.LOG");
  ASSERT_EQ(lib.run("in.ppdx", "out.bkp", 1), 0);
  EXPECT_EQ(count_lines("IKERROR.LOG", noFreeId), keptWhole);
  for (const std::string& id : ids) EXPECT_EQ(count_lines("out.bkp", "CID = " + id + " ANAME"), 1u) << id;
  EXPECT_EQ(count_lines("out.bkp", "PARAMNAME2 = TC "), static_cast<size_t>(n));
  expect_next_run_clean(lib);
}

// A table of a million rows in each kind of table and mode; the last row
// is written with its number and value.
struct BigTable {
  const char* name;
  bool mixture;
  int mode;
  const char* rowMark;  // a text that each row's line holds once
  const char* lastRow;
};

const BigTable kBigTables[] = {
    {"PureInput", false, 0, "  DATA ", "  DATA    1000000 300         999999 "},
    {"PureBackup", false, 1, "PROPLIST = \"PL_KPA\"",
     "1000001 PROPLIST = \"PL_KPA\" PROPLABEL = \"KPA\" VALUE = 999999 "},
    {"MixtureInput", true, 0, "  DATA ", "  DATA    1000000 350         999999      0.5 "},
    {"MixtureBackup", true, 1, "PROPLIST = \"PRESSURE_KPA\"",
     "1000001 PROPLIST = \"PRESSURE_KPA\" PROPLABEL = \"KPA\" VALUE = 999999 "},
};

std::string million_row_table(bool mixture) {
  const int rows = 1000000;
  std::string text = mixture ? "COMP-DEF\nCID a\nEND\nCID b\nEND\nEND\nMIXTURE-DATA\nTABLE\n"
                               "COMPONENTS a b\nSTATE VLE\nPROPERTY T P X Y\nPHASE $ $ L V\n"
                               "UNIT K kPa mol/mol mol/mol\n"
                             : "COMP-DEF\nCID a\nEND\nEND\nPURE-COMP-DATA\nTABLE\nCOMPONENT a\n"
                               "PROPERTY T PVL\nUNIT K kPa\n";
  const std::string rest = mixture ? " 0.5 0.6\n" : "\n";
  for (int i = 0; i < rows; ++i) text += (mixture ? "DATA 350 " : "DATA 300 ") + std::to_string(i) + rest;
  return text + "END\nEND\n";
}

void PrintTo(const BigTable& c, std::ostream* os) { *os << c.name; }

class MillionRows : public ::testing::TestWithParam<BigTable> {};

TEST_P(MillionRows, EveryRowIsWritten) {
  const BigTable& c = GetParam();
  test::ScratchDir dir;
  test::write_file("in.ppdx", million_row_table(c.mixture));
  Library lib;
  ASSERT_EQ(lib.run("in.ppdx", "out.txt", c.mode), 0);
  EXPECT_FALSE(test::file_exists("IKERROR.LOG"));
  EXPECT_EQ(count_lines("out.txt", c.rowMark), 1000000u);
  EXPECT_EQ(count_lines("out.txt", c.lastRow), 1u);
  std::remove("out.txt");
  expect_next_run_clean(lib);
}

INSTANTIATE_TEST_SUITE_P(Faults, MillionRows, ::testing::ValuesIn(kBigTables),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velgrin
