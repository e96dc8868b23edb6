// The command-line tool as a user runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace velgrin {
namespace {

struct CliRun {
  int status;
  std::string err;
};

CliRun run_cli(const std::string& args) {
  std::string command = std::string(VELGRIN_CLI) + " " + args + " 2>stderr.txt";
  int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::read_file("stderr.txt")};
}

// The log as the summary line names it.
std::string log_path() { return std::filesystem::absolute("IKERROR.LOG").string(); }

// A file that cannot be opened is named with the system's reason, -q or not;
// the log holds what it always held.
TEST(Cli, FilesThatCannotBeOpenedAreNamedWithTheReason) {
#ifdef _WIN32
  GTEST_SKIP() << "the summary shows Windows paths and texts";
#endif
  test::ScratchDir dir;
  CliRun r = run_cli("-q missing.ppdx out.inp");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(test::read_file("IKERROR.LOG"), "ERROR  : Could not open file to read\n--->\n\n");
  EXPECT_EQ(r.err, "velgrin: missing.ppdx: No such file or directory\n"
                   "velgrin: missing.ppdx -> out.inp: failed; 1 error, no warnings logged to " +
                       log_path() + "\n");
  EXPECT_FALSE(test::file_exists("out.inp"));

  // An output that cannot be written is found before the input is read.
  std::remove("IKERROR.LOG");
  test::write_file("in.ppdx", "PURE-COMP-DATA\nPROPERTIES\nMW nobody 1 g/mol 0 g/mol x 1\nEND\nEND\n");
  test::make_dir("out.inp");
  struct Case {
    const char* output;
    const char* reason;
  } cases[] = {{"no-dir/out.inp", "No such file or directory"}, {"out.inp", "Is a directory"},
               {"in.ppdx/out.inp", "Not a directory"}};
  for (const Case& c : cases) {
    r = run_cli(std::string("in.ppdx ") + c.output);
    EXPECT_EQ(r.status, 1) << c.output;
    EXPECT_EQ(r.err, std::string("velgrin: ") + c.output + ": " + c.reason + "\n");
    EXPECT_FALSE(test::file_exists("IKERROR.LOG")) << "the input was read for " << c.output;
  }
}

// The messages still show on stderr; the summary does not name a log that
// holds none of them.
TEST(Cli, AnUnwritableLogIsSaid) {
#ifdef _WIN32
  GTEST_SKIP() << "the summary shows Windows paths and texts";
#endif
  test::ScratchDir dir;
  test::make_dir("IKERROR.LOG");
  test::write_file("in.ppdx", "SOURCE\nEND\n" + std::string(81, 'a') + "\n");
  CliRun r = run_cli("in.ppdx out.inp");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "in.ppdx:3: error: ABORT in Line 3 - to long line\n"
                   "velgrin: in.ppdx -> out.inp: failed; 1 error, no warnings; messages could not be written to " +
                       log_path() + ": Is a directory\n");
}

TEST(Cli, TooLongLineAndEmptyFile) {
  test::ScratchDir dir;
  test::write_file("long.ppdx", "SOURCE\nEND\n" + std::string(81, 'a') + "\n");
  EXPECT_EQ(run_cli("long.ppdx out.inp").status, 1);
  EXPECT_EQ(test::read_file("IKERROR.LOG"), "ERROR  : ABORT in Line 3 - to long line\n--->SOURCE\n\n");
  test::write_file("empty.ppdx", "");
  CliRun r = run_cli("--mode 1 empty.ppdx out.bkp");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "velgrin: empty.ppdx -> out.bkp: nothing read; no errors, no warnings\n");
}

