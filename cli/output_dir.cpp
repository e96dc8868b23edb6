#include "output_dir.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "text/text.h"
#include "summary.h"
#include "velgrin.h"

namespace velgrin::cli {

const char* output_extension(int mode) { return mode == 1 ? ".bkp" : ".inp"; }

std::string output_name(const std::string& input, int mode) {
  return std::filesystem::path(input).stem().string() + output_extension(mode);
}

namespace {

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

bool make_dir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!ec) return true;
  std::fprintf(stderr, "velgrin: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
  return false;
}

}  // namespace

int convert_into_dir(Library& lib, const std::vector<std::string>& inputs,
                     const std::string& dir, int mode) {
  if (outputs_collide(inputs, mode)) return 2;
  if (!make_dir(dir)) return 1;
  int status = 0;
  for (const std::string& input : inputs) {
    std::string output = (std::filesystem::path(dir) / output_name(input, mode)).string();
    lib.log.reset_counts();
    bool failed = Velgrin(input.c_str(), output.c_str(), mode) != 0;
    if (failed) status = 1;
    std::fprintf(stderr, "velgrin: %s -> %s: %s%s\n", input.c_str(), output.c_str(),
                 failed ? "failed, " : "", summary(lib.log).c_str());
  }
  return status;
}

}  // namespace velgrin::cli
