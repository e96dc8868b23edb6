// libFuzzer target: a whole conversion of the fuzzed bytes in mode 0 and in
// mode 1, each in a fresh library object, with files in a private directory.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "session/library.h"
#include "host/standins/standin.h"

namespace {

std::string& work_dir() {
  static std::string dir;
  return dir;
}

// The log and the files of the last input go when the fuzzer ends normally;
// a crash leaves them for a look.
void remove_work_dir() {
  std::error_code ec;
  std::filesystem::remove_all(work_dir(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = "/tmp/velgrin-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  work_dir() = pattern;
  std::atexit(remove_work_dir);
  // A few CAS numbers that the databank knows, so that its question is
  // fuzzed too; the names and aliases fill their buffers in full.
  TavikStandinAddComponent("7732-18-5", "WATER", "H2O");
  TavikStandinAddComponent("64-17-5", "ETHANOL1", "C2H6O-ALIAS-16CH");
  TavikStandinAddComponent("67-56-1", "", "CH4O");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = work_dir() + "/input.ppdx";
  const std::string output = work_dir() + "/output";
  std::FILE* file = std::fopen(input.c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  for (int mode : {0, 1}) {
    velgrin::Library lib;
    lib.log.set_file_name(work_dir() + "/IKERROR.LOG");
    // No question box may block a fuzzing run; the answers take every button
    // in turn, the same for each run of an input.
    int asked = 0;
    lib.host.askUser = [&asked](const char*, const char*, const char*, const char*, const char*,
                                const char*, int, int, int) { return 1 + asked++ % 4; };
    lib.run(input.c_str(), output.c_str(), mode);
  }
  std::remove(output.c_str());
  return 0;
}