// A check logs what the conversion of its mode logs, the writers' messages
// too, and ends as it would; it writes no output.
TEST(Cli, CheckOfEachModeIsItsConversionWithoutOutput) {
  test::ScratchDir dir;
  // A FUNCTION that mode 1 refuses and mode 0 never looks at.
  test::write_file("in.ppdx",
                   "COMP-DEF\nCID a\nEND\nEND\nPURE-COMP-DATA\nFUNCTION\nCOMPONENT a\nNAME NOSUCH\n"
                   "PROPERTY PL T\nEND\nEND\n");
  test::write_file("long.ppdx", "SOURCE\nEND\n" + std::string(81, 'a') + "\n");
  test::write_file("out.inp", "untouched");
  for (const char* mode : {"0", "1"}) {
    for (const char* input : {"in.ppdx", "long.ppdx"}) {
      SCOPED_TRACE(std::string(mode) + " " + input);
      CliRun converted = run_cli(std::string("-m") + mode + " " + input + " out.txt");
      std::string log = test::file_exists("IKERROR.LOG") ? test::read_file("IKERROR.LOG") : "";
      std::remove("IKERROR.LOG");
      std::remove("out.txt");
      CliRun checked = run_cli(std::string("--check -m") + mode + " " + input);
      EXPECT_EQ(checked.status, converted.status);
      EXPECT_EQ(test::file_exists("IKERROR.LOG") ? test::read_file("IKERROR.LOG") : "", log);
      std::remove("IKERROR.LOG");
      EXPECT_FALSE(test::file_exists("out.txt"));
    }
  }
  EXPECT_EQ(test::read_file("out.inp"), "untouched");
}

// What is wrong, and where to read more: two lines, exit status 2.
TEST(Cli, UsageErrorsInTwoLines) {
  test::ScratchDir dir;
  struct Case {
    const char* args;
    const char* error;
  } cases[] = {
      {"", "missing INPUT and OUTPUT"},
      {"one", "missing OUTPUT after one"},
      {"a b c", "expected INPUT and OUTPUT, not 3 files"},
      {"--mode 3 a b", "mode must be 0 or 1, not '3'"},
      {"-m3 a b", "mode must be 0 or 1, not '3'"},
      {"--mode= a b", "mode must be 0 or 1, not ''"},
      {"--bogus a b", "unrecognized option '--bogus'"},
      {"-x a b", "invalid option -- 'x'"},
      {"--ver", "option '--ver' is ambiguous"},
      {"--check=yes a", "option '--check' doesn't allow an argument"},
      {"--check", "--check takes one INPUT, not 0"},
      {"-m", "option requires an argument -- 'm'"},
      {"--databank", "option '--databank' requires an argument"},
      {"-o", "option requires an argument -- 'o'"},
      {"-o out", "-o DIR takes one or more INPUTs"},
      {"-o out --check a", "-o and --check exclude each other"},
      {"--answer=maybe a b", "--answer must be ask, yes, no, yes-all or no-all, not 'maybe'"},
#ifndef _WIN32  // a double quote in cmd.exe's command line quotes the rest
      // The backup file names the host version as MM "...".
      {"--host-version=9\\\"1 a b", "--host-version cannot hold a double quote: 9\"1"},
#endif
  };
  for (const Case& c : cases) {
    CliRun r = run_cli(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err, std::string("velgrin: ") + c.error + "\nTry 'velgrin --help' for more information.\n");
  }
  EXPECT_EQ(run_cli("--help").status, 0);
  EXPECT_EQ(run_cli("--version").status, 0);
}

// Values attached as getopt takes them, short flags bundled, long names
// abbreviated.
TEST(Cli, OptionValuesAttachedOrApart) {
  test::ScratchDir dir;
  test::write_file("in.ppdx", "COMP-DEF\nCID a\nEND\nEND\n");
  std::string expected;
  for (const char* args : {"--mode 1", "--mode=1", "-m1", "-qm1", "-m 1", "--mo=1", "--host-version=9.0 -m1"}) {
    std::remove("out.bkp");
    CliRun r = run_cli(std::string(args) + " in.ppdx out.bkp");
    EXPECT_EQ(r.status, 0) << args << r.err;
    std::string output = test::read_file("out.bkp");
    EXPECT_NE(output.find("? SETUP MAIN ?"), std::string::npos) << args;
    if (expected.empty()) expected = output;
    EXPECT_EQ(output, expected) << args;
  }
  EXPECT_EQ(run_cli("-o=out -- in.ppdx").status, 0);
  EXPECT_TRUE(test::file_exists("=out/in.inp"));
}

