// The entry writer of the PURE-COMP data records: turns one STD-DEV or DATA
// value line of a record into its numbered PROPLIST entries.
#pragma once

#include <string_view>

namespace velgrin {

class Output;

enum class EntryCall { Deviation = 0, Data = 1 };

// The group header text describes the record (its unit settings, SYSTEM-DEF
// and PROP-LIST tokens). Every entry of one call carries the record counter
// after the call has increased it.
void write_pure_proplist_entries(std::string_view valueLine, std::string_view groupHeader, EntryCall call,
                                 int& recordCounter, Output& out);

}  // namespace velgrin
