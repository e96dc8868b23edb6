#include "reader/lines/row_fields.h"

#include "text/numbers.h"
#include "store/records.h"

namespace velgrin {
namespace {

double cell_number(std::string_view field) { return field[0] == '$' ? kMissingValue : read_double(field); }

// The number of the cell whose field starts at p, and where the field ends.
// Most cells are plain numbers that end at a blank: those are read as they
// are found, without looking for the field's end first.
const char* read_cell(const char* p, const char* end, double& value) {
  size_t taken = read_plain_number(std::string_view(p, static_cast<size_t>(end - p)), value);
  if (taken > 0 && (p + taken == end || is_blank(p[taken]))) return p + taken;
  const char* start = p;
  p = find_blank(p, end);
  value = cell_number(std::string_view(start, static_cast<size_t>(p - start)));
  return p;
}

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

int read_row_values(std::string_view line, size_t known, double* values) {
  return walk_row_fields(line, known, [&](const char* p, const char* end, int i) { return read_cell(p, end, values[i]); });
}

int count_row_fields(std::string_view line, size_t known) {
#ifdef VELGRIN_BLANK_CHUNKS
  static_assert(kShortLine / 2 <= kMaxFields + 1, "a short line never holds too many fields to count");
  if (line.size() <= kShortLine) return 1 + __builtin_popcountll(short_fields(line).starts);
#endif
  return walk_row_fields(line, known, [](const char* p, const char* end, int) { return find_blank(p, end); });
}

}  // namespace velgrin
