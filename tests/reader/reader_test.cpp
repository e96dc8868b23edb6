// Physical and logical lines: limits, continuations, comments, line ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <thread>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "reader/lines/line_blocks.h"
#include "reader/lines/row_fields.h"
#include "reader/reader.h"
#include "support/recording_handler.h"
#include "support/test_support.h"

namespace velgrin {
namespace {

using test::HandlerCall;

// Blocks as small as they come, a few bytes on either side of a line's
// length, and the usual size, on one thread and on several.
constexpr ReadAhead kReadAheads[] = {
    {0, 1}, {0, 3}, {83, 2}, {97, 4}, {200, 3}, {4096, 1}, {4096, 8}, {size_t{4} << 20, 0},
};

struct Read {
  int result;
  std::vector<HandlerCall> calls;
  std::string log;
};

// Every line of the file goes to one open PROPERTIES block, so that the
// recorder sees each dispatched logical line.
Read read_block(const std::string& body, const ReadAhead& readAhead = {}) {
  test::ScratchDir dir;
  Library lib;
  lib.reader.readAhead = readAhead;
  Read r;
  test::record_handlers(lib, r.calls);
  r.result = test::read_text(lib, body);
  r.log = test::read_file("IKERROR.LOG");
  return r;
}

std::vector<HandlerCall> data_calls(const Read& r) {
  std::vector<HandlerCall> data;
  for (const HandlerCall& c : r.calls) {
    if (c.call == 'd') data.push_back(c);
  }
  return data;
}

HandlerCall data(const std::string& line, int n) { return {"properties", 'd', line, n}; }

// Every call as "call:line:number", or "c" for a close call.
std::vector<std::string> summary(const Read& r) {
  std::vector<std::string> out;
  for (const HandlerCall& c : r.calls) {
    out.push_back(c.call == 'c' ? "c" : std::string(1, c.call) + ":" + c.line + ":" + std::to_string(c.lineNumber));
  }
  return out;
}

TEST(Reader, PhysicalLineLimits) {
  std::string eighty(80, 'x');
  Read ok = read_block("PROPERTIES\n" + eighty + "\nEND\n");
  EXPECT_EQ(ok.result, 0);
  EXPECT_EQ(data_calls(ok), std::vector<HandlerCall>{data(eighty, 2)});

  Read third = read_block("PROPERTIES\nA\n" + eighty + "y\nEND\n");
  EXPECT_EQ(third.result, -1);
  EXPECT_EQ(third.log, "ERROR  : ABORT in Line 3 - to long line\n--->PROPERTIES\n\n");

  Read first = read_block(std::string(200, 'z') + "\n");
  EXPECT_EQ(first.result, -1);
  EXPECT_EQ(first.log, "ERROR  : ABORT in Line 1 - to long line\n--->\n\n");
  EXPECT_TRUE(first.calls.empty());

  Read second = read_block("PROPERTIES\n" + std::string(81, 'z'));
  EXPECT_EQ(second.log, "ERROR  : ABORT in Line 2 - to long line\n--->\n\n");

  // The length test comes before the end of the file.
  Read last = read_block("PROPERTIES\n" + eighty);
  EXPECT_EQ(last.result, -1);
  EXPECT_EQ(last.log, "ERROR  : ABORT in Line 2 - to long line\n--->\n\n");

  // A carriage return before the line feed is part of the line end.
  Read crlf = read_block("PROPERTIES\r\n" + eighty + "\r\nEND\r\n");
  EXPECT_EQ(crlf.result, 0);
  EXPECT_EQ(data_calls(crlf), std::vector<HandlerCall>{data(eighty, 2)});
}

// The line reader as one character at a time reads: the reference for the
// reader, which scans its buffer in bulk.
class CharacterReader {
 public:
  explicit CharacterReader(std::string text) : text_(std::move(text)) {}

  int read(std::string& line) {
    line.clear();
    int status;
    for (;;) {
      int c = get();
      if (c == '\r' && peek() == '\n') c = get();
      if (c == '\n') {
        status = 0;
        break;
      }
      if (line.size() == 80) {
        status = -1;
        break;
      }
      if (c == EOF) {
        status = -2;
        break;
      }
      line.push_back(static_cast<char>(c));
    }
    line.resize(std::min(line.size(), line.find('\0')));
    return status;
  }

