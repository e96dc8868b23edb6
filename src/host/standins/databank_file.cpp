#include "host/standins/databank_file.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace velgrin {
namespace {

constexpr size_t kMaxName = 8;
constexpr size_t kMaxAlias = 16;

std::string_view trimmed(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// The reason a line is refused, or empty for a good one.
std::string parse_line(std::string_view line, DatabankEntry& entry) {
  size_t first = line.find(';');
  size_t second = first == std::string_view::npos ? first : line.find(';', first + 1);
  if (second == std::string_view::npos || line.find(';', second + 1) != std::string_view::npos) {
    return "expected CAS;NAME;ALIAS";
  }
  entry.casNumber = trimmed(line.substr(0, first));
  entry.name = trimmed(line.substr(first + 1, second - first - 1));
  entry.alias = trimmed(line.substr(second + 1));
  if (entry.casNumber.empty()) return "no CAS number";
  if (entry.name.size() > kMaxName) return "name longer than 8 characters";
  if (entry.alias.size() > kMaxAlias) return "alias longer than 16 characters";
  if (entry.name.empty() && entry.alias.empty()) return "neither name nor alias";
  return std::string();
}

}  // namespace

bool parse_databank(std::string_view text, const std::string& fileName, std::vector<DatabankEntry>& entries,
                    std::string& error) {
  std::unordered_map<std::string, int> lineOfCas;
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    DatabankEntry entry;
    std::string reason = parse_line(line, entry);
    auto known = lineOfCas.find(entry.casNumber);
    if (reason.empty() && known != lineOfCas.end()) {
      reason = "CAS number " + entry.casNumber + " given before, on line " + std::to_string(known->second);
    }
    if (!reason.empty()) {
      error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    lineOfCas.emplace(entry.casNumber, lineNumber);
    entries.push_back(std::move(entry));
  }
  return true;
}

bool read_databank_file(const std::string& path, std::vector<DatabankEntry>& entries, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    error = path + ": cannot read the file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse_databank(text.str(), path, entries, error);
}

}  // namespace velgrin
