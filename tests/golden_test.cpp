// Golden conversions: every tests/data/<area>/<case>.ppdx beside the expected
// <case>.mode0 and <case>.mode1 outputs and their logs <case>.mode0.log and
// <case>.mode1.log (no log file: the run logs nothing). Each run uses a fresh
// library object, as a freshly loaded library would.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "reader/reader.h"
#include "support/test_support.h"

namespace velgrin {
namespace {

namespace fs = std::filesystem;

struct GoldenCase {
  std::string name;
  std::string input;
  std::string expected;  // the expected output file
  int mode;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::string test_name(const fs::path& root, const fs::path& input, int mode) {
  std::string name = fs::relative(input, root).replace_extension("").string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name + "_mode" + std::to_string(mode);
}

std::vector<GoldenCase> collect(const fs::path& root) {
  std::vector<GoldenCase> cases;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return cases;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".ppdx") continue;
    for (int mode : {0, 1}) {
      fs::path expected = entry.path();
      expected.replace_extension(".mode" + std::to_string(mode));
      if (fs::exists(expected)) {
        cases.push_back({test_name(root, entry.path(), mode), entry.path().string(), expected.string(), mode});
      }
    }
  }
  std::sort(cases.begin(), cases.end(), [](const GoldenCase& a, const GoldenCase& b) { return a.name < b.name; });
  return cases;
}

// Whether the conversion gives the expected output and log, without a
// failure when it does not.
bool matches(const GoldenCase& c) {
  test::Conversion result = test::convert_file(c.input, c.mode);
  std::string expectedLog = c.expected + ".log";
  bool logMatches = test::file_exists(expectedLog) ? result.log == test::read_file(expectedLog) : !result.logWritten;
  return result.result == 0 && result.output == test::read_file(c.expected) && logMatches;
}

void check(const GoldenCase& c, Library* lib = nullptr) {
  test::Conversion result = test::convert_file(c.input, c.mode, lib);
  EXPECT_EQ(result.result, 0);
  EXPECT_EQ(result.output, test::read_file(c.expected));
  std::string expectedLog = c.expected + ".log";
  if (test::file_exists(expectedLog)) {
    EXPECT_EQ(result.log, test::read_file(expectedLog));
  } else {
    EXPECT_FALSE(result.logWritten) << result.log;
  }
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, OutputAndLogMatch) { check(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Fixtures, Golden, ::testing::ValuesIn(collect(VELGRIN_TEST_DATA)),
                         [](const auto& info) { return info.param.name; });

// A check runs the writers of its mode into nothing: its log is the
// conversion's, message for message, and no file is written.
TEST(GoldenCheck, LogsWhatTheConversionLogs) {
  std::vector<GoldenCase> cases = collect(VELGRIN_TEST_DATA);
  ASSERT_FALSE(cases.empty());
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = fs::absolute(c.input).string();
    test::ScratchDir dir;
    Library lib;
    EXPECT_EQ(lib.run(input.c_str(), nullptr, c.mode, true), 0);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      EXPECT_EQ(entry.path().filename(), "IKERROR.LOG") << "a check wrote a file besides the log";
    }
    std::string expectedLog = c.expected + ".log";
    if (test::file_exists(expectedLog)) {
      EXPECT_EQ(test::read_file("IKERROR.LOG"), test::read_file(expectedLog));
    } else {
      EXPECT_FALSE(test::file_exists("IKERROR.LOG"));
    }
  }
}

// A run that writes nothing keeps only the components and source keys that
// later lines look up. It must still log what the read step of a conversion
// logs.
struct ReadOutcome {
  int result = 0;
  std::string log;
  size_t components = 0;
  size_t sourceKeys = 0;
  size_t others = 0;  // records of every other list
};

ReadOutcome read_only(const std::string& input, bool keepRecords, const ReadAhead& readAhead = {}) {
  test::ScratchDir dir;
  Library lib;
  lib.reader.readAhead = readAhead;
  ReadOutcome outcome;
  outcome.result = lib.read(input.c_str(), keepRecords);
  if (test::file_exists("IKERROR.LOG")) outcome.log = test::read_file("IKERROR.LOG");
  outcome.components = lib.store.components.count();
  outcome.sourceKeys = lib.store.sourceKeys.count();
  for (int list = 3; list <= 11; ++list) outcome.others += lib.store.store_list(list)->count();
  return outcome;
}

