#include "text/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace velgrin {
namespace {

// Widths and precisions are cut to this: no format of the converter comes
// near it, and a larger one would only fill memory with blanks.
constexpr int kMostWidth = 4096;

struct Directive {
  bool left = false;
  bool space = false;
  bool plus = false;
  bool zero = false;
  int width = 0;
  int precision = -1;
  char conversion = 0;
};

class StringSink final : public FormatSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void append(std::string_view text) override { out_.append(text.data(), text.size()); }
  void append(size_t count, char c) override { out_.append(count, c); }

 private:
  std::string& out_;
};

void pad_and_append(FormatSink& out, const Directive& directive, std::string_view body) {
  size_t fill = directive.width > 0 && body.size() < static_cast<size_t>(directive.width)
                    ? static_cast<size_t>(directive.width) - body.size()
                    : 0;
  if (fill == 0) {
    out.append(body);
    return;
  }
  if (directive.left) {
    out.append(body);
    out.append(fill, ' ');
    return;
  }
  bool numeric = directive.conversion != 's';
  if (directive.zero && numeric && !body.empty()) {
    size_t sign = (body[0] == '-' || body[0] == '+' || body[0] == ' ') ? 1 : 0;
    bool finite = body.find_first_of("IN") == std::string_view::npos;
    if (finite) {
      out.append(body.substr(0, sign));
      out.append(fill, '0');
      out.append(body.substr(sign));
      return;
    }
  }
  out.append(fill, ' ');
  out.append(body);
}

// The sign of a number that is not negative: '+', ' ' or none.
char plus_sign(const Directive& directive) {
  if (directive.plus) return '+';
  if (directive.space) return ' ';
  return 0;
}

void append_integer(FormatSink& out, const Directive& directive, long long v) {
  char body[32];
  char* p = body;
  if (v < 0) *p++ = '-';
  else if (char sign = plus_sign(directive)) *p++ = sign;
  unsigned long long magnitude =
      v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  p = std::to_chars(p, body + sizeof body, magnitude).ptr;
  pad_and_append(out, directive, std::string_view(body, static_cast<size_t>(p - body)));
}

void append_real(FormatSink& out, const Directive& directive, double v) {
  // The number after room for a sign, which it takes unless it has one.
  char body[kGBufferSize + 1];
  size_t length = write_g(body + 1, v);
  char sign = body[1] == '-' ? 0 : plus_sign(directive);
  if (sign) body[0] = sign;
  std::string_view text(sign ? body : body + 1, length + (sign ? 1 : 0));
  pad_and_append(out, directive, text);
}

void append_text(FormatSink& out, const Directive& directive, std::string_view s) {
  if (directive.precision >= 0 && s.size() > static_cast<size_t>(directive.precision))
    s = s.substr(0, static_cast<size_t>(directive.precision));
  pad_and_append(out, directive, s);
}

// The digits at p as a number of at most kMostWidth; the end of the digits.
const char* parse_number(const char* p, int& number) {
  for (; *p >= '0' && *p <= '9'; ++p) number = std::min(number * 10 + (*p - '0'), kMostWidth);
  return p;
}

// A double given to %d or %i, cut toward zero as a cast does, but without
// the cast's undefined result where the double has no integer: NaN is 0,
// and what lies beyond the range of long long is its nearest end.
long long integer_of(double v) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (std::isnan(v)) return 0;
  if (v >= kTwoTo63) return std::numeric_limits<long long>::max();
  if (v < -kTwoTo63) return std::numeric_limits<long long>::min();
  return static_cast<long long>(v);
}

const char* parse_directive(const char* p, Directive& directive) {
  for (;; ++p) {
    if (*p == '-') directive.left = true;
    else if (*p == ' ') directive.space = true;
    else if (*p == '+') directive.plus = true;
    else if (*p == '0') directive.zero = true;
    else break;
  }
  p = parse_number(p, directive.width);
  if (*p == '.') {
    directive.precision = 0;
    p = parse_number(p + 1, directive.precision);
  }
  directive.conversion = *p;
  return *p ? p + 1 : p;
}

