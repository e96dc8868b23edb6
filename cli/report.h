// What the command prints on stderr after each run: the run's messages as
// compilers print them, notes about the component IDs, and one summary line.
#pragma once

#include <string>

#include "session/library.h"

namespace velgrin::cli {

struct RunFiles {
  std::string input;
  std::string output;  // empty for a check
  int mode = 0;        // that of the conversion or the check
};

// Prints the report of the run just made in lib. quiet: the summary line
// alone, and the reason why a file could not be opened.
void report_run(const Library& lib, const RunFiles& files, bool failed, bool quiet);

// "velgrin: FILE: REASON" on stderr, for an errno or the system's text.
void report_file_problem(const std::string& path, int error);
void report_file_problem(const std::string& path, const std::string& why);

}  // namespace velgrin::cli
