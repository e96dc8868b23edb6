#include "writer_input/output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace velgrin {
namespace {

// Pieces of every size, put whole or put together in place, some larger
// than the buffer, must come out in order and complete however they fall
// across the buffer's ends.
TEST(Output, PiecesArriveInOrderAcrossBufferEnds) {
  Output out;
  std::string expected;
  for (int i = 0; i < 4000; ++i) {
    size_t size = i % 97 == 0 ? 70000 + static_cast<size_t>(i) : static_cast<size_t>(i * 7919 % 251);
    std::string piece(size, static_cast<char>('a' + i % 26));
    if (!piece.empty()) piece.back() = '\n';
    expected += piece;
    if (i % 2 == 0) {
      out.put(piece);
      continue;
    }
    // Room for more than is written, as the writers ask for.
    out.put_in_place(piece.size() + 40, [&](char* p) {
      std::memcpy(p, piece.data(), piece.size());
      return p + piece.size();
    });
  }
  const std::string& text = out.text();
  ASSERT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected);
}

}  // namespace
}  // namespace velgrin