// The decimal exponents x that the quick way handles; the powers of ten
// 1e(5 - x) that scale their numbers to six digits before the point, times
// 2^32 for 32 bits after it, from x = kHighestExponent + 1 down; and
// 1e(x + 1), the first number of the next exponent, from the lowest x up.
// All are doubles rounded once (a power of two scales exactly).
constexpr int kLowestExponent = -17;
constexpr int kHighestExponent = 27;
constexpr double k2p32 = 4294967296.0;
constexpr double kFixedScales[] = {
    1e-23 * k2p32, 1e-22 * k2p32, 1e-21 * k2p32, 1e-20 * k2p32, 1e-19 * k2p32, 1e-18 * k2p32, 1e-17 * k2p32,
    1e-16 * k2p32, 1e-15 * k2p32, 1e-14 * k2p32, 1e-13 * k2p32, 1e-12 * k2p32, 1e-11 * k2p32, 1e-10 * k2p32,
    1e-9 * k2p32, 1e-8 * k2p32, 1e-7 * k2p32, 1e-6 * k2p32, 1e-5 * k2p32, 1e-4 * k2p32, 1e-3 * k2p32,
    1e-2 * k2p32, 1e-1 * k2p32, 1e0 * k2p32, 1e1 * k2p32, 1e2 * k2p32, 1e3 * k2p32, 1e4 * k2p32, 1e5 * k2p32,
    1e6 * k2p32, 1e7 * k2p32, 1e8 * k2p32, 1e9 * k2p32, 1e10 * k2p32, 1e11 * k2p32, 1e12 * k2p32, 1e13 * k2p32,
    1e14 * k2p32, 1e15 * k2p32, 1e16 * k2p32, 1e17 * k2p32, 1e18 * k2p32, 1e19 * k2p32, 1e20 * k2p32,
    1e21 * k2p32, 1e22 * k2p32};
constexpr double kNextDecades[] = {
    1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,
    1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
    1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

// How far a scaled value may be off the exact one, in units of 2^-32: two
// roundings of a number below 1e6 (each at most 2^-53 of it, 2.3e-10 in
// all), the cut to 32 bits after the point (2.3e-10), and a margin.
constexpr std::uint32_t kScaledError = 32;
constexpr std::uint32_t kHalf = 1U << 31;

// The six significant digits of v > 0, rounded as printf rounds the exact
// value, and the decimal exponent of the first digit. False when the quick
// way cannot tell: v far from 1, or too close to a tie, where only exact
// arithmetic decides.
bool six_digits(double v, std::uint32_t& digits, int& exponent) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  // v lies in [2^b, 2^(b+1)); floor(b log10 2) is its decimal exponent or
  // one less (646456993 / 2^31 is log10 2 to ten digits).
  int b = static_cast<int>(bits >> 52) - 1023;
  int x = static_cast<int>((static_cast<std::int64_t>(b) * 646456993) >> 31);
  if (x < kLowestExponent || x > kHighestExponent) return false;
  // Right next to a power of ten the rounded bound may misjudge the
  // exponent: the digits then come out as 1000000, or as 99999 and a
  // fraction that rounds them up to 100000.
  auto scale = static_cast<size_t>(kHighestExponent + 1 - x);
  double low = v * kFixedScales[scale];
  double high = v * kFixedScales[scale - 1];
  bool next = v >= kNextDecades[x - kLowestExponent];
  x += next;
  if (x > kHighestExponent) return false;
  // Below 2^52, as the scaled value is below 2^20.
  auto fixed = static_cast<std::uint64_t>(static_cast<std::int64_t>(next ? high : low));
  auto fraction = static_cast<std::uint32_t>(fixed);
  if (fraction - (kHalf - kScaledError) <= 2 * kScaledError) return false;
  digits = static_cast<std::uint32_t>(fixed >> 32) + (fraction >> 31);
  if (digits == 1000000) {
    digits = 100000;
    ++x;
  } else if (digits < 100000 || digits > 999999) {
    return false;
  }
  exponent = x;
  return true;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The texts of the numbers 0 to 999, three digits each, the first in the
// lowest byte; two of them give the six digits of a number.
struct DigitTriples {
  std::uint32_t text[1000];
  constexpr DigitTriples() : text() {
    for (std::uint32_t n = 0; n < 1000; ++n) {
      text[n] = ('0' + n / 100) | ('0' + n / 10 % 10) << 8 | ('0' + n % 10) << 16;
    }
  }
};
constexpr DigitTriples kDigitTriples;

// The six digits of digits as characters, the first in the lowest byte: held
// in a register, so that a copy of them never waits for the stores of their
// pieces.
std::uint64_t digit_word(std::uint32_t digits) {
  return static_cast<std::uint64_t>(kDigitTriples.text[digits / 1000]) |
         static_cast<std::uint64_t>(kDigitTriples.text[digits % 1000]) << 24;
}

// The position of the last digit that is not zero; the first never is.
int last_nonzero_digit(std::uint64_t word) {
  std::uint64_t values = word - 0x303030303030ULL;  // each byte its digit's value
#if defined(__GNUC__)
  return (63 - __builtin_clzll(values)) / 8;
#else
  int last = 5;
  while ((values >> (8 * last) & 0xff) == 0) --last;
  return last;
#endif
}

// Copies the eight characters of word to p, the lowest byte first.
void put_word(char* p, std::uint64_t word) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(p, &word, sizeof word);
#else
  for (int i = 0; i < 8; ++i) p[i] = static_cast<char>(word >> (8 * i));
#endif
}

