// velgrin: the command-line face of the converter.
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "output_dir.h"
#include "summary.h"
#include "velgrin.h"

namespace {

constexpr const char* kUsage =
    "usage: velgrin [options] INPUT OUTPUT\n"
    "       velgrin --check [options] INPUT\n"
    "       velgrin -o DIR [options] INPUT...\n"
    "Converts a PPDX neutral file into input for the Corvane simulator.\n"
    "\n"
    "  -m, --mode 0|1        0: input-language file (default), 1: backup-format file\n"
    "      --check           read and check INPUT only; nothing is written\n"
    "  -o, --output-dir DIR  convert every INPUT into DIR, each named after its\n"
    "                        input: NAME.inp in mode 0, NAME.bkp in mode 1\n"
    "      --host-version T  the host version written into a backup-format file\n"
    "                        (default 9.0)\n"
    "      --databank FILE   look CAS numbers up in FILE: one component a line,\n"
    "                        CAS;NAME;ALIAS (NAME at most 8, ALIAS at most 16\n"
    "                        characters; an empty NAME: only the alias is known)\n"
    "      --answer A        how the question whether to take the databank's name\n"
    "                        is answered: ask, yes, no, yes-all or no-all (default:\n"
    "                        ask when stdin is a terminal, otherwise no)\n"
    "  -v, --verbose         print every message on stderr as it is logged\n"
    "  -h, --help            show this text\n"
    "      --version         show the version\n"
    "\n"
    "Problems are logged to IKERROR.LOG in the current directory.\n"
    "Exit status: 0 converted, 1 failed (with -o: any INPUT failed), 2 usage error.\n";

// The stand-in question box's answer policy: 0 asks on the terminal, 1 to 4
// press that button.
struct AnswerChoice {
  const char* name;
  int button;
};

constexpr AnswerChoice kAnswerChoices[] = {
    {"ask", 0},
    {"yes", 1},
    {"no", 2},
    {"yes-all", 3},
    {"no-all", 4},
};

struct Options {
  int mode = 0;
  bool check = false;
  bool verbose = false;
  int answer = -1;  // none given
  const char* databank = nullptr;
  const char* outputDir = nullptr;
  std::vector<std::string> files;
};

int usage_error(const char* message, const char* detail = "") {
  std::fprintf(stderr, "velgrin: %s%s\n%s", message, detail, kUsage);
  return 2;
}

// 0 to go on, otherwise the exit status.
int parse(int argc, char** argv, Options& options) {
  bool onlyFiles = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto next_value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
      options.files.push_back(arg);
    } else if (arg == "--") {
      onlyFiles = true;
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return -1;
    } else if (arg == "--version") {
      std::printf("velgrin %s\n", "1.0");
      return -1;
    } else if (arg == "-m" || arg == "--mode" || arg.rfind("--mode=", 0) == 0) {
      const char* mode = arg.size() > 7 && arg[6] == '=' ? argv[i] + 7 : next_value();
      if (!mode) return usage_error("missing value for ", arg.c_str());
      if (std::strcmp(mode, "0") == 0) options.mode = 0;
      else if (std::strcmp(mode, "1") == 0) options.mode = 1;
      else return usage_error("mode must be 0 or 1: ", mode);
    } else if (arg == "--check") {
      options.check = true;
    } else if (arg == "--host-version") {
      const char* text = next_value();
      if (!text) return usage_error("missing value for ", arg.c_str());
      BrenvoStandinSetVersion(text);
    } else if (arg == "--databank") {
      options.databank = next_value();
      if (!options.databank) return usage_error("missing value for ", arg.c_str());
    } else if (arg == "--answer") {
      const char* answer = next_value();
      if (!answer) return usage_error("missing value for ", arg.c_str());
      options.answer = -1;
      for (const AnswerChoice& choice : kAnswerChoices) {
        if (std::strcmp(answer, choice.name) == 0) options.answer = choice.button;
      }
      if (options.answer < 0) return usage_error("--answer must be ask, yes, no, yes-all or no-all: ", answer);
    } else if (arg == "-o" || arg == "--output-dir") {
      options.outputDir = next_value();
      if (!options.outputDir) return usage_error("missing value for ", arg.c_str());
    } else if (arg == "-v" || arg == "--verbose") {
      options.verbose = true;
    } else {
      return usage_error("unknown option ", arg.c_str());
    }
  }
  if (options.outputDir) {
    if (options.check) return usage_error("-o and --check exclude each other");
    if (options.files.empty()) return usage_error("-o DIR takes one or more INPUTs");
    return 0;
  }
  size_t wanted = options.check ? 1 : 2;
  if (options.files.size() != wanted) {
    return usage_error(options.check ? "--check takes one INPUT" : "expected INPUT and OUTPUT");
  }
  return 0;
}

bool stdin_is_terminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) != 0;
#else
  return isatty(fileno(stdin)) != 0;
#endif
}

// Fills the stand-in databank; 0, or 2 after a refused file.
int load_databank(const char* path) {
  std::vector<velgrin::DatabankEntry> entries;
  std::string error;
  if (!velgrin::read_databank_file(path, entries, error)) {
    std::fprintf(stderr, "velgrin: %s\n", error.c_str());
    return 2;
  }
  TavikStandinClearDatabank();
  for (const velgrin::DatabankEntry& entry : entries) {
    TavikStandinAddComponent(entry.casNumber.c_str(), entry.name.c_str(), entry.alias.c_str());
  }
  return 0;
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
  Options options;
  int status = parse(argc, argv, options);
  if (status == -1) return 0;
  if (status != 0) return status;
  if (options.databank && (status = load_databank(options.databank)) != 0) return status;
  // A batch run never waits for an answer.
  TavikStandinSetAnswer(options.answer >= 0 ? options.answer : stdin_is_terminal() ? 0 : 2);

  velgrin::Library& lib = velgrin::process_library();
  lib.emptyAfterRun = false;
  if (options.verbose) {
    lib.log.set_observer([](bool warning, std::string_view message) {
      std::fprintf(stderr, "%s%.*s\n", warning ? "WARNING: " : "ERROR  : ",
                   static_cast<int>(message.size()), message.data());
    });
  }
  if (options.outputDir) {
    end_process(velgrin::cli::convert_into_dir(lib, options.files, options.outputDir, options.mode));
  }
  lib.log.reset_counts();
  const char* input = options.files[0].c_str();
  int result = options.check ? Velgrin(input, nullptr, 2)
                             : Velgrin(input, options.files[1].c_str(), options.mode);
  std::fprintf(stderr, "velgrin: %s\n", velgrin::cli::summary(lib.log).c_str());
  end_process(result == 0 ? 0 : 1);
}