constexpr const char* kUnknownCid =
    "COMP-DEF\nCID water\nEND\nEND\nPURE-COMP-DATA\nPROPERTIES\n"
    "MW steam 18.015 g/mol 0 g/mol IAPWS 1\nEND\nEND\n";

// Each message as compilers print them, at the line it is about; -v is the
// default, -q prints the summary line alone.
TEST(Cli, MessagesAtTheirLinesUnlessQuiet) {
  test::ScratchDir dir;
  test::write_file("in.ppdx", kUnknownCid);
  const std::string summary = "velgrin: in.ppdx -> out.inp: 1 component read; nothing left out; 1 error, no warnings logged to " + log_path() + "\n";
  CliRun plain = run_cli("in.ppdx out.inp");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "in.ppdx:7: error: LINE 7 - unknown CID\n" + summary);
  EXPECT_EQ(run_cli("-v in.ppdx out.inp").err, plain.err);
  EXPECT_EQ(run_cli("--quiet in.ppdx out.inp").err, summary);
}

// Something of every kind left out: an unknown scalar property, a table of
// no supported property, a correlation (mode 1 knows no WATSON), a WILSON
// block, and group-method data, which no writer reads.
constexpr const char* kEveryKindLeftOut =
    "COMP-DEF\n"
    "CID water\n"
    "END\n"
    "CID ethanol\n"
    "END\n"
    "END\n"
    "PURE-COMP-DATA\n"
    "PROPERTIES\n"
    "MW water 18.015 g/mol $ $ x 1\n"
    "TC water 647.1 K $ $ x 1\n"
    "XYZ water 1 K $ $ x 1\n"
    "END\n"
    "TABLE\n"
    "COMPONENT water\n"
    "PROPERTY T PVL\n"
    "UNIT K Pa\n"
    "DATA 300 3500\n"
    "END\n"
    "TABLE\n"
    "COMPONENT water\n"
    "PROPERTY T VIR2\n"
    "UNIT K Pa\n"
    "DATA 300 1\n"
    "END\n"
    "FUNCTION\n"
    "COMPONENT water\n"
    "NAME EXANTOINE\n"
    "PROPERTY PVL T\n"
    "UNIT Pa K\n"
    "LOWER-BOUND 273.16\n"
    "UPPER-BOUND 647.096\n"
    "COEFFICIENTS 73.649 -7258.2 0 0 -7.3037 4.1653E-06 2\n"
    "END\n"
    "FUNCTION\n"
    "COMPONENT water\n"
    "NAME WATSON\n"
    "PROPERTY PVL T\n"
    "UNIT Pa K\n"
    "COEFFICIENTS 1 2 3\n"
    "END\n"
    "END\n"
    "MIXTURE-DATA\n"
    "BINARY-PARAMETER\n"
    "NRTL T-DEP 1\n"
    "B ethanol water -29.1667 624.868\n"
    "ALPHA ethanol water 0.2937 0.2937\n"
    "END\n"
    "WILSON T-DEP 1\n"
    "A ethanol water 1 2\n"
    "END\n"
    "END\n"
    "END\n"
    "GROUP-METHOD\n"
    "G-PARAMETER\n"
    "UNIFAC R Q\n"
    "CH3 1 0.9011 0.848\n"
    "END\n"
    "END\n"
    "END\n";

