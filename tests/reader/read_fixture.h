// Reads PPDX text into a fresh library inside a private directory, and gives
// the messages that the read logged.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/library.h"
#include "support/test_support.h"

namespace velgrin::test {

class ReadTest : public ::testing::Test {
 protected:
  int read(const std::string& ppdx) { return read_text(lib, ppdx); }

  // The whole IKERROR.LOG, or empty when nothing was logged.
  std::string log() const { return file_exists("IKERROR.LOG") ? read_file("IKERROR.LOG") : std::string(); }

  // The first line of every message, without its prefix.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    std::string text = log();
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(pos, end - pos);
      for (const char* prefix : {"ERROR  : ", "WARNING: "}) {
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(9));
      }
      pos = end + 1;
    }
    return out;
  }

  ScratchDir dir;
  Library lib;
};

using Messages = std::vector<std::string>;

}  // namespace velgrin::test
