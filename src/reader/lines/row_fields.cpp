#include "reader/lines/row_fields.h"

#include <algorithm>
#include <cstdint>

#include "reader/field_checks.h"
#include "store/records.h"
#include "text/numbers.h"

namespace velgrin {
namespace {

double cell_number(std::string_view field) { return field[0] == '$' ? kMissingValue : read_double(field); }

// The number of the cell whose field starts at p, and where the field ends;
// numbersAlone becomes false when the field holds more than its number.
// Most cells are plain numbers that end at a blank: those are read as they
// are found, without looking for the field's end first.
const char* read_cell(const char* p, const char* end, double& value, bool& numbersAlone) {
  size_t taken = read_plain_number(std::string_view(p, static_cast<size_t>(end - p)), value);
  if (taken > 0 && (p + taken == end || is_blank(p[taken]))) return p + taken;
  const char* start = p;
  p = find_blank(p, end);
  std::string_view field(start, static_cast<size_t>(p - start));
  value = cell_number(field);
  if (has_text_after_number(field)) numbersAlone = false;
  return p;
}

// Counting the cells of a row, each is checked in one pass over its
// characters: whether it is a plain decimal (or "$"), as nearly all are, or
// must be looked at as a whole.
enum CharClass : uint8_t { kBlankChar, kDigit, kPoint, kSign, kExponent, kDollar, kElse, kClasses };
enum CellState : uint8_t {
  kBetween,         // no cell begun
  kSigned,          // + or -
  kInteger,         // digits
  kPointOnly,       // a point with no digit yet
  kFraction,        // digits and a point
  kExponentMark,    // then E
  kExponentSign,    // then + or -
  kExponentDigits,  // then digits
  kMissing,         // a cell that begins with $
  kOther,           // anything else: looked at as a whole
  kStates
};

constexpr CellState kNext[kStates][kClasses] = {
    // blank, digit, point, sign, exponent, dollar, else
    {kBetween, kInteger, kPointOnly, kSigned, kOther, kMissing, kOther},                     // kBetween
    {kBetween, kInteger, kPointOnly, kOther, kOther, kOther, kOther},                        // kSigned
    {kBetween, kInteger, kFraction, kOther, kExponentMark, kOther, kOther},                  // kInteger
    {kBetween, kFraction, kOther, kOther, kOther, kOther, kOther},                           // kPointOnly
    {kBetween, kFraction, kOther, kOther, kExponentMark, kOther, kOther},                    // kFraction
    {kBetween, kExponentDigits, kOther, kExponentSign, kOther, kOther, kOther},              // kExponentMark
    {kBetween, kExponentDigits, kOther, kOther, kOther, kOther, kOther},                     // kExponentSign
    {kBetween, kExponentDigits, kOther, kOther, kOther, kOther, kOther},                     // kExponentDigits
    {kBetween, kMissing, kMissing, kMissing, kMissing, kMissing, kMissing},                  // kMissing
    {kBetween, kOther, kOther, kOther, kOther, kOther, kOther},                              // kOther
};

// A cell that ends in these states is a plain decimal or a missing value.
constexpr bool kPlainEnd[kStates] = {true, false, true, false, true, false, false, true, true, false};

struct CharClassTable {
  CharClass classes[256];
  constexpr CharClassTable() : classes() {
    for (int c = 0; c < 256; ++c) classes[c] = kElse;
    for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit;
    classes[static_cast<int>(' ')] = classes[static_cast<int>('\t')] = kBlankChar;
    classes[static_cast<int>('.')] = kPoint;
    classes[static_cast<int>('+')] = classes[static_cast<int>('-')] = kSign;
    classes[static_cast<int>('e')] = classes[static_cast<int>('E')] = kExponent;
    classes[static_cast<int>('$')] = kDollar;
  }
  constexpr CharClass operator[](unsigned char c) const { return classes[c]; }
};
constexpr CharClassTable kCharClasses;

// Each field after the keyword handed to take(p, end, index), which gives
// where the field ends. Splitting and reading in one pass keeps the fields of
// a long table from being stored at all.
template <class Take>
int walk_row_fields(std::string_view line, size_t known, Take take) {
  const char* p = line.data() + known;
  const char* end = line.data() + line.size();
  p = find_blank(p, end);
  int count = 1;
  if (p == end) return count;
  ++p;  // the blank that ends the keyword
  while (count < kMaxFields + 1) {
    p = skip_blank_run(p, end);
    if (p == end) break;
    p = take(p, end, count - 1);
    ++count;
  }
  return count;
}

}  // namespace

int read_row_values(std::string_view line, size_t known, double* values, bool& numbersAlone) {
  numbersAlone = true;
  return walk_row_fields(line, known, [&](const char* p, const char* end, int i) {
    return read_cell(p, end, values[i], numbersAlone);
  });
}

int count_row_fields(std::string_view line, size_t known, bool& numbersAlone) {
  numbersAlone = true;
  const char* p = find_blank(line.data() + known, line.data() + line.size());
  const char* end = line.data() + line.size();
  int count = 1;
  const char* start = p;
  CellState state = kBetween;
  auto cell_ends = [&](const char* stop) {
    if (kPlainEnd[state]) return;
    if (has_text_after_number(std::string_view(start, static_cast<size_t>(stop - start)))) numbersAlone = false;
  };
  for (; p != end; ++p) {
    const CharClass c = kCharClasses[static_cast<unsigned char>(*p)];
    if (c == kBlankChar) {
      if (state != kBetween) cell_ends(p);
      state = kBetween;
      continue;
    }
    if (state == kBetween) {
      ++count;
      start = p;
    }
    state = kNext[state][c];
  }
  if (state != kBetween) cell_ends(end);
  return std::min(count, kMaxFields + 1);
}

}  // namespace velgrin
