#include "reader/field_checks.h"

#include "log/log.h"
#include "text/fields.h"
#include "text/numbers.h"

namespace velgrin {

bool check_bounded(Log& log, std::string_view text, int width, int lineNumber) {
  if (fits_width(text, width)) return true;
  log.error("LINE %d - String <%s> too long, max %i allowed", lineNumber, text, width);
  return false;
}

void copy_bounded(Log& log, std::string& field, std::string_view text, int width, int lineNumber) {
  if (check_bounded(log, text, width, lineNumber)) field.assign(text);
}

bool has_text_after_number(std::string_view field) {
  return !field.empty() && field[0] != '$' && !is_number_alone(field);
}

void check_number(Log& log, std::string_view field, double value, int lineNumber) {
  if (!has_text_after_number(field)) return;
  log.warning("LINE %d - number <%s> read as %G", lineNumber, field, value);
}

double read_number(Log& log, std::string_view field, int lineNumber) {
  double value = read_double(field);
  check_number(log, field, value, lineNumber);
  return value;
}

void report_extra_field(Log& log, const Fields& fields, int needed, const char* line, int lineNumber) {
  if (static_cast<int>(fields.size()) <= needed) return;
  log.warning("LINE %d - field <%s> beyond the %d of a %s line - not read", lineNumber, fields[needed], needed,
              line);
}

}  // namespace velgrin
