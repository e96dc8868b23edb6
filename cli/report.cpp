#include "report.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <tuple>

#include "files.h"
#include "summary.h"
#include "text/text.h"

namespace velgrin::cli {
namespace {

std::string plural(int n, const char* word) {
  std::string text = n == 0 ? "no" : std::to_string(n);
  text += " ";
  text += word;
  if (n != 1) text += "s";
  return text;
}

std::string absolute(const std::string& path) {
  std::error_code ec;
  auto full = std::filesystem::absolute(path, ec);
  return ec ? path : full.string();
}

// Some messages end in a line end of their own, which the log keeps.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// "INPUT:LINE", or the file a message about no line is about.
std::string place(const LogEntry& entry, const RunFiles& files) {
  if (entry.line > 0) return files.input + ":" + std::to_string(entry.line);
  if (entry.line == kAboutOutputFile) return files.output;
  return files.input;
}

// A failed run's message about a file that cannot be opened: the system
// says why, as it does for any command.
int file_problem(const LogEntry& entry, const RunFiles& files, bool failed) {
  if (!failed || entry.line > 0) return 0;
  if (entry.line == kAboutOutputFile) return files.output.empty() ? 0 : why_unwritable(files.output);
  return why_unreadable(files.input);
}

void print_messages(const Log& log, const RunFiles& files, bool failed, bool quiet) {
  // The scalar sections' walks log one message up to five times for a line.
  std::set<std::tuple<int, bool, std::string_view>> printed;
  for (const LogEntry& entry : log.entries()) {
    std::string_view text = trimmed(entry.text);
    if (!printed.emplace(entry.line, entry.warning, text).second) continue;
    if (int error = file_problem(entry, files, failed)) {
      report_file_problem(entry.line == kAboutOutputFile ? files.output : files.input, error);
    } else if (!quiet) {
      std::fprintf(stderr, "%s: %s: %.*s\n", place(entry, files).c_str(), entry.warning ? "warning" : "error",
                   static_cast<int>(text.size()), text.data());
    }
  }
}

// The simulator names each component by its output ID, cut to 8 characters
// and made unique; a user looking for the CID in the output is told.
void print_id_notes(const Store& store, const RunFiles& files) {
  for (const ComponentRecord& component : store.components) {
    if (component.cid.empty() || to_upper(component.cid) == to_upper(component.outputId)) continue;
    std::fprintf(stderr, "%s:%d: note: component %s is written as %s\n", files.input.c_str(), component.line,
                 component.cid.c_str(), to_upper(component.outputId).c_str());
  }
}

std::string log_summary(const Log& log) {
  std::string line = plural(log.errors(), "error") + ", " + plural(log.warnings(), "warning");
  if (log.errors() + log.warnings() == 0) return line;
  if (int error = log.write_failure()) {
    return line + "; messages could not be written to " + absolute(log.file_name()) + ": " + reason(error);
  }
  return line + " logged to " + absolute(log.file_name());
}

}  // namespace

void report_file_problem(const std::string& path, int error) { report_file_problem(path, reason(error)); }

void report_file_problem(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "velgrin: %s: %s\n", path.c_str(), why.c_str());
}

void report_run(const Library& lib, const RunFiles& files, bool failed, bool quiet) {
  if (!quiet) print_id_notes(lib.store, files);
  print_messages(lib.log, files, failed, quiet);
  std::string what = files.output.empty()
                         ? files.input + " (check for mode " + std::to_string(files.mode) + ")"
                         : files.input + " -> " + files.output;
  // A failed run wrote nothing: what it read does not count.
  std::string account = failed ? "failed" : transfer_summary(lib.store, lib.log, files.mode);
  std::fprintf(stderr, "velgrin: %s: %s; %s\n", what.c_str(), account.c_str(), log_summary(lib.log).c_str());
}

}  // namespace velgrin::cli
