// The shipped examples hold real published data; each must convert in both
// modes without a message, so that a user's first run is clean, but for the
// one line with which mode 0 counts the correlations it has no place for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace velgrin {
namespace {

namespace fs = std::filesystem;

TEST(Examples, ConvertWithoutMessagesButModeZerosCorrelationCount) {
  fs::path dir = fs::path(VELGRIN_TEST_DATA) / ".." / ".." / "examples";
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".ppdx") continue;
    ++count;
    for (int mode : {0, 1}) {
      test::Conversion result = test::convert_file(entry.path().string(), mode);
      SCOPED_TRACE(entry.path().filename().string() + " mode " + std::to_string(mode));
      EXPECT_EQ(result.result, 0);
      EXPECT_TRUE(result.outputWritten);
      if (mode == 0 && result.logWritten) {
        EXPECT_NE(result.log.find("FUNCTION block(s) not written - the input-language file has no place for "
                                  "correlations\n"),
                  std::string::npos);
        EXPECT_EQ(std::count(result.log.begin(), result.log.end(), '\n'), 1) << result.log;
      } else {
        EXPECT_FALSE(result.logWritten) << result.log;
      }
    }
  }
  EXPECT_GE(count, 3);
}

}  // namespace
}  // namespace velgrin
