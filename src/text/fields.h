// The text operations that every block handler shares: keyword tests, the
// two ways of splitting a line, quotes, name tables and the width of record
// fields. They depend on nothing: what a handler reports of them, it reports
// itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text.h"

namespace velgrin {

// The fields of a split line. They refer into the line, which must outlive
// them. The first few are held in place, so that splitting a line of the
// usual length allocates nothing.
class Fields {
 public:
  using value_type = std::string_view;
  using const_iterator = const std::string_view*;
  using iterator = const_iterator;

  Fields() = default;
  Fields(std::initializer_list<std::string_view> fields) {
    for (std::string_view field : fields) push_back(field);
  }
  Fields(const Fields& other) { append(other); }
  Fields& operator=(const Fields& other) {
    if (this != &other) {
      clear();
      append(other);
    }
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view& operator[](size_t i) { return data_[i]; }
  const std::string_view& operator[](size_t i) const { return data_[i]; }
  const std::string_view* begin() const { return data_; }
  const std::string_view* end() const { return data_ + size_; }
  const std::string_view& back() const { return data_[size_ - 1]; }

  void clear() { size_ = 0; }
  void push_back(std::string_view field) {
    if (size_ == capacity_) grow();
    data_[size_++] = field;
  }
  template <class... Args>
  void emplace_back(Args&&... args) {
    push_back(std::string_view(std::forward<Args>(args)...));
  }

  bool operator==(const Fields& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

 private:
  static constexpr size_t kInPlace = 16;

  void append(const Fields& other) {
    for (std::string_view field : other) push_back(field);
  }
  void grow();  // out of line, so that push_back stays small enough to inline

  std::string_view inPlace_[kInPlace];
  std::vector<std::string_view> spilled_;  // once more than kInPlace are held
  std::string_view* data_ = inPlace_;
  size_t size_ = 0;
  size_t capacity_ = kInPlace;
};

enum SplitMode { kQuoted = 1, kBlankSeparated = 2 };

// The text without the blanks at its start.
inline std::string_view skip_blanks(std::string_view text) {
  const char* end = text.data() + text.size();
  const char* start = skip_blank_run(text.data(), end);
  return std::string_view(start, static_cast<size_t>(end - start));
}

// The text begins with the keyword, compared without regard to case; nothing
// is required after it, and an empty keyword matches every text.
inline bool starts_with_keyword(std::string_view text, std::string_view keyword) {
  return istarts_with(text, keyword);
}

// Field 1 runs from the start of the line to its first blank. After it, in
// mode kBlankSeparated every run of non-blanks is a field; in mode kQuoted
// only quoted texts are. At most `largest` fields; the result is their number.
int split_fields(std::string_view line, Fields& fields, int largest, int mode);

// The most fields the reader takes from one line: the keyword and 41 values.
constexpr int kMaxFields = 42;

// split_fields with at most kMaxFields fields, except that a line holding
// more gives kMaxFields + 1: such a line never passes for one with the count
// a handler expects, and its extra values are never dropped unseen.
int split_counted(std::string_view line, Fields& fields, int mode = kBlankSeparated);

// Blank-separated tokens, each possibly quoted so that it holds blanks, for
// token indexes 0 to largestIndex. The result is the number of tokens, or
// largestIndex + 2 when the line holds more than fit.
int split_tokens(std::string_view line, Fields& tokens, int largestIndex);

// A field in double quotes without them; "$" and other fields unchanged.
std::string_view strip_quotes(std::string_view field);

// Some entry of the table begins with name, compared without regard to case.
template <class Table>
bool find_in_table(const Table& table, std::string_view name) {
  for (std::string_view entry : table) {
    if (starts_with_keyword(entry, name)) return true;
  }
  return false;
}
inline bool find_in_table(std::initializer_list<std::string_view> table, std::string_view name) {
  for (std::string_view entry : table) {
    if (starts_with_keyword(entry, name)) return true;
  }
  return false;
}

// Every space of an identifier becomes a hyphen.
void blanks_to_dashes(std::string& identifier);

// The line's first two blank-separated fields are word and name, each
// compared whole and without regard to case.
bool is_method_line(std::string_view line, std::string_view word, std::string_view name);

// A field of width N holds at most N - 1 characters.
inline bool fits_width(std::string_view text, int width) { return text.size() < static_cast<size_t>(width); }

}  // namespace velgrin
