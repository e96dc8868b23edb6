/*
 * Gives a test a working directory of its own and runs whole conversions in it, handing back the
 * result code, the output and the log. Text input goes through a temporary file: convert_text
 * writes it and passes the path to convert_file, which enters a ScratchDir, runs the library and
 * reads both files before the directory is removed. read_text calls only the library's read step
 * and enters no scratch directory.
 */
#include "support/test_support.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "reader/reader.h"

namespace velgrin::test {

namespace {

std::string make_temp_dir() {
#ifdef _WIN32
  // No mkdtemp on Windows: count up until the directory is a new one.
  static int counter = 0;
  auto base = std::filesystem::temp_directory_path() / ("velgrin-test-" + std::to_string(getpid()));
  for (;;) {
    std::string path = base.string() + "-" + std::to_string(++counter);
    // False means that the directory already exists, so the next number is tried.
    if (std::filesystem::create_directory(path)) return path;
  }
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "velgrin-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the string's own buffer; pattern then holds the
  // real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
#endif
}

}  // namespace

ScratchDir::ScratchDir() {
  path_ = make_temp_dir();
  // Noted before the change of directory, since the destructor has to go back there.
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Leaves the directory before deleting it. With an error code these calls report a failure
  // without throwing out of the destructor.
  std::filesystem::current_path(previous_, ec);
  // A test may have made the directory read-only, which could keep its files from being removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string read_file(const std::string& path) {
#ifdef _WIN32
  // The library writes its files in text mode: read back the same way, they
  // have the line feeds the tests expect (the Windows host test checks the
  // CR LF bytes).
  std::ifstream in(path);
#else
  std::ifstream in(path, std::ios::binary);
#endif
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

void make_dir(const std::string& path) { std::filesystem::create_directories(path); }

Conversion convert_file(const std::string& inputPath, int mode, Library* lib) {
  // Made absolute first: a relative path would no longer lead to the input once dir has changed
  // the working directory.
  std::string input = std::filesystem::absolute(inputPath).string();
  // Declared before fresh, so that library is destroyed while the directory still exists.
  ScratchDir dir;
  Library fresh;
  Library& library = lib ? *lib : fresh;
  std::string output = dir.file("out.txt");
  Conversion c;
  c.result = library.run(input.c_str(), output.c_str(), mode);
  c.outputWritten = file_exists(output);
  if (c.outputWritten) c.output = read_file(output);
  c.logWritten = file_exists(dir.file("IKERROR.LOG"));
  if (c.logWritten) c.log = read_file(dir.file("IKERROR.LOG"));
  return c;
}

Conversion convert_text(const std::string& ppdx, int mode, Library* lib) {
  // The process id keeps test programs running side by side apart; later calls in one process
  // reuse the name.
  std::string input = (std::filesystem::temp_directory_path() /
                       ("velgrin-input-" + std::to_string(getpid()) + ".ppdx"))
                          .string();
  write_file(input, ppdx);
  Conversion c = convert_file(input, mode, lib);
  std::remove(input.c_str());
  return c;
}

int read_text(Library& lib, const std::string& ppdx) {
  std::string input = (std::filesystem::temp_directory_path() /
                       ("velgrin-read-" + std::to_string(getpid()) + ".ppdx"))
                          .string();
  write_file(input, ppdx);
  int result = lib.read(input.c_str());
  std::remove(input.c_str());
  return result;
}

}  // namespace velgrin::test
