// velgrin: the command-line face of the converter.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#  include <io.h>
#else
#  include <unistd.h>
#endif

#include "session/library.h"
#include "host/standins/databank_file.h"
#include "host/standins/standin.h"
#include "files.h"
#include "options.h"
#include "output_dir.h"
#include "report.h"
#include "velgrin.h"

namespace {

bool stdin_is_terminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) != 0;
#else
  return isatty(fileno(stdin)) != 0;
#endif
}

// Fills the stand-in databank; 0, or 2 after a refused file.
int load_databank(const std::string& path) {
  std::vector<velgrin::DatabankEntry> entries;
  std::string error;
  if (!velgrin::read_databank_file(path.c_str(), entries, error)) {
    std::fprintf(stderr, "velgrin: %s\n", error.c_str());
    return 2;
  }
  TavikStandinClearDatabank();
  for (const velgrin::DatabankEntry& entry : entries) {
    TavikStandinAddComponent(entry.casNumber.c_str(), entry.name.c_str(), entry.alias.c_str());
  }
  return 0;
}

// A conversion whose output goes nowhere; 0 or -1, as Velgrin gives.
int check(velgrin::Library& lib, const std::string& input, int mode) {
  try {
    return lib.run(input.c_str(), nullptr, mode, true);
  } catch (...) {
    return -1;
  }
}

// Ends the process without emptying the store of the last run record by
// record: the system takes the memory back at once. Every file is closed by
// then but the standard streams.
[[noreturn]] void end_process(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  velgrin::cli::Options options;
  std::string error;
  switch (velgrin::cli::parse_options(argc, argv, options, error)) {
    case velgrin::cli::Parsed::Done: return 0;
    case velgrin::cli::Parsed::UsageError: return velgrin::cli::usage_error(error);
    case velgrin::cli::Parsed::Run: break;
  }
  if (options.hostVersionGiven) BrenvoStandinSetVersion(options.hostVersion.c_str());
  if (!options.databank.empty()) {
    if (int status = load_databank(options.databank)) return status;
  }
  // A batch run never waits for an answer.
  TavikStandinSetAnswer(options.answer >= 0 ? options.answer : stdin_is_terminal() ? 0 : 2);

  velgrin::Library& lib = velgrin::process_library();
  lib.emptyAfterRun = false;
  if (!options.outputDir.empty()) {
    end_process(velgrin::cli::convert_into_dir(lib, options.files, options.outputDir, options.mode, options.quiet));
  }
  velgrin::cli::RunFiles files{options.files[0], options.check ? "" : options.files[1], options.mode};
  if (!options.check) {
    // Found before the input is read, which may take a while.
    if (int problem = velgrin::cli::why_unwritable(files.output)) {
      velgrin::cli::report_file_problem(files.output, problem);
      return 1;
    }
  }
  int result = options.check ? check(lib, files.input, options.mode)
                             : Velgrin(files.input.c_str(), files.output.c_str(), options.mode);
  velgrin::cli::report_run(lib, files, result != 0, options.quiet);
  end_process(result == 0 ? 0 : 1);
}