 private:
  int get() {
    if (ended_ || pos_ == text_.size()) return EOF;
    int c = static_cast<unsigned char>(text_[pos_++]);
    if (c == 0x1A) ended_ = true;
    return ended_ ? EOF : c;
  }
  int peek() { return ended_ || pos_ == text_.size() ? EOF : static_cast<unsigned char>(text_[pos_]); }

  std::string text_;
  size_t pos_ = 0;
  bool ended_ = false;
};

TEST(Reader, BulkScanReadsAsOneCharacterAtATime) {
  test::ScratchDir dir;
  std::mt19937 rng(11);
  const std::string ends[] = {"\n", "\r\n", "\r", "\r\r\n", "\0", "\x1A", "", "\n\n"};
  for (int round = 0; round < 1000; ++round) {
    std::string text;
    int lines = 1 + static_cast<int>(rng() % 90);
    for (int i = 0; i < lines; ++i) {
      // Mostly lengths about the limit of 80 characters.
      size_t length = rng() % 4 == 0 ? rng() % 10 : 76 + rng() % 8;
      for (size_t k = 0; k < length; ++k) text += rng() % 40 == 0 ? '\r' : static_cast<char>('a' + k % 26);
      text += ends[rng() % (rng() % 10 == 0 ? std::size(ends) : 2)];
    }
    PhysicalLineReader bulk(text);
    CharacterReader reference(text);
    std::string expectedLine;
    std::string_view line;
    int ends_seen = 0;
    while (ends_seen < 2) {
      int expected = reference.read(expectedLine);
      ASSERT_EQ(bulk.read(line), expected) << "round " << round;
      ASSERT_EQ(line, expectedLine) << "round " << round;
      if (expected == -2) ++ends_seen;
    }

    // In blocks, as far as the dispatcher reads: to the first line that no
    // line feed ends.
    test::write_file("lines.ppdx", text);
    std::FILE* file = std::fopen("lines.ppdx", "rb");
    ASSERT_NE(file, nullptr);
    const ReadAhead& readAhead = kReadAheads[round % std::size(kReadAheads)];
    {
      ThreadPool threads;
      LineBlocks blocks(file, readAhead, true, threads);
      CharacterReader again(text);
      RowFields row;
      int expected;
      do {
        expected = again.read(expectedLine);
        ASSERT_EQ(blocks.read(line, row), expected) << "round " << round;
        ASSERT_EQ(line, expectedLine) << "round " << round;
      } while (expected == 0);
      if (expected == -2) {
        EXPECT_EQ(blocks.read(line, row), -2);
      }
    }
    std::fclose(file);
  }
}

TEST(Reader, ContinuationLines) {
  Read r = read_block("PROPERTIES\nA 1 2\n& 3 4\n&5\nB\nEND\n");
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(data_calls(r), (std::vector<HandlerCall>{data("A 1 2 3 45", 4), data("B", 5)}));

  // 511 characters fit a logical line, 512 do not.
  std::string line = std::string(79, 'a');
  std::string body = "PROPERTIES\n" + line + "\n";
  for (int i = 0; i < 5; ++i) body += "&" + std::string(79, 'b') + "\n";  // 79 + 5 * 79 = 474
  Read fits = read_block(body + "&" + std::string(37, 'c') + "\nEND\n");     // 511
  EXPECT_EQ(fits.result, 0);
  ASSERT_EQ(data_calls(fits).size(), 1u);
  EXPECT_EQ(data_calls(fits)[0].line.size(), 511u);
  EXPECT_EQ(data_calls(fits)[0].lineNumber, 8);

  Read over = read_block(body + "&" + std::string(38, 'c') + "\nEND\n");
  EXPECT_EQ(over.result, -1);
  EXPECT_EQ(over.log, "ERROR  : ABORT in Line 7 - Continuation exceeds max length\n--->PROPERTIES\n\n");
  EXPECT_TRUE(data_calls(over).empty());
}

// Lines, some continued, up to about where the first block of 64 KiB ends,
// then a too long line or a too long logical line, with more than a block of
// lines after it: what the reader handed on, and the echo line of its
// message, must survive the move to the next block.
TEST(Reader, LinesAcrossBufferMoves) {
  std::mt19937 rng(3);
  for (int round = 0; round < 160; ++round) {
    std::string body = "PROPERTIES\n";
    std::vector<HandlerCall> expected;
    int n = 1;
    while (body.size() < 65536 - 300 + static_cast<size_t>(round / 2) * 5) {
      std::string logical(1 + rng() % 60, static_cast<char>('a' + rng() % 26));
      body += logical + "\n";
      ++n;
      while (rng() % 3 == 0) {
        std::string more(1 + rng() % 70, static_cast<char>('A' + rng() % 26));
        body += "&" + more + "\n";
        ++n;
        logical += more;
      }
      expected.push_back(data(logical, n));
    }
    std::string message;
    if (round % 2 == 0) {
      // The line before a too long one is never handed on.
      body += "B\n" + std::string(81, 'z') + "\n";
      message = "ABORT in Line " + std::to_string(n + 2) + " - to long line";
    } else {
      body += "L\n";
      for (int i = 0; i < 7; ++i) body += "&" + std::string(79, 'c') + "\n";  // 1 + 7 * 79 > 511
      message = "ABORT in Line " + std::to_string(n + 7) + " - Continuation exceeds max length";
    }
    for (int i = 0; i < 100000; ++i) body += "x\n";
    Read r = read_block(body, {1 << 16, 1});
    EXPECT_EQ(r.result, -1);
    ASSERT_EQ(data_calls(r), expected) << "round " << round;
    ASSERT_EQ(r.log, "ERROR  : " + message + "\n--->" + expected.back().line + "\n\n") << "round " << round;
  }
}

TEST(Reader, CommentsAreDroppedWithTheirContinuations) {
  Read r = read_block("PROPERTIES\n! a comment\n&still the comment\n !not a comment\nEND\n");
  EXPECT_EQ(data_calls(r), std::vector<HandlerCall>{data("!not a comment", 4)});
}

TEST(Reader, TextAfterTheLastLineFeedIsALine) {
  Read plain = read_block("PROPERTIES\nA\nB");
  EXPECT_EQ(data_calls(plain), (std::vector<HandlerCall>{data("A", 2), data("B", 3)}));

  Read continued = read_block("PROPERTIES\nA\n&B");
  EXPECT_EQ(data_calls(continued), std::vector<HandlerCall>{data("AB", 3)});

  Read single = read_block("PROPERTIES");
  EXPECT_EQ(single.calls.size(), 1u);
}

TEST(Reader, EndOfInputMarks) {
  // A Ctrl-Z ends the input as in a file read in Windows text mode.
  Read ctrlZ = read_block("PROPERTIES\nA\n\x1A" "B\nC\n");
  EXPECT_EQ(data_calls(ctrlZ), std::vector<HandlerCall>{data("A", 2)});

  // A NUL byte ends the line's text, as it ends a C string.
  Read nul = read_block(std::string("PROPERTIES\nAB\0CD\nEND\n", 21));
  EXPECT_EQ(data_calls(nul), std::vector<HandlerCall>{data("AB", 2)});

  // Bytes above 127 pass through unchanged.
  Read high = read_block("PROPERTIES\n\xE9\xFF\nEND\n");
  EXPECT_EQ(data_calls(high), std::vector<HandlerCall>{data("\xE9\xFF", 2)});
}

TEST(Reader, ByteOrderMarkBeforeLineOneIsDropped) {
  const std::string mark = "\xEF\xBB\xBF";
  Read keyword = read_block(mark + "PROPERTIES\nA\nEND\n");
  EXPECT_EQ(summary(keyword), (std::vector<std::string>{"o:PROPERTIES:1", "d:A:2", "c"}));

  Read comment = read_block(mark + "! saved by an editor\nPROPERTIES\nA\n");
  EXPECT_EQ(data_calls(comment), std::vector<HandlerCall>{data("A", 3)});

  Read alone = read_block(mark);
  EXPECT_EQ(alone.result, 0);
  EXPECT_TRUE(alone.calls.empty());
  EXPECT_EQ(alone.log, "");

  // The 80 characters of a line are counted without the mark.
  std::string eighty = "PROPERTIES" + std::string(70, ' ');
  Read full = read_block(mark + eighty + "\nA\n");
  EXPECT_EQ(full.result, 0);
  EXPECT_EQ(summary(full), (std::vector<std::string>{"o:" + eighty + ":1", "d:A:2"}));

  // Only a whole mark at the very start is one.
  Read half = read_block("\xEF\xBBPROPERTIES\nA\nEND\nPROPERTIES\nB\n");
  EXPECT_EQ(data_calls(half), std::vector<HandlerCall>{data("B", 5)});
  Read second = read_block("PROPERTIES\n" + mark + "A\n");
  EXPECT_EQ(data_calls(second), std::vector<HandlerCall>{data(mark + "A", 2)});
}

#if defined(__linux__)
// A stream that cannot seek, such as a pipe, loses none of its first bytes.
TEST(Reader, StartOfAPipeIsKept) {
  test::ScratchDir dir;
  ASSERT_EQ(mkfifo("input.ppdx", 0600), 0);
  std::thread writer([] {
    std::FILE* pipe = std::fopen("input.ppdx", "wb");
    std::fputs("PROPERTIES\nA\n", pipe);
    std::fclose(pipe);
  });
  Library lib;
  std::vector<HandlerCall> calls;
  test::record_handlers(lib, calls);
  lib.read("input.ppdx");
  writer.join();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], data("A", 2));
}
#endif

