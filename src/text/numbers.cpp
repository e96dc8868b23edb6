#include "text/numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace velgrin {
namespace {

bool is_c_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_hex_digit(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What "nan(...)" may hold.
bool is_nan_char(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// from_chars leaves its result alone when the number is out of range, where
// atof gives an infinity or zero; tell which one by the number's magnitude.
bool overflows(const char* p, const char* end) {
  long long position = 0;  // digits before the point, less leading zeros
  bool seen_point = false;
  bool seen_nonzero = false;
  for (; p != end && (is_digit(*p) || (*p == '.' && !seen_point)); ++p) {
    if (*p == '.') {
      seen_point = true;
    } else if (!seen_nonzero && *p == '0') {
      if (seen_point) --position;
    } else {
      seen_nonzero = true;
      if (!seen_point) ++position;
    }
  }
  long long exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p != end && is_digit(*p); ++p) {
      if (exponent < 100000000) exponent = exponent * 10 + (*p - '0');
    }
    if (negative) exponent = -exponent;
  }
  return position + exponent > 0;
}

int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The binary exponent after a "p", when it has a digit.
long long read_binary_exponent(const char* p, const char* end) {
  if (p == end || (*p != 'p' && *p != 'P')) return 0;
  ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  long long exponent = 0;
  for (; p != end && is_digit(*p); ++p) {
    if (exponent < 100000000) exponent = exponent * 10 + (*p - '0');
  }
  return negative ? -exponent : exponent;
}

constexpr int kDoubleBits = 53;
constexpr int kLowestNormalExponent = -1022;
constexpr int kHighestExponent = 1023;

// The hexadecimal number after its "0x", rounded once to the nearest double,
// ties to even, subnormals and overflow included, as strtod rounds it.
double read_hex(const char* p, const char* end) {
  std::uint64_t mantissa = 0;
  long long exponent = 0;  // of the mantissa's last bit
  bool sticky = false;     // nonzero bits left out below the mantissa
  bool seenPoint = false;
  for (; p != end; ++p) {
    if (*p == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    int digit = hex_value(*p);
    if (digit < 0) break;
    if (mantissa >> 60 == 0) {
      mantissa = mantissa << 4 | static_cast<std::uint64_t>(digit);
      if (seenPoint) exponent -= 4;
    } else {
      sticky = sticky || digit != 0;
      if (!seenPoint) exponent += 4;
    }
  }
  exponent += read_binary_exponent(p, end);
  if (mantissa == 0) return 0.0;
  while (mantissa >> 63 == 0) {
    mantissa <<= 1;
    --exponent;
  }
  long long top = exponent + 63;  // the exponent of the leading bit
  if (top > kHighestExponent) return HUGE_VAL;
  // The bits below those that the double keeps: more for a subnormal.
  long long drop = 64 - kDoubleBits;
  if (top < kLowestNormalExponent) drop = std::min<long long>(drop + kLowestNormalExponent - top, 65);
  std::uint64_t kept = drop >= 64 ? 0 : mantissa >> drop;
  bool half = drop <= 64 && (mantissa >> (drop - 1) & 1) != 0;
  bool rest = sticky || drop > 64 || (drop > 1 && (mantissa & ((std::uint64_t{1} << (drop - 1)) - 1)) != 0);
  if (half && (rest || (kept & 1) != 0)) ++kept;
  if (kept == 0) return 0.0;
  return std::ldexp(static_cast<double>(kept), static_cast<int>(exponent + drop));
}

constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr int kMostDigits = 19;  // fit an unsigned 64-bit integer
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

// The digits at p into mantissa (which wraps past 19 digits; such numbers
// are not taken anyway); the result is where the digits end.
inline const char* read_digits(const char* p, const char* end, std::uint64_t& mantissa) {
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) break;
    mantissa = mantissa * 10 + digit;
  }
  return p;
}

