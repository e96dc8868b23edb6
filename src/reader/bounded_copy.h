// The bounded copy into record fields, with its report: a text too long for
// its field is logged and leaves the field as it was, and the handler goes on.
#pragma once

#include <string>
#include <string_view>

namespace velgrin {

class Log;

// Copies text into a field of the given width when it is shorter than the
// width; otherwise reports it and leaves the field as it was.
void copy_bounded(Log& log, std::string& field, std::string_view text, int width, int lineNumber);
// The same check and report, for a field that is not kept.
bool check_bounded(Log& log, std::string_view text, int width, int lineNumber);

}  // namespace velgrin
