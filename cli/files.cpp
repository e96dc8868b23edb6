#include "files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace velgrin::cli {
namespace {

bool is_directory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

int why_unreadable(const std::string& path) {
  if (is_directory(path)) return EISDIR;
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return errno != 0 ? errno : EIO;
  std::fclose(file);
  return 0;
}

int why_unwritable(const std::string& path) {
  if (is_directory(path)) return EISDIR;
  const bool existed = exists(path);
  // Appending changes nothing in a file that is there, and creates one that
  // is not, as the conversion would.
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) return errno != 0 ? errno : EIO;
  std::fclose(file);
  if (!existed) std::remove(path.c_str());
  return 0;
}

std::string reason(int error) { return std::strerror(error); }

}  // namespace velgrin::cli