// A decimal number of the usual kind, m * 10^e with m and 10^e both exact
// doubles, takes one rounding to read: the result is the correctly rounded
// one, as from_chars would give. The result is where the number's text
// ends, or none for anything else.
inline const char* read_plain_decimal(const char* p, const char* end, double& value) {
  std::uint64_t mantissa = 0;
  const char* first = p;
  p = read_digits(p, end, mantissa);
  int digits = static_cast<int>(p - first);  // leading zeros too: few have many
  int scale = 0;
  if (p != end && *p == '.') {
    const char* point = ++p;
    p = read_digits(p, end, mantissa);
    scale = -static_cast<int>(p - point);
    digits -= scale;
  }
  if (digits == 0 || digits > kMostDigits) return nullptr;
  // An exponent counts only with a digit: "1e" and "1e+" read as 1.
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negative = false;
    if (q != end && (*q == '+' || *q == '-')) negative = *q++ == '-';
    int exponent = 0;
    const char* exponentDigits = q;
    for (; q != end && is_digit(*q); ++q) {
      if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
    }
    if (q != exponentDigits) {
      scale += negative ? -exponent : exponent;
      p = q;
    }
  }
  if (mantissa == 0) {
    value = 0.0;
    return p;
  }
  if (mantissa > kLargestExactInteger || scale > kLargestExactPower || scale < -kLargestExactPower) return nullptr;
  double m = static_cast<double>(mantissa);
  value = scale >= 0 ? m * kExactPowers[scale] : m / kExactPowers[-scale];
  return p;
}

}  // namespace

size_t read_plain_number(std::string_view text, double& value) {
  const char* p = text.data();
  const char* end = p + text.size();
  bool negative = p != end && *p == '-';
  if (p != end && (*p == '+' || *p == '-')) ++p;
  const char* stop = read_plain_decimal(p, end, value);
  if (!stop) return 0;
  if (negative) value = -value;
  return static_cast<size_t>(stop - text.data());
}

double read_double(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && is_c_space(*p)) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || *p == '+' || *p == '-') return 0.0;

  bool hex = end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
             (end - p > 2 && (is_hex_digit(p[2]) || (p[2] == '.' && end - p > 3 && is_hex_digit(p[3]))));
  double value = 0.0;
  if (hex) {
    value = read_hex(p + 2, end);
    return negative ? -value : value;
  }
  if (read_plain_decimal(p, end, value)) return negative ? -value : value;
  auto result = std::from_chars(p, end, value);
  if (result.ec == std::errc::result_out_of_range) {
    value = overflows(p, end) ? HUGE_VAL : 0.0;
  } else if (result.ec != std::errc()) {
    return 0.0;  // no number: no sign either
  }
  return negative ? -value : value;
}

size_t number_length(std::string_view text) {
  const char* begin = text.data();
  const char* p = begin;
  const char* end = p + text.size();
  auto taken = [&](const char* stop) { return static_cast<size_t>(stop - begin); };
  auto run_of = [&](const char* q, bool (*is)(char)) {
    while (q != end && is(*q)) ++q;
    return q;
  };
  // Digits with at most one point among them: where they end, or none
  // without a digit.
  auto mantissa = [&](const char* q, bool (*is)(char)) -> const char* {
    const char* start = q;
    q = run_of(q, is);
    bool any = q != start;
    if (q != end && *q == '.') {
      const char* fraction = q + 1;
      q = run_of(fraction, is);
      any = any || q != fraction;
    }
    return any ? q : nullptr;
  };
  // An exponent after its mark counts only with a digit.
  auto exponent = [&](const char* q, char mark) {
    if (q == end || (*q | 0x20) != mark) return q;
    const char* e = q + 1;
    if (e != end && (*e == '+' || *e == '-')) ++e;
    const char* digits = run_of(e, is_digit);
    return digits != e ? digits : q;
  };
  // The word at p, without regard to case.
  auto word = [&](std::string_view w) {
    if (static_cast<size_t>(end - p) < w.size()) return false;
    for (size_t i = 0; i < w.size(); ++i) {
      if ((p[i] | 0x20) != w[i]) return false;
    }
    return true;
  };
  while (p != end && is_c_space(*p)) ++p;
  if (p != end && (*p == '+' || *p == '-')) ++p;

  if (word("inf")) return taken(p + (word("infinity") ? 8 : 3));
  if (word("nan")) {
    p += 3;
    const char* q = p;
    if (q != end && *q == '(') {
      q = run_of(q + 1, is_nan_char);
      if (q != end && *q == ')') return taken(q + 1);
    }
    return taken(p);
  }
  if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    if (const char* q = mantissa(p + 2, is_hex_digit)) return taken(exponent(q, 'p'));
    // "0x" without hexadecimal digits: the 0 is the number.
  }
  const char* q = mantissa(p, is_digit);
  return q ? taken(exponent(q, 'e')) : 0;
}

bool is_number_alone(std::string_view text) {
  for (size_t i = number_length(text); i < text.size(); ++i) {
    if (!is_c_space(text[i])) return false;
  }
  return true;
}

int read_int(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && is_c_space(*p)) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  long long value = 0;
  for (; p != end && is_digit(*p); ++p) {
    value = value * 10 + (*p - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

}  // namespace velgrin
