// Helpers shared by the tests: a private working directory, files, and whole
// conversions in a fresh library object.
#pragma once

#include <cctype>
#include <string>

#include "session/library.h"

namespace velgrin::test {

// Creates a fresh directory, makes it the current one for the lifetime of
// the object (IKERROR.LOG lands there) and removes it afterwards.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string previous_;
};

void write_file(const std::string& path, const std::string& content);
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
void make_dir(const std::string& path);

struct Conversion {
  int result = 0;
  bool outputWritten = false;
  std::string output;
  bool logWritten = false;
  std::string log;
};

// Writes ppdx to a file and converts it in a fresh library inside a scratch
// directory, unless lib is given.
Conversion convert_text(const std::string& ppdx, int mode, Library* lib = nullptr);
Conversion convert_file(const std::string& inputPath, int mode, Library* lib = nullptr);

// Reads ppdx into lib's store (the run's read step only).
int read_text(Library& lib, const std::string& ppdx);

// A case's description as a test name: every character but letters and
// digits an underscore.
inline std::string case_name(std::string text) {
  for (char& c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return text;
}

}  // namespace velgrin::test
