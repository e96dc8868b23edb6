#include "options.h"

#include <cstdio>
#include <cstring>

namespace velgrin::cli {
namespace {

constexpr const char* kUsage =
    "usage: velgrin [options] INPUT OUTPUT\n"
    "       velgrin --check [options] INPUT\n"
    "       velgrin -o DIR [options] INPUT...\n"
    "Converts a PPDX neutral file into input for the Corvane simulator.\n"
    "\n"
    "  -m, --mode 0|1        0: input-language file (default), 1: backup-format file\n"
    "      --check           convert INPUT in the mode as usual, but write no output:\n"
    "                        the log holds what the conversion would log\n"
    "  -o, --output-dir DIR  convert every INPUT into DIR, each named after its\n"
    "                        input: NAME.inp in mode 0, NAME.bkp in mode 1\n"
    "      --host-version T  the host version written into a backup-format file\n"
    "                        (default 9.0; no double quote)\n"
    "      --databank FILE   look CAS numbers up in FILE: one component a line,\n"
    "                        CAS;NAME;ALIAS (NAME at most 8, ALIAS at most 16\n"
    "                        characters; an empty NAME: only the alias is known)\n"
    "      --answer A        how the question whether to take the databank's name\n"
    "                        is answered: ask, yes, no, yes-all or no-all (default:\n"
    "                        ask when stdin is a terminal, otherwise no)\n"
    "  -q, --quiet           print only the summary line of each INPUT\n"
    "  -v, --verbose         print every message, as without -q (the default)\n"
    "  -h, --help            show this text\n"
    "      --version         show the version\n"
    "\n"
    "Each message is printed as INPUT:LINE: error: TEXT (or warning, or note)\n"
    "and logged to IKERROR.LOG in the current directory.\n"
    "Exit status: 0 converted, 1 failed (with -o: any INPUT failed), 2 usage error.\n";

enum class Id { Mode, Check, OutputDir, HostVersion, Databank, Answer, Quiet, Verbose, Help, Version };

struct OptionRow {
  Id id;
  char shortName;  // 0: none
  const char* longName;
  bool takesValue;
};

constexpr OptionRow kOptions[] = {
    {Id::Mode, 'm', "mode", true},
    {Id::Check, 0, "check", false},
    {Id::OutputDir, 'o', "output-dir", true},
    {Id::HostVersion, 0, "host-version", true},
    {Id::Databank, 0, "databank", true},
    {Id::Answer, 0, "answer", true},
    {Id::Quiet, 'q', "quiet", false},
    {Id::Verbose, 'v', "verbose", false},
    {Id::Help, 'h', "help", false},
    {Id::Version, 0, "version", false},
};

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

// An exact long name, or the one long name that begins with name.
const OptionRow* find_long(const std::string& name, std::string& error) {
  const OptionRow* found = nullptr;
  int starts = 0;
  for (const OptionRow& option : kOptions) {
    if (name == option.longName) return &option;
    if (std::strncmp(option.longName, name.c_str(), name.size()) == 0) {
      found = &option;
      ++starts;
    }
  }
  if (starts == 1) return found;
  error = starts == 0 ? "unrecognized option '--" + name + "'" : "option '--" + name + "' is ambiguous";
  return nullptr;
}

const OptionRow* find_short(char name) {
  for (const OptionRow& option : kOptions) {
    if (option.shortName == name) return &option;
  }
  return nullptr;
}

// Takes one option with its value (empty when it takes none). false with
// error set when the value is refused.
bool take(const OptionRow& option, const std::string& value, Options& options, std::string& error, Parsed& parsed) {
  switch (option.id) {
    case Id::Mode:
      if (value != "0" && value != "1") {
        error = "mode must be 0 or 1, not '" + value + "'";
        return false;
      }
      options.mode = value[0] - '0';
      return true;
    case Id::Check: options.check = true; return true;
    case Id::OutputDir:
      options.outputDir = value;
      if (value.empty()) {
        error = "-o takes a directory, not an empty name";
        return false;
      }
      return true;
    case Id::HostVersion:
      // The backup file names it as MM "...": a double quote would end it.
      if (value.find('"') != std::string::npos) {
        error = "--host-version cannot hold a double quote: " + value;
        return false;
      }
      options.hostVersion = value;
      options.hostVersionGiven = true;
      return true;
    case Id::Databank: options.databank = value; return true;
    case Id::Answer:
      for (const AnswerChoice& choice : kAnswerChoices) {
        if (value == choice.name) {
          options.answer = choice.button;
          return true;
        }
      }
      error = "--answer must be ask, yes, no, yes-all or no-all, not '" + value + "'";
      return false;
    case Id::Quiet: options.quiet = true; return true;
    case Id::Verbose: options.quiet = false; return true;
    case Id::Help:
      std::fputs(kUsage, stdout);
      parsed = Parsed::Done;
      return true;
    case Id::Version:
      std::printf("velgrin %s\n", VELGRIN_VERSION);
      parsed = Parsed::Done;
      return true;
  }
  return true;
}

Parsed check_files(const Options& options, std::string& error) {
  size_t count = options.files.size();
  if (!options.outputDir.empty()) {
    if (options.check) error = "-o and --check exclude each other";
    else if (count == 0) error = "-o DIR takes one or more INPUTs";
    return error.empty() ? Parsed::Run : Parsed::UsageError;
  }
  if (options.check) {
    if (count != 1) error = "--check takes one INPUT, not " + std::to_string(count);
  } else if (count == 0) {
    error = "missing INPUT and OUTPUT";
  } else if (count == 1) {
    error = "missing OUTPUT after " + options.files[0];
  } else if (count > 2) {
    error = "expected INPUT and OUTPUT, not " + std::to_string(count) + " files";
  }
  return error.empty() ? Parsed::Run : Parsed::UsageError;
}

}  // namespace

int usage_error(const std::string& error) {
  std::fprintf(stderr, "velgrin: %s\nTry 'velgrin --help' for more information.\n", error.c_str());
  return 2;
}

Parsed parse_options(int argc, char** argv, Options& options, std::string& error) {
  Parsed parsed = Parsed::Run;
  bool onlyFiles = false;
  for (int i = 1; i < argc && parsed == Parsed::Run; ++i) {
    std::string arg = argv[i];
    if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
      options.files.push_back(arg);
    } else if (arg == "--") {
      onlyFiles = true;
    } else if (arg[1] == '-') {
      size_t equals = arg.find('=');
      const OptionRow* option = find_long(arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2), error);
      if (!option) return Parsed::UsageError;
      std::string value;
      if (equals != std::string::npos) {
        if (!option->takesValue) {
          error = std::string("option '--") + option->longName + "' doesn't allow an argument";
          return Parsed::UsageError;
        }
        value = arg.substr(equals + 1);
      } else if (option->takesValue) {
        if (i + 1 >= argc) {
          error = std::string("option '--") + option->longName + "' requires an argument";
          return Parsed::UsageError;
        }
        value = argv[++i];
      }
      if (!take(*option, value, options, error, parsed)) return Parsed::UsageError;
    } else {
      // A bundle of short options; one that takes a value takes the rest of
      // the bundle, or the next argument.
      for (size_t k = 1; k < arg.size() && parsed == Parsed::Run; ++k) {
        const OptionRow* option = find_short(arg[k]);
        if (!option) {
          error = std::string("invalid option -- '") + arg[k] + "'";
          return Parsed::UsageError;
        }
        std::string value;
        if (option->takesValue) {
          if (k + 1 < arg.size()) {
            value = arg.substr(k + 1);
          } else if (i + 1 < argc) {
            value = argv[++i];
          } else {
            error = std::string("option requires an argument -- '") + arg[k] + "'";
            return Parsed::UsageError;
          }
          k = arg.size();
        }
        if (!take(*option, value, options, error, parsed)) return Parsed::UsageError;
      }
    }
  }
  if (parsed != Parsed::Run) return parsed;
  return check_files(options, error);
}

}  // namespace velgrin::cli
