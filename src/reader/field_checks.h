// The field operations that report what they find: the bounded copy into
// record fields, numbers with text after them, and fields beyond those a
// line's layout reads. The handler goes on after each report.
#pragma once

#include <string>
#include <string_view>

namespace velgrin {

class Fields;
class Log;

// Copies text into a field of the given width when it is shorter than the
// width; otherwise reports it and leaves the field as it was.
void copy_bounded(Log& log, std::string& field, std::string_view text, int width, int lineNumber);
// The same check and report, for a field that is not kept.
bool check_bounded(Log& log, std::string_view text, int width, int lineNumber);

// The field read as a double, as atof reads it. Text after the number is
// reported, as a decimal comma or a stray character changes the value; a
// field that begins with "$" stands for a missing value and is not.
double read_number(Log& log, std::string_view field, int lineNumber);
// A field that is no "$" and holds text after its number: what read_number
// reports.
bool has_text_after_number(std::string_view field);
// The same report for a field whose number is read already.
void check_number(Log& log, std::string_view field, double value, int lineNumber);

// For a line split with room for one field more than the `needed` its
// layout reads: that field, when there is one, may be a value the user
// expects to arrive, so it is named. `line` names the kind of line.
void report_extra_field(Log& log, const Fields& fields, int needed, const char* line, int lineNumber);

}  // namespace velgrin
