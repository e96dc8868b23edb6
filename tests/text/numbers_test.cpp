#include "text/numbers.h"

#include "text/format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace velgrin {
namespace {

void expect_same_as_atof(const std::string& text) {
  // atof is strtod without an end pointer; on Windows only MinGW's strtod
  // is C99's, the C runtime's atof knows no hex, inf or nan.
  char* end = nullptr;
  double expected = std::strtod(text.c_str(), &end);
  // Text that is no number reads as zero. MinGW's strtod keeps the sign of
  // such a text ("-abc" gives -0), glibc's and ours do not.
  if (end == text.c_str()) expected = 0.0;
  double actual = read_double(text);
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << text;
  } else {
    EXPECT_EQ(actual, expected) << text;
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << text;
  }
}

TEST(Numbers, ReadDoubleMatchesAtof) {
  const char* cases[] = {
      "0", "1.5", "  1.5", "\t-2.25", "+2", "-", "+", "+-1", "abc", "", "1e5", "1E-05",
      "1e", "1e+", "1.e5", ".5", "..5", "-.5e-3", "12abc", "1,5", "0x1p3", "-0x.8", "0x",
      "0xg", "0X1A", "inf", "-Infinity", "nan", "NAN(12)", "1e999", "-1e999", "1e-999",
      "4.9e-324", "2e-324", "0x1p-1080", "0x1p2000", "2.2250738585072014e-308", "$",
      "73.649", "-7258.2", "4.1653E-06", "1.01325", "00012", "1e0000000000000000000005",
      "-abc", "-.", "+x", "-.e5",  // no number, so no sign either
  };
  for (const char* text : cases) expect_same_as_atof(text);
}

// Texts of every form a number may take in a file, and some that are no
// numbers: decimal and hexadecimal forms with and without point and
// exponent, long mantissas, huge and tiny exponents, subnormals, the
// spellings of inf and nan, leading blanks, signs and trailing text.
std::string random_number_text(std::mt19937_64& rng) {
  auto pick = [&](const char* chars) { return chars[rng() % std::strlen(chars)]; };
  auto digits = [&](const char* set, int most) {
    std::string d;
    for (int k = 1 + static_cast<int>(rng() % most); k > 0; --k) d += pick(set);
    return d;
  };
  std::string text;
  if (rng() % 8 == 0) text += std::string(rng() % 3 + 1, pick(" \t\n\v\f\r"));
  if (rng() % 3 == 0) text += pick("+-");
  switch (rng() % 10) {
    case 0: {
      const char* words[] = {"inf", "INF", "Infinity", "infinit", "nan", "NaN", "nan(123)", "nan(", "-nan", "in", "x"};
      text += words[rng() % std::size(words)];
      break;
    }
    case 1:
    case 2: {
      text += rng() % 2 ? "0x" : "0X";
      text += digits("0123456789abcdefABCDEF", 18);
      if (rng() % 2) text += "." + digits("0123456789abcdef", 10);
      if (rng() % 2) text += pick("pP") + std::string(rng() % 3 ? "" : "-") + std::to_string(rng() % 1200);
      break;
    }
    default: {
      std::string mantissa = digits("0123456789", rng() % 4 == 0 ? 30 : 12);
      if (rng() % 2) mantissa.insert(rng() % (mantissa.size() + 1), ".");
      if (rng() % 5 == 0) mantissa = std::string(rng() % 6, '0') + mantissa;
      text += mantissa;
      if (rng() % 2) {
        int exponent = rng() % 4 == 0 ? static_cast<int>(rng() % 700) - 350 : static_cast<int>(rng() % 50) - 25;
        if (rng() % 10 == 0) exponent = -300 - static_cast<int>(rng() % 40);  // subnormals
        text += pick("eE");
        if (rng() % 10 == 0) text += pick("+-");  // an exponent without digits
        else text += (exponent < 0 ? "-" : rng() % 2 ? "+" : "") + std::to_string(std::abs(exponent));
      }
      break;
    }
  }
  if (rng() % 6 == 0) text += pick(" x.e,+-1");
  return text;
}

bool is_hex_subnormal(const std::string& text, double value) {
  return text.find_first_of("xX") != std::string::npos && value != 0 && std::fabs(value) < DBL_MIN;
}

TEST(Numbers, ReadDoubleMatchesAtofOnRandomNumbers) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 3000000; ++i) {
    std::string text = random_number_text(rng);
    double expected = std::strtod(text.c_str(), nullptr);
    if (is_hex_subnormal(text, expected)) continue;  // see HexSubnormalsAreRoundedOnce
    expect_same_as_atof(text);
    if (HasFailure()) break;
  }
}

