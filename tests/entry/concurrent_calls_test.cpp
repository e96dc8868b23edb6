// A host with two documents open calls the exported function from two
// threads at once: the calls run one after the other, each as it would alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"
#include "velgrin.h"

namespace velgrin {
namespace {

struct Fixture {
  std::string input;
  std::string expected[2];  // mode 0, mode 1
};

Fixture fixture(const std::string& name) {
  const std::string base = std::string(VELGRIN_TEST_DATA) + "/" + name;
  return {base + ".ppdx", {test::read_file(base + ".mode0"), test::read_file(base + ".mode1")}};
}

// Converts the fixture again and again, in both modes; the number of
// outputs that differ from the expected ones, or of calls that failed.
int convert_repeatedly(const Fixture& f, const std::string& output, int calls) {
  int wrong = 0;
  for (int i = 0; i < calls; ++i) {
    int mode = i % 2;
    if (Velgrin(f.input.c_str(), output.c_str(), mode) != 0) ++wrong;
    else if (test::read_file(output) != f.expected[mode]) ++wrong;
  }
  return wrong;
}

TEST(ConcurrentCalls, TwoThreadsEachGetTheirOwnConversion) {
  const Fixture binary = fixture("binary/nrtl-uniquac");
  const Fixture mixture = fixture("mixture/vle-equilibrium");
  test::ScratchDir dir;
  constexpr int kCalls = 60;
  int wrong[2] = {0, 0};
  std::thread first([&] { wrong[0] = convert_repeatedly(binary, dir.file("binary.out"), kCalls); });
  std::thread second([&] { wrong[1] = convert_repeatedly(mixture, dir.file("mixture.out"), kCalls); });
  first.join();
  second.join();
  EXPECT_EQ(wrong[0], 0);
  EXPECT_EQ(wrong[1], 0);
  EXPECT_FALSE(test::file_exists("IKERROR.LOG")) << test::read_file("IKERROR.LOG");
}

// The question box is modal, and a host may run its own work meanwhile. A
// call made from there, on the thread whose call is waiting for the answer,
// cannot wait for that call: it fails at once and changes nothing.
TEST(ConcurrentCalls, ACallFromInsideACallFailsAtOnce) {
  test::ScratchDir dir;
  test::write_file("in.ppdx", "COMP-DEF\nCID water\nCAS-NR 7732-18-5\nEND\nEND\n");
  Library lib;
  lib.host.lookupCas = [](const char*, char* name, char* alias, const char*) {
    std::snprintf(name, 9, "H2O");
    std::snprintf(alias, 17, "WATER");
    return 1;
  };
  int inner = 0;
  lib.host.askUser = [&](const char*, const char*, const char*, const char*, const char*, const char*, int,
                         int, int) {
    inner = lib.run("in.ppdx", "inner.inp", 0);
    return 1;
  };
  EXPECT_EQ(lib.run("in.ppdx", "outer.inp", 0), 0);
  EXPECT_EQ(inner, -1);
  EXPECT_FALSE(test::file_exists("inner.inp"));
  EXPECT_NE(test::read_file("outer.inp").find("H2O"), std::string::npos);
  EXPECT_FALSE(test::file_exists("IKERROR.LOG"));
}

}  // namespace
}  // namespace velgrin
