#include "export/common/output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "export/common/piece_order.h"
#include "platform/thread_pool.h"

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

// Pieces put together later, on any number of threads, land where they were
// handed over: among short ones, between texts longer than the buffer, and
// beside pieces too long to wait, which are written at once.
class LaterPieces : public ::testing::TestWithParam<unsigned> {};

TEST_P(LaterPieces, LandInOrder) {
  ThreadPool threads(GetParam());
  StringSink sink;
  PieceOrder ordered(sink, threads);
  Output out(ordered);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    std::string text = "head " + std::to_string(i) + "\n";
    if (i % 500 == 7) text += std::string(1500000, 'h');
    out.print("%s", text);
    expected += text;
    size_t size = i % 700 == 3 ? 3000000 : static_cast<size_t>(i * 7919 % 4001);
    char c = static_cast<char>('a' + i % 26);
    out.put_later(size, [size, c](Output& piece) {
      // Put in small steps, as the writers do, so that a piece's buffer grows.
      for (size_t done = 0; done < size; done += 100) piece.put(std::string(std::min<size_t>(100, size - done), c));
    });
    expected += std::string(size, c);
  }
  out.put("tail\n");
  expected += "tail\n";
  EXPECT_TRUE(out.close());
  const std::string& text = sink.text();
  ASSERT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected);
}

INSTANTIATE_TEST_SUITE_P(Threads, LaterPieces, ::testing::Values(0u, 1u, 8u));

// A piece that runs out of memory on a thread fails the writing on the
// thread that writes, as a later piece is handed over or at the close, and
// the output and its order then go quietly, while the failure unwinds to
// where the run reports it: nothing throws from a destructor.
TEST(Output, APieceThatFailsOnAThreadFailsTheWriting) {
  if (!ThreadPool::has_threads()) GTEST_SKIP() << "a build without threads";
  ThreadPool threads(4);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> failed{false};
  StringSink sink;
  auto write = [&] {
    PieceOrder ordered(sink, threads);
    Output out(ordered);
    for (int i = 0; i < 4000; ++i) {
      out.put("row\n");
      out.put_later(2000, [&](Output& piece) {
        if (std::this_thread::get_id() != caller && !failed.exchange(true)) throw std::bad_alloc();
        piece.put(std::string(2000, 'x'));
      });
    }
    out.close();
  };
  EXPECT_THROW(write(), std::bad_alloc);
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace velgrin
