// A databank for the stand-in host, read from a text file: one component a
// line as CAS;NAME;ALIAS, with # comment lines and blank lines. An empty NAME
// is a component of which only the alias is known.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velgrin {

struct DatabankEntry {
  std::string casNumber;
  std::string name;   // at most 8 characters, or empty
  std::string alias;  // at most 16 characters
};

// Reads the entries of a databank text. On the first bad line gives false
// and an error naming fileName and the line.
bool parse_databank(std::string_view text, const std::string& fileName, std::vector<DatabankEntry>& entries,
                    std::string& error);

// The same for a file; a file that cannot be read is an error too.
bool read_databank_file(const std::string& path, std::vector<DatabankEntry>& entries, std::string& error);

}  // namespace velgrin
