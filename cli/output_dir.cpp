#include "output_dir.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "platform/files.h"
#include "text/text.h"
#include "files.h"
#include "report.h"
#include "velgrin.h"

namespace velgrin::cli {

const char* output_extension(int mode) { return mode == 1 ? ".bkp" : ".inp"; }

std::string output_name(const std::string& input, int mode) {
  return std::filesystem::path(input).stem().string() + output_extension(mode);
}

namespace {

std::string output_path(const std::string& dir, const std::string& input, int mode) {
  return (std::filesystem::path(dir) / output_name(input, mode)).string();
}

// Names that differ only in case are one file on Windows.
bool outputs_collide(const std::vector<std::string>& inputs, int mode) {
  std::unordered_map<std::string, const std::string*> seen;
  for (const std::string& input : inputs) {
    auto [it, fresh] = seen.emplace(to_upper(output_name(input, mode)), &input);
    if (!fresh) {
      std::fprintf(stderr, "velgrin: %s and %s would both write %s\n", it->second->c_str(),
                   input.c_str(), output_name(input, mode).c_str());
      return true;
    }
  }
  return false;
}

// An input that its own output would overwrite, as `-o .` in its folder.
bool overwrites_an_input(const std::vector<std::string>& inputs, const std::string& dir, int mode) {
  for (const std::string& input : inputs) {
    std::string output = output_path(dir, input, mode);
    if (same_existing_file(input.c_str(), output.c_str())) {
      std::fprintf(stderr, "velgrin: %s would be overwritten by its own output %s\n", input.c_str(),
                   output.c_str());
      return true;
    }
  }
  return false;
}

bool make_dir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!ec) return true;
  report_file_problem(dir, ec.message());
  return false;
}

}  // namespace

int convert_into_dir(Library& lib, const std::vector<std::string>& inputs,
                     const std::string& dir, int mode, bool quiet) {
  if (outputs_collide(inputs, mode) || overwrites_an_input(inputs, dir, mode)) return 2;
  if (!make_dir(dir)) return 1;
  int status = 0;
  for (const std::string& input : inputs) {
    RunFiles files{input, output_path(dir, input, mode), mode};
    // Found before the input is read, which may take a while.
    if (int problem = why_unwritable(files.output)) {
      report_file_problem(files.output, problem);
      status = 1;
      continue;
    }
    bool failed = Velgrin(input.c_str(), files.output.c_str(), mode) != 0;
    if (failed) status = 1;
    report_run(lib, files, failed, quiet);
  }
  return status;
}

}  // namespace velgrin::cli