// An empty view may have no data at all; nothing reads from it.
TEST(Reader, EmptyTextWithoutData) {
  PhysicalLineReader lines{std::string_view()};
  std::string_view line;
  EXPECT_EQ(lines.read(line), -2);
  EXPECT_TRUE(line.empty());
  bool numbersAlone = false;
  EXPECT_EQ(count_row_fields(std::string_view(), 0, numbersAlone), 1);
  Fields fields;
  EXPECT_EQ(split_fields(std::string_view(), fields, 3, kBlankSeparated), 1);
  EXPECT_EQ(fields, Fields{""});
}

TEST(Reader, EmptyFileAndMissingFile) {
  Read empty = read_block("");
  EXPECT_EQ(empty.result, 0);
  EXPECT_TRUE(empty.calls.empty());
  EXPECT_EQ(empty.log, "");

  test::ScratchDir dir;
  Library lib;
  EXPECT_EQ(lib.read("no-such-file.ppdx"), -1);
  EXPECT_EQ(lib.read(dir.path().c_str()), -1);
  EXPECT_EQ(test::read_file("IKERROR.LOG"),
            "ERROR  : Could not open file to read\n--->\n\n"
            "ERROR  : Could not open file to read\n--->\n\n");
}

// Line numbers are ints: a file of more lines than the reader may count
// stops the reading, one of exactly as many is read whole.
TEST(Reader, LinesBeyondTheMostStopTheReading) {
  const std::string tenLines = "PROPERTIES\n1\n2\n3\n4\n5\n6\n7\n8\nEND\n";
  for (const ReadAhead& readAhead : kReadAheads) {
    SCOPED_TRACE(readAhead.blockSize);
    ReadAhead limited = readAhead;
    limited.mostLines = 10;
    Read whole = read_block(tenLines, limited);
    EXPECT_EQ(whole.result, 0);
    EXPECT_EQ(data_calls(whole).size(), 8u);
    EXPECT_EQ(read_block(tenLines + "\n", limited).log, "ERROR  : ABORT in Line 11 - too many lines\n--->8\n\n");
    Read cut = read_block(tenLines + "X", limited);
    EXPECT_EQ(cut.result, -1);
    EXPECT_EQ(cut.log, "ERROR  : ABORT in Line 11 - too many lines\n--->8\n\n");
  }
}