TEST(GoldenReadOnly, LogsAsAFullReadAndKeepsOnlyWhatLinesLookUp) {
  std::set<std::string> inputs;
  for (const GoldenCase& c : collect(VELGRIN_TEST_DATA)) inputs.insert(c.input);
  ASSERT_FALSE(inputs.empty());
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    ReadOutcome full = read_only(input, true);
    ReadOutcome counted = read_only(input, false);
    EXPECT_EQ(counted.result, full.result);
    EXPECT_EQ(counted.log, full.log);
    EXPECT_EQ(counted.components, full.components);
    EXPECT_EQ(counted.sourceKeys, full.sourceKeys);
    EXPECT_EQ(counted.others, 0u);
  }
}

// The input read ahead in blocks of a line or two, on one thread and on
// several: every block and piece boundary falls somewhere into a line.
TEST(GoldenInSmallBlocks, EveryFixtureMatches) {
  const ReadAhead readAheads[] = {{82, 1}, {82, 2}, {97, 3}, {150, 4}};
  std::set<std::string> inputs;
  for (const ReadAhead& readAhead : readAheads) {
    SCOPED_TRACE(readAhead.blockSize);
    for (const GoldenCase& c : collect(VELGRIN_TEST_DATA)) {
      SCOPED_TRACE(c.name);
      Library lib;
      lib.reader.readAhead = readAhead;
      check(c, &lib);
      inputs.insert(c.input);
    }
    for (const std::string& input : inputs) {
      SCOPED_TRACE(input);
      ReadOutcome whole = read_only(input, false);
      ReadOutcome inBlocks = read_only(input, false, readAhead);
      EXPECT_EQ(inBlocks.result, whole.result);
      EXPECT_EQ(inBlocks.log, whole.log);
    }
  }
}

// The shared examples, where a checkout has them beside the project.
class SharedGolden : public ::testing::TestWithParam<GoldenCase> {};

// Cases where the converter deliberately writes something else, until the
// shared file shows it too. Where only the log differs, the output must
// still match.
enum class Differs { Log, Output };

struct IntendedDifference {
  Differs what;
  const char* reason;
};

const std::map<std::string, IntendedDifference> kIntendedDifferences = {
    {"henry_gle_mode1",
     {Differs::Output,
      "Henry constants are written in N/SQM, the pressure unit of SI_MOLE: 74100 bar is 7.41E+09; the ACTI column, "
      "which the HENRY record has no place for, is reported"}},
    {"mix_density_leading_mode1",
     {Differs::Output,
      "every property column gives a record, after an equilibrium record of the vapour compositions that "
      "the liquid records leave out"}},
    {"pure_deviations_mode0",
     {Differs::Output, "absolute deviations are converted like their values: 25.5 kJ/kmol is 25500 J/KMOL"}},
    {"pure_deviations_mode1",
     {Differs::Output, "absolute deviations are converted like their values: 25.5 kJ/kmol is 25500 J/KMOL"}},
    {"henry_gle_mode0",
     {Differs::Log, "the GLE table that gives no data group says that the input-language file has no place for it"}},
    {"full_water_ethanol_mode0",
     {Differs::Log, "the log counts the FUNCTION blocks that the input-language file has no place for"}},
    {"func_exantoine_example_mode0",
     {Differs::Log, "the log counts the FUNCTION blocks that the input-language file has no place for"}},
    {"props_layout_14_mode0", {Differs::Log, "the log names the ninth field of a PROPERTIES line, which is not read"}},
    {"props_layout_14_mode1", {Differs::Log, "the log names the ninth field of a PROPERTIES line, which is not read"}},
};

TEST_P(SharedGolden, OutputAndLogMatch) {
  const GoldenCase& c = GetParam();
  auto intended = kIntendedDifferences.find(c.name);
  if (intended == kIntendedDifferences.end() || matches(c)) {
    check(c);
    return;
  }
  if (intended->second.what == Differs::Log) {
    test::Conversion result = test::convert_file(c.input, c.mode);
    ASSERT_EQ(result.result, 0);
    ASSERT_EQ(result.output, test::read_file(c.expected)) << "only the log was meant to differ";
  }
  GTEST_SKIP() << intended->second.reason;
}

INSTANTIATE_TEST_SUITE_P(Shared, SharedGolden, ::testing::ValuesIn(collect(VELGRIN_GOLDEN_DIR)),
                         [](const auto& info) { return info.param.name; });
// A host process may have set a locale with a decimal comma; numbers must
// read and write as in the C locale all the same.
TEST(GoldenUnderCommaLocale, EveryFixtureMatches) {
  std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252"};
  bool set = false;
  for (const char* name : names) set = set || std::setlocale(LC_ALL, name) != nullptr;
  if (!set) GTEST_SKIP() << "no locale with a decimal comma installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  for (const GoldenCase& c : collect(VELGRIN_TEST_DATA)) {
    SCOPED_TRACE(c.name);
    check(c);
  }
  std::setlocale(LC_ALL, saved.c_str());
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Golden);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SharedGolden);

}  // namespace
}  // namespace velgrin
