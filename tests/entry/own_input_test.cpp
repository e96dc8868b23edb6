// A run whose output is its own input, by whatever path or link, writes
// nothing and leaves the input as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>

#include "support/test_support.h"

namespace velgrin {
namespace {

namespace fs = std::filesystem;

const char* const kInput = "COMP-DEF\nCID water\nNAME \"Water\"\nEND\nEND\n";
const char* const kRefused = "ERROR  : Output file is the input file - nothing written\n--->\n\n";

struct OwnOutput {
  const char* name;
  // Makes the output path that names in.ppdx; false when this system cannot.
  std::function<bool(std::string& output)> make;
};

const OwnOutput kOwnOutputs[] = {
    {"the same path",
     [](std::string& output) {
       output = "in.ppdx";
       return true;
     }},
    {"a ./ path",
     [](std::string& output) {
       output = "./in.ppdx";
       return true;
     }},
    {"an absolute path",
     [](std::string& output) {
       output = fs::absolute("in.ppdx").string();
       return true;
     }},
    {"a path through another folder",
     [](std::string& output) {
       fs::create_directory("sub");
       output = "sub/../in.ppdx";
       return true;
     }},
    {"a symbolic link",
     [](std::string& output) {
       std::error_code ec;
       fs::create_symlink("in.ppdx", "link.inp", ec);
       output = "link.inp";
       return !ec;
     }},
    {"a hard link",
     [](std::string& output) {
       std::error_code ec;
       fs::create_hard_link("in.ppdx", "hard.inp", ec);
       output = "hard.inp";
       return !ec;
     }},
};

void PrintTo(const OwnOutput& c, std::ostream* os) { *os << c.name; }

// One test per kind of path, so that one this system cannot make shows as
// skipped.
class OwnOutputPath : public ::testing::TestWithParam<OwnOutput> {};

TEST_P(OwnOutputPath, IsNeverOverwritten) {
  const OwnOutput& c = GetParam();
  for (int mode : {0, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    test::ScratchDir dir;
    test::write_file("in.ppdx", kInput);
    std::string output;
    if (!c.make(output)) GTEST_SKIP() << c.name << " cannot be made here";
    Library lib;
    // An earlier run leaves its last line as the echo line; this message
    // belongs to no line.
    ASSERT_EQ(lib.run("in.ppdx", "other.out", mode), 0);
    EXPECT_EQ(lib.run("in.ppdx", output.c_str(), mode), -1);
    EXPECT_EQ(test::read_file("in.ppdx"), kInput);
    EXPECT_EQ(test::read_file("IKERROR.LOG"), kRefused);
    EXPECT_EQ(lib.store.components.count(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(OwnInput, OwnOutputPath, ::testing::ValuesIn(kOwnOutputs),
                         [](const auto& info) { return test::case_name(info.param.name); });

// A run that writes nothing cannot overwrite anything.
TEST(OwnInput, OtherModesReadAsUsual) {
  test::ScratchDir dir;
  test::write_file("in.ppdx", kInput);
  Library lib;
  EXPECT_EQ(lib.run("in.ppdx", "in.ppdx", 2), 0);
  EXPECT_EQ(test::read_file("in.ppdx"), kInput);
  EXPECT_FALSE(test::file_exists("IKERROR.LOG"));
}

// Two files of the same text are two files.
TEST(OwnInput, ACopyIsAnotherFile) {
  test::ScratchDir dir;
  test::write_file("in.ppdx", kInput);
  test::write_file("copy.ppdx", kInput);
  Library lib;
  EXPECT_EQ(lib.run("in.ppdx", "copy.ppdx", 0), 0);
  EXPECT_NE(test::read_file("copy.ppdx"), kInput);
  EXPECT_FALSE(test::file_exists("IKERROR.LOG"));
}

}  // namespace
}  // namespace velgrin
