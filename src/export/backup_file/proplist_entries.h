// The PROPLIST entries of a mixture data record: every STD-DEV or DATA line
// of a row, as the input-language file writes it, is read against the
// record's group header text and written as numbered entries, one per value.
// The record writers hand over the values of the line, not the line itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velgrin {

class Fields;
class Output;

// What a group header text of KEY=VALUE tokens says about its record.
struct GroupHeader {
  bool hasTemperature = false;
  std::string temperatureLabel;  // the setting's value, quotes kept
  bool hasPressure = false;
  std::string pressureLabel;
  std::string systemDef;
  bool hasProperty = false;
  std::string propertyName;
  std::string propertyLabel;  // single quotes removed
  std::string propertyQuantity;  // the name and "_", as every entry of the property begins
  std::vector<std::string> components;  // every COMP token, in order
};

GroupHeader parse_group_header(std::string_view text);

enum class EntryKind { Deviation = 0, Data = 1 };

// The numbering of one record's entries, owned by the record writer and set
// to zero before the record's DATA list.
struct EntryCounter {
  std::uint32_t number = 0;
  // No separator before the first value position of a record.
  bool firstEntry = false;
};

// Writes the entries of one value line; every call takes the next number,
// also when it writes nothing. A closing call closes the list after its last
// value.
void write_proplist_entries(std::string_view line, const GroupHeader& header, EntryKind kind,
                            EntryCounter& counter, Output& out, bool closing);
// The same for the words of a line after its keyword and row number, as the
// record writers have them without putting the line together.
void write_proplist_values(const Fields& values, const GroupHeader& header, EntryKind kind, EntryCounter& counter,
                           Output& out, bool closing);

// " \\ \n" closing, " / \n" otherwise.
void write_entry_separator(bool closing, Output& out);

// Removes a leading minus sign, the mark of a relative deviation; true when
// there was one.
bool strip_percent_marker(std::string_view& word);

}  // namespace velgrin
