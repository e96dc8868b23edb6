// The velgrin command's options, read as getopt_long reads them: a value
// attached (-m1, --mode=1) or as the next argument, short flags bundled
// (-qm1), long names abbreviated to any unambiguous start, and "--" before
// file names that begin with a dash.
#pragma once

#include <string>
#include <vector>

namespace velgrin::cli {

struct Options {
  int mode = 0;
  bool check = false;
  bool quiet = false;
  int answer = -1;  // the stand-in question box's button, or none given
  std::string hostVersion;
  bool hostVersionGiven = false;
  std::string databank;
  std::string outputDir;
  std::vector<std::string> files;
};

enum class Parsed { Run, Done, UsageError };

// Fills options from the arguments. Done: the help or the version was
// printed. UsageError: `error` says what is wrong, in a few words.
Parsed parse_options(int argc, char** argv, Options& options, std::string& error);

// The two lines of a usage error on stderr; the exit status 2.
int usage_error(const std::string& error);

}  // namespace velgrin::cli