TEST(Reader, ManyLinesReadInLittleMemory) {
  std::string body = "PROPERTIES\n";
  body.reserve(1100000);
  for (int i = 0; i < 1000000; ++i) body += "\n";
  body += "A\nEND\n";
  Read r = read_block(body);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(data_calls(r), std::vector<HandlerCall>{data("A", 1000002)});
}

// Limits of the address space are Linux's, and the sanitizers reserve more
// of it than any limit leaves.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The virtual memory the process holds now, in bytes.
size_t address_space() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long pages = 0;
  if (statm) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return static_cast<size_t>(pages) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Without the memory for a block read ahead, the reading stops at the line
// it was to read, with the message of an allocation failure, and the run
// fails: nothing is lost unsaid.
void read_without_memory_for_blocks() {
  rlim_t most = address_space() + (rlim_t{256} << 20);
  rlimit limit{most, most};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  Read r = read_block("PROPERTIES\nA\nEND\n", ReadAhead{size_t{1} << 30, 1});
  bool told = r.log == "ERROR  : LINE 1 - unable to allocate memory!\n--->\n\n";
  std::_Exit(r.result == -1 && told ? 0 : 1);
}

TEST(ReaderDeathTest, NoMemoryForTheBlocksEndsTheReadWithItsMessage) {
  EXPECT_EXIT(read_without_memory_for_blocks(), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace velgrin