// Each writer's message at the line of its record: a scalar's data line, a
// table's or FUNCTION's opening line; a message the scalar walks log five
// times is printed once. The summary counts what was read and left out.
TEST(Cli, WritersMessagesAtTheirRecordsAndWhatWasLeftOut) {
  test::ScratchDir dir;
  test::write_file("in.ppdx", kEveryKindLeftOut);
  const std::string read =
      "2 components, 3 scalar values, 2 tables, 2 correlations, 2 binary sets, 1 group-method block read; ";
  CliRun r = run_cli("in.ppdx out.inp");
  EXPECT_EQ(r.status, 0);
  const std::string wilson =
      "in.ppdx:48: warning: Method <WILSON> of the binary-parameter block at LINE 48 not supported by Corvane - "
      "block not written\n";
  const std::string groups =
      "in.ppdx:55: warning: G-PARAMETER block of method <UNIFAC> at LINE 55 not written - group-method data is not "
      "converted\n";
  EXPECT_EQ(r.err, "in.ppdx:11: warning: Property XYZ not supported by Corvane\n" + wilson +
                       "in.ppdx:19: warning: Property <VIR2> not supported by Corvane\n"
                       "in.ppdx: warning: 2 FUNCTION block(s) not written - the input-language file has no place "
                       "for correlations\n" +
                       groups + "velgrin: in.ppdx -> out.inp: " + read +
                       "left out: 1 scalar value, 1 table, 2 correlations (mode 0 writes no correlations), "
                       "1 binary set, 1 group-method block (neither mode writes group-method data); "
                       "no errors, 9 warnings logged to " + log_path() + "\n");
  const std::string messages1 =
      "in.ppdx:11: warning: Property XYZ not supported by Corvane\n"
      "in.ppdx:34: error: Sorry! Function <WATSON> is not supported by Corvane yet!\n" + wilson +
      "in.ppdx:19: warning: Property <VIR2> not supported by Corvane - no DATA GROUP written.\n"
      "in.ppdx:19: error: Incorrect property name or incorrect unit in TABLE - no DATA GROUP written.\n" + groups;
  const std::string account1 = read +
                               "left out: 1 scalar value, 1 table, 1 correlation, 1 binary set, "
                               "1 group-method block (neither mode writes group-method data); "
                               "2 errors, 8 warnings logged to " + log_path() + "\n";
  r = run_cli("-m1 in.ppdx out.bkp");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, messages1 + "velgrin: in.ppdx -> out.bkp: " + account1);
  // A check says the same of its mode.
  EXPECT_EQ(run_cli("--check -m1 in.ppdx").err, messages1 + "velgrin: in.ppdx (check for mode 1): " + account1);
}

// The simulator knows a component by its output ID only.
TEST(Cli, NotesForIdsThatDifferFromTheCid) {
  test::ScratchDir dir;
  test::write_file("in.ppdx",
                   "COMP-DEF\nCID ethylbenzene\nEND\nCID Water\nEND\nCID propanol-1\nEND\n"
                   "CID propanol-2\nEND\nEND\n");
  CliRun r = run_cli("in.ppdx out.inp");
  EXPECT_EQ(r.err,
            "in.ppdx:2: note: component ethylbenzene is written as ETHYLBEN\n"
            "in.ppdx:6: note: component propanol-1 is written as PROPANOL\n"
            "in.ppdx:8: note: component propanol-2 is written as PROPAN-1\n"
            "velgrin: in.ppdx -> out.inp: 4 components read; nothing left out; no errors, no warnings\n");
  EXPECT_FALSE(test::file_exists("IKERROR.LOG"));
  EXPECT_EQ(run_cli("-q in.ppdx out.inp").err,
            "velgrin: in.ppdx -> out.inp: 4 components read; nothing left out; no errors, no warnings\n");
}

