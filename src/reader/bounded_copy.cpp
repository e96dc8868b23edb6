/*
 * Tests a text against the width before touching the field, so that an overlong value is logged
 * and never truncated; copy_bounded gives its caller no result.
 */
#include "reader/bounded_copy.h"

#include "log/log.h"
#include "text/fields.h"

namespace velgrin {

bool check_bounded(Log& log, std::string_view text, int width, int lineNumber) {
  if (fits_width(text, width)) return true;
  log.error("LINE %d - String <%s> too long, max %i allowed", lineNumber, text, width);
  return false;
}

void copy_bounded(Log& log, std::string& field, std::string_view text, int width, int lineNumber) {
  if (check_bounded(log, text, width, lineNumber)) field.assign(text);
}

}  // namespace velgrin
