/*
 * Cuts a line into views of its own characters, in two separate ways. split_fields clears the
 * list, stores field 1 itself and leaves the rest to a helper chosen by mode and, where chunk
 * scanning is compiled in, by line length; split_counted and is_method_line build on it with their
 * own limits. split_tokens scans by itself, with quotes that can carry a token across blanks.
 */
#include "text/fields.h"

#include <cstdint>

#include "text/text.h"

namespace velgrin {

namespace {

// After field 1, every run of non-blanks is a field.
void split_blank_separated(const char* p, const char* end, Fields& fields, size_t largest) {
  // Reaching largest leaves the rest of the line unread, so a full list does not tell whether more
  // fields follow.
  while (fields.size() < largest) {
    p = skip_blank_run(p, end);
    if (p == end) return;
    const char* start = p;
    p = find_blank(p, end);
    fields.emplace_back(start, static_cast<size_t>(p - start));
  }
}

// After field 1, only quoted texts are fields.
void split_quoted(std::string_view line, size_t pos, Fields& fields, size_t largest) {
  const size_t n = line.size();
  while (fields.size() < largest && pos < n) {
    size_t open = line.find('"', pos);
    if (open == std::string_view::npos) return;
    size_t start = open + 1;
    // The character right after the opening quote always belongs to the
    // field, so two adjacent quotes do not close it.
    size_t close = start < n ? line.find('"', start + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
      // An opening quote in the last place gives start == n, which substr accepts, and so an empty
      // field.
      fields.push_back(line.substr(start));
      return;
    }
    fields.push_back(line.substr(start, close - start));
    pos = close + 1;
  }
}

#ifdef VELGRIN_BLANK_CHUNKS
// A line of at most kShortLine characters in mode kBlankSeparated.
void split_short(std::string_view line, Fields& fields, size_t largest) {
  const ShortFields found = short_fields(line);
  fields.emplace_back(line.data(), found.first);
  // Each set bit is the offset of a field's start, and the step clears the lowest one: 0b10100
  // gives offset 2, then 4.
  for (uint64_t starts = found.starts; starts != 0 && fields.size() < largest; starts &= starts - 1) {
    size_t start = static_cast<size_t>(__builtin_ctzll(starts));
    fields.emplace_back(line.data() + start, found.end_of(start, line.size()) - start);
  }
}
#endif

}  // namespace

// Doubles the room, from 16 to 32 to 64. The copy must precede the swap, as data_ may point into
// the old spilled_; references to elements go stale here.
void Fields::grow() {
  std::vector<std::string_view> larger(2 * capacity_);
  std::copy(data_, data_ + size_, larger.begin());
  spilled_.swap(larger);
  data_ = spilled_.data();
  capacity_ = spilled_.size();
}

int split_fields(std::string_view line, Fields& fields, int largest, int mode) {
  fields.clear();
  // A negative limit becomes 0, not a huge size_t. Field 1 is stored whatever the limit, so the
  // result is at least 1, even for an empty line.
  size_t most = largest > 0 ? static_cast<size_t>(largest) : 0;
#ifdef VELGRIN_BLANK_CHUNKS
  if (mode != kQuoted && line.size() <= kShortLine) {
    split_short(line, fields, most);
    return static_cast<int>(fields.size());
  }
#endif
  const char* begin = line.data();
  const char* end = begin + line.size();
  const char* p = find_blank(begin, end);
  fields.emplace_back(begin, static_cast<size_t>(p - begin));
  if (p == end) return 1;
  ++p;  // the blank that ends field 1
  if (mode == kQuoted) split_quoted(line, static_cast<size_t>(p - begin), fields, most);
  else split_blank_separated(p, end, fields, most);
  return static_cast<int>(fields.size());
}

int split_counted(std::string_view line, Fields& fields, int mode) {
  return split_fields(line, fields, kMaxFields + 1, mode);
}

int split_tokens(std::string_view line, Fields& tokens, int largestIndex) {
  tokens.clear();
  const size_t npos = std::string_view::npos;
  size_t n = line.size();
  size_t pos = 0;
  for (int index = 0;; ++index) {
    size_t textStart = pos < n && line[pos] == '"' ? pos + 1 : pos;
    size_t first = npos;
    size_t second = npos;
    size_t i = pos;
    for (; i < n && !is_blank(line[i]); ++i) {
      if (line[i] != '"') continue;
      if (first == npos) first = i;
      else if (second == npos) second = i;
      else break;  // a third quote ends the token where it stands
    }
    if (i >= n) {
      size_t textEnd = first != npos && second != npos ? second : n;
      tokens.emplace_back(line.substr(textStart, textEnd - textStart));
      return index + 1;
    }
    size_t textEnd;
    if (second != npos) {
      textEnd = second;
      // What follows the closing quote starts the next token, blank or not: "a""b" gives a and b.
      pos = second + 1;
    } else if (first != npos) {
      // Only an opening quote: the blank belongs to the quoted text.
      size_t close = line.find('"', i);
      textEnd = close == npos ? n : close;
      pos = close == npos ? n : close + 1;
    } else {
      textEnd = i;
      pos = i + 1;
    }
    tokens.emplace_back(line.substr(textStart, textEnd - textStart));
    while (pos < n && is_blank(line[pos])) ++pos;
    if (pos >= n) return index + 1;
    // Text is left but the last index is used: with largestIndex 2, three tokens are stored and
    // the result is 4.
    if (index == largestIndex) return largestIndex + 2;
  }
}

std::string_view strip_quotes(std::string_view field) {
  if (field == "$") return field;
  if (!field.empty() && field.front() == '"' && field.back() == '"') {
    // A lone quote is both front and back, and size() - 2 would wrap around.
    if (field.size() == 1) return std::string_view();
    return field.substr(1, field.size() - 2);
  }
  return field;
}

void blanks_to_dashes(std::string& identifier) {
  for (char& c : identifier) {
    if (c == ' ') c = '-';
  }
}

bool is_method_line(std::string_view line, std::string_view word, std::string_view name) {
  Fields fields;
  // The limit of 2 leaves later fields unread, and testing the count first ensures that fields[1]
  // was filled.
  return split_fields(line, fields, 2, kBlankSeparated) == 2 && iequals(fields[0], word) &&
         iequals(fields[1], name);
}

}  // namespace velgrin