// Each input gets its own messages and summary line with its own counts; a
// failed input does not stop the others but makes the exit status 1.
TEST(Cli, OutputDirConvertsEveryInput) {
#ifdef _WIN32
  GTEST_SKIP() << "the summary shows Windows paths";
#endif
  test::ScratchDir dir;
  test::write_file("bad.ppdx", kUnknownCid);
  test::write_file("good.v14.ppdx", "COMP-DEF\nCID water\nEND\nEND\n");
  CliRun r = run_cli("--mode 1 -o out/sub bad.ppdx missing.ppdx good.v14.ppdx");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(test::file_exists("out/sub/bad.bkp"));
  EXPECT_FALSE(test::file_exists("out/sub/missing.bkp"));
  EXPECT_TRUE(test::file_exists("out/sub/good.v14.bkp"));
  EXPECT_EQ(r.err,
            "bad.ppdx:7: error: LINE 7 - unknown CID\n"
            "velgrin: bad.ppdx -> out/sub/bad.bkp: 1 component read; nothing left out; 1 error, no warnings logged to " +
                log_path() + "\n" +
                "velgrin: missing.ppdx: No such file or directory\n"
                "velgrin: missing.ppdx -> out/sub/missing.bkp: failed; 1 error, no warnings logged to " +
                log_path() + "\n" +
                "velgrin: good.v14.ppdx -> out/sub/good.v14.bkp: 1 component read; nothing left out; no errors, no warnings\n");

  r = run_cli("-o out good.v14.ppdx");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(test::file_exists("out/good.v14.inp"));

  // An output that is a directory fails that input before it is read.
  test::make_dir("out/bad.inp");
  r = run_cli("-q -o out bad.ppdx good.v14.ppdx");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "velgrin: out/bad.inp: Is a directory\n"
                   "velgrin: good.v14.ppdx -> out/good.v14.inp: 1 component read; nothing left out; no errors, no warnings\n");
}

TEST(Cli, OutputDirRefusesInputsOfOneName) {
  test::ScratchDir dir;
  CliRun r = run_cli("-o out a/x.ppdx b/X.ppdx");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "velgrin: a/x.ppdx and b/X.ppdx would both write X.inp\n");
  EXPECT_FALSE(test::file_exists("out"));
}

// With -o an input in DIR under its output's name would be overwritten:
// nothing is converted, as for two inputs of one output.
TEST(Cli, OwnInputIsRefused) {
  test::ScratchDir dir;
  const std::string text = "COMP-DEF\nCID water\nEND\nEND\n";
  test::write_file("data.inp", text);
  test::write_file("other.ppdx", text);
  EXPECT_EQ(run_cli("data.inp ./data.inp").status, 1);
  EXPECT_EQ(test::read_file("data.inp"), text);

  CliRun r = run_cli("-o . other.ppdx data.inp");
  EXPECT_EQ(r.status, 2);
  const std::string output = (std::filesystem::path(".") / "data.inp").string();
  EXPECT_EQ(r.err, "velgrin: data.inp would be overwritten by its own output " + output + "\n");
  EXPECT_EQ(test::read_file("data.inp"), text);
  EXPECT_FALSE(test::file_exists("other.inp"));
  EXPECT_EQ(run_cli("--mode 1 -o . other.ppdx data.inp").status, 0);
}

TEST(Cli, SharedLibraryExportsOnlyVelgrin) {
#ifdef _WIN32
  GTEST_SKIP() << "reads ELF symbols; tests/windows checks velgrin.dll's exports";
#endif
  test::ScratchDir dir;
  std::string command = std::string("nm -D --defined-only ") + VELGRIN_SHARED_LIB +
                        " | awk '$2 ~ /^[TtWwVv]$/ {print $3}' > symbols.txt";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "nm not available";
  EXPECT_EQ(test::read_file("symbols.txt"), "Velgrin\n");
}

// The command's databank file belongs to the command and the tests, not to
// the library.
TEST(Cli, SharedLibraryHoldsNoDatabankFileReader) {
#ifdef _WIN32
  GTEST_SKIP() << "reads ELF symbols; tests/windows checks velgrin.dll";
#endif
  test::ScratchDir dir;
  std::string command = std::string("nm -C ") + VELGRIN_SHARED_LIB + " > symbols.txt";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "nm not available";
  std::string symbols = test::read_file("symbols.txt");
  ASSERT_NE(symbols.find("velgrin::read_ppdx("), std::string::npos) << "no symbols listed";
  EXPECT_EQ(symbols.find("read_databank_file"), std::string::npos);
  EXPECT_EQ(symbols.find("parse_databank"), std::string::npos);
}

}  // namespace
}  // namespace velgrin
