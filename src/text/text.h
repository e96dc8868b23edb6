// ASCII text helpers. PPDX keywords and simulator names are ASCII; case is
// folded for the letters a to z only, whatever the process locale.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>
#define VELGRIN_BLANK_CHUNKS 1
#endif

namespace velgrin {

inline char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string to_upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

inline void upper_in_place(std::string& s) {
  for (char& c : s) c = ascii_upper(c);
}

// Whole texts equal without regard to case.
inline bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  }
  return true;
}

// text begins with prefix, without regard to case.
inline bool istarts_with(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && iequals(text.substr(0, prefix.size()), prefix);
}

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

#ifdef VELGRIN_BLANK_CHUNKS
// The blanks among the 16 characters at p, one bit each, the first lowest.
inline unsigned blank_bits(const char* p) {
  __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i blanks = _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')));
  return static_cast<unsigned>(_mm_movemask_epi8(blanks));
}
#endif

// The first blank from p on, or end; sixteen characters at a time while
// that many are left.
inline const char* find_blank(const char* p, const char* end) {
#ifdef VELGRIN_BLANK_CHUNKS
  for (; end - p >= 16; p += 16) {
    if (unsigned bits = blank_bits(p)) return p + __builtin_ctz(bits);
  }
#endif
  while (p != end && !is_blank(*p)) ++p;
  return p;
}

#ifdef VELGRIN_BLANK_CHUNKS
// A line this short is split from one mask of its blanks; nearly every line
// is one.
constexpr size_t kShortLine = 64;

// The fields of a line of at most kShortLine characters, as splitting it
// blank by blank finds them: field 1 runs to the first blank, and after that
// blank every run of non-blanks is a field.
struct ShortFields {
  uint64_t blanks;  // a bit per character, every bit past the end set
  size_t first;     // the end of field 1
  uint64_t starts;  // a bit at the start of every later field
  // The end of the field that starts at start.
  size_t end_of(size_t start, size_t size) const {
    uint64_t after = blanks >> start;
    return after ? start + static_cast<size_t>(__builtin_ctzll(after)) : size;
  }
};

inline ShortFields short_fields(std::string_view line) {
  char padded[kShortLine];
  std::memset(padded, ' ', kShortLine);
  // An empty view may have no data at all, which memcpy must not be given.
  if (!line.empty()) std::memcpy(padded, line.data(), line.size());
  ShortFields fields;
  fields.blanks = blank_bits(padded) | uint64_t{blank_bits(padded + 16)} << 16 |
                  uint64_t{blank_bits(padded + 32)} << 32 | uint64_t{blank_bits(padded + 48)} << 48;
  fields.first = fields.end_of(0, line.size());
  const uint64_t words = ~fields.blanks;
  const uint64_t starts = words & ~(words << 1);
  fields.starts = fields.first + 1 < kShortLine ? starts & ~uint64_t{0} << (fields.first + 1) : 0;
  return fields;
}
#endif

// The first character from p on that is no blank, or end.
inline const char* skip_blank_run(const char* p, const char* end) {
#ifdef VELGRIN_BLANK_CHUNKS
  for (; end - p >= 16; p += 16) {
    if (unsigned other = blank_bits(p) ^ 0xFFFFu) return p + __builtin_ctz(other);
  }
#endif
  while (p != end && is_blank(*p)) ++p;
  return p;
}

}  // namespace velgrin
