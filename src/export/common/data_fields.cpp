/*
 * Turns deviations, values and row numbers into the fields of the STD-DEV and DATA lines, appended
 * to a string or written at a pointer. The text functions choose between a star and a number,
 * which they put into the caller's buffer. The field writers hand them p + 1 as that buffer, so a
 * number already stands in its place when write_text_field adds the blank and the padding.
 */
#include "export/common/data_fields.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "store/records.h"

namespace velgrin {

namespace {

constexpr size_t kFieldWidth = 11;

}  // namespace

std::string_view error_text(char* buf, DeviationMode mode, double error, double factor) {
  if (is_missing(error) || mode == DeviationMode::None || negative_deviation(error)) return "*";
  // " -%-10G" is " %-11s" of the number after a minus.
  if (mode == DeviationMode::Relative) {
    buf[0] = '-';
    return std::string_view(buf, 1 + write_g(buf + 1, error));
  }
  // An absolute error of 0.5 with factor 100 gives 50; the relative branch above leaves factor
  // out.
  return std::string_view(buf, write_g(buf, error * factor));
}

std::string_view value_text(char* buf, double value, double factor) {
  if (is_missing(value)) return "*";
  return std::string_view(buf, write_g(buf, value * factor));
}

void append_error_field(std::string& out, DeviationMode mode, double error, double factor) {
  char buf[kFieldSize];
  out.append(buf, write_error_field(buf, mode, error, factor));
}

void append_row_number(std::string& out, int number) {
  char buf[kRowNumberSize];
  out.append(buf, write_row_number(buf, number));
}

void append_text_field(std::string& out, std::string_view text) {
  out.push_back(' ');
  out.append(text);
  if (text.size() < kFieldWidth) out.append(kFieldWidth - text.size(), ' ');
}

char* write_error_field(char* p, DeviationMode mode, double error, double factor) {
  return write_text_field(p, error_text(p + 1, mode, error, factor));
}

char* write_value_field(char* p, double value, double factor) {
  return write_text_field(p, value_text(p + 1, value, factor));
}

char* write_row_number(char* p, int number) {
  // Only a single digit is short of the width.
  if (number >= 0 && number < 10) {
    p[0] = ' ';
    p[1] = static_cast<char>('0' + number);
    return p + 2;
  }
  if (number >= 10 && number < 100) {
    p[0] = static_cast<char>('0' + number / 10);
    p[1] = static_cast<char>('0' + number % 10);
    return p + 2;
  }
  return std::to_chars(p, p + kRowNumberSize, number).ptr;
}

char* write_text_field(char* p, std::string_view text) {
  *p++ = ' ';
  // A number already stands at p; a star or another filler is copied there.
  char* end = text.data() == p ? p + text.size() : std::copy(text.begin(), text.end(), p);
  if (text.size() >= kFieldWidth) return end;
  // The blanks as one piece of the field's width, which the field's room
  // holds after any shorter text.
  static constexpr char kBlanks[kFieldWidth + 1] = "           ";
  // This also overwrites characters past the returned end, so the fields of a line must be written
  // from left to right.
  std::memcpy(end, kBlanks, kFieldWidth);
  return p + kFieldWidth;
}

}  // namespace velgrin
