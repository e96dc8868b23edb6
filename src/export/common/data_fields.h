// The fields of the STD-DEV and DATA lines of tabulated data, shared by the
// data writers of both output forms.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "export/common/error_units.h"
#include "text/format.h"

namespace velgrin {

// " -%-10G" relative, " %-11G" absolute, else a star; a missing error is a
// star. An absolute deviation is converted by the factor of its column's
// values. A negative one is a star too: an absolute one would read as a
// relative one, a relative one as "--" or a negative per cent.
void append_error_field(std::string& out, DeviationMode mode, double error, double factor);

// Whether a deviation is written as missing for its sign (below 0, -0 or a
// negative NaN), which the table's warning then reports; the missing marker
// is not negative.
inline bool negative_deviation(double error) { return !is_missing(error) && std::signbit(error); }

// " %-11s" with text: a star, or a filler such as "0" or "1".
void append_text_field(std::string& out, std::string_view text);

// "%2i" of a row number.
void append_row_number(std::string& out, int number);

// Bit for bit the same number, so that the same field text: unlike ==,
// tells 0 from -0.
inline bool same_number(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Which rows of a table write their deviations, asked for the rows in order:
// the first, and every later one whose deviation text differs from that of
// the last row written. same(a, b) tells that rows a and b have the same
// errors, and so the same text, which then need not be put together to be
// compared; text(r, s) puts the text of row r into s.
template <class Same, class Text>
class DeviationChanges {
 public:
  DeviationChanges(Same same, Text text) : same_(same), text_(text) {}

  // Whether row r writes its deviations; text() is then its text.
  bool changes(int r) {
    if (r > 0 && same_(r, lastRow_)) return false;
    text_(r, next_);
    if (r > 0 && next_ == last_) return false;
    last_.swap(next_);
    lastRow_ = r;
    return true;
  }
  const std::string& text() const { return last_; }

 private:
  Same same_;
  Text text_;
  std::string last_;
  std::string next_;
  int lastRow_ = 0;
};

// The same for every row at once, marked: the first row always, also in a
// table without error units, whose deviations are then empty.
template <class Same, class Text>
std::vector<char> mark_deviation_changes(int rowCount, bool errorUnits, Same same, Text text) {
  std::vector<char> marked(static_cast<size_t>(rowCount > 0 ? rowCount : 0), 0);
  if (marked.empty()) return marked;
  if (!errorUnits) {
    marked[0] = 1;
    return marked;
  }
  DeviationChanges<Same, Text> changes(same, text);
  for (int r = 0; r < rowCount; ++r) marked[static_cast<size_t>(r)] = changes.changes(r) ? 1 : 0;
  return marked;
}

// The texts of those fields without their blanks, as a reader of the line
// sees them, written into buf (kFieldTextSize characters).
constexpr size_t kFieldTextSize = kGBufferSize + 1;
std::string_view error_text(char* buf, DeviationMode mode, double error, double factor);
std::string_view value_text(char* buf, double value, double factor);

// The same fields written at p, for the lines of long tables: each gives
// the end of what it wrote, at most kFieldSize characters (a row number at
// most kRowNumberSize).
char* write_error_field(char* p, DeviationMode mode, double error, double factor);
// " %-11G" with value * factor, or a star for a missing value.
char* write_value_field(char* p, double value, double factor);
// text of at most kFieldSize - 1 characters, which may stand at p + 1.
char* write_text_field(char* p, std::string_view text);
char* write_row_number(char* p, int number);
constexpr size_t kFieldSize = 1 + kFieldTextSize;
constexpr size_t kRowNumberSize = 12;

}  // namespace velgrin
