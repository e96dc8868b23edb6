#include "text/format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>

namespace velgrin {
namespace {

std::string c_format(const char* fmt, double v) {
  char buf[128];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

TEST(Format, MatchesPrintfForTheWritersConversions) {
  struct Case {
    const char* fmt;
    FormatArg arg;
    const char* expected;
  };
  const Case cases[] = {
      {"%G", 0.0, "0"},
      {"%G", -0.0, "-0"},
      {"%G", 18.0153, "18.0153"},
      {"%G", -2.41826e8, "-2.41826E+08"},
      {"%G", 1e-5, "1E-05"},
      {"%G", 123456.5, "123456"},
      {"%G", 1234567.0, "1.23457E+06"},
      {"%G", HUGE_VAL, "INF"},
      {"%G", -HUGE_VAL, "-INF"},
      {" %-11G", 4.06567e7, " 4.06567E+07"},
      {" %-11G", 280.0, " 280        "},
      {" -%-10G", 0.1, " -0.1       "},
      {" %-8G", -0.8009, " -0.8009 "},
      {"%-11s", "*", "*          "},
      {"% 5s", "ABC", "  ABC"},
      {"% 5s", "ETHANOL", "ETHANOL"},
      {"%2i", 7, " 7"},
      {"%2i", 123, "123"},
      {"%d", -42, "-42"},
      {"%+d", 5, "+5"},
      {"% d", 5, " 5"},
      {"%05d", -42, "-0042"},
      {"%08G", -HUGE_VAL, "    -INF"},
      {"UVAL%d = 0 <0> <0>", 9, "UVAL9 = 0 <0> <0>"},
      {"VALUE = \"%s%%\"", "2.5", "VALUE = \"2.5%\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format(c.fmt, c.arg), c.expected) << c.fmt;
  }
}

// Formats come from the code, but whatever one asks for, the result is
// defined: widths and precisions are cut to 4096, and a double given to %d
// is cut toward zero into the range of long long.
TEST(Format, OutlandishDirectivesStayDefined) {
  EXPECT_EQ(format("%99999999999d", 5), std::string(4095, ' ') + "5");
  EXPECT_EQ(format("%-99999999999s|", "a"), "a" + std::string(4095, ' ') + "|");
  EXPECT_EQ(format("%.99999999999s", "abc"), "abc");
  EXPECT_EQ(format("%.5000s", std::string(5000, 'x')), std::string(4096, 'x'));
  const struct {
    double value;
    const char* expected;
  } doubles[] = {
      {3.9, "3"},
      {-3.9, "-3"},
      {1e300, "9223372036854775807"},
      {-1e300, "-9223372036854775808"},
      {HUGE_VAL, "9223372036854775807"},
      {-HUGE_VAL, "-9223372036854775808"},
      {NAN, "0"},
      {-9223372036854775808.0, "-9223372036854775808"},
  };
  for (const auto& d : doubles) EXPECT_EQ(format("%d", d.value), d.expected) << d.value;
}

// A text from outside has slots for texts, and nothing else in it acts.
TEST(Format, FillSlotsReadsNoDirective) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"<%s> as <%s>?", "<water> as <H2O>?"},
      {"%s%s%s%s%s", "waterH2O"},
      {"100%% %d %99999999999s %n %", "100% %d %99999999999s %n %"},
      {"%-8s|%", "%-8s|%"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fill_slots(c.text, {"water", "H2O"}), c.expected) << c.text;
}

TEST(Format, MissingArgumentsWriteNothing) {
  EXPECT_EQ(format("LINE %d - <%s>"), "LINE  - <>");
  EXPECT_EQ(format("%s and %s", "one"), "one and ");
}

// Doubles of every kind that %G meets: any bit pattern, binary fractions,
// numbers read from short decimal texts, ties and near ties of the sixth
// digit, the edges where the exponent changes, subnormals and huge ones.
double random_double(std::mt19937_64& rng) {
  auto power = [](int e) { return std::pow(10.0, e); };
  int e = static_cast<int>(rng() % 40) - 20;
  double v = 0;
  switch (rng() % 8) {
    case 0: {
      uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
      break;
    }
    case 1: v = std::ldexp(static_cast<double>(rng() % 100000000), static_cast<int>(rng() % 120) - 60); break;
    case 2: {
      char text[32];
      std::snprintf(text, sizeof text, "%.*ge%d", static_cast<int>(1 + rng() % 8),
                    static_cast<double>(rng() % 1000000000) / 1e9, e);
      v = std::strtod(text, nullptr);
      break;
    }
    case 3: v = (static_cast<double>(100000 + rng() % 900000) + 0.5) * power(e); break;
    case 4: v = std::nextafter((100000 + rng() % 900000) + 0.5, rng() % 2 ? 0.0 : 1e9) * power(e); break;
    case 5: v = (rng() % 2 ? 999999.5 : 99999.5) * power(e) * (1 + (static_cast<int>(rng() % 5) - 2) * 1e-15); break;
    case 6: v = std::ldexp(static_cast<double>(rng() % 1000000), -1074 + static_cast<int>(rng() % 60)); break;
    default: v = std::ldexp(static_cast<double>(rng() | 1), 900 + static_cast<int>(rng() % 60)); break;
  }
  return rng() % 2 ? -v : v;
}

TEST(Format, GMatchesPrintfOnRandomDoubles) {
#ifdef _WIN32
  GTEST_SKIP() << "MinGW's printf pads some rounded values short (\" %-8G\" of -326999.921875 "
                  "gives \" -327000\"): glibc's is the reference";
#endif
  std::mt19937_64 rng(12345);
  // The writers' formats, then the flags that the formatter also knows.
  const char* formats[] = {"%G", " %-11G", " -%-10G", " %-8G", "%+G", "% G", "%012G", "%-+13G"};
  for (int i = 0; i < 3000000; ++i) {
    double v = random_double(rng);
    if (std::isnan(v)) continue;  // the sign of a NaN is not portable
    const char* fmt = formats[i % std::size(formats)];
    ASSERT_EQ(format(fmt, v), c_format(fmt, v)) << fmt << " " << v;
  }
  for (double v : {0.0, -0.0, HUGE_VAL, -HUGE_VAL, DBL_MIN, DBL_MAX, DBL_TRUE_MIN, 1e-5, 999999.5, 9999995.0}) {
    EXPECT_EQ(format("%G", v), c_format("%G", v)) << v;
  }
}

}  // namespace
}  // namespace velgrin