void expect_length_as_strtod(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  EXPECT_EQ(number_length(text), static_cast<size_t>(end - text.c_str())) << text;
}

TEST(Numbers, NumberLengthIsWhereStrtodStops) {
  const char* cases[] = {
      "0", "1.5", "  1.5", "-1.5E+03", ".5", "1.", "1e", "1e+", "1e+5x", "12abc", "1,5", "-0,8",
      "0x1A", "0x1Ag", "0x", "0xg", "0x.8p-2", "0x1p", "0x1.p+", "inf", "INFINITY", "infin", "-Inf",
      "nan", "nanx", "NaN(12ab_c)", "nan(", "nan(12", "", "-", "+.", ".", "$", "abc", "1.5\r", "..5",
  };
  for (const char* text : cases) expect_length_as_strtod(text);
}

TEST(Numbers, NumberLengthIsWhereStrtodStopsOnRandomNumbers) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 1000000; ++i) {
    expect_length_as_strtod(random_number_text(rng));
    if (HasFailure()) break;
  }
}

// The quick way reads what it takes as atof does, whatever follows it.
TEST(Numbers, PlainNumbersReadAsAtofReadsThem) {
  std::mt19937_64 rng(13);
  int taken = 0;
  for (int i = 0; i < 1000000; ++i) {
    std::string text = random_number_text(rng);
    double value = 0;
    size_t length = read_plain_number(text, value);
    if (length == 0) continue;
    ++taken;
    ASSERT_LE(length, text.size()) << text;
    double expected = std::strtod(text.substr(0, length).c_str(), nullptr);
    ASSERT_EQ(value, expected) << text;
    ASSERT_EQ(std::signbit(value), std::signbit(expected)) << text;
    if (length == text.size()) {
      ASSERT_EQ(value, read_double(text)) << text;
    }
  }
  EXPECT_GT(taken, 100000);  // the common forms do take the quick way
}

// Digits are taken several at a time; none after the end of the text may
// count, nor be read: the text is a view into a line that goes on, and a
// buffer of exactly its size (which the sanitizers watch).
TEST(Numbers, NumbersEndWhereTheirTextEnds) {
  const std::string lines[] = {"12345678901234567.8901234e-12 5", "0.000491990012345678 7", "-98765432.1e+5x"};
  for (const std::string& line : lines) {
    for (size_t n = 0; n <= line.size(); ++n) {
      double expected = std::strtod(line.substr(0, n).c_str(), nullptr);
      std::vector<char> exact(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(n));
      for (std::string_view text : {std::string_view(line).substr(0, n), std::string_view(exact.data(), n)}) {
        EXPECT_EQ(read_double(text), expected) << text;
        double value = 0;
        size_t length = read_plain_number(text, value);
        EXPECT_LE(length, n) << text;
        if (length == n && n > 0) {
          EXPECT_EQ(value, expected) << text;
        }
      }
    }
  }
}

// glibc's strtod (2.36) cuts some hexadecimal subnormals short instead of
// rounding them to nearest, as C asks for; these are the rounded values.
TEST(Numbers, HexSubnormalsAreRoundedOnce) {
  EXPECT_EQ(read_double("0x1.00000000000018p-1023"), std::ldexp(0x8000000000001, -1074));
  EXPECT_EQ(read_double("0xc589.b961d391a4p-1040"), std::ldexp(0x31626e5874e47, -1074));
  EXPECT_EQ(read_double("0x1.8p-1074"), std::ldexp(2, -1074));  // a tie, to even
  EXPECT_EQ(read_double("0x1p-1075"), 0.0);                      // a tie, to even
  EXPECT_EQ(read_double("0x1.0000000000001p-1075"), std::ldexp(1, -1074));
  EXPECT_EQ(read_double("-0x1.fffffffffffff8p-1023"), -DBL_MIN);
}

TEST(Numbers, ReadIntMatchesAtoi) {
  const char* cases[] = {"0", "42", " -7", "+3", "12.9", "abc", "", "-", "007", "2147483647", "-2147483648"};
  for (const char* text : cases) EXPECT_EQ(read_int(text), std::atoi(text)) << text;
}

TEST(Numbers, DecimalCommaLocaleChangesNothing) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(read_double("1.5"), 1.5);
  EXPECT_EQ(format("%G", 1.5), "1.5");
  EXPECT_EQ(format(" %-11G", 0.25), " 0.25       ");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace velgrin