// "%G" of digits * 10^(exponent - 5): the style of %f when the exponent is
// from -4 to 5, else of %E, without trailing zeros. The digits are copied
// eight at a time instead of one by one; what that copies beyond the end of
// the text lands in the room that buf has after it.
char* write_digits(char* p, std::uint32_t digits, int exponent) {
  std::uint64_t word = digit_word(digits);
  int last = last_nonzero_digit(word);
  if (exponent >= -4 && exponent <= 5) {
    if (exponent < 0) {
      // "0." and one zero fewer than the exponent's magnitude.
      std::memcpy(p, "0.000", 5);
      p += 1 - exponent;
      put_word(p, word);
      return p + last + 1;
    }
    put_word(p, word);
    p += exponent + 1;
    if (last <= exponent) return p;
    *p = '.';
    put_word(p + 1, word >> (8 * (exponent + 1)));
    return p + 1 + (last - exponent);
  }
  *p++ = static_cast<char>(word);
  if (last > 0) {
    *p = '.';
    put_word(p + 1, word >> 8);
    p += 1 + last;
  }
  *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
  std::memcpy(p, kDigitPairs + 2 * (magnitude % 100), 2);
  return p + 2;
}

}  // namespace

size_t write_g(char* buf, double v) {
  if (v != 0 && std::isfinite(v)) {
    char* p = buf;
    if (v < 0) *p++ = '-';
    std::uint32_t digits;
    int exponent;
    if (six_digits(std::fabs(v), digits, exponent)) return static_cast<size_t>(write_digits(p, digits, exponent) - buf);
  }
  auto r = std::to_chars(buf, buf + kGBufferSize, v, std::chars_format::general, 6);
  for (char* c = buf; c != r.ptr; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  return static_cast<size_t>(r.ptr - buf);
}

void append_g(std::string& out, double v) {
  char buf[kGBufferSize];
  out.append(buf, write_g(buf, v));
}

void format_to(FormatSink& out, const char* fmt, std::initializer_list<FormatArg> args) {
  auto arg = args.begin();
  const char* p = fmt;
  while (*p) {
    const char* percent = std::strchr(p, '%');
    if (!percent) {
      out.append(std::string_view(p));
      break;
    }
    if (percent != p) out.append(std::string_view(p, static_cast<size_t>(percent - p)));
    Directive directive;
    p = parse_directive(percent + 1, directive);
    if (directive.conversion == '%') {
      out.append(1, '%');
      continue;
    }
    if (directive.conversion == 0 || arg == args.end()) continue;
    const FormatArg& a = *arg++;
    switch (directive.conversion) {
      case 'd':
      case 'i':
        append_integer(out, directive, a.kind() == FormatArg::Kind::Real ? integer_of(a.real()) : a.integer());
        break;
      case 'G':
        append_real(out, directive, a.kind() == FormatArg::Kind::Integer ? static_cast<double>(a.integer())
                                                                    : a.real());
        break;
      case 's':
        if (a.kind() == FormatArg::Kind::Text) {
          append_text(out, directive, a.text());
        } else {
          std::string number;
          if (a.kind() == FormatArg::Kind::Integer) number = std::to_string(a.integer());
          else append_g(number, a.real());
          append_text(out, directive, number);
        }
        break;
      default:
        break;
    }
  }
}

std::string fill_slots(std::string_view text, std::initializer_list<std::string_view> texts) {
  std::string out;
  auto next = texts.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    const char following = i + 1 < text.size() ? text[i + 1] : 0;
    if (text[i] == '%' && following == 's') {
      if (next != texts.end()) out.append(*next++);
      ++i;
    } else if (text[i] == '%' && following == '%') {
      out.push_back('%');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

void format_append(std::string& out, const char* fmt, std::initializer_list<FormatArg> args) {
  StringSink sink(out);
  format_to(sink, fmt, args);
}

}  // namespace velgrin
